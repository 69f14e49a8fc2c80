/*
 * Builds the number text once, at construction, and puts the long or short type name in front of
 * it for the designators.
 */
#include "channels/strips/ArrayChannel.h"

cArrayChannel::cArrayChannel(QObject* parent, int arrayIndex, const QList<cChannel*>& channels, eUIChannelType type,
    const QString& typeName, const QString& shortTypeName, const QColor& color, const QColor& darkerColor)
    : cChannel(parent, arrayIndex, 0, type, typeName, color, darkerColor)
    , mChannels(new QQmlObjectListModel<cChannel>(this))
    , mShortTypeName(shortTypeName)
{
    mChannels->append(channels);
    // Only the ends of the list are read, so it must come in number order. Numbers 5 to 8 give
    // "5:8", a single 5 gives "5:5", and an empty list leaves the text empty.
    if (!channels.isEmpty()) {
        mStartIndex = channels.first()->channelIndex();
        mNumberText
            = QStringLiteral("%1:%2").arg(channels.first()->channelNumber()).arg(channels.last()->channelNumber());
    }
}

cArrayChannel::~cArrayChannel() = default;

QString cArrayChannel::channelNumberString() const
{
    return mNumberText;
}

QString cArrayChannel::shortDesignator() const
{
    return mShortTypeName + mNumberText;
}

QString cArrayChannel::designator() const
{
    return channelTypeName() + mNumberText;
}
