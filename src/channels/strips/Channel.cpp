#include "channels/strips/Channel.h"

#include <algorithm>

cChannel::cChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
    const QString& channelTypeName, const QColor& color, const QColor& darkerColor)
    : QObject(parent)
    , mChannelTypeName(channelTypeName)
    , mChannelNumber(channelNumber)
    , mChannelIndex(channelIndex)
    , mChannelColor(color)
    , mDarkerChannelColor(darkerColor)
    , mUIChannelType(type)
    , mTwoLineTypeName(QString(channelTypeName).replace(QLatin1Char(' '), QLatin1Char('\n')))
{}

cChannel::~cChannel() = default;

bool cChannel::Is(std::initializer_list<eUIChannelType> types) const
{
    return std::find(types.begin(), types.end(), mUIChannelType) != types.end();
}

bool cChannel::hasPreamp() const
{
    return false;
}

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

QString cChannel::shortDesignator() const
{
    return mChannelTypeName + channelNumberString();
}

QString cChannel::designator() const
{
    return mChannelTypeName + channelNumberString();
}

QString cChannel::designatorTwoLine() const
{
    return mTwoLineTypeName + QLatin1Char('\n') + channelNumberString();
}

bool cChannel::allowedInLayer() const
{
    return false;
}

QString cChannel::channelNumberString() const
{
    return QString::number(mChannelNumber);
}

float cChannel::delayMax() const
{
    return 0.0f;
}

bool cChannel::canName() const
{
    return false;
}

bool cChannel::canColor() const
{
    return false;
}

bool cChannel::canPreampModel() const
{
    return false;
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

void cChannel::setMonitorGroup(int group)
{
    mMonitorGroup = group;
    Q_EMIT monitorGroupChanged();
}

void cChannel::SetColors(const QColor& color, const QColor& darkerColor)
{
    mChannelColor = color;
    mDarkerChannelColor = darkerColor;
}

cSpacerChannel::cSpacerChannel(QObject* parent)
    : cChannel(parent, 0, 0, SPACER, QString(), QColor(QStringLiteral("grey")), QColor(QStringLiteral("darkgrey")))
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

QString cSpacerChannel::designatorTwoLine() const
{
    return QString();
}
