#pragma once

#include "mirror/BrioRecipient.h"

struct sNVColour;

// Destination 24: the names and colours of channels, DCAs, mute groups and MIDI
// strips. Byte 3 is the item type, byte 4 the item index, bytes 7 onward the name
// text or a packed colour. Subscribers are informed by the item index.
class cNameAndColorRecipient : public cBrioRecipient
{
public:
    enum eItemType : UBYTE {
        ITEM_CHANNEL = 0,
        ITEM_DCA = 1,
        ITEM_MUTE_GROUP = 2,
        ITEM_MIDI_STRIP = 3,
    };
    enum eNameColourParam : UBYTE {
        PARAM_NAMECOLOUR_NAME = 7,
        PARAM_NAMECOLOUR_NAME_REQUEST = 12,
        PARAM_NAMECOLOUR_COLOUR = 13,
    };
    static constexpr std::size_t kParams = 14;
    static constexpr std::size_t kIndices = 256;
    static constexpr UWORD kGroupItems = 8; // DCAs and mute groups addressed here

    explicit cNameAndColorRecipient(cNVData* nvData);
    ~cNameAndColorRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    // Every channel of the channel table loses its colour.
    void InitDefaults() override;
    // value is unused, channel the item index, mix the item type; data a terminated
    // name text or a packed colour (null: empty name, cleared colour).
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // Names (7, 12) give the 13-byte field and return its size; the colour (13) gives
    // the record and returns its colour index.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Informs by byte 4, the item index.
    void Inform(cBrioMessage& message, cBrioObject* sender) override;

    // The 13-byte name field of an item, or null when the item has none.
    UBYTE* GetNamePointer(UBYTE type, UWORD index) const;
    // The colour of a channel of the channel table or of a DCA 0 to 7, else null.
    sNVColour* GetColorPointer(UBYTE type, UWORD index) const;
    // Writes at most six characters of text into the item's name; false when the
    // item has no name field.
    bool WriteName(UBYTE type, UWORD index, const char* text);
    // Clears a 13-byte name field and copies at most six characters of the text into
    // it, reading no more than length bytes and stopping at a zero byte.
    static void StoreShortName(UBYTE* field, const char* text, std::size_t length);
};
