#pragma once

#include "mirror/BrioRecipient.h"

// Destination 9: which strip of which fader-bank layer shows what.
class cLayerRecipient : public cBrioRecipient
{
public:
    enum eLayerParam : UBYTE {
        PARAM_LAYER_FIRST_NOTE = 12, // 12 to 15 are informed, not stored
        PARAM_LAYER_LAST_NOTE = 15,
        PARAM_LAYER_STRIP_ASSIGN = 33,
    };
    enum eStripType : UBYTE {
        STRIP_EMPTY = 0,
        STRIP_CHANNEL = 1,
        STRIP_DCA = 2,
        STRIP_OTHER = 3,
    };
    static constexpr std::size_t kParams = 52;
    static constexpr std::size_t kIndices = 256;
    static constexpr UBYTE kBanks = 6;
    static constexpr UBYTE kStrips = 32;
    static constexpr UBYTE kDcaStrips = 8;

    explicit cLayerRecipient(cNVData* nvData);
    ~cLayerRecipient() override;

    // Strip assignments: byte 3 strip, byte 4 bank, byte 5 strip type, byte 6 index.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    // channel = strip, mix = bank; the strip record through data.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Every strip of banks 0 to 5 empty.
    void InitDefaults() override;

    static bool IsStripTypeAccepted(UBYTE type, UBYTE index);
};
