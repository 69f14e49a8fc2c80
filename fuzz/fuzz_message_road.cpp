// The message road: arbitrary messages posted into the console system that the
// program builds at start-up, then dispatched. The system is built once and kept,
// so state left by one input meets the next, as on a long session.
// Input: records of [flags][type][length][payload]. Flags: bit 0 offline session,
// bit 1 long form, bit 2 straight into SendLocalMessage (else through the queue and
// ProcessMessages), bit 3 the length is a little-endian word (else one byte), bit 4
// an editor sync. A change of the session flags is broadcast to every recipient.
// The layer driver and the follow-select driver listen as in the running program.
#include "FuzzConsole.h"

#include "drivers/LayerConfigDriver.h"
#include "drivers/QtFollowSelDriver.h"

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

        SetFuzzSession(gSystem, flags & 1, flags & 16);
        if (flags & 4)
            gSystem->SendLocalMessage(message, nullptr);
        else if (gSystem->AddMessageToMessageBuffer(message))
            gSystem->ProcessMessages();
    }
    gSystem->ProcessMessages();
    FUZZ_CHECK(gSystem->QueuedMessageCount() == 0);
    return 0;
}
