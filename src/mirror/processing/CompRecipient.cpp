/*
 * Keeps the compressor settings of each channel, where the chosen model decides what the bytes of
 * modelBlock mean. A write passes from SetNVValueForParam, which handles the common parameters, to
 * SetModelParam, which checks the model's capability bits and then clamps or drops the value. A
 * read goes through FieldFor, which turns parameter and model into a place, and then fetches a
 * byte, a word or a named member. The same offsets serve different models, so the write and read
 * sides must agree on each offset, and a change of model normally resets the block.
 */
#include "mirror/processing/CompRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/records/NVPacking.h"
#include "state/live/ProcessingDefaults.h"
#include "mirror/ParamRange.h"

#include <algorithm>
#include <optional>

// clang-format off
const UBYTE cCompRecipient::CompTypeCapabilities[NUMBER_OF_COMP_TYPES][4] = {
    {0x07, 0xC0, 0x10, 0x00}, // manual peak
    {0x07, 0xC0, 0x10, 0x00}, // manual RMS
    {0x00, 0xC0, 0x0F, 0x01}, // opto
    {0x00, 0xC0, 0x10, 0x01}, // 16T
    {0x00, 0xC0, 0x00, 0x01}, // 16 VU
    {0xE0, 0x03, 0x00, 0x00}, // ducker
    {0x18, 0x3C, 0x00, 0x00}, // amplifier 76
    {0x00, 0x80, 0xE0, 0x01}, // dyna comp
    {0xFF, 0xFF, 0xFF, 0x01}, // level amp
    {0xFF, 0xFF, 0xFF, 0x01}, // bus
};
// clang-format on

