#pragma once

#include "channels/ChannelDrag.h"
#include "channels/strips/AmmChannel.h"
#include "drivers/channels/QtAmmAssignDriver.h"
#include "drivers/values/ParamDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QList>

class cChannelManager;

// The automatic mic mixer: its 48 slots as strips, shown as one mixer of 48 slots or
// two of 24 (AMM 1 slots 0-23, AMM 2 slots 24-47), the mixer-wide switches, and the
// assignment of inputs to slots. The console owns the assignments: adding or removing
// a channel asks it, and the models change only when it reports back.
class cQtAmmManager : public cChannelDragManagerInterface
{
    Q_OBJECT
    Q_PROPERTY(int ammCount READ ammCount WRITE setAmmCount NOTIFY ammCountChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* amm1ChannelModel READ amm1ChannelModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* amm2ChannelModel READ amm2ChannelModel CONSTANT)
    Q_PROPERTY(cParamDriver* amm1BypassDriver READ amm1BypassDriver NOTIFY amm1BypassDriverChanged)
    Q_PROPERTY(cParamDriver* amm2BypassDriver READ amm2BypassDriver NOTIFY amm2BypassDriverChanged)
    Q_PROPERTY(cParamDriver* ammFollowFaderDriver READ ammFollowFaderDriver NOTIFY ammFollowFaderDriverChanged)

public:
    static constexpr int kSlots = 48;
    static constexpr int kSlotsPerMixer = 24;
    static constexpr UBYTE kBypassParam = 12;
    static constexpr UBYTE kFollowFaderParam = 20;

    cQtAmmManager(cChannelManager* channels, QObject* parent);
    ~cQtAmmManager() override;

    int ammCount() const;
    // Sends a count that differs from the console's.
    void setAmmCount(int count);
    QQmlObjectListModel<cChannel>* amm1ChannelModel() const { return mAmm1ChannelModel; }
    QQmlObjectListModel<cChannel>* amm2ChannelModel() const { return mAmm2ChannelModel; }
    cParamDriver* amm1BypassDriver() const { return mAmm1BypassDriver; }
    cParamDriver* amm2BypassDriver() const { return mAmm2BypassDriver; }
    cParamDriver* ammFollowFaderDriver() const { return mAmmFollowFaderDriver; }
    cQtAmmAssignDriver* AssignDriver() const { return mAssignDriver; }

    // The slot's strip; null (logged) above the last slot.
    Q_INVOKABLE cAmmChannel* getAmmChannel(UBYTE AmmChannel);
    // A list position of AMM 1 (0) or AMM 2 (any other number). A position past the
    // mixer's slots is refused with a log line: the slot byte would reach the wrong slot.
    Q_INVOKABLE void addChannel(UBYTE AmmChannel, UBYTE ChannelIndex, UBYTE AmmNumber) override;
    Q_INVOKABLE void removeChannel(UBYTE AmmChannel, UBYTE AmmNumber) override;
    using cChannelDragManagerInterface::addChannel;
    using cChannelDragManagerInterface::removeChannel;
    // Unassigns every slot of one mixer's model.
    Q_INVOKABLE void clearAMMs(UBYTE AmmNumber);

    // The slot of a list position of a mixer, or -1 when the position lies past it.
    static int SlotOf(int position, int ammNumber);

Q_SIGNALS:
    void ammCountChanged();
    void amm1BypassDriverChanged();
    void amm2BypassDriverChanged();
    void ammFollowFaderDriverChanged();

public Q_SLOTS:
    void AssignResetSlot(int AmmCount);
    void AssignSlot(int AmmChannel, int InputChannel);
    void UnassignSlot(int AmmChannel);

private:
    // The slot's strip as the models hold it; null when neither holds it.
    cAmmChannel* FindInModels(int slot) const;
    cInputChannel* InputOf(int channelIndex) const;
    int CheckedSlot(UBYTE position, UBYTE ammNumber, const char* caller) const;

    cChannelManager* mChannels;
    QList<cAmmChannel*> mSlots;
    QQmlObjectListModel<cChannel>* mAmm1ChannelModel;
    QQmlObjectListModel<cChannel>* mAmm2ChannelModel;
    cQtAmmAssignDriver* mAssignDriver = nullptr;
    cParamDriver* mAmmCountDriver = nullptr;
    cParamDriver* mAmm1BypassDriver = nullptr;
    cParamDriver* mAmm2BypassDriver = nullptr;
    cParamDriver* mAmmFollowFaderDriver = nullptr;
};
