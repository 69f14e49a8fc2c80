/*
 * Answers what may be copied and pasted from two constant tables, both indexed directly by the
 * kind number, so their rows must stay in eCPRType order. kKinds feeds the selection type, the
 * payload size and the copy test; kCompatible holds a bit mask per copied kind for the paste test.
 * The table lookups check their numbers first and answer 0 or false when these are out of range.
 */
#include "state/live/CopyPasteKinds.h"

#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/ControlSelection.h"
#include "state/records/NVChannel.h"

#include <initializer_list>

namespace CopyPasteKinds {
namespace {

constexpr unsigned kHighestKindChannel = 121;

// The capability a copy needs: a channel-type flag, or (kAnyType) only a channel type.
constexpr int kNoCopy = -1;
// ChannelCanCopy must rule out both negative values before it casts copyNeeds to a channel-type
// flag.
constexpr int kAnyType = -2;

struct sKind
{
    unsigned selectionType;
    std::size_t payload;
    int copyNeeds;
};

// kNoCopy closes ChannelCanCopy only: the preamp, DCA-assign and mix-sends rows carry it and still
// have paste targets in kCompatible.
constexpr sKind kKinds[NUMBER_OF_CPR_TYPES] = {
    {0, 0, kNoCopy}, // NULL
    {CS_TYPE_PEQ, sNVChannel::kPackedSize, CH_FLAG_PEQ},
    {CS_TYPE_PEQ_BAND1, sNVChannel::kPackedSize, CH_FLAG_PEQ},
    {CS_TYPE_PEQ_BAND2, sNVChannel::kPackedSize, CH_FLAG_PEQ},
    {CS_TYPE_PEQ_BAND3, sNVChannel::kPackedSize, CH_FLAG_PEQ},
    {CS_TYPE_PEQ_BAND4, sNVChannel::kPackedSize, CH_FLAG_PEQ},
    {CS_TYPE_GEQ, sNVChannel::kPackedSize, CH_FLAG_GEQ},
    {CS_TYPE_HPF, sNVChannel::kPackedSize, CH_FLAG_HPF},
    {CS_TYPE_COMP_AND_SIDECHAIN, sNVChannel::kPackedSize, CH_FLAG_COMP},
    {CS_TYPE_GATE_AND_SIDECHAIN, sNVChannel::kPackedSize, CH_FLAG_GATE},
    {CS_TYPE_PREAMP, 0, kNoCopy},
    {CS_TYPE_CHANNEL, sNVChannel::kPackedSize, kAnyType},
    {CS_TYPE_CHANNEL, sNVChannel::kPackedSize, kAnyType},
    {0, kDcaAssignPayload, kNoCopy},
    {0, kMixSendsPayload, kNoCopy},
    {0, 0, kNoCopy}, // SCENE
    {0, 0, kNoCopy}, // SCENEFILTER
};

// Sets the bit of each listed kind; a kind listed twice changes nothing. The HPF row, with kinds 7
// and 11, becomes 128 + 2048 = 2176.
constexpr unsigned Row(std::initializer_list<eCPRType> kinds)
{
    unsigned row = 0;
    for (eCPRType k : kinds)
        row |= 1u << k;
    return row;
}

// Row: the copied kind; bit n: may be pasted as kind n.
constexpr unsigned kCompatible[NUMBER_OF_CPR_TYPES] = {
    0,
    Row({CPR_TYPE_PEQ, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_PEQ_LF, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_PEQ_LM, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_PEQ_HM, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_PEQ_HF, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_GEQ, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_HPF, CPR_TYPE_IPCHANNEL}),
    Row({CPR_TYPE_COMP, CPR_TYPE_IPCHANNEL, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_GATE, CPR_TYPE_IPCHANNEL}),
    Row({CPR_TYPE_PREAMP, CPR_TYPE_IPCHANNEL}),
    Row({CPR_TYPE_PEQ, CPR_TYPE_HPF, CPR_TYPE_COMP, CPR_TYPE_GATE, CPR_TYPE_IPCHANNEL}),
    Row({CPR_TYPE_PEQ, CPR_TYPE_GEQ, CPR_TYPE_COMP, CPR_TYPE_MIXCHANNEL}),
    Row({CPR_TYPE_DCA_ASSIGN}),
    Row({CPR_TYPE_MIX_SENDS}),
    Row({CPR_TYPE_SCENE}),
    Row({CPR_TYPE_SCENEFILTER}),
};

} // namespace

bool IsChannelKind(ULONG kind)
{
    return (kind >= CPR_TYPE_PEQ && kind <= CPR_TYPE_GATE) || kind == CPR_TYPE_IPCHANNEL
        || kind == CPR_TYPE_MIXCHANNEL;
}

unsigned SelectionType(ULONG kind)
{
    return kind < NUMBER_OF_CPR_TYPES ? kKinds[kind].selectionType : 0;
}

std::size_t PayloadSize(ULONG kind)
{
    return kind < NUMBER_OF_CPR_TYPES ? kKinds[kind].payload : 0;
}

// The range test comes before the table access and before GetChannelType, so neither sees a kind
// or channel beyond its limit.
bool ChannelCanCopy(ULONG kind, unsigned channel)
{
    if (kind >= NUMBER_OF_CPR_TYPES || channel > kHighestKindChannel)
        return false;
    const int needs = kKinds[kind].copyNeeds;
    const eChannelType type = GetChannelType(channel);
    if (needs == kNoCopy)
        return false;
    if (needs == kAnyType)
        return type != CH_TYPE_INVALID;
    return ChannelTypeHasFlag(type, eChannelTypeFlag(needs));
}

// Direction matters: a PEQ band pastes onto the same band or a whole channel, but a whole channel
// has no bit for a single band. For a copied HPF, 2176 >> 11 is 1, so kind 11 is accepted; 2176 >>
// 1 is 1088, an even number, so kind 1 is refused.
UBYTE PasteCompatible(ULONG copiedKind, ULONG pasteKind)
{
    if (copiedKind >= NUMBER_OF_CPR_TYPES || pasteKind >= NUMBER_OF_CPR_TYPES)
        return 0;
    return UBYTE((kCompatible[copiedKind] >> pasteKind) & 1u);
}

} // namespace CopyPasteKinds
