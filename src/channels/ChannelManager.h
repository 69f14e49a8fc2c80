#pragma once

#include "channels/AudioChannel.h"
#include "channels/MainLRChannel.h"
#include "channels/SelectionManager.h"
#include "core/BoxInfo.h"
#include "core/BrioTypes.h"
#include "models/QQmlObjectListModel.h"

#include <QList>
#include <QObject>

class cChannelConfigDriver;
struct sChannelConfig;

// The owner of the channel objects and the selection. The strips are those of the
// largest console; the configured lists hold the strips the current mixer
// configuration and console model have, rebuilt whenever the configuration driver
// reports a change.
class cChannelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSelectionManager* selected READ selected CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredMixChannels READ configuredMixChannels NOTIFY
            configuredMixChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredInputChannels READ configuredInputChannels NOTIFY
            configuredInputChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAuxChannels READ configuredAuxChannels NOTIFY
            configuredAuxChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredGroupChannels READ configuredGroupChannels NOTIFY
            configuredGroupChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixButtonChannels READ mixButtonChannels NOTIFY mixButtonChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredMatrixChannels READ configuredMatrixChannels NOTIFY
            configuredMatrixChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredGroupAuxChannels READ configuredGroupAuxChannels NOTIFY
            configuredGroupAuxChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* inputChannels READ inputChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixChannels READ mixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* groupChannels READ groupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* matrixChannels READ matrixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxChannels READ fxChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxSends READ fxSends CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxReturns READ fxReturns CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mainLRChannels READ mainLRChannels CONSTANT)
    Q_PROPERTY(cChannel* spacerChannel READ spacerChannel NOTIFY spacerChannelChanged)
    Q_PROPERTY(cAudioChannel* unusedChannel READ unusedChannel CONSTANT)
    Q_PROPERTY(cMainLRChannel* mainLRChannel READ mainLRChannel NOTIFY mainLRChannelChanged)

public:
    using tChannelList = QQmlObjectListModel<cChannel>;

    static constexpr int kInputs = 48;
    static constexpr int kAuxes = 12;
    static constexpr int kGroups = 12;
    static constexpr int kFirstFxReturn = 64;
    static constexpr int kFirstGroup = 72;
    static constexpr int kFirstAux = 88;
    static constexpr int kFirstFxSend = 107;
    static constexpr int kFirstMatrix = 115;
    // Matrices that can be stereo; the others are always mono.
    static constexpr int kStereoCapableMatrices = 3;
    static constexpr int kInvalidChannel = 255;

    // Without box information the manager works with the TZ-L record.
    cChannelManager(cBoxInfo* boxInfo, QObject* parent);
    ~cChannelManager() override;

    cSelectionManager* selected() const { return mSelected; }
    cMainLRChannel* mainLRChannel() const { return mMainLRChannel; }
    cChannel* spacerChannel() const { return mSpacerChannel; }
    cAudioChannel* unusedChannel() const { return mUnusedChannel; }
    cBoxInfo* BoxInfo() const { return mBoxInfo; }
    cChannelConfigDriver* ConfigDriver() const { return mConfigDriver; }

    tChannelList* configuredMixChannels() const { return mConfiguredMixChannels; }
    tChannelList* configuredInputChannels() const { return mConfiguredInputChannels; }
    tChannelList* configuredAuxChannels() const { return mConfiguredAuxChannels; }
    tChannelList* configuredGroupChannels() const { return mConfiguredGroupChannels; }
    tChannelList* mixButtonChannels() const { return mMixButtonChannels; }
    tChannelList* configuredMatrixChannels() const { return mConfiguredMatrixChannels; }
    tChannelList* configuredGroupAuxChannels() const { return mConfiguredGroupAuxChannels; }
    tChannelList* inputChannels() const { return mInputChannels; }
    tChannelList* mixChannels() const { return mMixChannels; }
    tChannelList* groupChannels() const { return mGroupChannels; }
    tChannelList* matrixChannels() const { return mMatrixChannels; }
    tChannelList* fxChannels() const { return mFxChannels; }
    tChannelList* fxSends() const { return mFxSends; }
    tChannelList* fxReturns() const { return mFxReturns; }
    tChannelList* mainLRChannels() const { return mMainLRChannels; }

    // INPUT to MATRIX by global channel index; MAIN_LR, SPACER and UNUSED give their one
    // strip; INVALID and the kinds without strips here give null, PAFL and AMM also log.
    cChannel* GetChannel(int index, cChannel::eUIChannelType type) const;
    // The full list of a type; null for MAIN_LR, SPACER and the kinds without a list here.
    tChannelList* GetChannelList(cChannel::eUIChannelType type) const;
    // The configured list of INPUT, AUX, GROUP, MATRIX; the full list of FX_RETURN and
    // FX_SEND; the main LR alone for MAIN_LR; the empty list otherwise.
    tChannelList* ConfiguredChannelsForUIChannelType(cChannel::eUIChannelType type) const;
    // The audio strip of a global channel index, null when the index names none.
    cAudioChannel* GetAudioChannel(int globalIndex) const;
    // The UI type a global channel index falls in.
    static cChannel::eUIChannelType UIChannelTypeForIndex(int globalIndex);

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

    Q_INVOKABLE int invalidChannel() const { return kInvalidChannel; }
    Q_INVOKABLE int chToMix(UBYTE Ch) const { return int(Ch) - kFirstGroup; }

