/*
 * Keeps one global table that tells, for each channel number, its type, whether it is stereo and
 * its signal and mix-source numbers. The table starts from fixed initial values;
 * BuildChannelTypeTable rewrites the inputs and mixes from a mixer configuration and the stereo
 * settings of a scene, and ResetChannelTypeTable restores the start. The mixes are numbered by one
 * running counter in cMixBuilder, so the order of the calls decides the numbers. The lookup
 * functions at the end read the table and accept out-of-range channels.
 */
#include "state/records/ChannelTable.h"

#include "core/Logger.h"
#include "state/scenes/Scene.h"

namespace {

// Inputs, FX returns and mixes share one range of channel numbers: inputs 0 to 47, FX returns 64
// to 71, groups from 72, auxes from 88, mains from 104, PAFL from 106, FX sends 107 to 114 and
// matrices from 115.
constexpr unsigned kInputCount = 48;
constexpr unsigned kFirstFxReturn = 64;
constexpr unsigned kFxReturnCount = 8;
constexpr unsigned kFirstGroup = 72;
constexpr unsigned kFirstAux = 88;
constexpr unsigned kFirstMain = 104;
constexpr unsigned kFirstPafl = 106;
constexpr unsigned kFirstFxSend = 107;
constexpr unsigned kFxSendCount = 8;
constexpr unsigned kFirstMatrix = 115;
constexpr unsigned kExtraMatrices = 3;
constexpr UBYTE kSignalMixBase = 80;
// Main buses for main modes 1 to 5.
constexpr unsigned kMainBuses[5] = {1, 2, 2, 2, 3};

constexpr std::array<sChannelTypeEntry, kChannelTypeTableSize> InitialChannelTypeTable()
{
    std::array<sChannelTypeEntry, kChannelTypeTableSize> table {};
    for (unsigned i = 0; i < kInputCount; ++i) {
        table[i].typeIndex = UBYTE(i);
        table[i].signalNumber = UBYTE(i);
        table[i].channelType = CH_TYPE_INPUT;
    }
    for (unsigned r = 0; r < kFxReturnCount; ++r) {
        sChannelTypeEntry& entry = table[kFirstFxReturn + r];
        entry.flags = kChannelStereo;
        entry.typeIndex = UBYTE(r);
        // An FX return takes two signals: return 0 starts at 64 and return 7 at 78. Together they
        // fill 64 to 79 and end right below kSignalMixBase.
        entry.signalNumber = UBYTE(kFirstFxReturn + 2 * r);
        entry.channelType = CH_TYPE_FX_RET;
    }
    for (unsigned c = kFirstGroup; c <= kFirstMain; ++c)
        table[c].flags = kChannelStereo;
    table[kFirstPafl].flags = kChannelStereo;
    for (unsigned c = kFirstMatrix; c < kFirstMatrix + kExtraMatrices; ++c)
        table[c].flags = kChannelStereo;
    for (unsigned s = 0; s < kFxSendCount; ++s)
        table[kFirstFxSend + s].typeIndex = UBYTE(s);
    return table;
}

// Shared answer for channel numbers outside the table, so that lookups can return a reference in
// that case too.
const sChannelTypeEntry kInvalidEntry {};

// Writes the mixes of one run of a build; N is the running mix-source counter.
class cMixBuilder
{
public:
    explicit cMixBuilder(const cScene& state)
        : mState(state)
    {}

    // Mono mixes numbered one apart: count entries from first.
    void Mono(const char* what, unsigned first, unsigned count, eChannelType type)
    {
        // The clamped count also moves the counter on, so entries that were cut off use up no mix
        // numbers.
        count = Clamp(what, first, count);
        for (unsigned j = 0; j < count; ++j)
            Write(first + j, type, false, mN + j);
        mN += count;
    }
    // Stereo-capable mixes: stereo as the state's mix stereo bit says, two numbers each.
    void StereoCapable(const char* what, unsigned first, unsigned count, eChannelType type)
    {
        count = Clamp(what, first, count);
        for (unsigned j = 0; j < count; ++j) {
            Write(first + j, type, mState.State().MixIsStereo(first + j), mN);
            // Two numbers are used up even when the mix is mono, so switching a mix between mono
            // and stereo does not renumber those after it.
            mN += 2;
        }
    }
    // Stereo mixes numbered two apart.
    void Stereo(const char* what, unsigned first, unsigned count, eChannelType type)
    {
        count = Clamp(what, first, count);
        for (unsigned j = 0; j < count; ++j)
            Write(first + j, type, true, mN + 2 * j);
        mN += 2 * count;
    }
    // Mono mixes numbered two apart.
    void MonoSpaced(const char* what, unsigned first, unsigned count, eChannelType type)
    {
        count = Clamp(what, first, count);
        // Same spacing as Stereo, but the entries are flagged mono; the second number of each
        // stays unused.
        for (unsigned j = 0; j < count; ++j)
            Write(first + j, type, false, mN + 2 * j);
        mN += 2 * count;
    }

private:
    static unsigned Clamp(const char* what, unsigned first, unsigned count)
    {
        // The test avoids an unsigned wrap when first already lies past the end; the room is then
        // 0. A first channel two below the last one leaves room for 3.
        const unsigned room = first <= kLastTableChannel ? kLastTableChannel + 1 - first : 0;
        if (count <= room)
            return count;
        BRIO_LOG_ERROR("%s - %s: %u from channel %u run past channel %u, clamped to %u", "BuildChannelTypeTable", what,
            count, first, kLastTableChannel, room);
        return room;
    }
    static void Write(unsigned channel, eChannelType type, bool stereo, unsigned source)
    {
        sChannelTypeEntry& entry = ChannelTypeTable[channel];
        entry.flags = stereo ? kChannelStereo : 0;
        entry.channelType = type;
        entry.mixSourceNumber = UBYTE(source);
        // Mix signals follow the inputs and FX returns: mix source 4 becomes signal 84.
        entry.signalNumber = UBYTE(source + kSignalMixBase);
    }

