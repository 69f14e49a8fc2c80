/*
 * Holds the state of one connection and announces writes to it; the failure text and the address
 * signal on each write, the offline flag only when it changes.
 */
#include "link/connection/ConnectionStatusBase.h"

#include "core/protocol/BoxInfo.h"

cConnectionStatusBase::cConnectionStatusBase(QObject* parent, bool isEditorConnection)
    : QObject(parent)
    , mIsEditorConnection(isEditorConnection)
{
}

cConnectionStatusBase::~cConnectionStatusBase() = default;

void cConnectionStatusBase::setConnectionFailureReason(const QString& reason)
{
    mConnectionFailureReason = reason;
    Q_EMIT connectionFailureReasonChanged();
}

void cConnectionStatusBase::SetHostIPAddress(const QString& host)
{
    mHostIPAddress = host;
    Q_EMIT hostIPAddressChanged();
}

void cConnectionStatusBase::setIsOffline(bool offline)
{
    // mIsOffline starts true, so setIsOffline(true) on a new object emits nothing.
    if (offline == mIsOffline)
        return;
    mIsOffline = offline;
    Q_EMIT isOfflineChanged();
}

int cConnectionStatusBase::OfflineBoxId() const
{
    return BOX_ID_TZL;
}
