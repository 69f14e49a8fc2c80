/*
 * Turns meter messages into the gain of one meter. Source, index and point are resolved in advance
 * into a message kind, which the driver subscribes to, and two byte offsets. When a message
 * arrives, EntrypointMessage has the words at those offsets read and combined by side, and passes
 * the result to SetGain. Mix offsets depend on a copied mixer configuration, so that copy has to
 * be refreshed before the offsets are worked out.
 */
#include "drivers/meters/MeteringDriverBase.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/live/LiveState.h"

namespace {

// Positions in mMixerConfig, not counts: byte 1 holds the number of groups and byte 5 the number
// of auxes. Both must stay below kMixerConfigBytes.
constexpr UBYTE kMixerConfigGroups = 1;
constexpr UBYTE kMixerConfigAuxes = 5;
constexpr unsigned kFirstMatrixChannel = 115;

// Input meter message: 48 records of 22 bytes.
constexpr UWORD kInputStride = 22;
// Mix meter message: 18-byte records per mix slot, then the monitor, FX and USB areas.
constexpr UWORD kMixStride = 18;
// Unlike the FX and USB bases below, which are in bytes, the monitor constants count words;
// SetMonitorMessageOffset doubles them at the end.
constexpr UWORD kMonitorBase = 336; // in words
constexpr UWORD kMonitorRowWords = 33;
// Eight FX records of 36 bytes end at 936 + 288 = 1224, exactly where the USB records begin.
constexpr UWORD kFXBase = 936;
constexpr UWORD kFXStride = 36;
constexpr UWORD kUSBBase = 1224;
constexpr UWORD kUSBStride = 4;
// Kinds 22 and 24: three words per input, mixes from byte 288.
constexpr UWORD kTripleStride = 6;
// 48 input triples of 6 bytes fill the bytes before this one.
constexpr UWORD kTripleMixBase = 288;

// Record offset of a meter point in an input record; -1 when the record has none.
int InputRecordOffset(int point)
{
    // Offsets are in bytes and step by whole words; the last one, 20, ends exactly at the 22-byte
    // stride.
    switch (point) {
    case cMeteringDriverBase::METER_POINT_PREAMP: return 0;
    case cMeteringDriverBase::METER_POINT_PREAMP_MODEL: return 2;
    case cMeteringDriverBase::METER_POINT_GATE_OUTPUT: return 4;
    case cMeteringDriverBase::METER_POINT_PEQ: return 6;
    case cMeteringDriverBase::METER_POINT_COMP_OUTPUT: return 8;
    case cMeteringDriverBase::METER_POINT_CHANNEL: return 10;
    case cMeteringDriverBase::METER_POINT_GATE_SIDE_CHAIN: return 12;
    case cMeteringDriverBase::METER_POINT_COMP: return 14;
    case cMeteringDriverBase::METER_POINT_GATE_REDUCTION: return 16;
    case cMeteringDriverBase::METER_POINT_COMP_REDUCTION: return 18;
    case cMeteringDriverBase::METER_POINT_AMM_SEND: return 20;
    default: return -1;
    }
}

// Record offset of a meter point in a mix record; -1 when the record has none.
int MixRecordOffset(int point)
{
    // The words at bytes 2 and 10 of a mix record belong to no meter point here.
    switch (point) {
    case cMeteringDriverBase::METER_POINT_PREAMP: return 0;
    case cMeteringDriverBase::METER_POINT_PEQ: return 4;
    case cMeteringDriverBase::METER_POINT_GEQ: return 6;
    case cMeteringDriverBase::METER_POINT_COMP_OUTPUT: return 8;
    case cMeteringDriverBase::METER_POINT_CHANNEL: return 12;
    case cMeteringDriverBase::METER_POINT_COMP: return 14;
    case cMeteringDriverBase::METER_POINT_COMP_REDUCTION: return 16;
    default: return -1;
    }
}

// The single word of an FX record that a point reads on both sides; -1 for points
// with a pair or without a word.
int FXSingleWordOffset(int point)
{
    // Several point ranges share the same words, so a new point must be added to the group that
    // reads its word. For example 30-33, 34-37, 38-41 and 49-52 each run over bytes 28, 30, 32 and
    // 34, so point 40 gives 32.
    switch (point) {
    case 17: return 4;
    case 21:
    case 46: return 16;
    case 22:
    case 47: return 18;
    case 26:
    case 42:
    case 48: return 20;
    case 27:
    case 43: return 22;
    case 28:
    case 44: return 24;
    case 29:
    case 45: return 26;
    case 30:
    case 34:
    case 38:
    case 49: return 28;
    case 31:
    case 35:
    case 39:
    case 50: return 30;
    case 32:
    case 36:
    case 40:
    case 51: return 32;
    case 33:
    case 37:
    case 41:
    case 52: return 34;
    default: return -1;
    }
}

} // namespace

