#pragma once

#include "mirror/BrioRecipient.h"
#include "state/records/NVRecords.h"

#include <array>

// Destination 31: the 32 MIDI strips. Their data is not part of the console state;
// the console sends it in the MIDI strip sync reply during the handshake.
class cMidiRecipient : public cBrioRecipient
{
public:
    enum eMidiParam : UBYTE {
        PARAM_MIDI_FADER = 16,
        PARAM_MIDI_SELECT_LED = 17,
        PARAM_MIDI_MUTE_LED = 18,
        PARAM_MIDI_PAFL_LED = 19,
        PARAM_MIDI_SELECT = 20,
        PARAM_MIDI_MUTE = 21,
        PARAM_MIDI_PAFL = 22,
    };
    static constexpr std::size_t kParams = 25;
    static constexpr std::size_t kIndices = 256;
    static constexpr std::size_t kStrips = 32;
    static constexpr std::size_t kFlags = 4;
    // The sync reply: 32 records of 16 bytes, then 32 names of 13 bytes.
    static constexpr std::size_t kReplyRecordSize = 16;
    static constexpr std::size_t kReplyValueByte = 12;
    static constexpr std::size_t kReplyFlagsByte = 13;
    static constexpr std::size_t kReplyNamesAt = 512;
    static constexpr std::size_t kReplyLength = 928;

    struct sStrip
    {
        UBYTE value = 0;
        std::array<UBYTE, kFlags> flags {}; // 0 unused, 1 mute LED, 2 select LED, 3 PAFL LED

        // To and from a 16-byte reply record.
        void ToReplyRecord(UBYTE* record) const;
        void FromReplyRecord(const UBYTE* record);
    };

    explicit cMidiRecipient(cNVData* nvData);
    ~cMidiRecipient() override;

    // Type 16: the sync reply fills every strip and name (no inform). Type 8:
    // parameters 16 to 22, informed by byte 3.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // The 13-byte name record of strip 0 to 31, else null.
    UBYTE* StripName(UWORD strip);
    const sStrip* Strip(UWORD strip) const;

    // Turns the message into an empty sync reply: type 16, 928 zero bytes.
    static void MakeMidiStripSyncReply(cBrioMessage& message);

private:
    void ApplySyncReply(const cBrioMessage& message);

    std::array<sStrip, kStrips> mStrips {};
    std::array<std::array<UBYTE, kNVNameLength>, kStrips> mNames {};
};
