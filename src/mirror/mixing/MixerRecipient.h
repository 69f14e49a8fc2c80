#pragma once

#include "mirror/BrioRecipient.h"

// Parameters of DEST_MIXER. Channel = byte 3, mix = byte 4 unless noted.
enum eMixerParam : UBYTE {
    PARAM_MIXER_MUTE = 12, // channel mute flag
    PARAM_MIXER_SEND_ASSIGN = 13, // send (channel, mix) assigned
    PARAM_MIXER_SEND_LEVEL = 14, // send (channel, mix) level, GAIN as UWORD
    PARAM_MIXER_SEND_PRE = 15, // send (channel, mix) pre-fader
    PARAM_MIXER_SEND_PAN = 16, // send (channel, mix) pan, 37 = centre
    PARAM_MIXER_OUTPUT_BALANCE = 17, // mix setting of a mix channel
    PARAM_MIXER_SEND_SOURCE = 18, // 0 to 4, for mixes that allow it
    PARAM_MIXER_GLOBAL_SETTING = 19, // global settings byte 0 (low-data)
    PARAM_MIXER_GLOBAL_SWITCH_1 = 20, // global settings byte 1 bit 1 (low-data)
    PARAM_MIXER_GLOBAL_SWITCH_0 = 21, // bit 0
    PARAM_MIXER_GLOBAL_SWITCH_3 = 22, // bit 3
    PARAM_MIXER_GLOBAL_SWITCH_2 = 23, // bit 2
    PARAM_MIXER_GLOBAL_SWITCH_4 = 24, // bit 4
    PARAM_MIXER_CHANNEL_LEVEL = 25, // channel level, GAIN as UWORD
    PARAM_MIXER_MUTEGROUP_MUTE = 26, // channel = mute group
    PARAM_MIXER_MUTEGROUP_ASSIGN = 27, // mix = mute group
    PARAM_MIXER_DCA_MUTE = 28, // channel = DCA
    PARAM_MIXER_DCA_ASSIGN = 29, // mix = DCA
    PARAM_MIXER_DCA_FADER = 30, // channel = DCA
    PARAM_MIXER_ASSIGN_ALL = 31, // every channel to mix: validated only
    PARAM_MIXER_PRE_ALL = 32, // pre-fader of every channel to mix: validated only
};

// The recipient of DEST_MIXER: channel mutes, the send matrix, mix send sources and
// balance, DCAs, mute groups, memberships, channel levels and the global mixer
// switches. When a mixer-configuration change links or unlinks input pairs, it
// repairs the sends of those pairs.
class cMixerRecipient : public cBrioRecipient
{
public:
    explicit cMixerRecipient(cNVData* nvData);
    ~cMixerRecipient() override;

    const char* GetName() const override { return "cMixerRecipient"; }
    // The direct road: low-data values arrive split, their lowest byte as the channel.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // Memberships (27, 29) also give the address of the channel's assignment word.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;
    std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel) override;
    bool IsLowDataParam(UBYTE param) const override;

    // Repairs the sends of input pair `pair` (channels 2 x pair and 2 x pair + 1)
    // after its stereo link changed.
    void FixInputStereo(ULONG pair, bool linked);

    // The input link words as seen at the last refresh (stages 0 and 2).
    const ULONG* LinkCopy() const { return mLinkCopy; }

private:
    bool SetSendSource(ULONG value, UWORD channel);
    bool SetGlobalSwitch(UBYTE param, UWORD channel);
    bool CheckMixWide(ULONG value, UBYTE mix, UBYTE param) const;
    void ApplyLinkChanges();
    void PromoteSendSources();

    ULONG mLinkCopy[4] = {};
};
