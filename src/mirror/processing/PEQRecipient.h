#pragma once

#include "mirror/BrioRecipient.h"

// DEST_PEQ: the four-band parametric EQ of every channel. Band 1 may be a low shelf or
// a high-pass, band 4 a high shelf or a low-pass; bands 2 and 3 are always bells.
class cPEQRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_PEQ_BAND1_GAIN = 12,
        PARAM_PEQ_BAND1_FREQUENCY = 13,
        PARAM_PEQ_BAND1_WIDTH = 14,
        PARAM_PEQ_BAND1_TYPE = 15,
        PARAM_PEQ_BAND2_GAIN = 16,
        PARAM_PEQ_BAND3_GAIN = 19,
        PARAM_PEQ_BAND4_GAIN = 22,
        PARAM_PEQ_BAND4_FREQUENCY = 23,
        PARAM_PEQ_BAND4_WIDTH = 24,
        PARAM_PEQ_BAND4_TYPE = 25,
        PARAM_PEQ_IN = 26,
    };
    enum eBandType : UBYTE {
        PEQ_TYPE_BELL = 0,
        PEQ_TYPE_LOW_SHELF = 6,
        PEQ_TYPE_HIGH_SHELF = 7,
        PEQ_TYPE_LOW_PASS = 10,
        PEQ_TYPE_HIGH_PASS = 11,
    };
    static constexpr std::size_t kParams = 27;
    static constexpr std::size_t kIndices = 256;

    explicit cPEQRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Stage 1: a channel whose PEQ holds a band type it cannot have gets the default PEQ.
    void NVUpdate(cBrioMessage& message) override;

    // Whether a channel's PEQ record is one the console can hold.
    static bool PEQIsValid(const struct sNVPEQ& peq);

private:
    // Tells the subscribers of a filter band's gain that it is flat; the stored gain stays.
    void InformFlatGain(UBYTE gainParam, UBYTE channel);
};
