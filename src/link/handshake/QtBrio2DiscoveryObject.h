#pragma once

#include "link/handshake/Brio2VoDiscoveryObjectBase.h"
#include "link/handshake/QtBrio2DiscoveryInterface.h"

// The handshake with a console, its callbacks turned into Qt signals and its error
// codes into texts for the user. The error text is stored on the GUI thread.
class cQtBrio2DiscoveryObject : public cQtBrio2DiscoveryInterface, public cBrio2VoDiscoveryObjectBase
{
    Q_OBJECT
public:
    // Session type 2 for a normal connection, 3 for an editor sync. The caller
    // holds the dispatch lock.
    explicit cQtBrio2DiscoveryObject(int sessionType);
    ~cQtBrio2DiscoveryObject() override;

    // The box id is the console's own; it is not used here.
    void Start(UBYTE boxId) override;
    QString ErrorText() const override;

    void DiscoveryComplete(
        UBYTE boxId, ULONG HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion) override;
    void SyncComplete() override;
    void DiscoveryError(int code) override;

    // The text shown for an error code of the handshake.
    static QString ErrorTextForCode(int code, int sessionType, const QString& applicationName);

Q_SIGNALS:
    void DiscoveryErrorInternalSignal(QString text);

public Q_SLOTS:
    void DiscoveryErrorSlot(QString text);

private:
    QString mErrorText;
    QString mApplicationName;
};
