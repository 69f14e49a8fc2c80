#pragma once

#include "mirror/responders/DestinationResponder.h"

// The mix-wide switches of DEST_MIXER, assign (31) and pre-fader (32) of every channel
// to one mix, expanded into one per-channel message for each channel that has such a
// switch to that kind of mix. Acts in console sessions too: the console does not echo
// the per-channel changes.
class cMixerResponder : public cDestinationResponder
{
public:
    cMixerResponder();
    const char* GetName() const override { return "cMixerResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;

private:
    void AssignAll(UBYTE mix, ULONG mixType, UWORD value);
    void PreFaderAll(UBYTE mix, ULONG mixType, UWORD value);
};