    // Held by reference, so the scene has to outlive the builder.
    const cScene& mState;
    unsigned mN = 0;
};

} // namespace

std::array<sChannelTypeEntry, kChannelTypeTableSize> ChannelTypeTable = InitialChannelTypeTable();

void ResetChannelTypeTable()
{
    ChannelTypeTable = InitialChannelTypeTable();
}

void BuildChannelTypeTable(const sNVMixerConfig& config, const cScene& state)
{
    for (unsigned i = 0; i < kInputCount;) {
        sChannelTypeEntry& entry = ChannelTypeTable[i];
        entry.channelType = CH_TYPE_INPUT;
        entry.signalNumber = UBYTE(i);
        entry.mixSourceNumber = 0;
        // A stereo pair is described by its left channel. If 4 is a stereo left, 4 is flagged
        // stereo, 5 becomes invalid but keeps signal 5, and the loop goes on at 6, so the right
        // side is not overwritten as a mono input.
        if (state.State().InputIsStereoLeft(i)) {
            entry.flags = kChannelStereo;
            sChannelTypeEntry& right = ChannelTypeTable[i + 1];
            right.flags = 0;
            right.channelType = CH_TYPE_INVALID;
            right.signalNumber = UBYTE(i + 1);
            right.mixSourceNumber = 0;
            i += 2;
        } else {
            entry.flags = 0;
            i += 1;
        }
    }

    // Channels the configuration does not use must end up invalid, and the type alone marks them
    // so. FX returns lie below this range and keep their entries.
    for (unsigned c = kFirstGroup; c <= kLastTableChannel; ++c)
        ChannelTypeTable[c].channelType = CH_TYPE_INVALID;

    // The order of these calls fixes the numbering. With 4 mono and 2 stereo groups, channels 72
    // to 75 get sources 0 to 3, channels 76 and 77 get 4 and 6, and the first aux starts at 8,
    // which is signal 88.
    cMixBuilder mixes(state);
    mixes.Mono("mono groups", kFirstGroup, config.monoGroups, CH_TYPE_GROUP);
    mixes.StereoCapable("groups", kFirstGroup + config.monoGroups, config.stereoGroups, CH_TYPE_GROUP);
    mixes.Mono("mono auxes", kFirstAux, config.monoAuxes, CH_TYPE_AUX);
    mixes.StereoCapable("auxes", kFirstAux + config.monoAuxes, config.stereoAuxes, CH_TYPE_AUX);
    mixes.Mono("mono FX sends", kFirstFxSend, config.monoFxSends, CH_TYPE_FX_SEND);
    mixes.Stereo("stereo FX sends", kFirstFxSend + config.monoFxSends, config.stereoFxSends, CH_TYPE_FX_SEND);
    // A mode outside 1 to 5 writes no main bus and uses no numbers. Mode 5 has three buses on
    // channels 104 to 106 and takes six numbers.
    if (config.mainMode >= 1 && config.mainMode <= 5)
        mixes.Stereo("main buses", kFirstMain, kMainBuses[config.mainMode - 1], CH_TYPE_MAIN);
    // Main mode 5 and a PAFL bus both claim channel 106; the PAFL bus, written later, wins.
    mixes.Stereo("PAFL buses", kFirstPafl, config.paflBuses, CH_TYPE_PAFL);
    mixes.Mono("mono matrices", kFirstMatrix, config.monoMatrices, CH_TYPE_MATRIX);
    const unsigned stereoMatrices = kFirstMatrix + config.monoMatrices;
    mixes.StereoCapable("matrices", stereoMatrices, config.stereoMatrices, CH_TYPE_MATRIX);
    // These three are added whatever the configuration says, directly after the configured
    // matrices. Those that no longer fit in the table are cut off and logged.
    mixes.MonoSpaced("extra matrices", stereoMatrices + config.stereoMatrices, kExtraMatrices, CH_TYPE_MATRIX);
}

const sChannelTypeEntry& ChannelTypeEntry(unsigned channel)
{
    // The reference points into the global table, so its content changes with the next build or
    // reset. Copy the entry to keep its values.
    return channel < kChannelTypeTableSize ? ChannelTypeTable[channel] : kInvalidEntry;
}

eChannelType GetChannelType(unsigned channel)
{
    return ChannelTypeEntry(channel).channelType;
}

bool ChannelIsStereo(unsigned channel)
{
    // After a build the right side of a stereo input pair gives false here, since its flags are
    // cleared; ask for the left channel.
    return ChannelTypeEntry(channel).flags & kChannelStereo;
}
