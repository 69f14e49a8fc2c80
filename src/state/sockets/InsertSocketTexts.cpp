/*
 * Builds the display texts for sockets and routes from the channel naming table, the routing type
 * names and the mapper's socket names. ChannelNaming supplies the words for a global channel
 * index. FeedingSourceText reads one route and describes where it comes from, while
 * SourceUsageText works the other way and searches the channels and then the global sources for a
 * route that names the given source. The functions change no mixer state, and "Unassigned" is the
 * common answer when nothing fits.
 */
#include "state/sockets/InsertSocketTexts.h"

#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/NVData.h"
#include "state/sockets/SocketMapper.h"

#include <array>

namespace InsertSocketTexts {

namespace {

constexpr unsigned kNamingRows = 123;
constexpr unsigned kInputChannels = 64;
constexpr unsigned kFirstFxReturnChannel = 64;
constexpr unsigned kFirstGroupChannel = 72;
constexpr unsigned kFirstAuxChannel = 88;
constexpr unsigned kMainLR = 104;
constexpr unsigned kMainMono = 105;
constexpr unsigned kPafl = 106;
constexpr unsigned kFirstFxSendChannel = 107;
constexpr unsigned kFirstMatrixChannel = 115;
constexpr std::size_t kPaflExternalLeftIndex = 2;
constexpr std::size_t kTalkbackSourceIndex = 4;

// The same text serves as number and pair name, so ChannelName gives the same answer for these
// rows whether or not the channel is stereo.
sChannelNaming Numbered(const char* typeName, unsigned number)
{
    const QString text = QString::number(number);
    return {QString::fromLatin1(typeName), text, text};
}

sChannelNaming BuildRow(unsigned channel)
{
    // The tests run in ascending channel order, and each relies on the earlier ones having taken
    // the lower channels. Reordering them would make the unsigned subtractions wrap.
    if (channel < kInputChannels) {
        sChannelNaming row {QStringLiteral("Ip"), QString::number(channel + 1), QString()};
        // Channels count from 0, so the left side of a pair is even: channel 0 is "1" with pair
        // name "1/2", while channel 1 is "2" with an empty pair name.
        if (channel % 2 == 0)
            row.pairName = QStringLiteral("%1/%2").arg(channel + 1).arg(channel + 2);
        return row;
    }
    if (channel < kFirstGroupChannel)
        return Numbered("Fx", channel - kFirstFxReturnChannel + 1);
    if (channel < kFirstAuxChannel)
        return Numbered("Grp", channel - kFirstGroupChannel + 1);
    if (channel < kMainLR)
        return Numbered("Aux", channel - kFirstAuxChannel + 1);
    if (channel == kMainLR)
        return {QStringLiteral("Main"), QStringLiteral("LR"), QStringLiteral("LR")};
    if (channel == kMainMono)
        return {QStringLiteral("Main"), QString(), QString()};
    if (channel == kPafl)
        return {QStringLiteral("PAFL"), QString(), QString()};
    // A second "Fx" range, this time the sends: channel 107 becomes "Fx 1" and channel 114 "Fx 8",
    // the same texts as for return channels 64 and 71.
    if (channel < kFirstMatrixChannel)
        return Numbered("Fx", channel - kFirstFxSendChannel + 1);
    return Numbered("Mtx", channel - kFirstMatrixChannel + 1);
}

bool IsSocketModelType(UBYTE type)
{
    // Covers types 1-4 and 24, the same set that the mapper's UsesSocketNames accepts.
    return (type >= ROUTING_TYPE_SOURCE_LOCAL && type <= ROUTING_TYPE_SOURCE_IOPORT)
        || type == ROUTING_TYPE_SOURCE_FXINSERT_L;
}

QString SocketName(const cSocketMapperObject* mapper, UBYTE type, UWORD index)
{
    if (!mapper)
        return QString();
    return QString::fromLatin1(mapper->SocketModelElement(eRoutingType(type), index).longName);
}

QString ShortTypeName(UBYTE type)
{
    return QString::fromLatin1(RoutingDispShortName(eRoutingType(type)));
}

// The pair name of a stereo channel, else its number.
QString ChannelName(unsigned channel)
{
    const sChannelNaming& row = ChannelNaming(channel);
    return ChannelIsStereo(channel) ? row.pairName : row.number;
}

bool SourceMatches(const sNVRouting& source, UBYTE type, UWORD index, bool stereo)
{
    if (source.type != type)
        return false;
    // On a stereo channel the stored source is the left socket, so the odd socket after it counts
    // as used too. With source.index 4, asking for 5 matches if stereo is set; asking for 4
    // matches either way.
    return source.index == index || (index % 2 == 1 && stereo && source.index == index - 1);
}

} // namespace

const sChannelNaming& ChannelNaming(unsigned channel)
{
    // Built once, on the first call, and kept for the rest of the program, so callers may hold on
    // to the returned reference.
    static const std::array<sChannelNaming, kNamingRows> kTable = [] {
        std::array<sChannelNaming, kNamingRows> table;
        for (unsigned channel = 0; channel < kNamingRows; ++channel)
            table[channel] = BuildRow(channel);
        return table;
    }();
    // An empty row stands in for any index past 122, which spares callers a null check.
    static const sChannelNaming kNone;
    return channel < kNamingRows ? kTable[channel] : kNone;
}

QString SocketText(const cSocketMapperObject* mapper, UBYTE type, UWORD index, bool input)
{
    if (type == ROUTING_TYPE_UNASSIGNED)
        return QStringLiteral("Unassigned");
    const QString format = input ? QStringLiteral("%1, Input %2") : QStringLiteral("%1, Output %2");
    // Passing both texts to one arg call replaces them in a single pass, so a percent sign
    // followed by a digit in a socket name is not taken for a placeholder.
    return format.arg(ShortTypeName(type), SocketName(mapper, type, index));
}

QString FeedingSourceText(const cSocketMapperObject* mapper, const sNVRouting& source)
{
    const UBYTE type = source.type;
    const unsigned channel = source.index;
    if (IsSocketModelType(type))
        return QStringLiteral("Tie Line %1, %2").arg(ShortTypeName(type), SocketName(mapper, type, source.index));
    // A channel output naming no channel of the table is shown as nothing.
    const bool outputOfChannel = type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_L
        || type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_R || type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L
        || type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_R;
    // This also catches type 0 and the source types without a text here, such as the signal
    // generator.
    if (!outputOfChannel || channel >= kNamingRows)
        return QStringLiteral("Unassigned");
    const sChannelNaming& row = ChannelNaming(channel);
    const bool stereo = ChannelIsStereo(channel);
    if (type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_L || type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_R) {
        const QString format = GetChannelType(channel) == CH_TYPE_INPUT ? QStringLiteral("Direct Out for %1 %2")
                                                                        : QStringLiteral("Mix Out for %1 %2");
        // Copied because row refers to the shared table, which must not change.
        QString number = row.number;
        // Only a stereo channel shows its side. For channel 72 and the left type, the number "1"
        // becomes "1 L", and the text ends in "Grp 1 L".
        if (stereo) {
            const QString side = type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_L ? QStringLiteral("L") : QStringLiteral("R");
            number = QStringLiteral("%1 %2").arg(row.number, side);
        }
        return format.arg(row.typeName, number);
    }
    // A mono channel has one insert send, so the left and right types give the same text.
    if (!stereo)
        return QStringLiteral("%1 Insert Send, %2").arg(row.typeName, row.number);
    const QString format = type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L ? QStringLiteral("%1 Insert Send, %2 Left")
                                                                       : QStringLiteral("%1 Insert Send, %2 Right");
    return format.arg(row.typeName, row.number);
}

QString SourceUsageText(const sNVData& state, UBYTE type, UWORD index)
{
    if (type == ROUTING_TYPE_UNASSIGNED)
        return QStringLiteral("Unassigned");
    // The first match wins: the lowest channel using the source is named, and later users are not
    // reported.
    for (unsigned channel = 0; channel < kNVChannelCount; ++channel) {
        const eChannelType channelType = GetChannelType(channel);
        const bool stereo = ChannelIsStereo(channel);
        // Within a channel the order is input source, insert return, compressor side chain. A
        // route is looked at only if the channel type has the matching flag, so leftover data in
        // an unsupported slot is ignored.
        const sNVRouting* routing = state.channels[channel].routing;
        QString format;
        if (ChannelTypeHasFlag(channelType, CH_FLAG_PREAMP_SOURCE)
            && SourceMatches(routing[NV_ROUTING_INPUT_SOURCE], type, index, stereo))
            format
                = channelType == CH_TYPE_INPUT ? QStringLiteral("Input for %1 %2") : QStringLiteral("Ext-in for %1 %2");
        else if (ChannelTypeHasFlag(channelType, CH_FLAG_INSERT)
            && SourceMatches(routing[NV_ROUTING_INSERT_RETURN], type, index, stereo))
            format = QStringLiteral("Insert RTN for %1 %2");
        else if (ChannelTypeHasFlag(channelType, CH_FLAG_COMP) && routing[NV_ROUTING_COMP_SIDECHAIN].type == type
            && routing[NV_ROUTING_COMP_SIDECHAIN].index == index)
            format = QStringLiteral("Comp SC Source for %1 %2");
        // An empty format means this channel does not use the source, so the search goes on.
        if (!format.isEmpty())
            return format.arg(ChannelNaming(channel).typeName, ChannelName(channel));
    }
    // The global sources are compared exactly, without the odd-socket rule that SourceMatches
    // applies to stereo channels.
    const sNVRouting& talkback = state.globalSources[kTalkbackSourceIndex];
    if (talkback.type == type && talkback.index == index)
        return QStringLiteral("Talkback");
    const sNVRouting& paflExternal = state.globalSources[kPaflExternalLeftIndex];
    if (paflExternal.type == type && paflExternal.index == index)
        return QStringLiteral("PAFL Ext-in");
    return QStringLiteral("Unassigned");
}

} // namespace InsertSocketTexts
