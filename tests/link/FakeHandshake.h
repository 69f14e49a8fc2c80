#pragma once

#include "core/BrioTypes.h"
#include "link/handshake/ConnectionHandshake.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// A handshake object the test drives step by step: it emits what a handshake
// emits when the test says so and records the Start calls.
class cFakeHandshake : public QObject
{
    Q_OBJECT
public:
    void Start(UBYTE boxId) { startedWith.append(boxId); }
    QString ErrorText() const { return errorText; }

    QList<int> startedWith;
    QString errorText;

Q_SIGNALS:
    void DiscoveryCompleteSignal(
        UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion, ULONG SvnVersion);
    void SceneSyncCompleteSignal();
    void DiscoveryErrorSignal();
};

// Installs a factory of fake handshakes for its lifetime and keeps what was asked.
class cFakeHandshakeFactory
{
public:
    cFakeHandshakeFactory()
    {
        SetConnectionHandshakeFactory([this](const sConnectionHandshakeRequest& request) {
            requests.append(request);
            if (refuse)
                return std::unique_ptr<iConnectionHandshake>();
            auto* fake = new cFakeHandshake;
            last = fake;
            return MakeConnectionHandshake(fake);
        });
    }
    ~cFakeHandshakeFactory() { SetConnectionHandshakeFactory({}); }

    QList<sConnectionHandshakeRequest> requests;
    QPointer<cFakeHandshake> last;
    bool refuse = false;
};