cMeteringDriverBase::cMeteringDriverBase(eMeterSource source, int index, eMeterPoints point, int side)
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER, "cMeteringDriverBase")
    , mMeterSource(source)
    , mIndex(index)
    , mMeterPoint(point)
    , mSide(side)
{
    // The order matters: the offsets of mixes need the configuration, and the subscription below
    // needs the message kind that the offset calculation sets.
    CopyMixerConfig();
    SetMessageOffsetAndParam();
    AddToInformList(DEST_REGISTRY, mMessageKind, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

cMeteringDriverBase::~cMeteringDriverBase() = default;

void cMeteringDriverBase::SetMeterSource(eMeterSource source, int index, eMeterPoints point, int side)
{
    // Must come first, while mMessageKind still names the old subscription;
    // SetMessageOffsetAndParam overwrites it.
    RemoveFromInformList(DEST_REGISTRY, mMessageKind, 0);
    mMeterSource = source;
    mIndex = index;
    mMeterPoint = point;
    mSide.store(side, std::memory_order_relaxed);
    CopyMixerConfig();
    SetMessageOffsetAndParam();
    AddToInformList(DEST_REGISTRY, mMessageKind, 0);
}

// The base keeps no past levels, so there is nothing to drop here.
void cMeteringDriverBase::ClearHistory() {}

GAIN cMeteringDriverBase::GainFromMeterWord(UWORD word)
{
    // Without this case 0 would become -32768, one below kNoSignal. Word 1 already gives -32767,
    // 0x8000 gives 0 and 0x7F00 gives -256.
    if (word == 0)
        return kNoSignal;
    return GAIN(int(word) - 0x8000);
}

GAIN cMeteringDriverBase::GetGainFromMessageBuffer(const UBYTE* data, ULONG length) const
{
    // Read once, so that a SetSide during the call cannot make the length check and the selection
    // below work with different sides.
    const int side = mSide.load(std::memory_order_relaxed);
    const bool needsLeft = side != SIDE_RIGHT;
    const bool needsRight = side != SIDE_LEFT;
    auto fits = [length](UWORD offset) { return ULONG(offset) + 2 <= length; };
    if (side < SIDE_MAX || side > SIDE_RIGHT) {
        BRIO_LOG_ERROR("Uknown side %d", side);
        return kNoSignal;
    }
    // Only the words the side uses have to fit: with SIDE_LEFT a right offset beyond the end does
    // no harm. A word at offset 1348 needs at least 1350 bytes.
    if ((needsLeft && !fits(mLeftOffset)) || (needsRight && !fits(mRightOffset))) {
        // The exchange returns the earlier value, so only the first short message of a run is
        // logged.
        if (!mShortLogged.exchange(true, std::memory_order_relaxed))
            BRIO_LOG_ERROR("MsgOffset:%d too large for %d byte messsage",
                int(needsLeft && !fits(mLeftOffset) ? mLeftOffset : mRightOffset), int(length));
        return kNoSignal;
    }
    // A message that fits ends the run, so the next short one is logged again.
    mShortLogged.store(false, std::memory_order_relaxed);
    // Words arrive low byte first: bytes 0x34 0x80 make 0x8034, a gain of 52. A word the side does
    // not use stays 0 and is not looked at below.
    const UWORD left = needsLeft ? UWORD(data[mLeftOffset] | (data[mLeftOffset + 1] << 8)) : 0;
    const UWORD right = needsRight ? UWORD(data[mRightOffset] | (data[mRightOffset + 1] << 8)) : 0;
    // Comparing the raw unsigned words works because the offset of 0x8000 keeps their order and 0,
    // no signal, is the smallest. With left 0 and right 0x7000, SIDE_MAX gives -4096 and SIDE_MIN
    // gives no signal.
    switch (side) {
    case SIDE_MAX: return GainFromMeterWord(left > right ? left : right);
    case SIDE_MIN: return GainFromMeterWord(left < right ? left : right);
    case SIDE_LEFT: return GainFromMeterWord(left);
    default: return GainFromMeterWord(right);
    }
}

void cMeteringDriverBase::EntrypointMessage(cBrioMessage& message)
{
    switch (message.mType) {
    case Ov_MT_INPUT_METERS:
    case Ov_MT_OUTPUT_METERS:
    case Ov_MT_RTA_METERS:
    case 23:
    // A source without a slot still reports, as no signal, because its offsets were computed from
    // slot -1 and must not be used for reading.
    case 24: SetGain(mHasSlot ? GetGainFromMessageBuffer(message.GetData(), message.GetLength()) : kNoSignal); return;
    case Ov_MT_PARAM: {
        // The length is checked before the destination and parameter bytes are read. A shorter
        // message skips the blanking but still refreshes the configuration below.
        if (message.GetLength() > PARAM_BYTE_PARAM) {
            const UBYTE dest = message[PARAM_BYTE_DEST];
            const UBYTE param = message[PARAM_BYTE_PARAM];
            if ((dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE)
                || (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)))
                SetGain(kNoSignal);
        }
        // Group, aux or stereo changes move the mix slots, so the offsets are rebuilt from a new
        // copy. The message kind follows from source and point alone, so the subscription stays
        // valid.
        CopyMixerConfig();
        SetMessageOffsetAndParam();
        return;
    }
    default: BRIO_LOG_ERROR("Unexpected message type %d", int(message.mType)); return;
    }
}

void cMeteringDriverBase::CopyMixerConfig()
{
    // Cleared first, so without a live state the counts are 0: groups and auxes then have no slot,
    // and the matrices count as mono.
    mMixerConfig.fill(0);
    mMatrixStereo.fill(false);
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!live)
        return;
    live->State().CopyMixerConfigOut(mMixerConfig.data(), mMixerConfig.size());
    for (unsigned i = 0; i < mMatrixStereo.size(); ++i)
        mMatrixStereo[i] = live->MixIsStereo(kFirstMatrixChannel + i);
}