public Q_SLOTS:
    // Rebuilds the configured lists from the configuration driver's copy.
    void ConfigureChannels(UBYTE NVUpdateType);
    // A recall that left the mixer configuration as it was.
    void NoConfigChangeSlot(UBYTE NVUpdateType);

Q_SIGNALS:
    void configuredInputChannelsChanged();
    void configuredMixChannelsChanged();
    void configuredAuxChannelsChanged();
    void configuredGroupChannelsChanged();
    void mixButtonChannelsChanged();
    void configuredMatrixChannelsChanged();
    void configuredGroupAuxChannelsChanged();
    // After the configured lists were rebuilt.
    void mixerConfigChanged();
    // After every recall, with its eNVUpdateType.
    void recalledSignal(UBYTE NVUpdateType);
    void mainLRChannelChanged();
    void spacerChannelChanged();

private:
    void CreateChannels();
    void Configure(const sChannelConfig& config, UBYTE NVUpdateType);
    tChannelList* NewList();

    cBoxInfo* mBoxInfo; // not owned
    cChannelConfigDriver* mConfigDriver = nullptr;
    cSelectionManager* mSelected = nullptr;
    cMainLRChannel* mMainLRChannel = nullptr;
    cSpacerChannel* mSpacerChannel = nullptr;
    cUnselectedChannel* mUnusedChannel = nullptr;
    tChannelList* mEmptyList = nullptr;
    tChannelList* mInputChannels = nullptr;
    tChannelList* mMixChannels = nullptr;
    tChannelList* mGroupChannels = nullptr;
    tChannelList* mMatrixChannels = nullptr;
    tChannelList* mFxChannels = nullptr;
    tChannelList* mFxSends = nullptr;
    tChannelList* mFxReturns = nullptr;
    tChannelList* mMainLRChannels = nullptr;
    tChannelList* mConfiguredMixChannels = nullptr;
    tChannelList* mConfiguredInputChannels = nullptr;
    tChannelList* mConfiguredAuxChannels = nullptr;
    tChannelList* mConfiguredGroupChannels = nullptr;
    tChannelList* mMixButtonChannels = nullptr;
    tChannelList* mConfiguredMatrixChannels = nullptr;
    tChannelList* mConfiguredGroupAuxChannels = nullptr;
    QList<cChannel*> mOwnedChannels;
    int mSoftKeyCount = 0;
    int mSoftRotaryCount = 0;
};
