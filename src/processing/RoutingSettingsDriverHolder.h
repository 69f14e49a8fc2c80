/*
 * Declares what the routing page can bind to, part of which may be null. The source menu and its
 * driver are borrowed pointers that switch with the channel type, whereas the two menus and the
 * direct-output drivers are made once, in the constructor. The four all drivers appear when the
 * first fitting mix is selected and are re-pointed after that, not replaced. A page therefore
 * needs the notify signals for the source pair and for the first appearance of an all driver.
 */
#pragma once

#include "channels/menus/MenuModel.h"
#include "drivers/DriverCleaner.h"
#include "drivers/routing/QtAllOnOffDriver.h"
#include "drivers/values/ParamDriver.h"
#include "processing/DriverHolder.h"

// The routing settings of the selected channel: the tap point its signal is taken
// from (an input's direct output source, shared by every input, or the send source of
// an aux or FX send), the five switches that make the direct outputs follow mutes and
// faders, and the all-on/off and all-pre/post commands of a mix. The all drivers keep
// the last mix they were given while an input or the main LR is selected.
class cRoutingSettingsDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* sourceMenuDriver READ sourceMenuDriver NOTIFY sourceMenuDriverChanged)
    Q_PROPERTY(cMenuModel* sourceMenuModel READ sourceMenuModel NOTIFY sourceMenuModelChanged)
    Q_PROPERTY(cParamDriver* directOutFollowMuteDriver READ directOutFollowMuteDriver NOTIFY
            directOutFollowMuteDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowFaderDriver READ directOutFollowFaderDriver NOTIFY
            directOutFollowFaderDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowDcaMuteDriver READ directOutFollowDcaMuteDriver NOTIFY
            directOutFollowDcaMuteDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowDcaFaderDriver READ directOutFollowDcaFaderDriver NOTIFY
            directOutFollowDcaFaderDriverChanged)
    Q_PROPERTY(cParamDriver* directOutFollowMuteGroupMuteDriver READ directOutFollowMuteGroupMuteDriver NOTIFY
            directOutFollowMuteGroupMuteDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allOnDriver READ allOnDriver NOTIFY allOnDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allOffDriver READ allOffDriver NOTIFY allOffDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allPreDriver READ allPreDriver NOTIFY allPreDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* allPostDriver READ allPostDriver NOTIFY allPostDriverChanged)

public:
    static constexpr UBYTE kMixSendSourceParam = 18;
    static constexpr UBYTE kDirectOutSourceParam = 19;
    // First of five parameters in a row: 20 mute, 21 fader, 22 DCA mute, 23 DCA fader, 24 mute
    // group mute. The constructor adds 0 to 4 to this number, so the five have to stay adjacent.
    static constexpr UBYTE kFirstDirectOutFollowParam = 20;

    cRoutingSettingsDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent);
    ~cRoutingSettingsDriverHolder() override;

    void UpdateDrivers(cChannel* channel) override;

    // Points to the direct output source driver for an input and to the send source driver for an
    // aux or FX send. It is null for other audio channels, such as a group.
    cParamDriver* sourceMenuDriver() const { return mSourceMenuDriver; }
    cMenuModel* sourceMenuModel() const { return mSourceMenuModel; }
    cParamDriver* directOutFollowMuteDriver() const { return mDirectOutFollowMuteDriver; }
    cParamDriver* directOutFollowFaderDriver() const { return mDirectOutFollowFaderDriver; }
    cParamDriver* directOutFollowDcaMuteDriver() const { return mDirectOutFollowDcaMuteDriver; }
    cParamDriver* directOutFollowDcaFaderDriver() const { return mDirectOutFollowDcaFaderDriver; }
    cParamDriver* directOutFollowMuteGroupMuteDriver() const { return mDirectOutFollowMuteGroupMuteDriver; }
    // Null until a group, aux or FX send has been selected once.
    iQtValueDriverInterface* allOnDriver() const { return mAllOnDriver; }
    iQtValueDriverInterface* allOffDriver() const { return mAllOffDriver; }
    // Null until the first aux or FX send is selected; a group makes only the on and off pair.
    iQtValueDriverInterface* allPreDriver() const { return mAllPreDriver; }
    iQtValueDriverInterface* allPostDriver() const { return mAllPostDriver; }

    cMenuModel* InputMenu() const { return mInputMenu; }
    cMenuModel* MixMenu() const { return mMixMenu; }
    cParamDriver* DirectOutSourceDriver() const { return mDirectOutSourceDriver; }
    // Null until an aux or FX send is selected, unlike the direct output source driver, which the
    // constructor makes.
    cParamDriver* MixSendSourceDriver() const { return mMixSendSourceDriver; }

Q_SIGNALS:
    void sourceMenuDriverChanged();
    void sourceMenuModelChanged();
    void directOutFollowMuteDriverChanged();
    void directOutFollowFaderDriverChanged();
    void directOutFollowDcaMuteDriverChanged();
    void directOutFollowDcaFaderDriverChanged();
    void directOutFollowMuteGroupMuteDriverChanged();
    void allOnDriverChanged();
    void allOffDriverChanged();
    void allPreDriverChanged();
    void allPostDriverChanged();

private:
    // Announces only the half that really changes, so moving from one input to another emits
    // nothing.
    void SetSource(cMenuModel* menu, cParamDriver* driver);
    // Makes the all driver for the mix the first time (announced), else re-points it.
    template <class tDriver>
    void UpdateAllDriver(tDriver*& member, UBYTE mix, bool on, void (cRoutingSettingsDriverHolder::*changed)());

    // Parented to the holder, but the destructor still calls Clean itself so that this happens
    // under the lock.
    cDriverCleaner* mCleaner;
    // Borrowed from one of the two members below, so it must not be given to the cleaner as well.
    cParamDriver* mSourceMenuDriver = nullptr;
    cParamDriver* mMixSendSourceDriver = nullptr;
    cParamDriver* mDirectOutSourceDriver = nullptr;
    cParamDriver* mDirectOutFollowMuteDriver = nullptr;
    cParamDriver* mDirectOutFollowFaderDriver = nullptr;
    cParamDriver* mDirectOutFollowDcaMuteDriver = nullptr;
    cParamDriver* mDirectOutFollowDcaFaderDriver = nullptr;
    cParamDriver* mDirectOutFollowMuteGroupMuteDriver = nullptr;
    // On and off share one class and are told apart by the flag passed at construction, as are pre
    // and post.
    cQtAllOnOffDriver* mAllOnDriver = nullptr;
    cQtAllOnOffDriver* mAllOffDriver = nullptr;
    cQtAllPrePostDriver* mAllPreDriver = nullptr;
    cQtAllPrePostDriver* mAllPostDriver = nullptr;
    cMenuModel* mInputMenu;
    cMenuModel* mMixMenu;
    // Null or one of the two menus above; it owns nothing.
    cMenuModel* mSourceMenuModel = nullptr;
};
