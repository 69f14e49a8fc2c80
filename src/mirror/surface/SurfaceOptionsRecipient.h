#pragma once

#include "mirror/BrioRecipient.h"

// Destination 36: brightness and balance options of the control surface. The state
// does not hold them: every message is only passed on to the subscribers.
class cSurfaceOptionsRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_SURF_OPTS_TOUCH_BRIGHTNESS = 12,
        PARAM_SURF_OPTS_LED_BRIGHTNESS = 13,
        PARAM_SURF_OPTS_STRIP_BRIGHTNESS = 14,
        PARAM_SURF_OPTS_BAR_BRIGHTNESS = 15,
        PARAM_SURF_OPTS_BAR_BALANCE = 16,
    };
    static constexpr std::size_t kParams = 30;
    static constexpr std::size_t kIndices = 256;

    explicit cSurfaceOptionsRecipient(cNVData* nvData);
    ~cSurfaceOptionsRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // Stores nothing and accepts every parameter.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    void NVUpdate(cBrioMessage& message) override;
};
