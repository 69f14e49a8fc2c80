// The handshake: the program's handshake object on the console system, driven by
// ticks and fed replies of any content in any state, through the same dispatch that
// carries the console's replies. Input: records of [op][arg][length][bytes], the
// length one byte, or a little-endian word when op bit 2 is set:
//   op 0  start (arg bit 0: an editor-sync session for the next handshake); past the
//         fourth start of an input, starts are skipped (each tells every recipient of
//         the session, most of an input's time, and reaches nothing the first did not)
//   op 1  1 + arg % 8 action ticks; arg bit 7: 600 ticks (every wait times out)
//   op 2  the reply the current state waits for, holding the bytes
//   op 3  a message of type arg holding the bytes
// A discovery reply too short to read leaves an identity that fails the checks; the
// state is always one of the handshake's states and the wait never exceeds its bound.
#include "FuzzConsole.h"

#include "link/handshake/QtBrio2DiscoveryObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using tHandshake = cBrio2VoDiscoveryObjectBase;

cBrioSystem* gSystem = nullptr;

struct sReply
{
    int waitingState;
    UBYTE type;
    UBYTE destination;
    UBYTE param;
};

// What a console answers to each request, as the waiting state expects it.
constexpr sReply kReplies[] = {
    {tHandshake::STATE_WAITING_DISCOVERY_REPLY, Ov_MT_DISCOVERY_REPLY, 0, 0},
    {tHandshake::STATE_WAITING_USERS_SYNC_REPLY, Ov_MT_USERS_SYNC_REPLY, 0, 0},
    {tHandshake::STATE_WAITING_FEATURE_SET_REPLY, Ov_MT_FEATURE_SET_REPLY, 0, 0},
    {tHandshake::STATE_WAITING_SOCKET_MAPPER_SYNC_REPLY, Ov_MT_SOCKET_MAPPER_SYNC_REPLY, 0, 0},
    {tHandshake::STATE_WAITING_MIDI_STRIP_SYNC_REPLY, Ov_MT_MIDI_STRIP_SYNC_REPLY, 0, 0},
    {tHandshake::STATE_WAITING_SCENECACHE_PULL_REPLY, Ov_MT_PARAM, DEST_SCENEMANAGER, 33},
    {tHandshake::STATE_WAITING_LIBCACHE_PULL_REPLY, Ov_MT_PARAM, DEST_LIBRARYMANAGER, 38},
    {tHandshake::STATE_WAITING_FACTORYLIB_PROC_PULL_REPLY, Ov_MT_PARAM, DEST_LIBRARYMANAGER, 40},
    {tHandshake::STATE_WAITING_FACTORYLIB_FX_PULL_REPLY, Ov_MT_PARAM, DEST_LIBRARYMANAGER, 42},
    {tHandshake::STATE_WAITING_TZDRIVEINFO_PULL_REPLY, Ov_MT_PARAM, DEST_TZVDRIVE_HOST, 39},
    {tHandshake::STATE_WAITING_USB_HOST_SYNC_REPLY, Ov_MT_PARAM, DEST_TZVDRIVE_HOST, 28},
    {tHandshake::STATE_WAITING_STEREO_REC_PULL_REPLY, Ov_MT_PARAM, DEST_TZDRIVE_STEREO, 36},
    {tHandshake::STATE_WAITING_MULTI_PULL_REPLY, Ov_MT_PARAM, DEST_TZDRIVE_MULTITRACK, 33},
    {tHandshake::STATE_WAITING_SCENEMANAGER_STATUS_PULL_REPLY, Ov_MT_PARAM, DEST_SCENEMANAGER, 37},
    {tHandshake::STATE_WAITING_SYNC_REPLY, Ov_MT_SYNC_REPLY, 0, 0},
};

bool IsHandshakeState(int state)
{
    if (state >= tHandshake::STATE_IDLE && state <= tHandshake::STATE_SOCKET_MAPPER_SYNC_RECEIVED)
        return true;
    return (state >= tHandshake::STATE_MIDI_STRIP_SYNC && state <= tHandshake::STATE_MIDI_STRIP_SYNC_RECEIVED)
        || (state >= tHandshake::STATE_SCENECACHE_PULL && state <= tHandshake::STATE_SYNC_RECEIVED);
}

void Post(cBrioMessage& message, tHandshake& handshake)
{
    const bool discovery = message.mType == Ov_MT_DISCOVERY_REPLY;
    gSystem->SendLocalMessage(message, nullptr);
    if (discovery && message.GetLength() < cBrio2DiscoveryObjectBase::kDiscoveryReplyLength)
        FUZZ_CHECK(handshake.BoxId() == 0 && !handshake.IsBusy());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int sessionType = size > 0 && (data[0] & 0x10) ? BRIO_SESSION_EDITOR_SYNC : BRIO_SESSION_NORMAL;
    gSystem->LockDispatch();
    auto handshake = std::make_unique<cQtBrio2DiscoveryObject>(sessionType);
    gSystem->UnlockDispatch();

    constexpr int kMaxStarts = 4;
    int starts = 0;
    std::size_t pos = 0;
    while (size - pos >= 3) {
        const UBYTE op = data[pos] & 3;
        const bool wordLength = data[pos] & 4;
        const UBYTE arg = data[pos + 1];
        std::size_t length = data[pos + 2];
        pos += 3;
        if (wordLength && pos < size)
            length |= std::size_t(data[pos++]) << 8;
        length = std::min(length, size - pos);
        const UBYTE* bytes = data + pos;
        pos += length;
        switch (op) {
        case 0:
            if (++starts <= kMaxStarts)
                handshake->Start(0);
            break;
        case 1:
            for (int tick = (arg & 0x80) ? 600 : 1 + arg % 8; tick > 0; --tick)
                handshake->ActionTick();
            break;
        case 2: {
            const int state = handshake->DiscoveryState();
            for (const sReply& reply : kReplies) {
                if (reply.waitingState != state)
                    continue;
                cBrioMessage message = reply.type == Ov_MT_PARAM
                    ? FuzzParamMessage(reply.destination, reply.param, bytes, length)
                    : FuzzMessage(reply.type, bytes, length);
                Post(message, *handshake);
            }
            break;
        }
        default: {
            cBrioMessage message = FuzzMessage(arg, bytes, length);
            Post(message, *handshake);
            break;
        }
        }
        FUZZ_CHECK(IsHandshakeState(handshake->DiscoveryState()));
        FUZZ_CHECK(handshake->Countdown() <= tHandshake::kLongWait);
    }

    gSystem->LockDispatch();
    handshake.reset();
    gSystem->UnlockDispatch();
    return 0;
}