namespace {

// Both ends are included.
struct sRange
{
    UWORD low;
    UWORD high;
};

// A capability bit: byte 0 to 3 and bit 0 to 7 of the model's capability bytes.
struct sCapability
{
    // Index into the four bytes of a CompTypeCapabilities row.
    UBYTE byte;
    UBYTE bit;
};

// A model number outside the table has no capabilities, which also keeps the lookup below inside
// the table.
bool Has(UBYTE model, sCapability capability)
{
    if (model >= NUMBER_OF_COMP_TYPES)
        return false;
    // For {0, 2}, make-up gain, a manual model has 0x07 >> 2 = 1, so the bit is set; the ducker
    // has 0xE0 >> 2 = 0x38, whose lowest bit is 0, so the write is refused.
    return (cCompRecipient::CompTypeCapabilities[model][capability.byte] >> capability.bit) & 1;
}

// A gated word of the model block stored clamped.
struct sClampedWord
{
    // The parameter id is the search key in SetModelParam, which stops at the first match, so a
    // parameter may have one row only.
    UBYTE param;
    sCapability capability;
    UBYTE offset;
    sRange range;
};

constexpr sRange kThresholdRange = {0x5200, 0x9200};
constexpr sRange kMakeUpRange = {0x8000, 0x9200};
constexpr sRange kAttackRange = {0x2261, 0x7F79};
constexpr sRange kReleaseRange = {0x6D5C, 0x92A5};
constexpr sRange kDuckerDepthRange = {0x8000, 0xBC00};
constexpr sRange kDuckerHoldRange = {0x5D18, 0x9BE8};
constexpr sRange k76AttackRange = {0xA9E9, 0xC481};
constexpr sRange k76ReleaseRange = {0x73DD, 0x94E4};
constexpr sRange kSignedGainRange = {0x6E00, 0x9200};
constexpr sRange kDynaThresholdRange = {0x5C00, 0x9200};
constexpr sRange kDynaReleaseRange = {0x5616, 0x8F0A};
constexpr sRange kLevelRange = {0x2600, 0x8000};

// Offsets repeat because the models share the block: the ducker and dyna comp thresholds both use
// the word at 4, and their releases the word at 2. A new row needs the same offset in FieldFor.
// Example: ducker threshold 0x9500 on the ducker model passes bit 7 of 0xE0 and is stored at 4 as
// 0x9200; on a manual model, 0x07 lacks that bit and nothing is written.
constexpr sClampedWord kClampedWords[] = {
    {cCompRecipient::PARAM_COMP_DUCKER_ATTACK, {0, 5}, 0, kAttackRange},
    {cCompRecipient::PARAM_COMP_DUCKER_RELEASE, {0, 6}, 2, kReleaseRange},
    {cCompRecipient::PARAM_COMP_DUCKER_THRESHOLD, {0, 7}, 4, kThresholdRange},
    {cCompRecipient::PARAM_COMP_DUCKER_DEPTH, {1, 0}, 12, kDuckerDepthRange},
    {cCompRecipient::PARAM_COMP_DUCKER_HOLD, {1, 1}, 14, kDuckerHoldRange},
    {cCompRecipient::PARAM_COMP_76_ATTACK, {1, 3}, 18, k76AttackRange},
    {cCompRecipient::PARAM_COMP_76_RELEASE, {1, 4}, 20, k76ReleaseRange},
    {cCompRecipient::PARAM_COMP_IN_GAIN, {0, 3}, 8, kMakeUpRange},
    {cCompRecipient::PARAM_COMP_OUT_GAIN, {0, 4}, 10, kMakeUpRange},
    {cCompRecipient::PARAM_COMP_DYNA_THRESHOLD, {2, 6}, 4, kDynaThresholdRange},
    {cCompRecipient::PARAM_COMP_DYNA_RELEASE, {2, 7}, 2, kDynaReleaseRange},
};

// A gated byte of the model block stored as it comes, or below a limit.
struct sGatedByte
{
    UBYTE param;
    sCapability capability;
    UBYTE offset;
    // Unlike the clamped words, a value at or over the limit leaves the stored byte unchanged.
    // With a limit of 3, the values 0, 1 and 2 are accepted.
    ULONG limit; // values from here on are ignored; 0: no limit
};

constexpr sGatedByte kGatedBytes[] = {
    {cCompRecipient::PARAM_COMP_OPTO_ATTACK_STATE, {2, 0}, 24, 3},
    {cCompRecipient::PARAM_COMP_OPTO_RECOVERY_STATE, {2, 1}, 25, 3},
    {cCompRecipient::PARAM_COMP_OPTO_BURN, {2, 3}, 27, 0},
    {cCompRecipient::PARAM_COMP_OPTO_TRANSIENT, {2, 2}, 26, 0},
    {cCompRecipient::PARAM_COMP_DYNA_DETECTOR, {2, 5}, 22, 0},
};

bool IsManual(UBYTE model)
{
    return model == COMP_TYPE_MANUAL_PEAK || model == COMP_TYPE_MANUAL_RMS;
}

// Relies on the order of the model numbers: manual peak, manual RMS, opto, 16T and 16 VU come
// first, and these keep the threshold as a word at 4 and the ratio as a byte at 23. A model
// inserted among them would be included too.
bool HasThresholdWord(UBYTE model)
{
    return model <= COMP_TYPE_16_VU;
}

// These models keep the signed gain in the word at 6, where the manual models have their make-up
// gain.
bool HasSignedGain(UBYTE model)
{
    return model == COMP_TYPE_OPTO || model == COMP_TYPE_16T || model == COMP_TYPE_16_VU
        || model == COMP_TYPE_DYNA_COMP;
}

bool HasSoftKnee(UBYTE model)
{
    return IsManual(model) || model == COMP_TYPE_16T;
}

// Clamping works on the full ULONG before narrowing. A value of 0x18000 therefore becomes the
// upper limit; narrowed first, it would wrap to 0x8000 and pass as a valid setting.
UWORD Clamp(ULONG value, sRange range)
{
    return UWORD(std::clamp<ULONG>(value, range.low, range.high));
}

// The model block is addressed in bytes, so a word at offset 4 takes up bytes 4 and 5. Reads go
// through the matching GetUWORD.
void PutWord(sNVComp& comp, unsigned offset, UWORD value)
{
    NVPacking::PutUWORD(comp.modelBlock + offset, value);
}

// Where a parameter is read from for a model.
struct sField
{
    // TRAILER stands for the named members of sNVComp outside the model block, which mean the same
    // for each model.
    enum eKind { BLOCK_BYTE, BLOCK_WORD, TRAILER } kind;
    UBYTE offset; // within the model block, or the trailer's parameter
};

// The read-side counterpart of SetModelParam and the threshold, ratio and make-up cases of the
// setter. It does not consult the capability table: many parameters give a fixed offset whatever
// the model, so the result has its named meaning only when the model has that parameter. An empty
// result means there is no field to read.
std::optional<sField> FieldFor(UBYTE param, UBYTE model)
{
    using P = cCompRecipient;
    const auto byte = [](UBYTE offset) { return sField {sField::BLOCK_BYTE, offset}; };
    const auto word = [](UBYTE offset) { return sField {sField::BLOCK_WORD, offset}; };
    switch (param) {
    case P::PARAM_COMP_THRESHOLD:
        // The bus model packs its settings into single bytes: ratio at 2, threshold at 3, attack
        // at 4 and release at 5. Its make-up gain is still a word, at 6, just behind them.
        if (model == COMP_TYPE_BUS)
            return byte(3);
        if (HasThresholdWord(model))
            return word(4);
        return std::nullopt;
    case P::PARAM_COMP_RATIO:
        if (model == COMP_TYPE_BUS)
            return byte(2);
        if (HasThresholdWord(model))
            return byte(23);
        return std::nullopt;
    case P::PARAM_COMP_MAKEUP_GAIN: return model == COMP_TYPE_LEVEL_AMP ? byte(0) : word(6);
    case P::PARAM_COMP_ATTACK: return model == COMP_TYPE_BUS ? byte(4) : word(0);
    case P::PARAM_COMP_RELEASE: return model == COMP_TYPE_BUS ? byte(5) : word(2);
    // The explicit optional gives both branches of the conditional a common type; a plain sField
    // and nullopt have none.
    case P::PARAM_COMP_SOFT_KNEE: return HasSoftKnee(model) ? std::optional(byte(28)) : std::nullopt;
    case P::PARAM_COMP_OPTO_ATTACK_STATE: return byte(24);
    case P::PARAM_COMP_OPTO_RECOVERY_STATE: return byte(25);
    case P::PARAM_COMP_OPTO_BURN: return byte(27);
    case P::PARAM_COMP_OPTO_TRANSIENT: return byte(26);
    case P::PARAM_COMP_DUCKER_ATTACK: return word(0);
    case P::PARAM_COMP_DUCKER_RELEASE: return word(2);
    case P::PARAM_COMP_DUCKER_THRESHOLD: return word(4);
    case P::PARAM_COMP_DUCKER_DEPTH: return word(12);
    case P::PARAM_COMP_DUCKER_HOLD: return word(14);
    case P::PARAM_COMP_76_RATIO_STATE: return word(16);
    case P::PARAM_COMP_76_ATTACK: return word(18);
    case P::PARAM_COMP_76_RELEASE: return word(20);
    case P::PARAM_COMP_AB_STATE:
        if (model == COMP_TYPE_AMPLIFIER_76)
            return byte(22);
        return model == COMP_TYPE_LEVEL_AMP ? byte(5) : word(8);
    case P::PARAM_COMP_IN_GAIN: return word(8);
    case P::PARAM_COMP_OUT_GAIN: return word(10);
    case P::PARAM_COMP_SIGNED_GAIN: return HasSignedGain(model) ? std::optional(word(6)) : std::nullopt;
    case P::PARAM_COMP_DYNA_DETECTOR: return byte(22);
    case P::PARAM_COMP_DYNA_THRESHOLD: return word(4);
    case P::PARAM_COMP_DYNA_RELEASE: return word(2);
    case P::PARAM_COMP_R37: return byte(6);
    case P::PARAM_COMP_LEVEL_AMP_LIMIT: return byte(4);
    case P::PARAM_COMP_LEVEL_AMP_PEAK: return byte(2);
    case P::PARAM_COMP_IN:
    case P::PARAM_COMP_MODEL:
    case P::PARAM_COMP_SC_FREQUENCY:
    case P::PARAM_COMP_SC_TYPE:
    case P::PARAM_COMP_SC_IN:
    case P::PARAM_COMP_PARALLEL_IN:
    case P::PARAM_COMP_DRY_LEVEL:
    // For these the offset carries the parameter id, which ReadTrailer uses to pick the member.
    case P::PARAM_COMP_WET_LEVEL: return sField {sField::TRAILER, param};
    default: return std::nullopt; // the side-chain source and unknown ids
    }
}

// Expects only ids that FieldFor marks as TRAILER. Any id not listed falls through to the wet
// level, so a new trailer parameter needs its own case here as well as in FieldFor.
ULONG ReadTrailer(const sNVComp& comp, UBYTE param)
{
    using P = cCompRecipient;
    switch (param) {
    case P::PARAM_COMP_IN: return comp.carried58;
    case P::PARAM_COMP_MODEL: return comp.model;
    case P::PARAM_COMP_SC_FREQUENCY: return comp.sideChain.frequency;
    case P::PARAM_COMP_SC_TYPE: return comp.sideChain.type;
    case P::PARAM_COMP_SC_IN: return comp.sideChain.in;
    case P::PARAM_COMP_PARALLEL_IN: return comp.carried56;
    case P::PARAM_COMP_DRY_LEVEL: return comp.carried54;
    default: return comp.carried52; // wet level
    }
}

} // namespace

