#pragma once

#include "channels/MainLRChannel.h"
#include "channels/SelectionManager.h"
#include "core/BoxInfo.h"
#include "core/BrioTypes.h"

#include <QObject>

// The owner of the channel objects and the selection, sized by the console model
// record of the box information.
class cChannelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSelectionManager* selected READ selected CONSTANT)
    Q_PROPERTY(cMainLRChannel* mainLRChannel READ mainLRChannel NOTIFY mainLRChannelChanged)

public:
    // Without box information the manager works with the TZ-L record.
    cChannelManager(cBoxInfo* boxInfo, QObject* parent);
    ~cChannelManager() override;

    cSelectionManager* selected() const { return mSelected; }
    cMainLRChannel* mainLRChannel() const { return mMainLRChannel; }
    cBoxInfo* BoxInfo() const { return mBoxInfo; }

    // The record of the console model the box information names now.
    const sModelInfo& GetModelInfo() const;
    // Strips per fader-bank layer, fader-bank layers, matrix slots and local output
    // sockets follow the current model.
    int LocalInputCount() const;
    int LayerCount() const;
    int MatrixSlotCount() const;
    int LocalOutputCount() const;
    // The configured soft keys and soft rotaries keep the counts of the model known at
    // construction.
    int SoftKeyCount() const { return mSoftKeyCount; }
    int SoftRotaryCount() const { return mSoftRotaryCount; }

public Q_SLOTS:
    // A recall that left the mixer configuration as it was.
    void NoConfigChangeSlot(UBYTE NVUpdateType);

Q_SIGNALS:
    // After every recall, with its eNVUpdateType.
    void recalledSignal(UBYTE NVUpdateType);
    void mainLRChannelChanged();

private:
    cBoxInfo* mBoxInfo; // not owned
    cSelectionManager* mSelected = nullptr;
    cMainLRChannel* mMainLRChannel = nullptr;
    int mSoftKeyCount = 0;
    int mSoftRotaryCount = 0;
};
