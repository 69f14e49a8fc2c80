#pragma once

#include "channels/strips/Channel.h"
#include "channels/strips/InputChannel.h"
#include "core/BrioTypes.h"
#include "drivers/values/ParamDriver.h"


// One slot of the automatic mic mixer as a strip, so the channel drop lists can show
// it: its on switch, its priority level and the input assigned to it, whose name and
// designators it shows (empty while the slot is free).
class cAmmChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(UWORD priorityLevel READ priorityLevel WRITE setPriorityLevel NOTIFY priorityLevelChanged)
    Q_PROPERTY(cInputChannel* inputChannel READ inputChannel NOTIFY inputChannelChanged)
    Q_PROPERTY(cParamDriver* activeDriver READ activeDriver CONSTANT)
    Q_PROPERTY(cParamDriver* priorityLevelDriver READ priorityLevelDriver CONSTANT)

public:
    static constexpr UBYTE kActiveParam = 16;
    static constexpr UBYTE kPriorityParam = 17;

    cAmmChannel(int slot, QObject* parent);
    ~cAmmChannel() override;

    QString channelName() const override;
    QString designator() const override;
    QString designatorTwoLine() const override;

    UWORD priorityLevel() const { return mPriorityLevel; }
    // A new level is stored, written to the console and announced.
    void setPriorityLevel(UWORD level);
    cInputChannel* inputChannel() const { return mInputChannel; }
    // The manager's: the slot's name follows the input's renames, and the input
    // learns its slot (-1 once it leaves).
    void setInputChannel(cInputChannel* channel);
    cParamDriver* activeDriver() const { return mActiveDriver; }
    cParamDriver* priorityLevelDriver() const { return mPriorityLevelDriver; }

Q_SIGNALS:
    void priorityLevelChanged();
    void inputChannelChanged();

private:
    void ReadPriorityLevel();

    UWORD mPriorityLevel = 0;
    cInputChannel* mInputChannel = nullptr;
    cParamDriver* mActiveDriver = nullptr;
    cParamDriver* mPriorityLevelDriver = nullptr;
};
