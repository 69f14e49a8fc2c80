/*
 * Holds the identity, colours and selection state shared by all strips, and derives from the strip
 * type which controls, permissions and menu entries apply. The type is fixed at construction, so
 * those answers stay constant, while names and flags change through setters that signal. Virtual
 * methods give cautious defaults, mostly "no" or empty, which subclasses override. The non-virtual
 * text builders call those virtuals, so a subclass's name or designator shows up in displayName
 * and the menu title.
 */
#include "channels/strips/Channel.h"

#include "channels/users/QtUserPermissionManager.h"
#include "state/live/CPRType.h"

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
    // Writing back the same name stays silent, which stops a two-way binding from looping.
    if (mChannelName == name)
        return;
    mChannelName = name;
    Q_EMIT channelNameChanged();
}

QString cChannel::shortDesignator() const
{
    // Nothing is put between the two parts: type name "Aux" with number 3 reads "Aux3".
    return mChannelTypeName + channelNumberString();
}

QString cChannel::designator() const
{
    return mChannelTypeName + channelNumberString();
}

QString cChannel::designatorTwoLine() const
{
    // Each space costs a line too, so "FX Send" with number 2 takes three lines: FX, Send, 2.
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

cChannel::eStripControls cChannel::stripControls() const
{
    switch (mUIChannelType) {
    case SOFTKEY:
        return STRIP_CONTROLS_SOFT_KEY;
    case SOFTROTARY:
        return STRIP_CONTROLS_SOFT_ROTARY;
    case MUTEGROUP_ARRAY:
        return STRIP_CONTROLS_MUTE_ARRAY;
    case SOFTKEY_ARRAY:
        return STRIP_CONTROLS_SOFT_KEY_ARRAY;
    // Spacers and the placeholder also land here, so STANDARD alone does not mean the strip has a
    // mute row; hasMuteRow excludes both.
    default:
        return STRIP_CONTROLS_STANDARD;
    }
}

bool cChannel::hasMuteRow() const
{
    return stripControls() == STRIP_CONTROLS_STANDARD && !Is({SPACER, UNUSED});
}

bool cChannel::ghosted() const
{
    return false;
}

// Order matters, since the first entry names the refusal. Groups go with the inputs here, but with
// the mixes in copyPasteResetType.
QList<int> cChannel::stripPermissions() const
{
    using tPermissions = cQtUserPermissionManager;
    switch (mUIChannelType) {
    case INPUT:
    case GROUP:
        return {tPermissions::USER_PERMISSION_INPUT_GRP_PROCESSING, tPermissions::USER_PERMISSION_INPUT_GRP_EQ,
            tPermissions::USER_PERMISSION_INPUT_GRP_PREAMP};
    case AUX:
    case MATRIX:
    case MAIN_LR:
        return {tPermissions::USER_PERMISSION_MIX_PROCESSING, tPermissions::USER_PERMISSION_MIX_EQ,
            tPermissions::USER_PERMISSION_MIX_PREAMP};
    case FX_RETURN:
        return {tPermissions::USER_PERMISSION_FX_PARAMS};
    // DCAs end up here with an empty list although copyPasteResetType gives them a type.
    default:
        return {};
    }
}

int cChannel::copyPasteResetType() const
{
    switch (mUIChannelType) {
    case INPUT:
    // FX returns share the input type here, yet have a permission of their own in
    // stripPermissions.
    case FX_RETURN:
        return CPR_TYPE_IPCHANNEL;
    case MAIN_LR:
    case MATRIX:
    case AUX:
    case GROUP:
        return CPR_TYPE_MIXCHANNEL;
    case DCA:
        return CPR_TYPE_DCA_ASSIGN;
    default:
        return -1;
    }
}

QString cChannel::optionsMenuTitle() const
{
    // Only the name part can change after construction through channelNameChanged, which is why
    // the property notifies with that signal.
    return (mUIChannelType == DCA ? QStringLiteral("Assignments ") : QStringLiteral("Processing ")) + displayName();
}

QString cChannel::displayName() const
{
    // Goes through the virtual getter, so an audio strip's name comes from its driver and not from
    // mChannelName.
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

// Two properties depend on these values, so the caller emits both channelColorChanged and
// darkerChannelColorChanged.
void cChannel::SetColors(const QColor& color, const QColor& darkerColor)
{
    mChannelColor = color;
    mDarkerChannelColor = darkerColor;
}

// The type SPACER marks this strip, not its index or number 0; isSpacer and hasMuteRow test the
// type.
cSpacerChannel::cSpacerChannel(QObject* parent)
    : cChannel(parent, 0, 0, SPACER, QString(), QColor(QStringLiteral("grey")), QColor(QStringLiteral("darkgrey")))
{}

cSpacerChannel::~cSpacerChannel() = default;

// The base version would return "0" here, from an empty type name and number 0. With all
// designators empty, an unnamed spacer's displayName is empty too.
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
