/*
 * Turns a Reset call into one scene-manager message sent from the following tick. Reset stores the
 * request under mMutex and asks for a scan; ActionTick takes it out under the same lock and sends
 * after releasing it. One request is held at a time, so a second Reset before the tick replaces
 * the first.
 */
#include "drivers/scenes/QtResetMixSettingsDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include <QMutexLocker>

namespace {
constexpr UBYTE kResetMixSettings = 29;

bool IsConsoleModel(UBYTE boxId)
{
    return boxId == 1 || boxId == 2 || boxId == 3 || boxId == 7;
}
} // namespace

cQtResetMixSettingsDriver::cQtResetMixSettingsDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    mMessage = cBrioMessage(kParamMessageLength, Ov_MT_PARAM);
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEMANAGER;
    mMessage[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
    mMessage[PARAM_BYTE_PARAM] = kResetMixSettings;
}

cQtResetMixSettingsDriver::~cQtResetMixSettingsDriver() = default;

const char* cQtResetMixSettingsDriver::GetName() const
{
    return "cQtResetMixSettingsDriver";
}

void cQtResetMixSettingsDriver::Reset(UBYTE type, UBYTE boxId)
{
    if (!IsConsoleModel(boxId)) {
        BRIO_LOG_ERROR("%s(%d,%d) invalid box id:%d", "Reset", int(type), int(boxId), int(boxId));
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        mResetType = type;
        mResetBoxId = boxId;
        mResetPending = true;
    }
    RequestScan();
}

void cQtResetMixSettingsDriver::ActionTick()
{
    UBYTE type = 0;
    UBYTE boxId = 0;
    {
        QMutexLocker lock(&mMutex);
        if (!mResetPending)
            return;
        // Cleared together with the copy, so a Reset arriving during the send stays pending for
        // another tick.
        mResetPending = false;
        type = mResetType;
        boxId = mResetBoxId;
    }
    // The destination and parameter bytes were set once in the constructor.
    mMessage[PARAM_BYTE_CHANNEL] = type;
    mMessage[PARAM_BYTE_MIX] = 0;
    mMessage[PARAM_BYTE_VALUE_LO] = 0;
    mMessage[PARAM_BYTE_VALUE_HI] = 0;
    mMessage.mSpare = boxId;
    SendMessage(mMessage);
}
