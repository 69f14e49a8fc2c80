#pragma once

#include "mirror/BrioRecipient.h"
#include "state/library/FXParamTable.h"

#include <cstdint>
#include <vector>

struct sNVFXUnit;

// Destination 23: the 16 FX records, their 64 parameter words and their dry and wet
// levels (channel = record, mix = parameter slot); also the lookups of the FX program
// tables that the library and the offline responders use.
class cFXRecipient : public cBrioRecipient
{
public:
    enum eFXParam : UBYTE {
        PARAM_FX_PARAMETER = 12,
        PARAM_FX_DRY = 13,
        PARAM_FX_WET = 14,
    };
    static constexpr std::size_t kParams = 16;
    static constexpr std::size_t kIndices = 256;
    static constexpr UWORD kLevelMin = 0x2600;
    static constexpr UWORD kLevelMax = 0x8000;
    static constexpr std::size_t kCategoryCount = 10;
    static constexpr std::size_t kPresetNameCharacters = 16;

    explicit cFXRecipient(cNVData* nvData);
    ~cFXRecipient() override;

    // The direct road: record = byte 3, slot = byte 4, value = bytes 5 and 6.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel) override;

    // Program types 0 to 40 have a category; any other gives 9.
    static int FXCategoryFromProgType(int progType);
    static const char* FXCategoryName(int category);
    static const char* FXCategoryNameFromProgType(int progType);
    static void DefaultNVFX(sNVFXUnit& unit);
    // The first of slots 0 to 23 of the program that carries the parameter type; 0 (and a
    // log line) when none does.
    static UBYTE GetParameterIndexFromProgType(UBYTE progType, eIFXDSPParamType type);
    // The (minimum, maximum) pair of a parameter type's descriptor, as a one-element list.
    static std::vector<std::pair<UWORD, UWORD>> GetParameterTypeRange(eIFXDSPParamType type);
    // Copies at most 16 characters of the name into record n's preset name (0-15).
    bool SetPresetName(UBYTE record, const char* name);
    static void WritePresetName(sNVFXUnit& unit, const char* name);

private:
    UWORD* Field(UWORD record, UBYTE slot, UBYTE param);
    const UWORD* Field(UWORD record, UBYTE slot, UBYTE param) const;
};
