/*
 * Converts the payload area of a library record to and from the uLibrary union, with the type
 * choosing the union member in both directions. SerialiseData and DeserialiseData check the type,
 * then the buffer against LibraryPayloadSize, and hand types 1 to 7 to the channel pair, which
 * moves a whole channel whichever block the type names. Narrowing a channel to one block is a
 * separate step, DeserialiseProcessing, which reads a packed channel and not a payload. The
 * methods are static and keep no state between calls.
 */
#include "state/library/Library.h"

#include "core/Logger.h"
#include "state/records/NVPacking.h"

#include <algorithm>
#include <iterator>

using namespace NVPacking;

bool cLibrary::SerialiseData(const uLibrary& payload, UBYTE* out, std::size_t length, eLibraryType type)
{
    // The type is tested before the size, because LibraryPayloadSize gives 0 for an unknown type
    // and would then ask for no room at all.
    if (type > kLibraryLastType) {
        BRIO_LOG_ERROR("%s Unexpected LibType (%d)", "SerialiseData", int(type));
        return false;
    }
    if (!HasRoom(out, length, LibraryPayloadSize(type), "SerialiseData"))
        return false;
    if (LibraryHasChannelForm(type)) {
        const sLibraryChannel& form = payload.channel;
        return SerialiseChannel(form.hasPreamp ? &form.preamp : nullptr, form.channel, out, length);
    }
    switch (type) {
    case LIB_FX: PackRecord(payload.fx, out); break;
    case LIB_USERPERMISSIONS:
        // Permission 37 is bit 5 of word 1, so it lies in bytes 4 to 7 of the payload.
        for (std::size_t w = 0; w < kLibraryPermissionWords; ++w)
            PutULONG(out + 4 * w, payload.permissions[w]);
        break;
    case LIB_INPUTPATCH: NVPackArray(payload.inputPatch, out, length); break;
    default: break; // LIB_NULL has no payload
    }
    return true;
}

bool cLibrary::DeserialiseData(const UBYTE* in, std::size_t length, uLibrary& payload, eLibraryType type)
{
    if (type > kLibraryLastType) {
        // A type this program does not know carries nothing it could unpack: the record
        // is read without a payload.
        BRIO_LOG_ERROR("%s Unexpected LibType (%d)", "DeserialiseData", int(type));
        return true;
    }
    if (!HasRoom(in, length, LibraryPayloadSize(type), "DeserialiseData"))
        return false;
    if (LibraryHasChannelForm(type)) {
        sLibraryChannel& form = payload.channel;
        // The flag is stored here because DeserialiseChannel reports only success. When it is
        // clear, form.preamp keeps its earlier contents, so a reader has to test hasPreamp first.
        form.hasPreamp = GetBool(in + kLibraryHasPreampAt);
        return DeserialiseChannel(in, length, &form.preamp, form.channel);
    }
    switch (type) {
    case LIB_FX: UnpackRecord(payload.fx, in); break;
    case LIB_USERPERMISSIONS:
        for (std::size_t w = 0; w < kLibraryPermissionWords; ++w)
            payload.permissions[w] = GetULONG(in + 4 * w);
        break;
    case LIB_INPUTPATCH: NVUnpackArray(payload.inputPatch, in, length); break;
    default: break;
    }
    return true;
}

bool cLibrary::SerialiseChannel(const sNVPreamp* preamp, const sNVChannel& channel, UBYTE* payload, std::size_t length)
{
    if (!HasRoom(payload, length, LibraryPayloadSize(LIB_INPUTCHANNEL), "SerialiseChannel"))
        return false;
    PutBool(payload + kLibraryHasPreampAt, preamp != nullptr);
    PackRecord(channel, payload + kLibraryChannelAt);
    if (preamp)
        PackRecord(*preamp, payload + kLibraryPreampAt);
    return true;
}

bool cLibrary::DeserialiseChannel(const UBYTE* payload, std::size_t length, sNVPreamp* preamp, sNVChannel& channel)
{
    if (!HasRoom(payload, length, LibraryPayloadSize(LIB_INPUTCHANNEL), "DeserialiseChannel"))
        return false;
    UnpackRecord(channel, payload + kLibraryChannelAt);
    if (preamp && GetBool(payload + kLibraryHasPreampAt))
        UnpackRecord(*preamp, payload + kLibraryPreampAt);
    return true;
}

// packedChannel points at the channel itself, which starts kLibraryChannelAt (4) bytes into a
// channel-form payload.
bool cLibrary::DeserialiseProcessing(
    const UBYTE* packedChannel, std::size_t length, sNVChannel& channel, eLibraryType type)
{
    if (type < LIB_PREAMPMODEL || type > LIB_COMP) {
        BRIO_LOG_ERROR("Unexpected LibType (%d)", int(type));
        return false;
    }
    // Unpacking over a copy keeps what the packed form does not carry (reserved bytes,
    // the compressor block bytes a model leaves out) as the channel has them.
    sNVChannel from = channel;
    if (!NVUnpack(from, packedChannel, length))
        return false;
    switch (type) {
    case LIB_PREAMPMODEL: channel.preampModel = from.preampModel; break;
    case LIB_GATE: channel.gate = from.gate; break;
    case LIB_PEQ:
        channel.hpf = from.hpf;
        channel.peq = from.peq;
        break;
    case LIB_GEQ:
        // The GEQ lies in the channel as separate fields and not as one block, so each of them has
        // to be named here to be applied.
        std::copy(std::begin(from.geqGains), std::end(from.geqGains), std::begin(channel.geqGains));
        channel.geqSpare = from.geqSpare;
        channel.geqType = from.geqType;
        channel.geqIn = from.geqIn;
        break;
    case LIB_COMP: channel.comp = from.comp; break;
    default: break;
    }
    return true;
}