// The notice is tied to the side-chain frequency parameter of this destination; writes of the
// side-chain type go through it instead of being stored directly.
cCompRecipient::cCompRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mFrequencyNotice(DEST_COMP, PARAM_COMP_SC_FREQUENCY)
{}

const char* cCompRecipient::GetName() const
{
    return "cCompRecipient";
}

void cCompRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

void cCompRecipient::DefaultNVComp(UBYTE compType, sNVComp& comp)
{
    ProcessingDefaults::DefaultNVComp(compType, comp);
}

// Does nothing while there is no state; otherwise it covers the compressor of each channel in the
// state.
void cCompRecipient::InitDefaults()
{
    if (!State())
        return;
    for (sNVChannel& c : State()->channels)
        ProcessingDefaults::InitComp(c.comp);
}

// Apart from a move between the two manual models, choosing a model discards the old block,
// because its bytes would mean something else under the new model. Sending the current model again
// also resets it, unless it is a manual one.
void cCompRecipient::SelectModel(sNVComp& comp, UBYTE model)
{
    const UBYTE old = comp.model;
    comp.model = model;
    // Manual peak and manual RMS have the same capabilities and block layout, so the settings
    // carry over and only the model number changes.
    if (IsManual(old) && IsManual(model))
        return;
    if (model == COMP_TYPE_LEVEL_AMP || model == COMP_TYPE_BUS) {
        // These models have no reset record: they start from an empty block but
        // keep the model that was chosen.
        ProcessingDefaults::ClearComp(comp);
        // Set again because the clear works on the whole record, model number included.
        comp.model = model;
        return;
    }
    ProcessingDefaults::DefaultNVComp(model, comp);
}

