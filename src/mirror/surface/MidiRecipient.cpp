/*
 * Keeps a local copy of the MIDI strips' fader values, LED flags and names, apart from the console
 * state. A sync reply overwrites the whole copy without informing anyone, while a parameter
 * message changes one field of one strip and is then passed to the subscribers.
 * GetNVValueForParam, Strip and StripName read from the same two arrays, so they show whatever
 * arrived last.
 */
#include "mirror/surface/MidiRecipient.h"

#include "core/Logger.h"
#include "mirror/mixing/NameAndColorRecipient.h"

#include <cstring>

namespace {

// The strip flag each LED parameter writes.
int FlagOfParam(UBYTE param)
{
    // The result is an index into sStrip::flags, which does not follow the parameter order: select
    // is 2 and mute is 1. The -1 must be tested before it is used as an index.
    switch (param) {
    case cMidiRecipient::PARAM_MIDI_SELECT_LED: return 2;
    case cMidiRecipient::PARAM_MIDI_MUTE_LED: return 1;
    case cMidiRecipient::PARAM_MIDI_PAFL_LED: return 3;
    default: return -1;
    }
}

} // namespace

void cMidiRecipient::sStrip::ToReplyRecord(UBYTE* record) const
{
    std::memset(record, 0, kReplyRecordSize);
    record[kReplyValueByte] = value;
    UBYTE bits = 0;
    // Flag f becomes bit f, so flags 1 and 3 alone give 2 + 8 = 10; FromReplyRecord undoes exactly
    // this packing.
    for (std::size_t f = 0; f < kFlags; ++f)
        bits |= UBYTE((flags[f] ? 1 : 0) << f);
    record[kReplyFlagsByte] = bits;
}

void cMidiRecipient::sStrip::FromReplyRecord(const UBYTE* record)
{
    value = record[kReplyValueByte];
    for (std::size_t f = 0; f < kFlags; ++f)
        flags[f] = (record[kReplyFlagsByte] >> f) & 1;
}

cMidiRecipient::cMidiRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cMidiRecipient::~cMidiRecipient() = default;

const char* cMidiRecipient::GetName() const
{
    return "cMidiRecipient";
}

void cMidiRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType == Ov_MT_MIDI_STRIP_SYNC_REPLY) {
        ApplySyncReply(message);
        return;
    }
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param < PARAM_MIDI_FADER || param > PARAM_MIDI_PAFL)
        return;
    const UBYTE strip = message[PARAM_BYTE_CHANNEL];
    const UWORD value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    // A strip of 32 or more stores nothing but is still informed below. Parameters 20 to 22 have
    // no flag, so they too are only passed on.
    if (strip < kStrips) {
        if (param == PARAM_MIDI_FADER)
            mStrips[strip].value = UBYTE(value);
        else if (const int flag = FlagOfParam(param); flag >= 0)
            mStrips[strip].flags[std::size_t(flag)] = value ? 1 : 0;
    }
    Inform(message, sender);
}

void cMidiRecipient::ApplySyncReply(const cBrioMessage& message)
{
    if (message.GetLength() < kReplyLength) {
        BRIO_LOG_ERROR("%s::%s - sync reply of %u bytes, %u needed: dropped", GetName(), "EntrypointMessage",
            message.GetLength(), unsigned(kReplyLength));
        return;
    }
    const UBYTE* p = message.GetData();
    // The records fill bytes 0 to 511 and the names follow without a gap: strip 2 has its record
    // at 32 and its name at 512 + 2 * 13 = 538. The length check above covers the last name, which
    // ends at byte 927.
    for (std::size_t s = 0; s < kStrips; ++s) {
        mStrips[s].FromReplyRecord(p + s * kReplyRecordSize);
        cNameAndColorRecipient::StoreShortName(
            mNames[s].data(), reinterpret_cast<const char*>(p + kReplyNamesAt + s * kNVNameLength), kNVNameLength);
    }
}

ULONG cMidiRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    switch (param) {
    case PARAM_MIDI_FADER: return channel < kStrips ? mStrips[channel].value : 0;
    case PARAM_MIDI_SELECT_LED:
    case PARAM_MIDI_MUTE_LED:
    case PARAM_MIDI_PAFL_LED: return channel < kStrips ? mStrips[channel].flags[std::size_t(FlagOfParam(param))] : 0;
    // Nothing is stored for these three, so they answer all ones, which no fader byte or flag can
    // equal.
    case PARAM_MIDI_SELECT:
    case PARAM_MIDI_MUTE:
    case PARAM_MIDI_PAFL: return 0xFFFFFFFF;
    default:
        BRIO_LOG_ERROR(
            "%s Channel:%d, Mix:%d, Unhandled Param:%d", "GetNVValueForParam", int(channel), int(mix), int(param));
        return 0;
    }
}

UBYTE* cMidiRecipient::StripName(UWORD strip)
{
    return strip < kStrips ? mNames[strip].data() : nullptr;
}

const cMidiRecipient::sStrip* cMidiRecipient::Strip(UWORD strip) const
{
    return strip < kStrips ? &mStrips[strip] : nullptr;
}

void cMidiRecipient::MakeMidiStripSyncReply(cBrioMessage& message)
{
    message.mType = Ov_MT_MIDI_STRIP_SYNC_REPLY;
    message.mLongForm = 1;
    message.SetLength(kReplyLength);
    message.Clear();
}
