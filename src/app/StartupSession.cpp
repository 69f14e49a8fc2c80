/*
 * Reads the command line into a request and carries that request out once, on the connection it is
 * given. The caller checks the error text before using the other fields, which may be partly
 * filled when it is set. A session without a connection or without anything to do stays idle;
 * otherwise its work starts from the event loop.
 */
#include "app/StartupSession.h"

#include "core/Logger.h"
#include "link/connection/ConnectionInterfaceStateMachine.h"
#include "shell/ConnectionStatus.h"
#include "shell/PersistentLocalSettings.h"

#include <QCommandLineParser>
#include <QTimer>

namespace {

// Case and surrounding blanks do not matter: " tz-m " becomes "TZ-M" and gives 2. 0 means unknown.
int BoxIdForModel(const QString& model)
{
    const QString name = model.trimmed().toUpper();
    if (name == QLatin1String("S") || name == QLatin1String("TZ-S"))
        return 1;
    if (name == QLatin1String("M") || name == QLatin1String("TZ-M"))
        return 2;
    if (name == QLatin1String("L") || name == QLatin1String("TZ-L"))
        return 3;
    if (name == QLatin1String("X") || name == QLatin1String("TZ-X"))
        return 7;
    return 0;
}

} // namespace

sStartupRequest ParseStartupRequest(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption offline(QStringLiteral("offline"), QStringLiteral("Start the offline session at once."));
    const QCommandLineOption model(QStringLiteral("model"),
        QStringLiteral("Console model of the offline session: S, M, L or X."), QStringLiteral("model"));
    const QCommandLineOption console(
        QStringLiteral("console"), QStringLiteral("Connect to the console at this address."), QStringLiteral("host"));
    parser.addOptions({offline, model, console});

    sStartupRequest request;
    // parse() only reports a failure, where process() would end the program itself, so the caller
    // chooses the exit code.
    if (!parser.parse(arguments)) {
        request.error = parser.errorText();
        return request;
    }
    request.offline = parser.isSet(offline) || parser.isSet(model);
    if (parser.isSet(model)) {
        request.offlineBoxId = BoxIdForModel(parser.value(model));
        // An unknown model has to stop here: Begin() would take the 0 as "keep the stored model".
        if (request.offlineBoxId == 0)
            request.error = QStringLiteral("Unknown console model: %1 (S, M, L or X)").arg(parser.value(model));
    }
    request.consoleHost = parser.value(console).trimmed();
    // --model has already set offline, so "--model S --console host" is refused too. This text
    // replaces an earlier model error.
    if (request.offline && !request.consoleHost.isEmpty())
        request.error = QStringLiteral("--offline and --console exclude each other");
    return request;
}

cStartupSession::cStartupSession(const sStartupRequest& request, cConnectionStatus* normalConnection)
    : mRequest(request)
    , mConnection(normalConnection)
{
    if (!mConnection || (!mRequest.offline && mRequest.consoleHost.isEmpty()))
        return;
    cConnectionInterfaceStateMachine* machine = mConnection->StateMachine();
    // A running machine does not emit started again, so a zero timer takes the signal's place.
    // Both ways Begin() runs after this constructor has returned.
    if (machine->isRunning())
        QTimer::singleShot(0, this, &cStartupSession::Begin);
    else
        connect(machine, &QStateMachine::started, this, &cStartupSession::Begin, Qt::QueuedConnection);
}

void cStartupSession::Begin()
{
    if (mRequest.offline) {
        // The model is stored before the offline connection is requested, so the setting is in
        // place by then.
        if (mRequest.offlineBoxId != 0)
            cPersistentLocalSettings::Instance()->setOfflineBoxID(mRequest.offlineBoxId);
        mConnection->connectToDemoUnit();
        return;
    }
    mConnection->connectToHostByIpAddress(mRequest.consoleHost, true);
}
