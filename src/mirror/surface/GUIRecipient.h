#pragma once

#include "mirror/BrioRecipient.h"

// Destination 45: messages for the user interface only. Nothing is stored; every
// parameter message reaches the objects subscribed to it.
class cGUIRecipient : public cBrioRecipient
{
public:
    static constexpr std::size_t kParams = 49;
    static constexpr std::size_t kIndices = 256;

    explicit cGUIRecipient(cNVData* nvData);
    ~cGUIRecipient() override;

    // Informs for every parameter message and ignores every other type.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    // Accepts every value and stores none.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // 0 for everything.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsLowDataParam(UBYTE param) const override;
};
