/*
 * Turns messages into wire bytes appended to a caller's buffer. AppendFrame chooses between the
 * short and long form, while AppendRawFrame takes the type from the first raw byte. Both build
 * long headers through appendLongHeader, and FrameMessage wraps AppendFrame for callers that want
 * a fresh array.
 */
#include "core/protocol/BrioFraming.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

namespace {

void appendLongHeader(UBYTE type, ULONG length, QByteArray& out)
{
    // The length counts the payload only, lowest byte first: 300 is 0x12C and goes out as 2C 01 00
    // 00.
    const char header[kLongFrameHeaderLength] = {
        char(kLongFrameStart),
        char(type),
        char(length & 0xFF),
        char((length >> 8) & 0xFF),
        char((length >> 16) & 0xFF),
        char((length >> 24) & 0xFF),
    };
    out.append(header, kLongFrameHeaderLength);
}

} // namespace

void AppendFrame(const cBrioMessage& message, QByteArray& out)
{
    const char* payload = reinterpret_cast<const char*>(message.GetData());
    const bool shortForm = !message.mLongForm;
    if (shortForm && (message.mType != Ov_MT_PARAM || message.GetLength() != kParamMessageLength)) {
        // A short frame carries neither type nor length: anything but a seven-byte parameter
        // message would arrive as a different message and throw the peer out of step.
        BRIO_LOG_ERROR("%s - Type:%d Length:%u has no short form, sent as a long frame", "AppendFrame",
            int(message.mType), message.GetLength());
        appendLongHeader(message.mType, message.GetLength(), out);
    } else if (shortForm) {
        // The start byte is the whole header here, so the frame takes 8 bytes where the long form
        // would take 13.
        out.append(char(kShortFrameStart));
    } else {
        appendLongHeader(message.mType, message.GetLength(), out);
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
    // Refused before bytes[0] is read and before out is touched.
    if (count == 0 || count > kMaxRawFrameBytes || !bytes) {
        BRIO_LOG_ERROR("%s - raw frame of %u bytes refused", "AppendRawFrame", count);
        return false;
    }
    // The type byte is not part of the payload: five raw bytes announce a length of 4, and a
    // single byte makes an empty message.
    appendLongHeader(bytes[0], count - 1, out);
    if (count > 1)
        out.append(reinterpret_cast<const char*>(bytes + 1), qsizetype(count - 1));
    return true;
}
