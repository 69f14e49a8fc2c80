/*
 * Implements two drivers that issue commands. The first sends a fixed request and signals on
 * writes and on matching messages, without holding a value. The second reuses the storage and
 * ActionTick of cParamDriverBase, but overrides Set so that only setValue can alter what is
 * stored.
 */
#include "drivers/values/QtCommandParamDrivers.h"

#include "core/protocol/BrioProtocol.h"
#include "core/protocol/ParamRequests.h"

cQtParamOnlyDriver::cQtParamOnlyDriver(UBYTE param, UBYTE dest, eBrioObjectScanStyle scanStyle)
    : iQtValueDriverInterface(nullptr)
    , cVoDriverBase(scanStyle, "cQtParamOnlyDriver")
    , mParam(param)
    , mDest(dest)
{
    AddToInformList(dest, param, 0);
    // Without scanning no request is built, and the length test in ActionTick is what holds back
    // an unbuilt message.
    if (scanStyle != BRIO_OBJ_SCAN_NEVER)
        BuildPullRequest(mMessage, dest, param);
}

cQtParamOnlyDriver::~cQtParamOnlyDriver() = default;

UWORD cQtParamOnlyDriver::value()
{
    return 0;
}

void cQtParamOnlyDriver::setValue(UWORD)
{
    if (ScanStyle() == BRIO_OBJ_SCAN_ON_REQUEST)
        RequestScan();
    Q_EMIT valueChanged();
}

void cQtParamOnlyDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length is tested before the bytes are read; the parameter byte is the furthest one
    // needed.
    if (message.mType == Ov_MT_PARAM && message.GetLength() > PARAM_BYTE_PARAM && message[PARAM_BYTE_DEST] == mDest
        && message[PARAM_BYTE_PARAM] == mParam)
        Q_EMIT valueChanged();
}

void cQtParamOnlyDriver::ActionTick()
{
    if (mMessage.GetLength() == kParamMessageLength)
        SendMessage(mMessage);
}

const char* cQtParamOnlyDriver::GetName() const
{
    return "cQtParamOnlyDriver";
}

cQtScanOnlyParamDriver::cQtScanOnlyParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, bool useFixedValue,
    UWORD fixedValue, eBrioObjectScanStyle scanStyle)
    : iQtValueDriverInterface(nullptr)
    , cParamDriverBase(param, dest, channel, mix, kNoRecallChannel, true, false, scanStyle)
    , mUseFixedValue(useFixedValue)
    , mFixedValue(fixedValue)
{
    BuildMessage();
}

cQtScanOnlyParamDriver::~cQtScanOnlyParamDriver() = default;

void cQtScanOnlyParamDriver::BuildMessage()
{
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = 0;
    mMessage.SetLength(kParamMessageLength);
    mMessage[PARAM_BYTE_DEST_AGAIN] = mDest;
    mMessage[PARAM_BYTE_DEST] = mDest;
    mMessage[PARAM_BYTE_PARAM] = mParam;
    mMessage[PARAM_BYTE_CHANNEL] = mChannel;
    mMessage[PARAM_BYTE_MIX] = mMix;
    // ActionTick writes the stored value over these bytes before sending.
    mMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, mUseFixedValue ? mFixedValue : UWORD(0));
}

UWORD cQtScanOnlyParamDriver::value()
{
    return Get();
}

void cQtScanOnlyParamDriver::setValue(UWORD value)
{
    const UWORD stored = mUseFixedValue ? mFixedValue : value;
    // The qualified call is needed because this class's Set stores nothing. Passing mUseFixedValue
    // as initial makes every write count as a change: with fixed value 1, two writes in a row both
    // store 1, and both signal and may request a scan.
    if (cParamDriverBase::Set(stored, mUseFixedValue)) {
        RequestScanIfOnDemand();
        Q_EMIT valueChanged();
    }
}

const char* cQtScanOnlyParamDriver::GetName() const
{
    return "cQtScanOnlyParamDriver";
}

// Unlike the base version, this takes the new address even when disabling.
void cQtScanOnlyParamDriver::Retarget(UBYTE channel, UBYTE mix, UWORD fixedValue, bool enable)
{
    mChannel = channel;
    mMix = mix;
    mFixedValue = fixedValue;
    mEnabled.store(enable);
    BuildMessage();
}

// Refresh and HandleParamMessage end up here, so dropping the value keeps the console's state out
// of mValue.
bool cQtScanOnlyParamDriver::Set(UWORD, bool)
{
    return true;
}
