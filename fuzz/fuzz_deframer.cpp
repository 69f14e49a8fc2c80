// The deframer: any byte stream, cut into chunks whose sizes come from the input.
// Input: records of [n][n bytes], each record one DataReceived call; n = 0 feeds
// the rest of the input as one chunk.
#include "FuzzSupport.h"

#include "core/protocol/BrioConnectionBase.h"
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioProtocol.h"

#include <cstddef>
#include <cstdint>

namespace {

class cCountingConnection : public cBrioConnectionBase
{
public:
    void SendMessage(const cBrioMessage&) override {}
    void DeliverMessage(cBrioMessage& message) override
    {
        ++deliveries;
        FUZZ_CHECK(message.GetLength() <= kMaxFrameLength);
        if (!message.mLongForm)
            FUZZ_CHECK(message.mType == Ov_MT_PARAM && message.GetLength() == 7);
        // Touch every delivered byte so the sanitizer sees a read beyond the buffer.
        const UBYTE* data = message.GetData();
        for (ULONG i = 0; i < message.GetLength(); ++i)
            checksum += data[i];
    }

    std::size_t deliveries = 0;
    unsigned checksum = 0;
};

// A deframer as it is built, and the one that takes the inputs: before each input it
// becomes a copy of the first (idle, nothing counted). Its receive buffer, allocated
// once at the largest frame, keeps its memory, so an input does not pay for mapping
// and faulting in 131,100 fresh bytes (most of an input's time when each input built
// its own deframer); a read or write past the buffer still meets its redzone.
const cCountingConnection* gFresh = nullptr;
cCountingConnection* gConnection = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    gFresh = new cCountingConnection;
    gConnection = new cCountingConnection;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cCountingConnection& connection = *gConnection;
    connection = *gFresh;
    // The crash-pattern counter is process-wide: a byte outside the pattern sets it back
    // to its start, so that each input begins as in a fresh process.
    cBrioConnectionBase::CheckPattern(0xFF);
    std::size_t fed = 0;
    std::size_t pos = 0;
    while (pos < size) {
        std::size_t chunk = data[pos++];
        if (chunk == 0 || chunk > size - pos)
            chunk = size - pos;
        connection.DataReceived(data + pos, ULONG(chunk));
        pos += chunk;
        fed += chunk;
    }
    // The shortest frame is a zero-length long frame of six bytes.
    FUZZ_CHECK(connection.deliveries <= fed / kLongFrameHeaderLength);
    return 0;
}
