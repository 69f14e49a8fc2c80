#pragma once

#include "mirror/BrioRecipient.h"

// Destination 32: the assignments of the 32 soft keys, and the names of the soft-key
// types, subtypes and values that the soft-key editor shows.
class cSoftKeyRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_SOFTKEY_ASSIGN = 12;
    static constexpr UBYTE PARAM_SOFTKEY_13 = 13;
    static constexpr std::size_t kParams = 21;
    static constexpr std::size_t kIndices = 256;
    static constexpr UBYTE kKeys = 32;
    // The type whose value is a scene number carried as a whole word.
    static constexpr UBYTE kTypeRecallScene = 5;

    explicit cSoftKeyRecipient(cNVData* nvData);
    ~cSoftKeyRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // Parameter 12 points data at the key's assignment (null for a key of 32 or more);
    // every parameter answers 0.
    ULONG GetNVValueForParam(UWORD key, UBYTE mix, UBYTE param, const void** data) const override;
    // Stage 1 clears every key whose assignment is no longer valid.
    void NVUpdate(cBrioMessage& message) override;

    // Name tables; an index beyond a table logs and gives "".
    static const char* SoftKeyTypeStringFromType(UBYTE type);
    static const char* SoftKeyTransportStringFromType(UBYTE index); // null for 6 to 27
    static const char* SoftKeyMMCStringFromIndex(UBYTE index);
    static const char* SoftKeyDAWStringFromIndex(UBYTE index);
    static const char* SoftKeySUBStringFromIndex(UBYTE index);
    const char* TypeStringFromSoftKey(UBYTE key) const;

    static bool SoftKeyIsValid(UBYTE type, UBYTE subtype, UWORD value);
    void ValidateSoftKeys();
};
