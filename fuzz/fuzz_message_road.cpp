// The message road: arbitrary messages posted into the console system that the
// program builds at start-up, then dispatched. The system is built once and kept,
// so state left by one input meets the next, as on a long session.
// Input: records of [flags][type][length][payload]. Flags: bit 0 offline session,
// bit 1 long form, bit 2 straight into SendLocalMessage (else through the queue and
// ProcessMessages), bit 3 the length is a little-endian word (else one byte), bit 4
// an editor sync. The session bits of the first record choose the session of the
// whole input; a change is broadcast to every recipient, as when a session starts
// (once per input: a broadcast to every recipient and scene slot for each record was
// most of an input's time, where a running program changes its session once a
// connection).
// The layer driver and the follow-select driver listen as in the running program.
#include "FuzzConsole.h"

#include "drivers/channels/LayerConfigDriver.h"
#include "drivers/channels/QtFollowSelDriver.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

cBrioSystem* gSystem = nullptr;
cQtLayerConfigDriver* gLayerDriver = nullptr;
cQtFollowSelDriver* gFollowDriver = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    cBrioSystemLocker lock;
    gLayerDriver = new cQtLayerConfigDriver(nullptr);
    gFollowDriver = new cQtFollowSelDriver;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 3)
        SetFuzzSession(gSystem, data[0] & 1, data[0] & 16);
    std::size_t pos = 0;
    while (size - pos >= 3) {
        const UBYTE flags = data[pos++];
        const UBYTE type = data[pos++];
        std::size_t length = data[pos++];
        if ((flags & 8) && pos < size)
            length |= std::size_t(data[pos++]) << 8;
        if (length > size - pos)
            length = size - pos;

        cBrioMessage message(std::string_view(reinterpret_cast<const char*>(data + pos), length), type);
        message.mLongForm = (flags & 2) ? 1 : 0;
        pos += length;

        if (flags & 4)
            gSystem->SendLocalMessage(message, nullptr);
        else if (gSystem->AddMessageToMessageBuffer(message))
            gSystem->ProcessMessages();
    }
    gSystem->ProcessMessages();
    FUZZ_CHECK(gSystem->QueuedMessageCount() == 0);
    return 0;
}
