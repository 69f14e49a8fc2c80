#pragma once

#include "core/system/VoDriverBase.h"

#include <array>
#include <atomic>

// The protocol side of every single-level meter. The console reports levels in
// blocks (every input, every mix, the FX units, the USB tracks at once); the driver
// works out, from its source, index, meter point and side, which meter message kind
// carries its level and at which offsets the left and right words stand, and hands
// the extracted GAIN of every such message to SetGain.
//
// A meter word is 0 for no signal, otherwise the level plus 0x8000. The offsets of
// mixes depend on the group and aux counts and on which matrices are stereo; the
// driver copies that configuration when it is built and after every scene recall
// or NV update, which also set the level to no signal.
//
// Built, retargeted and destroyed with LockBrioSystem held; messages arrive on the
// dispatch thread under the same lock.
class cMeteringDriverBase : public cVoDriverBase
{
public:
    enum eMeterSource {
        METER_SOURCE_INPUT = 0, // global channel index 0-63
        METER_SOURCE_GROUP = 1, // channel index - 72
        METER_SOURCE_AUX = 2, // channel index - 88
        METER_SOURCE_MAIN_LR = 3, // channel index - 104
        METER_SOURCE_MATRIX = 4, // channel index - 115
        METER_SOURCE_FX_SEND = 5, // FX unit 0-7, input side
        METER_SOURCE_FX_RETURN = 6, // FX unit 0-7, output side
        METER_SOURCE_MONITOR = 7, // indexed monitor meter 0-63
        METER_SOURCE_PAFL = 8,
        METER_SOURCE_EXT_INPUT = 9,
        METER_SOURCE_TAP_TEMPO = 10,
        METER_SOURCE_SIGNAL_GENERATOR = 11,
        METER_SOURCE_USB = 12, // track 0-31
    };

    enum eMeterPoints {
        METER_POINT_SIGNAL_GENERATOR = 0,
        METER_POINT_CHANNEL = 1,
        METER_POINT_PREAMP = 2,
        METER_POINT_GATE_SIDE_CHAIN = 3,
        METER_POINT_GATE_OUTPUT = 4,
        METER_POINT_GATE_REDUCTION = 5,
        METER_POINT_PEQ = 6,
        METER_POINT_GEQ = 7,
        METER_POINT_COMP = 8,
        METER_POINT_COMP_OUTPUT = 9,
        METER_POINT_COMP_REDUCTION = 10,
        METER_POINT_PAFL = 12,
        METER_POINT_TAP_TEMPO = 13,
        METER_POINT_PREAMP_MODEL = 14,
        METER_POINT_KIND_23 = 15,
        METER_POINT_AMM_SEND = 16,
        METER_POINT_FX_SEND_CHANNEL = 17,
        METER_POINT_COMP_B_OUTPUT = 18, // compressor types 2, 4 and 6
        METER_POINT_COMP_B_LEVEL = 19,
        METER_POINT_COMP_B_EXTRA = 20,
        METER_POINT_DYN_EQ_LEFT = 21,
        METER_POINT_DYN_EQ_RIGHT = 22,
        METER_POINT_COMP_SIDE_CHAIN_0 = 23,
        METER_POINT_COMP_SIDE_CHAIN_1 = 24,
        METER_POINT_COMP_SIDE_CHAIN_2 = 25,
        METER_POINT_DYN_EQ_BAND_0 = 26, // 26-29 and 38-41
        METER_POINT_FX_WORD_30 = 30, // 30-37 and 47: no owner
        METER_POINT_DYN_EQ_GAIN_BAND_0 = 38,
        METER_POINT_MBC_BAND_0 = 42, // 42-45 and 49-52
        METER_POINT_MBC = 46,
        METER_POINT_FX_UNIT = 48,
        METER_POINT_MBC_THRESHOLD_BAND_0 = 49,
        METER_POINT_USB_PLAYBACK = 53,
        METER_POINT_USB_RECORD = 54,
    };

    enum eSide {
        SIDE_MAX = 0, // the larger raw word of left and right
        SIDE_MIN = 1, // the smaller
        SIDE_LEFT = 2,
        SIDE_RIGHT = 3,
    };

    static constexpr GAIN kNoSignal = -32767;
    static constexpr std::size_t kMixerConfigBytes = 10;

    // The meter message kinds: the registry inform parameter of each meter message type.
    static constexpr UBYTE KIND_INPUT = 20; // message type 6
    static constexpr UBYTE KIND_MIX = 21; // type 7
    static constexpr UBYTE KIND_22 = 22;
    static constexpr UBYTE KIND_23 = 23;
    static constexpr UBYTE KIND_24 = 24;

    cMeteringDriverBase(eMeterSource source, int index, eMeterPoints point, int side);
    ~cMeteringDriverBase() override;

    // Points the live driver somewhere else; only the meter subscription changes.
    void SetMeterSource(eMeterSource source, int index, eMeterPoints point, int side);

    void EntrypointMessage(cBrioMessage& message) override;

    // The level by side from a meter message payload. A payload too short for a word
    // the side needs gives the no-signal value.
    GAIN GetGainFromMessageBuffer(const UBYTE* data, ULONG length) const;
    // 0 is no signal, -32767; any other word is the level plus 0x8000.
    static GAIN GainFromMeterWord(UWORD word);

    virtual void ClearHistory();
    // Every extracted level, on the dispatch thread.
    virtual void SetGain(GAIN gain) = 0;

    UWORD LeftOffset() const { return mLeftOffset; }
    UWORD RightOffset() const { return mRightOffset; }
    UBYTE MessageKind() const { return mMessageKind; }
    int MeterSource() const { return mMeterSource; }
    int Index() const { return mIndex; }
    int MeterPoint() const { return mMeterPoint; }
    int Side() const { return mSide.load(std::memory_order_relaxed); }
    // Only the side changes, atomically: the next level is read for it.
    void SetSide(int side) { mSide.store(side, std::memory_order_relaxed); }
    // False while the source has no slot in the meter messages (a group or aux beyond
    // the configured count): the driver then reads no signal.
    bool HasMeterSlot() const { return mHasSlot; }

protected:
    // The mix meter slot of a group, aux, main or matrix source; -1 for a group or aux
    // beyond the configured count.
    int GetMixMeterIndex() const;
    void SetMessageOffsetAndParam();
    void SetInputMessageOffset();
    void SetMixMessageOffset();
    void SetFXMessageOffset();
    void SetMonitorMessageOffset();
    void SetUSBMessageOffset();

private:
    void CopyMixerConfig();
    void SetPair(UWORD left, UWORD right);
    // right = left + stride for an even entry, left for an odd one.
    void SetPaired(UWORD left, int entry, UWORD stride);

    UWORD mLeftOffset = 0;
    UWORD mRightOffset = 0;
    UBYTE mMessageKind = KIND_INPUT;
    int mMeterSource;
    int mIndex;
    int mMeterPoint;
    std::atomic<int> mSide;
    bool mHasSlot = true;
    std::array<UBYTE, kMixerConfigBytes> mMixerConfig {};
    // The stereo flags of matrices 0 to 2, the only ones that move a matrix slot.
    std::array<bool, 3> mMatrixStereo {};
    // One log per spell of messages too short for the offsets.
    mutable std::atomic<bool> mShortLogged {false};
};
