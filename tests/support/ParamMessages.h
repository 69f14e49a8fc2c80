#pragma once

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"

#include <QByteArray>
#include <QList>

// Parameter messages for the recipient tests and a subscriber that keeps what it is told.
namespace ProcessingTest {

// A longer message is a long-form one whose bytes after the seventh start at zero.
inline cBrioMessage ParamMessage(
    UBYTE destination, UBYTE param, UBYTE channel, UBYTE mix, UWORD value, ULONG length = kParamMessageLength)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = length > kParamMessageLength;
    message[PARAM_BYTE_DEST_AGAIN] = destination;
    message[PARAM_BYTE_DEST] = destination;
    message[PARAM_BYTE_PARAM] = param;
    message[PARAM_BYTE_CHANNEL] = channel;
    message[PARAM_BYTE_MIX] = mix;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    return message;
}

// As the console would send it: through the dispatcher, without a sender.
inline void Receive(cBrioSystem& system, UBYTE destination, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
{
    cBrioMessage message = ParamMessage(destination, param, channel, mix, value);
    system.SendLocalMessage(message, nullptr);
}

// Queued as a received message and dispatched from the ring.
inline bool Post(cBrioSystem& system, const cBrioMessage& message)
{
    if (!system.AddMessageToMessageBuffer(message))
        return false;
    system.ProcessMessages();
    return true;
}

class cRecorder : public cBrioObject
{
public:
    cRecorder()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage& message) override
    {
        messages.append(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    int count() const { return int(messages.size()); }
    UWORD lastValue() const
    {
        const QByteArray& m = messages.last();
        return UWORD(UBYTE(m[PARAM_BYTE_VALUE_LO]) | (UBYTE(m[PARAM_BYTE_VALUE_HI]) << 8));
    }
    QList<QByteArray> messages;
};

} // namespace ProcessingTest