void cMeteringDriverBase::SetPair(UWORD left, UWORD right)
{
    mLeftOffset = left;
    mRightOffset = right;
}

void cMeteringDriverBase::SetPaired(UWORD left, int entry, UWORD stride)
{
    // An even entry is the left half of a pair and finds its right word one record later; an odd
    // entry reads its own word for both sides. With stride 18, entry 4 at byte 84 gives 84 and
    // 102, while entry 5 at 102 gives 102 twice.
    SetPair(left, entry % 2 == 0 ? UWORD(left + stride) : left);
}

int cMeteringDriverBase::GetMixMeterIndex() const
{
    // Slots run groups, auxes, main, matrices, and a group or aux takes two. With 4 groups and 8
    // auxes, group 1 is slot 2, aux 2 is slot 12, main starts at 24 and the matrices at 26.
    const int groups = mMixerConfig[kMixerConfigGroups];
    const int auxes = mMixerConfig[kMixerConfigAuxes];
    switch (mMeterSource) {
    case METER_SOURCE_GROUP: return mIndex >= 0 && mIndex < groups ? 2 * mIndex : -1;
    case METER_SOURCE_AUX: return mIndex >= 0 && mIndex < auxes ? 2 * (groups + mIndex) : -1;
    case METER_SOURCE_MAIN_LR: return 2 * groups + 2 * auxes + mIndex;
    case METER_SOURCE_MATRIX: {
        int n = mIndex;
        // Each stereo matrix before this one takes an extra slot. With the matrices starting at
        // slot 26, matrix 1 is slot 28 when matrix 0 is stereo and 27 when it is mono.
        for (int i = 0; i < mIndex && i < int(mMatrixStereo.size()); ++i)
            n += mMatrixStereo[std::size_t(i)] ? 1 : 0;
        return 2 * groups + 2 * auxes + 2 + n;
    }
    default: BRIO_LOG_ERROR("Should not happen"); return 0;
    }
}