// Handles the parameters that depend on the capability bits. Both tables are searched first, and a
// match ends the call even when the model refuses the value, so a case in the switch for a
// parameter listed in a table would never run.
void cCompRecipient::SetModelParam(sNVComp& comp, ULONG value, UBYTE param)
{
    const UBYTE model = comp.model;
    for (const sClampedWord& entry : kClampedWords) {
        if (entry.param == param) {
            if (Has(model, entry.capability))
                PutWord(comp, entry.offset, Clamp(value, entry.range));
            return;
        }
    }
    for (const sGatedByte& entry : kGatedBytes) {
        if (entry.param == param) {
            if (Has(model, entry.capability) && (entry.limit == 0 || value < entry.limit))
                comp.modelBlock[entry.offset] = UBYTE(value);
            return;
        }
    }
    switch (param) {
    case PARAM_COMP_ATTACK:
        if (!Has(model, {0, 0}))
            break;
        // The bus model passes this test too, since its row starts with 0xFF, but it keeps attack
        // as an unclamped byte at 4. The others use the clamped word at 0, so attack cannot be a
        // plain row in kClampedWords. Release follows the same pattern with byte 5 and word 2.
        if (model == COMP_TYPE_BUS)
            comp.modelBlock[4] = UBYTE(value);
        else
            PutWord(comp, 0, Clamp(value, kAttackRange));
        break;
    case PARAM_COMP_RELEASE:
        if (!Has(model, {0, 1}))
            break;
        if (model == COMP_TYPE_BUS)
            comp.modelBlock[5] = UBYTE(value);
        else
            PutWord(comp, 2, Clamp(value, kReleaseRange));
        break;
    case PARAM_COMP_SOFT_KNEE:
        // The second test matters for level amp and bus: their capability bits are all set in this
        // byte, yet they have no soft knee field. The signed gain below is guarded in the same
        // way.
        if (Has(model, {2, 4}) && HasSoftKnee(model))
            comp.modelBlock[28] = UBYTE(value);
        break;
    case PARAM_COMP_76_RATIO_STATE:
        // Five ratio states, 0 to 4; a higher value is dropped. The state is small but takes up a
        // whole word, and FieldFor reads it back as one.
        if (Has(model, {1, 2}) && value < 5)
            PutWord(comp, 16, UWORD(value));
        break;
    case PARAM_COMP_AB_STATE:
        if (!Has(model, {1, 5}))
            break;
        // The position depends on the model: byte 22 for the amplifier 76 and byte 5 for level
        // amp. The bus model also has the capability bit, but nothing is stored for it.
        if (model == COMP_TYPE_AMPLIFIER_76)
            comp.modelBlock[22] = UBYTE(value);
        else if (model == COMP_TYPE_LEVEL_AMP)
            comp.modelBlock[5] = UBYTE(value);
        break;
    case PARAM_COMP_SIGNED_GAIN:
        if (Has(model, {3, 0}) && HasSignedGain(model))
            PutWord(comp, 6, Clamp(value, kSignedGainRange));
        break;
    case PARAM_COMP_R37: comp.modelBlock[6] = UBYTE(value); break;
    case PARAM_COMP_LEVEL_AMP_LIMIT: comp.modelBlock[4] = UBYTE(value); break;
    case PARAM_COMP_LEVEL_AMP_PEAK: comp.modelBlock[2] = UBYTE(value); break;
    default: break;
    }
}

