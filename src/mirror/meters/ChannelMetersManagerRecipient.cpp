/*
 * Keeps the meter points in the live state up to date from parameter messages and tells listeners
 * about each accepted change. EntrypointMessage checks a message, then either writes one field of
 * one point or hands over to RestoreDefaults, which rewrites the whole set. Field maps a parameter
 * number to its place in a point and serves both the writing and the reading side. mPrepared is a
 * single message reused for the restored values.
 */
#include "mirror/meters/ChannelMetersManagerRecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"
#include "mirror/ParamRange.h"

namespace {

// The last default, 0x4E00, is also the lowest level that GetParamRange reports.
constexpr sNVMeterPoint kDefaultPoints[kNVMeterPoints]
    = {{0x8C00, 2, 2}, {0x8300, 3, 2}, {0x6C00, 5, 2}, {0x5800, 6, 2}, {0x4E00, 7, 2}};

} // namespace

cChannelMetersManagerRecipient::cChannelMetersManagerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mPrepared(kParamMessageLength, Ov_MT_PARAM)
{
    mPrepared.Clear();
    mPrepared[PARAM_BYTE_DEST_AGAIN] = DEST_CHANNEL_METERS_MANAGER;
    // Both destination bytes are set once here; RestoreDefaults fills in only parameter, point and
    // value before each use.
    mPrepared[PARAM_BYTE_DEST] = DEST_CHANNEL_METERS_MANAGER;
}

cChannelMetersManagerRecipient::~cChannelMetersManagerRecipient() = default;

const char* cChannelMetersManagerRecipient::GetName() const
{
    return "cChannelMetersManagerRecipient";
}

UWORD* cChannelMetersManagerRecipient::Field(sNVMeterPoint& point, UBYTE param)
{
    switch (param) {
    case PARAM_METER_LEVEL: return &point.level;
    case PARAM_METER_SETTING1: return &point.setting1;
    case PARAM_METER_SETTING2: return &point.setting2;
    default: return nullptr;
    }
}

void cChannelMetersManagerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR(
            "%s Unexpected Length:%u", "cChannelMetersManagerRecipient::EntrypointMessage", message.GetLength());
        return;
    }
    sNVData* state = State();
    if (!state)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param == PARAM_METER_RESTORE_DEFAULTS) {
        RestoreDefaults(message, sender);
        return;
    }
    const UWORD point = message.ReadUWORD(PARAM_BYTE_CHANNEL);
    // Field answers null for other parameters, and its result is written through below without a
    // test, so this check has to stay ahead of it.
    if (param < PARAM_METER_LEVEL || param > PARAM_METER_SETTING2)
        return;
    if (point >= kNVMeterPoints) {
        BRIO_LOG_ERROR(
            "%s Meter point:%u out of range", "cChannelMetersManagerRecipient::EntrypointMessage", unsigned(point));
        return;
    }
    *Field(state->meterPoints[point], param) = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    // Told under the point, as the restore of the defaults tells them, so that the
    // driver of each point hears its own point only.
    InformList(param, point, message, sender);
}

// Reads the state without a null test, so it may be called only after the caller has found one, as
// EntrypointMessage does.
void cChannelMetersManagerRecipient::RestoreDefaults(cBrioMessage& message, cBrioObject* sender)
{
    sNVData* state = State();
    // The whole set is stored before anyone is told, so a listener that reads another point while
    // being informed already finds its default there.
    for (std::size_t point = 0; point < kNVMeterPoints; ++point)
        state->meterPoints[point] = kDefaultPoints[point];
    for (UBYTE point = 0; point < kNVMeterPoints; ++point) {
        for (UBYTE param = PARAM_METER_LEVEL; param <= PARAM_METER_SETTING2; ++param) {
            mPrepared[PARAM_BYTE_PARAM] = param;
            mPrepared[PARAM_BYTE_CHANNEL] = point;
            // The point is a UWORD that spans the channel and mix bytes; the zero clears its other
            // half.
            mPrepared[PARAM_BYTE_MIX] = 0;
            mPrepared.WriteUWORD(PARAM_BYTE_VALUE_LO, *Field(state->meterPoints[point], param));
            InformList(param, point, mPrepared, nullptr);
        }
    }
    Inform(message, sender);
}

ULONG cChannelMetersManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVData* state = State();
    if (!state || channel >= kNVMeterPoints)
        return 0;
    // Field wants a point it may change, so it gets a local copy and the const state stays
    // untouched.
    sNVMeterPoint point = state->meterPoints[channel];
    const UWORD* field = Field(point, param);
    return field ? *field : 0;
}

std::uint64_t cChannelMetersManagerRecipient::GetParamRange(UBYTE param, UWORD mix, UWORD channel)
{
    switch (param) {
    // Packed, this is 0x0000BC0000004E00: the highest level in the upper half, the lowest in the
    // lower.
    case PARAM_METER_LEVEL: return PackRange(0x4E00, 0xBC00);
    case PARAM_METER_SETTING1: return PackRange(0, 9);
    case PARAM_METER_SETTING2: return PackRange(0, 2);
    default: return cBrioRecipient::GetParamRange(param, mix, channel);
    }
}
