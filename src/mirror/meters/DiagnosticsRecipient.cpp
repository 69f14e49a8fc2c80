/*
 * Checks console health messages and passes them on to listeners without storing anything. For the
 * record parameter, EntrypointMessage runs UnpackDiagnostics on a scratch record purely to learn
 * whether the payload is long enough; listeners still get the packed message. UnpackDiagnostics
 * reads through cRecordReader, whose bounds test leaves a field alone when the data ends before
 * it. Other parameters go through SetNVValueForParam, which accepts them all.
 */
#include "mirror/meters/DiagnosticsRecipient.h"

#include "core/Logger.h"

#include <cstring>

namespace {

// Reads little-endian fields of a packed record, never past its length.
class cRecordReader
{
public:
    // Null data counts as length 0, so every later read of a non-zero width fails the bounds test
    // and the pointer is not touched.
    cRecordReader(const UBYTE* data, std::size_t length)
        : mData(data)
        , mLength(data ? length : 0)
    {}
    // Testing offset first keeps the subtraction from wrapping. With a length of 140, offset 138
    // and width 2 fit because 2 <= 2, while offset 139 and width 2 do not because 2 > 1.
    bool Has(std::size_t offset, std::size_t width) const { return offset <= mLength && width <= mLength - offset; }
    void Bytes(std::size_t offset, UBYTE* out, std::size_t width) const
    {
        if (Has(offset, width))
            std::memcpy(out, mData + offset, width);
    }
    void Long(std::size_t offset, ULONG& out) const
    {
        if (Has(offset, 4))
            out = ULONG(mData[offset]) | (ULONG(mData[offset + 1]) << 8) | (ULONG(mData[offset + 2]) << 16)
                | (ULONG(mData[offset + 3]) << 24);
    }
    void Float(std::size_t offset, float& out) const
    {
        ULONG bits = 0;
        if (!Has(offset, 4))
            return;
        Long(offset, bits);
        // Copying the bits gives the float without an aliasing or alignment problem, and Long has
        // already put the bytes in host order.
        std::memcpy(&out, &bits, sizeof(out));
    }
    void Flag(std::size_t offset, bool& out) const
    {
        if (Has(offset, 1))
            out = mData[offset] != 0;
    }

private:
    const UBYTE* mData;
    std::size_t mLength;
};

} // namespace

cDiagnosticsRecipient::cDiagnosticsRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cDiagnosticsRecipient::~cDiagnosticsRecipient() = default;

const char* cDiagnosticsRecipient::GetName() const
{
    return "cDiagnosticsRecipient";
}

bool cDiagnosticsRecipient::UnpackDiagnostics(const UBYTE* packed, std::size_t length, sDiagnosticsRecord& out)
{
    // The reader skips what it cannot reach, so clearing first is what makes those fields zero
    // instead of left over from an earlier call.
    out = sDiagnosticsRecord {};
    const cRecordReader in(packed, length);
    in.Bytes(0, out.header, sizeof(out.header));
    // Group 2, value 1 lies at 4 + 24 + 4 = 32. The last float ends at byte 51, and bytes 52 to 55
    // are not read.
    for (std::size_t group = 0; group < 4; ++group) {
        for (std::size_t value = 0; value < 3; ++value)
            in.Float(4 + group * 12 + value * 4, out.groups[group][value]);
    }
    in.Bytes(56, out.address1, sizeof(out.address1));
    in.Bytes(64, out.address2, sizeof(out.address2));
    in.Bytes(72, out.address3, sizeof(out.address3));
    in.Bytes(80, out.hostAddress, sizeof(out.hostAddress));
    in.Bytes(88, out.deviceId, sizeof(out.deviceId));
    for (std::size_t word = 0; word < 5; ++word)
        in.Long(96 + word * 4, out.words[word]);
    in.Flag(116, out.flags1[0]);
    in.Flag(117, out.flags1[1]);
    in.Bytes(118, out.bytes1, sizeof(out.bytes1));
    in.Bytes(128, out.bytes2, sizeof(out.bytes2));
    for (std::size_t flag = 0; flag < 3; ++flag)
        in.Flag(135 + flag, out.flags2[flag]);
    in.Bytes(138, out.bytes3, sizeof(out.bytes3));
    return packed && length >= sDiagnosticsRecord::kPackedSize;
}

void cDiagnosticsRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "cDiagnosticsRecipient::EntrypointMessage", message.GetLength());
        return;
    }
    if (message[PARAM_BYTE_PARAM] == PARAM_DIAGNOSTICS_RECORD) {
        sDiagnosticsRecord scratch;
        // The length check above keeps this subtraction from wrapping. The record needs 140 bytes
        // after the first 7, so a message under 147 bytes is dropped.
        if (!UnpackDiagnostics(message.GetData() + kRecordOffset, message.GetLength() - kRecordOffset, scratch)) {
            BRIO_LOG_ERROR(
                "%s Diagnostics record too short:%u", "cDiagnosticsRecipient::EntrypointMessage", message.GetLength());
            return;
        }
        Inform(message, sender);
        return;
    }
    if (SetNVValueForParam(0, message[PARAM_BYTE_CHANNEL], message[PARAM_BYTE_MIX], message[PARAM_BYTE_PARAM], nullptr))
        Inform(message, sender);
}

// Answering true although nothing is stored is what lets EntrypointMessage inform listeners of the
// other parameters.
bool cDiagnosticsRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}

ULONG cDiagnosticsRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}
