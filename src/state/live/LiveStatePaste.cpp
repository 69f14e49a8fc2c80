/*
 * Applies incoming byte records to the live state: library recalls through DeserialiseLibrary, and
 * copy, paste and reset payloads through DeserialisePasteReset. Both check the pointer, the length
 * and, where the type uses one, the target before they change anything. Where a decoder can refuse
 * its data, the work is done on a scratch copy seeded from the live record and stored back on
 * success, so a refusal leaves the live state as it was. A false return comes with a reported
 * error, while types with nothing to apply return true.
 */
#include "state/live/LiveState.h"

#include "core/Logger.h"
#include "state/library/Library.h"

#include <memory>

namespace {

constexpr std::size_t kLibraryPackedChannelAt = kLibraryPayloadOffset + kLibraryChannelAt; // 28
constexpr std::size_t kDcaAssignPayload = kNVChannelCount; // one byte per channel
constexpr std::size_t kMixSendsPayload = kNVChannelCount * sNVMixSend::kPackedSize;
constexpr unsigned kDcaCount = 32;

bool IsChannelPaste(UBYTE type)
{
    // These types carry a whole packed channel and share one path in DeserialisePasteReset. Type
    // 10 is not among them and goes on to the switch there.
    return (type >= 1 && type <= 9) || type == 11 || type == 12;
}

} // namespace

bool cNVData::DeserialiseLibrary(const UBYTE* record, std::size_t length, UBYTE channel, eLibraryType type)
{
    if (!record || length < kLibraryBodySize) {
        LibraryDeserialisationError("Library record too short");
        return false;
    }
    const UBYTE* payload = record + kLibraryPayloadOffset;
    const std::size_t payloadLength = length - kLibraryPayloadOffset;
    const bool channelForm = LibraryHasChannelForm(type);
    // The channel cases below index channels[channel] with no check of their own, so
    // LibraryHasChannelForm has to be true for each type that does so. The LIB_INPUTPATCH case
    // does not use the channel argument: it addresses a fixed run of inputs starting at 0.
    if ((channelForm && channel >= kNVChannelCount) || (type == LIB_FX && channel >= kNVFxRecords)) {
        LibraryDeserialisationError("Library target out of range");
        return false;
    }

    switch (type) {
    case LIB_NULL: return true;
    case LIB_INPUTCHANNEL:
    case LIB_MIXCHANNEL: {
        sNVChannel scratch = State().channels[channel];
        // The preamp goes to the socket the channel was patched to before the recall.
        const sNVRouting source = scratch.routing[NV_ROUTING_INPUT_SOURCE];
        sNVPreamp* preamp = State().Preamp(eRoutingType(source.type), source.index);
        // If the source has no preamp, the decoder is passed null and no preamp is written, but
        // the channel itself is still recalled.
        sNVPreamp scratchPreamp = preamp ? *preamp : sNVPreamp {};
        if (!cLibrary::DeserialiseChannel(payload, payloadLength, preamp ? &scratchPreamp : nullptr, scratch)) {
            LibraryDeserialisationError("Library channel refused");
            return false;
        }
        State().channels[channel] = scratch;
        if (preamp)
            *preamp = scratchPreamp;
        return true;
    }
    case LIB_PREAMPMODEL:
    case LIB_GATE:
    case LIB_PEQ:
    case LIB_GEQ:
    case LIB_COMP: {
        sNVChannel scratch = State().channels[channel];
        // Decoding starts at byte 28 of the record and the length is cut by the same 28. The
        // minimum length checked at the top must not be below that, or this unsigned subtraction
        // would wrap.
        if (!cLibrary::DeserialiseProcessing(
                record + kLibraryPackedChannelAt, length - kLibraryPackedChannelAt, scratch, type)) {
            LibraryDeserialisationError("Library block refused");
            return false;
        }
        State().channels[channel] = scratch;
        return true;
    }
    case LIB_FX: {
        uLibrary scratch {};
        scratch.fx = State().fxUnits[channel];
        if (!cLibrary::DeserialiseData(payload, payloadLength, scratch, LIB_FX)) {
            LibraryDeserialisationError("Library FX record refused");
            return false;
        }
        State().fxUnits[channel] = scratch.fx;
        return true;
    }
    case LIB_INPUTPATCH: {
        uLibrary scratch {};
        // Seeded with the current sources, so an entry the decoder leaves alone keeps its live
        // patch. After success just this one routing per input is written back.
        for (std::size_t c = 0; c < kLibraryPatchInputs; ++c)
            scratch.inputPatch[c] = State().channels[c].routing[NV_ROUTING_INPUT_SOURCE];
        if (!cLibrary::DeserialiseData(payload, payloadLength, scratch, LIB_INPUTPATCH)) {
            LibraryDeserialisationError("Library input patch refused");
            return false;
        }
        for (std::size_t c = 0; c < kLibraryPatchInputs; ++c)
            State().channels[c].routing[NV_ROUTING_INPUT_SOURCE] = scratch.inputPatch[c];
        return true;
    }
    default: BRIO_LOG_ERROR("Unexpected LibType (%d)", int(type)); return false;
    }
}

