/*
 * Turns console messages into a bare Qt signal: the constructor registers the keys, and a message
 * that arrives through them makes EntrypointMessage emit notify() without reading its content.
 */
#include "drivers/values/QtNotifyDriver.h"

#include "drivers/values/CommonDriverBase.h"
#include "drivers/DummyParent.h"

cQtNotifyDriver::cQtNotifyDriver(UBYTE param, eRegistryDest dest, UBYTE channel, bool followRecall)
    : QObject(QtNotifyDriverParent())
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
    , mFollowRecall(followRecall)
{
    if (followRecall)
        AddCommonRecallKeys(this);
    // kAllChannels (255) becomes 0 only in the key, so Channel() still returns 255.
    AddToInformList(dest, param, channel == kAllChannels ? 0 : channel);
}

// The recall keys are left whether or not they were taken.
cQtNotifyDriver::~cQtNotifyDriver()
{
    RemoveCommonRecallKeys(this);
}

const char* cQtNotifyDriver::GetName() const
{
    return "cQtNotifyDriver";
}

void cQtNotifyDriver::EntrypointMessage(cBrioMessage&)
{
    Q_EMIT notify();
}
