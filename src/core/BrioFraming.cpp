/*
 * Builds the outgoing frames that cBrioConnectionBase parses, appending to the caller's buffer so
 * several frames can be gathered into one write.
 */
#include "core/BrioFraming.h"

#include "core/Logger.h"

namespace {

// The length counts payload bytes only, low byte first: 300 is written as 2C 01 00 00.
void appendLongHeader(UBYTE type, ULONG length, QByteArray& out)
{
    const char header[kLongFrameHeaderLength] = {
        char(kLongFrameStart), char(type),
        char(length & 0xFF), char((length >> 8) & 0xFF), char((length >> 16) & 0xFF), char((length >> 24) & 0xFF),
    };
    out.append(header, kLongFrameHeaderLength);
}

} // namespace

void AppendFrame(const cBrioMessage& message, QByteArray& out)
{
    const char* payload = reinterpret_cast<const char*>(message.GetData());
    if (message.mLongForm) {
        appendLongHeader(message.mType, message.GetLength(), out);
    } else {
        // A short frame carries neither type nor length; the receiver assumes Ov_MT_PARAM and
        // kParamMessageLength.
        out.append(char(kShortFrameStart));
    }
    if (message.GetLength())
        out.append(payload, qsizetype(message.GetLength()));
}

QByteArray FrameMessage(const cBrioMessage& message)
{
    QByteArray out;
    AppendFrame(message, out);
    return out;
}

bool AppendRawFrame(const UBYTE* bytes, ULONG count, QByteArray& out)
{
    if (count == 0 || count > kMaxRawFrameBytes || !bytes) {
        BRIO_LOG_ERROR("%s - raw frame of %u bytes refused", "AppendRawFrame", count);
        return false;
    }
    // The first raw byte is the type, so 5 bytes give a length of 4.
    appendLongHeader(bytes[0], count - 1, out);
    if (count > 1)
        out.append(reinterpret_cast<const char*>(bytes + 1), qsizetype(count - 1));
    return true;
}
