#pragma once

#include "mirror/responders/DestinationResponder.h"

// Offline, a change of the mixer configuration (DEST_MIXER_CONFIG 12 to 14) is
// followed by what the console would do: the mixer-configuration NV update in its two
// stages, then the NV-update parameter message so every subscribed driver refreshes.
class cMixerConfigResponder : public cDestinationResponder
{
public:
    cMixerConfigResponder();
    const char* GetName() const override { return "cMixerConfigResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;
};
