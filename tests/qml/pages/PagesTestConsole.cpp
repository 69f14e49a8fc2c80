/*
 * Lets page tests act as the console, both over a loopback TCP link and by messages put straight
 * into the local console system. Start() creates the simulator, points the link settings at its
 * port and follows the connection's signals to keep the link state. Calls that play, silence or
 * close the console go to the simulator, so they are valid only between Start() and Stop(). The
 * user table is built in one place and serves both the direct sync message and the simulator's
 * behaviour.
 */
#include "PagesTestConsole.h"

#include "ConsoleSimulator.h"

#include "core/protocol/BrioMessage.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"
#include "mirror/users/PasswordLongId.h"
#include "mirror/users/UserRecord.h"
#include "state/records/NVPacking.h"

#include <cstring>

namespace {
// Short enough for the warning and the loss to come within a test, long enough
// for a busy test thread to keep the link alive.
constexpr int kTimeToLiveTickMs = 400;
// Eight of these fit into one 400 ms time-to-live tick, so several may be late without the link
// running down.
constexpr int kConsoleKeepAliveMs = 50;
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the
// simulator, and unique_ptr needs the complete type to delete it.
cPagesTestConsole::cPagesTestConsole() = default;
cPagesTestConsole::~cPagesTestConsole() = default;

// The simulator must exist before the settings are filled in, because its port is read from it.
void cPagesTestConsole::Start()
{
    mSimulator = std::make_unique<cConsoleSimulator>();
    sLinkSettings settings;
    settings.consoleTcpPort = mSimulator->TcpPort();
    settings.keepAliveIntervalMs = kTimeToLiveTickMs;
    settings.timeToLiveTickMs = kTimeToLiveTickMs;
    SetLinkSettings(settings);
    cNetworkConnection* network = cNetworkConnection::Instance();
    // Only a successful connect is taken from this signal; the link is marked down by the
    // disconnect report below, so linkUp does not drop early.
    connect(network, &cNetworkConnection::SocketConnected, this, [this](bool connected) {
        if (connected)
            SetLinkUp(true);
    });
    // Queued as the state machine has it, so it arrives after the machine's.
    connect(
        network, &cNetworkConnection::ConnectionDisconnected, this, [this] { SetLinkUp(false); }, Qt::QueuedConnection);
}

void cPagesTestConsole::SetLinkUp(bool up)
{
    // Repeated reports of the same state emit nothing, so linkUpChanged always means a real
    // change.
    if (up == mLinkUp)
        return;
    mLinkUp = up;
    Q_EMIT linkUpChanged();
}

void cPagesTestConsole::Stop()
{
    mSimulator.reset();
}

QByteArray cPagesTestConsole::UserTable(const QVariantList& users)
{
    // Starts out all zero, so users that are not listed have an empty name, no permissions and a
    // zero active flag.
    tUserTable table {};
    for (const QVariant& entry : users) {
        const QVariantMap user = entry.toMap();
        const int id = user.value(QStringLiteral("id")).toInt();
        // An id outside the table would write past its end, so the entry is dropped. A missing id
        // reads as 0 and fills the first record.
        if (id < 0 || id > kHighestUserId)
            continue;
        UBYTE* record = table.data() + std::size_t(id) * kUserRecordSize;
        // The limit applies to UTF-8 bytes, not characters. No terminator is copied, so a name of
        // full length fills the field to its end.
        const QByteArray name = user.value(QStringLiteral("name")).toString().toUtf8().left(int(kUserNameLength));
        std::memcpy(record + kUserNameAt, name.constData(), std::size_t(name.size()));
        const QByteArray password = user.value(QStringLiteral("password")).toString().toLatin1();
        NVPacking::PutULONG(
            record + kUserLongIdAt, PasswordToLongId(password.constData(), std::size_t(password.size())));
        for (const QVariant& bit : user.value(QStringLiteral("permissions")).toList()) {
            const int permission = bit.toInt();
            // One bit per permission, lowest bit first: permission 10 sets bit 2 of byte 1. The
            // range check keeps the write within the 32 permission bytes.
            if (permission >= 0 && permission < 256)
                record[kUserPermissionsAt + std::size_t(permission / 8)] |= UBYTE(1u << (permission % 8));
        }
        NVPacking::PutUWORD(record + kUserSceneToAt, kHighestScene);
        record[kUserActiveAt] = user.value(QStringLiteral("active"), true).toBool() ? 1 : 0;
    }
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
}

void cPagesTestConsole::syncUsers(const QVariantList& users)
{
    const QByteArray table = UserTable(users);
    cBrioMessage reply(std::string_view(table.constData(), std::size_t(table.size())), Ov_MT_USERS_SYNC_REPLY);
    reply.mLongForm = 1;
    // The system lock is held until the method returns, which covers the sending of the message.
    cBrioSystemLocker lock;
    GetBrioSystem()->SendLocalMessage(reply, nullptr);
}

void cPagesTestConsole::playConsole(const QVariantMap& console)
{
    sConsoleBehaviour behaviour;
    behaviour.usersTable = UserTable(console.value(QStringLiteral("users")).toList());
    behaviour.busy = console.value(QStringLiteral("busy"), false).toBool();
    behaviour.boxId = UBYTE(console.value(QStringLiteral("boxId"), 3).toInt());
    // Replaces the whole behaviour, so nothing carries over from an earlier call. It is set before
    // the simulator starts to play the console, and keep-alives are then turned on, which also
    // ends an earlier silence.
    mSimulator->Behaviour() = behaviour;
    mSimulator->SetPlayConsole(true);
    setSilent(false);
}

void cPagesTestConsole::setSilent(bool silent)
{
    // An interval of 0 is what stands for silence here; the connection itself is left open, unlike
    // with closeConnection().
    mSimulator->SetKeepAlive(silent ? 0 : kConsoleKeepAliveMs);
}

void cPagesTestConsole::closeConnection()
{
    mSimulator->CloseClient();
}