bool cNVData::DeserialisePasteReset(const UBYTE* data, std::size_t length, UBYTE type, UWORD index)
{
    if (IsChannelPaste(type)) {
        if (index >= kNVChannelCount) {
            CopyPasteResetDeserialisationError("Channel index too large");
            return false;
        }
        if (!data || length < sNVChannel::kPackedSize) {
            CopyPasteResetDeserialisationError("Channel payload too short");
            return false;
        }
        sNVChannel scratch = State().channels[index];
        // The type plays no part from here on: the channel types all replace the record by the
        // same unpack.
        UnpackRecord(scratch, data);
        State().channels[index] = scratch;
        return true;
    }
    switch (type) {
    case CPR_TYPE_DCA_ASSIGN: {
        if (index >= kDcaCount) {
            BRIO_LOG_ERROR("CPR_TYPE_DCA_ASSIGN Index too large (%d)", int(index));
            return false;
        }
        if (!data || length < kDcaAssignPayload) {
            CopyPasteResetDeserialisationError("DCA assignment payload too short");
            return false;
        }
        for (std::size_t c = 0; c < kNVChannelCount; ++c) {
            ULONG& assign = State().channels[c].dcaAssign;
            // Byte c sets or clears this DCA's bit for channel c and keeps the bits of the other
            // DCAs. With index 3 the mask is 0x08: a non-zero byte turns 0x05 into 0x0D, a zero
            // byte turns 0x0D into 0x05. The index check above keeps the shift below 32.
            assign = data[c] ? (assign | (1u << index)) : (assign & ~(1u << index));
        }
        return true;
    }
    case CPR_TYPE_MIX_SENDS: {
        const UBYTE mix = UBYTE(index - kNVFirstMixChannel);
        if (mix >= kNVMixCount) {
            BRIO_LOG_ERROR("CPR_TYPE_MIX_SENDS Index too large (%d)", int(mix));
            return false;
        }
        if (!data || length < kMixSendsPayload) {
            CopyPasteResetDeserialisationError("Mix sends payload too short");
            return false;
        }
        // The payload holds one send per channel in channel order, so channel c's send starts at c
        // times the packed size.
        for (std::size_t c = 0; c < kNVChannelCount; ++c)
            UnpackRecord(State().sends[c][mix], data + c * sNVMixSend::kPackedSize);
        return true;
    }
    // Neither payload nor index is looked at for these types, and the state stays unchanged.
    case CPR_TYPE_PREAMP:
    case CPR_TYPE_SCENE:
    case CPR_TYPE_SCENEFILTER: return true;
    default: BRIO_LOG_ERROR("Unexpected eCPRType:%u", unsigned(type)); return false;
    }
}
