/*
 * Stores and reads back the automatic mic mixer settings in the amm record of the mirrored state.
 * While there is no state, the setter answers false and the getter 0. A slot is in use when its
 * bit in weightMask is set, and its switch is the same bit in channelMask, so a slot must be
 * assigned before its switch or weight can be changed. Changing the count divides the 48 slots
 * anew and clears those outside the share that an AMM keeps.
 */
#include "mirror/processing/AMMRecipient.h"

#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"

#include <cstring>

namespace {

// The one is widened to 64 bits before the shift because slots run up to 47, past the width of a
// 32-bit integer.
std::uint64_t SlotBit(unsigned slot)
{
    return std::uint64_t(1) << slot;
}

// Both defaults lie inside the ranges the setter accepts: 0x6B62 is 27490, within 10699 to 47406,
// and 0xB92E is 47406, within 22611 to 56622.
constexpr UWORD kDefaultHpf = 0x6B62; // 250 Hz
constexpr UWORD kDefaultLpf = 0xB92E; // 5 kHz
constexpr UBYTE kDefaultCount = 2;

} // namespace

cAMMRecipient::cAMMRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cAMMRecipient::~cAMMRecipient() = default;

const char* cAMMRecipient::GetName() const
{
    return "cAMMRecipient";
}

void cAMMRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDecoded(message, sender);
}

bool cAMMRecipient::IsLowDataParam(UBYTE param) const
{
    return param == PARAM_AUTO_MIC_MIXER_COUNT
        || (param >= PARAM_AUTO_MIC_MIXER_HPF && param <= PARAM_AUTO_MIC_MIXER_SWITCH);
}

void cAMMRecipient::DefaultNVAMM(sNVAmm& amm)
{
    amm.weightMask = 0;
    amm.channelMask = 0;
    for (UWORD& weight : amm.weights)
        weight = kUnassignedWeight;
    amm.param18 = kDefaultHpf;
    amm.param19 = kDefaultLpf;
    std::memset(amm.channelList, 0, sizeof(amm.channelList));
    amm.param15 = kDefaultCount;
    amm.enabled[0] = false;
    amm.enabled[1] = false;
    amm.param20 = true;
    amm.extra = 0;
}

// Both mask bits go together, so a switch bit cannot outlive its assignment. The slot must be
// below kSlots; the loops in SetCount keep to that.
void cAMMRecipient::ClearSlot(sNVAmm& amm, unsigned slot)
{
    amm.weightMask &= ~SlotBit(slot);
    amm.channelMask &= ~SlotBit(slot);
    amm.weights[slot] = kUnassignedWeight;
    amm.channelList[slot] = 0;
}

// An unchanged count returns early, so sending the current count again does not wipe any slots.
void cAMMRecipient::SetCount(sNVAmm& amm, ULONG count)
{
    if (count < 1 || count > kMaxAmms || count == amm.param15)
        return;
    const unsigned current = amm.param15;
    // A count outside 1 and 2 in the state gives no share to rearrange: start afresh
    // with the new count.
    if (current >= 1 && current <= kMaxAmms) {
        // Slots owned by one AMM under the old count: 48 for one AMM, 24 for two.
        const unsigned share = kSlots / current;
        if (count > current) {
            for (unsigned k = 0; k < current; ++k) {
                // Each old AMM keeps the front of its share, as long as a share under the new
                // count, and loses the rest. Going from 1 to 2, slots 24 to 47 are cleared and
                // become the second AMM's.
                for (unsigned slot = k * share + kSlots / count; slot < k * share + share; ++slot)
                    ClearSlot(amm, slot);
            }
            for (unsigned n = current; n < count; ++n)
                amm.enabled[n] = false;
        } else {
            // The remaining AMMs keep their slots. Going from 2 to 1, the share is 24, so slots 0
            // to 23 survive and 24 to 47 are cleared.
            for (unsigned slot = share * count; slot < kSlots; ++slot)
                ClearSlot(amm, slot);
            for (unsigned n = count; n < current; ++n)
                amm.enabled[n] = true;
        }
    }
    amm.param15 = UBYTE(count);
}