// False means an unknown parameter, a bad channel or no state. A value that the model refuses
// still returns true, so the result does not tell whether anything was stored.
bool cCompRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_COMP_IN || param > PARAM_COMP_WET_LEVEL) {
        BRIO_LOG_ERROR("cCompRecipient %s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVComp& comp = State()->channels[channel].comp;
    const UBYTE model = comp.model;
    switch (param) {
    // Any nonzero value is stored as 1.
    case PARAM_COMP_IN: comp.carried58 = value != 0 ? 1 : 0; break;
    case PARAM_COMP_MODEL: SelectModel(comp, UBYTE(value)); break;
    case PARAM_COMP_THRESHOLD:
        if (model == COMP_TYPE_BUS) {
            // The bus threshold is a byte with its own limit: too high a value is logged and
            // dropped, whereas the word of the other models is clamped into range.
            if (value > kMaxBusThreshold)
                BRIO_LOG_ERROR("cCompRecipient::%s Bus Threshold out-of-range:%d", "SetNVValueForParam", int(value));
            else
                comp.modelBlock[3] = UBYTE(value);
        } else if (HasThresholdWord(model)) {
            PutWord(comp, 4, Clamp(value, kThresholdRange));
        }
        break;
    case PARAM_COMP_RATIO:
        // Tested before the model is looked at, so a ratio above the limit is ignored for all
        // models.
        if (value > kMaxRatio)
            break;
        if (HasThresholdWord(model))
            comp.modelBlock[23] = UBYTE(value);
        else if (model == COMP_TYPE_BUS)
            comp.modelBlock[2] = UBYTE(value);
        break;
    case PARAM_COMP_MAKEUP_GAIN:
        // Level amp must be tested first: its capability bits are all set, so it would otherwise
        // take the word path and write at 6 instead of byte 0.
        if (model == COMP_TYPE_LEVEL_AMP)
            comp.modelBlock[0] = UBYTE(value);
        else if (Has(model, {0, 2}))
            PutWord(comp, 6, Clamp(value, kMakeUpRange));
        break;
    case PARAM_COMP_SC_SOURCE: break; // the route lives in DEST_ROUTER
    case PARAM_COMP_SC_FREQUENCY: comp.sideChain.frequency = UWORD(value); break;
    case PARAM_COMP_SC_TYPE: mFrequencyNotice.SetType(*this, comp.sideChain, value, UBYTE(channel)); break;
    case PARAM_COMP_SC_IN: comp.sideChain.in = UBYTE(value); break;
    case PARAM_COMP_PARALLEL_IN: comp.carried56 = UBYTE(value); break;
    case PARAM_COMP_DRY_LEVEL: comp.carried54 = UWORD(value); break;
    case PARAM_COMP_WET_LEVEL: comp.carried52 = UWORD(value); break;
    default: SetModelParam(comp, value, param); break;
    }
    return true;
}

// A bad channel or missing state gives 0, the same as a stored zero; only the log tells them
// apart.
ULONG cCompRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVComp& comp = State()->channels[channel].comp;
    // This only logs. The lookup below finds no field for such an id, logs a second error and
    // returns 0.
    if (param < PARAM_COMP_IN || param > PARAM_COMP_WET_LEVEL)
        BRIO_LOG_ERROR("cCompRecipient::%s default! Unhandled Param:%d", "GetNVValueForParam", int(param));
    // The model stored now decides the place, so the same parameter may read from another offset
    // after a change of model.
    const std::optional<sField> field = FieldFor(param, comp.model);
    if (!field) {
        BRIO_LOG_ERROR("cCompRecipient::%s Param:%d not valid for this type: %d", "GetNVValueForParam", int(param),
            int(comp.model));
        return 0;
    }
    switch (field->kind) {
    case sField::BLOCK_BYTE: return comp.modelBlock[field->offset];
    case sField::BLOCK_WORD: return NVPacking::GetUWORD(comp.modelBlock + field->offset);
    case sField::TRAILER: break;
    }
    return ReadTrailer(comp, field->offset);
}

