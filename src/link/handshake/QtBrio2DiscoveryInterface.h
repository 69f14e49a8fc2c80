#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>

// The handshake as the connection state machine sees it: started with the console
// model to use (offline) and reporting through queued signals.
class cQtBrio2DiscoveryInterface : public QObject
{
    Q_OBJECT
public:
    explicit cQtBrio2DiscoveryInterface(QObject* parent = nullptr);
    ~cQtBrio2DiscoveryInterface() override;

    virtual void Start(UBYTE boxId) = 0;
    // The text of the last failure; empty when there was none.
    virtual QString ErrorText() const;

Q_SIGNALS:
    void DiscoveryCompleteSignal(
        UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion, ULONG SvnVersion);
    void SceneSyncCompleteSignal();
    void DiscoveryErrorSignal();
};
