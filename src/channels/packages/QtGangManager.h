#pragma once

#include "channels/ChannelDrag.h"
#include "channels/ChannelManager.h"
#include "channels/menus/MenuModel.h"
#include "core/system/VoDriverBase.h"
#include "drivers/channels/QtGangSettingsDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QList>

// The gang editor: the gang being edited with its working and saved settings word and
// member list, the menu of the twelve settings, the twelve member rows (members in
// working order, then spacer strips) and the inputs that can be dragged into the gang.
// Nothing goes to the console before apply; a change of the gang on the console, a
// recall or a new state reloads the gang and drops unapplied edits. GUI thread only.
class cQtGangManager : public cChannelDragManagerInterface, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UBYTE gangIndex READ gangIndex WRITE setGangIndex NOTIFY gangIndexChanged)
    Q_PROPERTY(cMenuModel* gangSettingsModel READ gangSettingsModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* gangMemberModel READ gangMemberModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannelDragWrapper>* sourceChannels READ sourceChannels CONSTANT)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool isFull READ isFull NOTIFY isFullChanged)

public:
    using tMemberList = QList<UBYTE>;

    static constexpr int kMemberRows = 12;
    static constexpr int kSettingCount = 12;

    cQtGangManager(cChannelManager* channelManager, eBrioObjectScanStyle scanStyle);
    ~cQtGangManager() override;

    const char* GetName() const override;

    UBYTE gangIndex() const { return mGangIndex; }
    // Gangs 0 to 7; another gang is refused with a log line, the same gang changes nothing.
    void setGangIndex(UBYTE gangIndex);
    cMenuModel* gangSettingsModel() const { return mGangSettingsModel; }
    QQmlObjectListModel<cChannel>* gangMemberModel() const { return mGangMemberModel; }
    QQmlObjectListModel<cChannelDragWrapper>* sourceChannels() const { return mSourceChannels; }
    bool isDirty() const;
    bool isFull() const;

    ULONG WorkingSettings() const { return mWorkingSettings; }
    ULONG SavedSettings() const { return mSavedSettings; }
    const tMemberList& WorkingMembers() const { return mWorkingMembers; }
    const tMemberList& SavedMembers() const { return mSavedMembers; }
    cQtGangSettingsDriver* Driver() const { return mDriver; }

    Q_INVOKABLE void cancel();
    Q_INVOKABLE void apply();
    // Settings 0 to 11; another index is refused with a log line.
    Q_INVOKABLE void setGangSetting(UBYTE Index, bool Setting);

    // Adds an input channel in the first free row; nothing on a full gang. A channel
    // already in the gang, or one that is no valid input strip, is refused with a log
    // line. Neither the list index nor the bank is used.
    using cChannelDragManagerInterface::addChannel;
    void addChannel(UBYTE Index, UBYTE ChannelIndex, UBYTE BankIndex) override;
    // Removes the member of a row; a row past the members is refused with a log line.
    using cChannelDragManagerInterface::removeChannel;
    void removeChannel(UBYTE ListIndex, UBYTE BankIndex) override;

public Q_SLOTS:
    void UpdateInputChannelsSlot();
    void GangSettingsInvalidSlot(UBYTE gang, ULONG settings, u64 members);

Q_SIGNALS:
    void gangIndexChanged();
    void isDirtyChanged();
    void updateInputChannels();
    void isFullChanged();

private:
    void LoadGang(ULONG settings, u64 members);
    void ShowSettings(ULONG settings);
    void RebuildMemberRows();
    // Puts a checked channel in the first spacer row; false when the gang is full.
    bool PlaceMember(UBYTE channel);
    cChannelDragWrapper* WrapperOf(int channel) const;
    // In the gang being edited, or in another gang on the console.
    bool ChannelInUse(int channel, u64 gangedInputs) const;
    void MarkSourcesInUse();
    void EmitEditState();

    cChannelManager* mChannelManager; // not owned
    cQtGangSettingsDriver* mDriver = nullptr; // a child; deleted under the system lock
    cMenuModel* mGangSettingsModel = nullptr;
    QQmlObjectListModel<cChannel>* mGangMemberModel = nullptr;
    QQmlObjectListModel<cChannelDragWrapper>* mSourceChannels = nullptr;
    UBYTE mGangIndex = 0;
    ULONG mWorkingSettings = 0;
    ULONG mSavedSettings = 0;
    tMemberList mWorkingMembers;
    tMemberList mSavedMembers;
};
