#pragma once

#include "mirror/BrioRecipient.h"
#include "state/records/ChannelType.h"
#include "state/records/NVRecords.h"

class cScene;

// Parameters of DEST_MIXER_CONFIG; every value is the ULONG at bytes 3 to 6.
enum eMixerConfigParam : UBYTE {
    PARAM_MIXER_CONFIG_STEREO_GROUPS = 12, // groups of the twelve shared buses; the rest are auxes
    PARAM_MIXER_CONFIG_INPUT_STEREO = 13, // input stereo-link word 0 (inputs 0 to 63)
    PARAM_MIXER_CONFIG_MIX_STEREO = 14, // one stereo bit per valid group, aux and matrix
};

// The recipient of DEST_MIXER_CONFIG: takes configuration changes into the live
// state, rebuilds the channel table when the state changes, and when the number of
// groups changed resets the mix channels whose buses went away. The default state
// is the scene whose channel records a reset channel is copied from.
class cMixerConfigRecipient : public cBrioRecipient
{
public:
    cMixerConfigRecipient(cNVData* nvData, const cScene* defaultState);
    ~cMixerConfigRecipient() override;

    const char* GetName() const override { return "cMixerConfigRecipient"; }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;
    bool IsLowDataParam(UBYTE param) const override;

    // The configuration as it was at the last refresh (NV update stages 0 and 2,
    // or a whole state received).
    const sNVMixerConfig& ConfigCopy() const { return mConfigCopy; }

    // The mode whose mix and send defaults a reset mix channel gets.
    static constexpr UBYTE kResetMode = 0;

private:
    bool SetStereoGroups(ULONG value, bool local);
    void SetupMixStereo(ULONG bits);
    ULONG MixStereoMask() const;
    void ReassignChangedMixBuses();
    void ResetMixChannel(UBYTE channel, eChannelType busType);
    void RefreshCopy();

    const cScene* mDefaultState;
    sNVMixerConfig mConfigCopy {};
};