// False means an unknown parameter or no state. A value or slot that is refused further down still
// returns true.
bool cAMMRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_AUTO_MIC_MIXER_BYPASS || param > PARAM_AUTO_MIC_MIXER_LAST) {
        BRIO_LOG_ERROR("cAMMRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    sNVData* state = State();
    if (!state)
        return false;
    sNVAmm& amm = state->amm;
    const unsigned slot = channel;
    switch (param) {
    case PARAM_AUTO_MIC_MIXER_BYPASS:
        if (slot >= kMaxAmms) {
            BRIO_LOG_ERROR(
                "%s PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (%d)", "SetNVValueForParam", int(slot));
            break;
        }
        // An AMM beyond the current count is ignored without a log: with a count of 1 only number
        // 0 can be changed.
        if (slot < amm.param15 && amm.enabled[slot] != (value != 0))
            amm.enabled[slot] = value != 0;
        break;
    case PARAM_AUTO_MIC_MIXER_ASSIGN: {
        if (slot >= kSlots) {
            BRIO_LOG_ERROR(
                "%s PARAM_AUTO_MIC_MIXER_ASSIGN AMMChannel out of range (%d)", "SetNVValueForParam", int(slot));
            break;
        }
        // The value is an input channel index, cut to a byte. Only mono input channels may take a
        // slot.
        const UBYTE input = UBYTE(value);
        const eChannelType type = GetChannelType(input);
        const bool stereo = ChannelIsStereo(input);
        if (type != CH_TYPE_INPUT || stereo) {
            BRIO_LOG_ERROR("%s PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:%d Type:%d Stereo:%d",
                "SetNVValueForParam", int(input), int(type), int(stereo));
            break;
        }
        // Assigning also switches the slot on. The weight is left alone, so a cleared slot stays
        // at 0x8000 until a weight arrives.
        amm.weightMask |= SlotBit(slot);
        amm.channelMask |= SlotBit(slot);
        amm.channelList[slot] = input;
        break;
    }
    case PARAM_AUTO_MIC_MIXER_UNASSIGN:
        if (slot >= kSlots) {
            BRIO_LOG_ERROR("PARAM_AUTO_MIC_MIXER_UNASSIGN AMMChannel out of range (%d)", int(slot));
            break;
        }
        // The channelList entry keeps the old input here, so check the weightMask bit before
        // relying on it.
        amm.weightMask &= ~SlotBit(slot);
        amm.channelMask &= ~SlotBit(slot);
        amm.weights[slot] = kUnassignedWeight;
        break;
    case PARAM_AUTO_MIC_MIXER_COUNT: SetCount(amm, value); break;
    case PARAM_AUTO_MIC_MIXER_SLOT_SWITCH:
        // Skipping unassigned slots keeps channelMask a subset of weightMask.
        if (slot < kSlots && (amm.weightMask & SlotBit(slot)))
            amm.channelMask = value ? (amm.channelMask | SlotBit(slot)) : (amm.channelMask & ~SlotBit(slot));
        break;
    case PARAM_AUTO_MIC_MIXER_SLOT_WEIGHT:
        if (slot < kSlots && (amm.weightMask & SlotBit(slot)))
            amm.weights[slot] = UWORD(value);
        break;
    case PARAM_AUTO_MIC_MIXER_HPF:
        // Values outside the range are dropped, not clamped. The test runs on the full value,
        // before it is narrowed to a word.
        if (value >= kHpfMin && value <= kHpfMax)
            amm.param18 = UWORD(value);
        break;
    case PARAM_AUTO_MIC_MIXER_LPF:
        if (value >= kLpfMin && value <= kLpfMax)
            amm.param19 = UWORD(value);
        break;
    case PARAM_AUTO_MIC_MIXER_SWITCH: amm.param20 = value != 0; break;
    default: break; // 21 to 27 are informed, not stored
    }
    return true;
}

ULONG cAMMRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    const sNVData* state = State();
    if (!state)
        return 0;
    const sNVAmm& amm = state->amm;
    const unsigned slot = channel;
    switch (param) {
    case PARAM_AUTO_MIC_MIXER_BYPASS: return slot < kMaxAmms ? amm.enabled[slot] : 0;
    case PARAM_AUTO_MIC_MIXER_COUNT: return amm.param15;
    case PARAM_AUTO_MIC_MIXER_SLOT_SWITCH: return slot < kSlots ? (amm.channelMask >> slot) & 1u : 0;
    case PARAM_AUTO_MIC_MIXER_SLOT_WEIGHT:
        // An unassigned or out-of-range slot reads as 0x8000, the same value that clearing a slot
        // stores.
        return slot < kSlots && (amm.weightMask & SlotBit(slot)) ? amm.weights[slot] : kUnassignedWeight;
    case PARAM_AUTO_MIC_MIXER_HPF: return amm.param18;
    case PARAM_AUTO_MIC_MIXER_LPF: return amm.param19;
    case PARAM_AUTO_MIC_MIXER_SWITCH: return amm.param20;
    default:
        // Assign, unassign and 21 to 27 are known ids without a value to read back, so they give 0
        // without an error.
        if (param >= PARAM_AUTO_MIC_MIXER_ASSIGN && param <= PARAM_AUTO_MIC_MIXER_LAST)
            return 0;
        BRIO_LOG_ERROR("cAMMRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
}