// The mix argument carries the compressor model here, not a mix number; it matters for make-up
// gain, attack and release. No state is read, so the caller has to supply the model.
std::uint64_t cCompRecipient::GetParamRange(UBYTE param, UWORD mix, UWORD)
{
    switch (param) {
    case PARAM_COMP_IN:
    case PARAM_COMP_SOFT_KNEE:
    case PARAM_COMP_OPTO_BURN:
    case PARAM_COMP_OPTO_TRANSIENT:
    case PARAM_COMP_AB_STATE:
    case PARAM_COMP_DYNA_DETECTOR:
    case PARAM_COMP_SC_IN:
    case PARAM_COMP_PARALLEL_IN: return PackRange(0, 1);
    case PARAM_COMP_THRESHOLD:
    case PARAM_COMP_DUCKER_THRESHOLD: return PackRange(kThresholdRange.low, kThresholdRange.high);
    // The same limit that the setter applies to the ratio.
    case PARAM_COMP_RATIO: return PackRange(0, kMaxRatio);
    case PARAM_COMP_MAKEUP_GAIN:
        // Level amp keeps make-up gain as a byte, so its range is 0 to 100 instead of the word
        // range.
        return mix == COMP_TYPE_LEVEL_AMP ? PackRange(0, 100) : PackRange(kMakeUpRange.low, kMakeUpRange.high);
    case PARAM_COMP_ATTACK:
        // The bus model holds a small step number in a byte, hence 0 to 5 here and 0 to 4 for
        // release, while the others report the limits that the setter clamps to.
        return mix == COMP_TYPE_BUS ? PackRange(0, 5) : PackRange(kAttackRange.low, kAttackRange.high);
    case PARAM_COMP_RELEASE:
        return mix == COMP_TYPE_BUS ? PackRange(0, 4) : PackRange(kReleaseRange.low, kReleaseRange.high);
    case PARAM_COMP_OPTO_ATTACK_STATE:
    // Matches the limit of 3 in kGatedBytes, where 2 is the highest value accepted.
    case PARAM_COMP_OPTO_RECOVERY_STATE: return PackRange(0, 2);
    case PARAM_COMP_DUCKER_ATTACK: return PackRange(kAttackRange.low, kAttackRange.high);
    case PARAM_COMP_DUCKER_RELEASE: return PackRange(kReleaseRange.low, kReleaseRange.high);
    case PARAM_COMP_DUCKER_DEPTH: return PackRange(kDuckerDepthRange.low, kDuckerDepthRange.high);
    case PARAM_COMP_DUCKER_HOLD: return PackRange(kDuckerHoldRange.low, kDuckerHoldRange.high);
    // Matches the test for values below 5 in SetModelParam.
    case PARAM_COMP_76_RATIO_STATE: return PackRange(0, 4);
    case PARAM_COMP_76_ATTACK: return PackRange(k76AttackRange.low, k76AttackRange.high);
    case PARAM_COMP_76_RELEASE: return PackRange(k76ReleaseRange.low, k76ReleaseRange.high);
    case PARAM_COMP_SIGNED_GAIN: return PackRange(kSignedGainRange.low, kSignedGainRange.high);
    case PARAM_COMP_DYNA_THRESHOLD: return PackRange(kDynaThresholdRange.low, kDynaThresholdRange.high);
    case PARAM_COMP_DYNA_RELEASE: return PackRange(kDynaReleaseRange.low, kDynaReleaseRange.high);
    case PARAM_COMP_LEVEL_AMP_PEAK: return PackRange(0, 100);
    case PARAM_COMP_DRY_LEVEL:
    case PARAM_COMP_WET_LEVEL: return PackRange(kLevelRange.low, kLevelRange.high);
    // Parameters without a case, such as the input and output gain, report 0 instead of a packed
    // range.
    default: return 0;
    }
}