void cMeteringDriverBase::SetMessageOffsetAndParam()
{
    // Set again on each call, since an earlier configuration may have left it false; only the mix
    // branches clear it.
    mHasSlot = true;
    const bool mixSource = mMeterSource >= METER_SOURCE_GROUP && mMeterSource <= METER_SOURCE_MATRIX;
    // The point is tested before the source, because these points travel in message kinds of their
    // own. Kind 23 has one word per index whatever the source: index 4 gives bytes 8 and 10.
    if (mMeterPoint == METER_POINT_KIND_23) {
        mMessageKind = KIND_23;
        SetPaired(UWORD(2 * mIndex), mIndex, 2);
        return;
    }
    if (mMeterPoint >= METER_POINT_COMP_B_OUTPUT && mMeterPoint <= METER_POINT_COMP_B_EXTRA) {
        mMessageKind = KIND_22;
        // The three points are consecutive, so their distance from the first selects the word.
        // Point 19 of input 2 is at 6 * 2 + 2 = 14, with the right word at 20.
        const int word = 2 * (mMeterPoint - METER_POINT_COMP_B_OUTPUT);
        if (mMeterSource == METER_SOURCE_INPUT) {
            SetPaired(UWORD(kTripleStride * mIndex + word), mIndex, kTripleStride);
        } else if (mixSource) {
            const int slot = GetMixMeterIndex();
            mHasSlot = slot >= 0;
            SetPaired(UWORD(kTripleMixBase + kTripleStride * slot + word), slot, kTripleStride);
        } else {
            SetPair(0, 0);
        }
        return;
    }
    if (mMeterPoint >= METER_POINT_COMP_SIDE_CHAIN_0 && mMeterPoint <= METER_POINT_COMP_SIDE_CHAIN_2) {
        mMessageKind = KIND_24;
        const int word = 2 * (mMeterPoint - METER_POINT_COMP_SIDE_CHAIN_0);
        // Here a source that is not a mix is addressed by its index like an input. Mix slot 4 with
        // the first point gives 288 + 24 = 312 and 318.
        if (mixSource) {
            const int slot = GetMixMeterIndex();
            mHasSlot = slot >= 0;
            SetPaired(UWORD(kTripleMixBase + kTripleStride * slot + word), slot, kTripleStride);
        } else {
            SetPaired(UWORD(kTripleStride * mIndex + word), mIndex, kTripleStride);
        }
        return;
    }
    switch (mMeterSource) {
    case METER_SOURCE_INPUT: SetInputMessageOffset(); return;
    case METER_SOURCE_GROUP:
    case METER_SOURCE_AUX:
    case METER_SOURCE_MAIN_LR:
    case METER_SOURCE_MATRIX: SetMixMessageOffset(); return;
    case METER_SOURCE_FX_SEND:
    case METER_SOURCE_FX_RETURN: SetFXMessageOffset(); return;
    case METER_SOURCE_MONITOR:
    case METER_SOURCE_PAFL:
    case METER_SOURCE_EXT_INPUT:
    case METER_SOURCE_TAP_TEMPO:
    case METER_SOURCE_SIGNAL_GENERATOR: SetMonitorMessageOffset(); return;
    case METER_SOURCE_USB: SetUSBMessageOffset(); return;
    default:
        BRIO_LOG_ERROR("Meter source %d not supported", mMeterSource);
        SetPair(0, 0);
        mMessageKind = KIND_INPUT;
        return;
    }
}

void cMeteringDriverBase::SetInputMessageOffset()
{
    mMessageKind = KIND_INPUT;
    const int record = InputRecordOffset(mMeterPoint);
    if (record < 0) {
        BRIO_LOG_ERROR("Unknown input metering point %d", mMeterPoint);
        return;
    }
    // Input 2 at METER_POINT_PEQ gives 22 * 2 + 6 = 50 and 72; input 3 gives 72 for both sides.
    SetPaired(UWORD(kInputStride * mIndex + record), mIndex, kInputStride);
}

