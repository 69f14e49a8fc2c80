// The MIDI reply: any payload as the console's MIDI strip sync reply, through the
// console system to the MIDI recipient, then the bytes after it as strip messages
// (parameters 16 to 22). Input: [reply length, two bytes][reply][records of
// [param][length][bytes]]. A reply shorter than 928 bytes changes nothing; every
// strip name stays a terminated short name.
#include "FuzzConsole.h"

#include "mirror/surface/MidiRecipient.h"
#include "state/records/NVRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

cBrioSystem* gSystem = nullptr;
cMidiRecipient* gMidi = nullptr;

using tSnapshot = std::array<UBYTE, cMidiRecipient::kStrips*(1 + cMidiRecipient::kFlags + kNVNameLength)>;

tSnapshot Snapshot()
{
    tSnapshot s {};
    UBYTE* out = s.data();
    for (UWORD strip = 0; strip < cMidiRecipient::kStrips; ++strip) {
        const cMidiRecipient::sStrip* record = gMidi->Strip(strip);
        *out++ = record->value;
        for (UBYTE flag : record->flags)
            *out++ = flag;
        std::memcpy(out, gMidi->StripName(strip), kNVNameLength);
        out += kNVNameLength;
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    gMidi = dynamic_cast<cMidiRecipient*>(gSystem->GetRecipient(DEST_MIDI));
    FUZZ_CHECK(gMidi != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    std::size_t replyLength = std::size_t(data[0]) | std::size_t(data[1]) << 8;
    std::size_t pos = 2;
    if (replyLength > size - pos)
        replyLength = size - pos;

    const tSnapshot before = Snapshot();
    cBrioMessage reply = FuzzMessage(Ov_MT_MIDI_STRIP_SYNC_REPLY, data + pos, replyLength);
    gSystem->SendLocalMessage(reply, nullptr);
    if (replyLength < cMidiRecipient::kReplyLength)
        FUZZ_CHECK(Snapshot() == before);
    pos += replyLength;

    while (size - pos >= 2) {
        const UBYTE param = UBYTE(cMidiRecipient::PARAM_MIDI_FADER + data[pos] % 8);
        std::size_t length = data[pos + 1];
        pos += 2;
        if (length > size - pos)
            length = size - pos;
        cBrioMessage strip = FuzzParamMessage(DEST_MIDI, param, data + pos, length);
        pos += length;
        gSystem->SendLocalMessage(strip, nullptr);
    }

    unsigned sum = 0;
    for (UWORD strip = 0; strip < cMidiRecipient::kStrips + 2; ++strip) {
        if (const UBYTE* name = gMidi->StripName(strip))
            FUZZ_CHECK(std::memchr(name, 0, kNVNameLength) != nullptr);
        for (UBYTE param = cMidiRecipient::PARAM_MIDI_FADER; param <= cMidiRecipient::PARAM_MIDI_PAFL; ++param)
            sum += gMidi->GetNVValueForParam(strip, 0, param, nullptr);
    }
    (void)sum;
    return 0;
}
