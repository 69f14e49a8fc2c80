/*
 * Follows the selected channel and offers the page a menu together with the driver its choices act
 * on. The constructor makes the two menus and the six direct-output drivers once. UpdateDrivers
 * then goes by channel type: inputs get the shared direct output source, auxes and FX sends a
 * source driver for their own index, other audio channels none. For groups, auxes and FX sends it
 * also points the all-on/off and, except for groups, the pre/post drivers at the mix. The cleaner
 * looks after the drivers made here, while the offered pair is only borrowed.
 */
#include "processing/RoutingSettingsDriverHolder.h"

#include "channels/strips/AudioChannel.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

namespace {

// The global direct-output settings: one value for every input.
bool MakeDirectOutDriver(cDriverCleaner* cleaner, cParamDriver*& member, UBYTE param)
{
    return cleaner->CreateParamDriver(
        member, param, DEST_MIXER, 0, 0, 255, false, false, BRIO_OBJ_SCAN_ON_REQUEST);
}

} // namespace

// The last number of a mix menu item is not its row: Post Compressor is third and carries 4, Post
// Delay/AMM is fourth and carries 3. Keep number and text together when reordering.
cRoutingSettingsDriverHolder::cRoutingSettingsDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent)
    , mCleaner(new cDriverCleaner(this))
    , mInputMenu(new cMenuModel(QStringLiteral("Direct Out Source"),
          QList<cMenuModel::sItem> {{QStringLiteral("Post Preamp"), 0, 0}, {QStringLiteral("Post HPF"), 0, 1},
              {QStringLiteral("Post Gate"), 0, 2}, {QStringLiteral("Post Insert Return"), 0, 3},
              {QStringLiteral("Post PEQ"), 0, 4}, {QStringLiteral("Post Compressor"), 0, 5},
              {QStringLiteral("Post Delay"), 0, 6}},
          this))
    , mMixMenu(new cMenuModel(QStringLiteral("Channel Source"),
          QList<cMenuModel::sItem> {{QStringLiteral("Post Preamp"), 0, 0}, {QStringLiteral("Post PEQ"), 0, 2},
              {QStringLiteral("Post Compressor"), 0, 4}, {QStringLiteral("Post Delay/AMM"), 0, 3}},
          this))
{
    cBrioSystemLocker lock;
    MakeDirectOutDriver(mCleaner, mDirectOutSourceDriver, kDirectOutSourceParam);
    MakeDirectOutDriver(mCleaner, mDirectOutFollowMuteDriver, kFirstDirectOutFollowParam);
    MakeDirectOutDriver(mCleaner, mDirectOutFollowFaderDriver, kFirstDirectOutFollowParam + 1);
    MakeDirectOutDriver(mCleaner, mDirectOutFollowDcaMuteDriver, kFirstDirectOutFollowParam + 2);
    MakeDirectOutDriver(mCleaner, mDirectOutFollowDcaFaderDriver, kFirstDirectOutFollowParam + 3);
    MakeDirectOutDriver(mCleaner, mDirectOutFollowMuteGroupMuteDriver, kFirstDirectOutFollowParam + 4);
    // Comes last because an input channel offers mDirectOutSourceDriver at once, and that member
    // is still null before the calls above.
    UpdateDrivers(channel);
}

cRoutingSettingsDriverHolder::~cRoutingSettingsDriverHolder()
{
    cBrioSystemLocker lock;
    // The offered driver and menu are not owned here: let go of them first.
    if (mSourceMenuDriver) {
        mSourceMenuDriver = nullptr;
        Q_EMIT sourceMenuDriverChanged();
    }
    if (mSourceMenuModel) {
        mSourceMenuModel = nullptr;
        Q_EMIT sourceMenuModelChanged();
    }
    mCleaner->Clean();
}

// Menu and driver change one after the other, so a direct handler of the menu signal still sees
// the old driver.
void cRoutingSettingsDriverHolder::SetSource(cMenuModel* menu, cParamDriver* driver)
{
    if (menu != mSourceMenuModel) {
        mSourceMenuModel = menu;
        Q_EMIT sourceMenuModelChanged();
    }
    if (driver != mSourceMenuDriver) {
        mSourceMenuDriver = driver;
        Q_EMIT sourceMenuDriverChanged();
    }
}

template <class tDriver>
void cRoutingSettingsDriverHolder::UpdateAllDriver(
    tDriver*& member, UBYTE mix, bool on, void (cRoutingSettingsDriverHolder::*changed)())
{
    // An existing driver keeps its pointer, so it is not announced again; the on flag counts only
    // when the driver is made.
    if (member) {
        member->SetMix(mix);
        return;
    }
    member = new tDriver(mix, on);
    mCleaner->AddProperty(reinterpret_cast<QObject**>(&member));
    Q_EMIT(this->*changed)();
}

void cRoutingSettingsDriverHolder::UpdateDrivers(cChannel* channel)
{
    // For a null or non-audio channel the previous offer stays in place.
    if (!channel || !channel->isAudioChannel())
        return;
    const cChannel::eUIChannelType type = channel->uiChannelType();
    const UBYTE index = UBYTE(channel->channelIndex());
    if (type == cChannel::INPUT) {
        SetSource(mInputMenu, mDirectOutSourceDriver);
    } else if (type == cChannel::AUX || type == cChannel::FX_SEND) {
        mCleaner->CreateParamDriver(mMixSendSourceDriver, kMixSendSourceParam, DEST_MIXER, index, 0, index, true,
            false, BRIO_OBJ_SCAN_ON_REQUEST);
        SetSource(mMixMenu, mMixSendSourceDriver);
    } else {
        SetSource(nullptr, nullptr);
    }

    if (type != cChannel::AUX && type != cChannel::GROUP && type != cChannel::FX_SEND)
        return;
    const auto* audio = qobject_cast<const cAudioChannel*>(channel);
    const UBYTE mix = audio ? UBYTE(audio->mixNumber()) : 0;
    UpdateAllDriver(mAllOnDriver, mix, true, &cRoutingSettingsDriverHolder::allOnDriverChanged);
    UpdateAllDriver(mAllOffDriver, mix, false, &cRoutingSettingsDriverHolder::allOffDriverChanged);
    // Groups get no pre/post commands, so those two drivers keep the mix of the last aux or FX
    // send: after aux mix 3, selecting group mix 5 moves only the on/off pair to 5.
    if (type == cChannel::GROUP)
        return;
    UpdateAllDriver(mAllPreDriver, mix, true, &cRoutingSettingsDriverHolder::allPreDriverChanged);
    UpdateAllDriver(mAllPostDriver, mix, false, &cRoutingSettingsDriverHolder::allPostDriverChanged);
}