void cMeteringDriverBase::SetMixMessageOffset()
{
    mMessageKind = KIND_MIX;
    const int record = MixRecordOffset(mMeterPoint);
    if (record < 0) {
        SetPair(0, 0);
        BRIO_LOG_ERROR("Unknown mix metering point %d", mMeterPoint);
        return;
    }
    const int slot = GetMixMeterIndex();
    // With slot -1 the offset below wraps around in UWORD; this flag keeps EntrypointMessage from
    // reading there.
    mHasSlot = slot >= 0;
    SetPaired(UWORD(kMixStride * slot + record), slot, kMixStride);
}

void cMeteringDriverBase::SetFXMessageOffset()
{
    mMessageKind = KIND_MIX;
    // An FX record holds both sides itself, so pairs lie inside one record and do not use
    // SetPaired. Unit 3 starts at 1044: its send is at 1044 and 1046, its return at 1050 and 1052.
    const UWORD base = UWORD(kFXBase + kFXStride * mIndex);
    switch (mMeterPoint) {
    case METER_POINT_CHANNEL:
        if (mMeterSource == METER_SOURCE_FX_SEND)
            SetPair(base, UWORD(base + 2));
        else if (mMeterSource == METER_SOURCE_FX_RETURN)
            SetPair(UWORD(base + 6), UWORD(base + 8));
        else
            BRIO_LOG_ERROR("Should not happen");
        return;
    case METER_POINT_PEQ: SetPair(UWORD(base + 10), UWORD(base + 12)); return;
    case METER_POINT_TAP_TEMPO: SetPair(UWORD(base + 16), UWORD(base + 18)); return;
    default: break;
    }
    const int word = FXSingleWordOffset(mMeterPoint);
    if (word < 0) {
        BRIO_LOG_ERROR("Unknown fx meter point %d", mMeterPoint);
        return;
    }
    // With both offsets equal, each of the four sides gives the same level.
    SetPair(UWORD(base + word), UWORD(base + word));
}

void cMeteringDriverBase::SetMonitorMessageOffset()
{
    mMessageKind = KIND_MIX;
    // These four sources have fixed byte offsets, and neither the index nor the meter point plays
    // a part.
    switch (mMeterSource) {
    case METER_SOURCE_PAFL: SetPair(582, 594); return;
    case METER_SOURCE_EXT_INPUT: SetPair(576, 588); return;
    case METER_SOURCE_TAP_TEMPO: SetPair(586, 586); return;
    case METER_SOURCE_SIGNAL_GENERATOR: SetPair(584, 584); return;
    default: break;
    }
    // The indexed monitor meters: two blocks of 32, each eight in pairs and then rows of six.
    const int block = mIndex % 32;
    const int rowBase = mIndex > 31 ? 4 : 0;
    int row = 0;
    int column = 0;
    // The first eight of a block fill columns 0 and 1 of four rows, the other 24 columns 2 to 7 of
    // the same rows. Index 14 is row 1, column 2: word 336 + 33 + 2 = 371, byte 742.
    if (block < 8) {
        row = rowBase + block / 2;
        column = block % 2;
    } else {
        row = rowBase + (block - 8) / 6;
        column = (block - 8) % 6 + 2;
    }
    const UWORD offset = UWORD(2 * (kMonitorBase + kMonitorRowWords * row + column));
    SetPair(offset, offset);
}

void cMeteringDriverBase::SetUSBMessageOffset()
{
    mMessageKind = KIND_MIX;
    // A track has two words, playback then record: track 5 has them at bytes 1244 and 1246. Each
    // serves both sides.
    const UWORD base = UWORD(kUSBBase + kUSBStride * mIndex);
    switch (mMeterPoint) {
    case METER_POINT_CHANNEL:
    case METER_POINT_USB_PLAYBACK: SetPair(base, base); return;
    case METER_POINT_USB_RECORD: SetPair(UWORD(base + 2), UWORD(base + 2)); return;
    default: BRIO_LOG_ERROR("Unknown USB metering point %d", mMeterPoint); return;
    }
}
