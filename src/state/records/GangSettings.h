#pragma once

#include "state/records/ControlSelection.h"
#include "state/records/NVUnitRecords.h"

#include <cstddef>

struct sNVData;

// Ganged channels as data: one gang's link flags and members, the table of all eight
// gangs with every channel number's gang index, the selections a gang's flags link,
// and the copy of those linked groups from one member to the others. The gang manager
// recipient keeps such a table for the live state and adds the messages; the scene
// recall re-checks gangs with a table of its own.

inline constexpr std::size_t kGangCount = 8;
inline constexpr std::size_t kGangMaxMembers = 12;
inline constexpr std::size_t kGangChannelNumbers = 256;
inline constexpr UBYTE kGangNoMember = 255;

// The link flags of uGangFlags.
enum eGangLinkFlag : UBYTE {
    GANG_LINK_TRIM = 0,
    GANG_LINK_FILTER = 1,
    GANG_LINK_GATE = 2,
    GANG_LINK_PEQ = 3,
    GANG_LINK_GEQ = 4,
    GANG_LINK_COMPRESSOR = 5,
    GANG_LINK_DELAY = 6,
    GANG_LINK_FADER = 7,
    GANG_LINK_MUTE = 8,
    GANG_LINK_PAN = 9,
    GANG_LINK_ROUTING = 10,
    GANG_LINK_DIRECT_OUT = 11,
};

struct sGangSettings
{
    uGangFlags flags;
    UBYTE memberCount; // 0 to 12
    UBYTE members[kGangMaxMembers]; // channel numbers; kGangNoMember past the count
};

struct sGangTable
{
    sGangSettings gangs[kGangCount];
    UBYTE gangIndex[kGangChannelNumbers]; // per channel number; kNVNoGang = in no gang
};

// What a gang links: groups of the channel records, of the sends to main mixes and
// of the sends to every other mix.
struct sGangSelections
{
    uControlSelection channel;
    uControlSelection main;
    uControlSelection otherMix;

    bool IsEmpty() const { return channel.IsEmpty() && main.IsEmpty() && otherMix.IsEmpty(); }
};

// Writes exactly the bits the gang's flags link into the three selections, leaving
// their other bits as they are.
void GangSettingsToControlSelection(
    const sGangSettings& gang, uControlSelection& channel, uControlSelection& main, uControlSelection& otherMix);
sGangSelections GangSelections(const sGangSettings& gang);

// Flags from the state's first eight gang words, gang indices from its channels
// (kNVNoGang for channel numbers the channel table holds no channel for), then the
// member lists.
void RebuildGangTable(sGangTable& table, const sNVData& state);
// Every gang's members in ascending channel order from the gang indices; channels
// without a channel type and members past the twelfth are left out.
void BuildGangMemberLists(sGangTable& table);

// The gang of a channel, or null when it is in none.
const sGangSettings* GangOfChannel(const sGangTable& table, unsigned channel);

// Told of each member once its linked groups have been copied, in member order.
class iGangCopyListener
{
public:
    virtual void GangMemberCopied(const sNVData& state, unsigned member) = 0;

protected:
    ~iGangCopyListener() = default;
};

// Copies the groups a gang links from the source channel to every other member of
// its gang in the given state, each selection ANDed with the restriction when there
// is one; sends to mixes that do not exist are left alone. Nothing happens when the
// source has no channel type, is in no gang or its gang has a single member.
void CopyGangLinkedGroups(sNVData& state, const sGangTable& table, unsigned source,
    const uControlSelection* restriction = nullptr, iGangCopyListener* listener = nullptr);
