#pragma once

#include "mirror/BrioRecipient.h"
#include "state/records/NVData.h"

class cSocketMapperObject;

// DEST_PREAMP: the gain, phantom power and pad of source sockets (addressed by routing
// type in the mix byte and socket in the channel byte, only where the socket map gives
// the socket that control), and the trim, polarity, stereo mode and width of channels.
// Linking an input pair pairs the preamps of its two sockets.
class cPreampRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_PREAMP_GAIN = 12,
        PARAM_PREAMP_PP_IN = 13,
        PARAM_PREAMP_PAD = 14,
        PARAM_PREAMP_TRIM = 15,
        PARAM_PREAMP_POLARITY = 16,
        PARAM_PREAMP_STEREO_MODE = 17,
        PARAM_PREAMP_STEREO_WIDTH = 18,
        PARAM_PREAMP_READ_ONLY = 19,
    };
    static constexpr std::size_t kParams = 24;
    static constexpr std::size_t kIndices = 256;
    static constexpr SWORD kMaxStereoWidth = 100;

    // The socket mapper tells which sockets have gain, phantom power and pad.
    cPreampRecipient(cNVData* nvData, const cSocketMapperObject* socketMapper);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;

    static void DefaultNVPreamp(sNVPreamp& preamp);
    static void DefaultNVPreampModel(sNVPreampModel& model);

private:
    // Writes one socket control when the socket map has it; false otherwise.
    bool SetSocketControl(ULONG value, UWORD socket, UBYTE type, UBYTE param);
    void PairPreamps(sNVData& state, unsigned left, bool linked);

    const cSocketMapperObject* mSocketMapper;
    ULONG mInputStereoLinks[kNVStereoWords] = {};
    ULONG mMixStereo[kNVStereoWords] = {};
};
