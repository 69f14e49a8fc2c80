/*
 * Holds the state shared by all strips and turns it into text and change signals. The setters
 * compare before storing, so bindings that write back the same value do not loop; only the type
 * name skips that test. The texts are built on each call from the type name and the virtual number
 * string, not cached.
 */
#include "channels/Channel.h"

cChannel::cChannel(
    QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName)
    : QObject(parent)
    , mChannelTypeName(channelTypeName)
    , mChannelNumber(channelNumber)
    , mChannelIndex(channelIndex)
    , mUIChannelType(type)
{}

cChannel::~cChannel() = default;

QString cChannel::channelName() const
{
    return mChannelName;
}

void cChannel::setChannelName(const QString& name)
{
    if (mChannelName == name)
        return;
    mChannelName = name;
    Q_EMIT channelNameChanged();
}

// The number string is virtual, so a strip that overrides only that, as an input does, changes
// both designators: a linked input ends in "1/2" instead of "1".
QString cChannel::shortDesignator() const
{
    return mChannelTypeName + channelNumberString();
}

QString cChannel::designator() const
{
    return mChannelTypeName + channelNumberString();
}

QString cChannel::channelNumberString() const
{
    return QString::number(mChannelNumber);
}

QString cChannel::displayName() const
{
    const QString name = channelName();
    return name.isEmpty() ? designator() : name;
}

void cChannel::setSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    Q_EMIT selectedChanged();
}

void cChannel::setMixSelected(bool selected)
{
    if (mMixSelected == selected)
        return;
    mMixSelected = selected;
    Q_EMIT mixSelectedChanged();
}

void cChannel::setIsValid(bool valid)
{
    if (mIsValid == valid)
        return;
    mIsValid = valid;
    Q_EMIT isValidChanged();
}

void cChannel::setChannelTypeName(const QString& name)
{
    mChannelTypeName = name;
    Q_EMIT channelTypeNameChanged();
}

cSpacerChannel::cSpacerChannel(QObject* parent)
    : cChannel(parent, 0, 0, SPACER, QString())
{}

cSpacerChannel::~cSpacerChannel() = default;

QString cSpacerChannel::shortDesignator() const
{
    return QString();
}

QString cSpacerChannel::designator() const
{
    return QString();
}
