#pragma once

#include "channels/strips/AudioChannel.h"
#include "channels/strips/MainLRChannel.h"
#include "channels/strips/QtMuteAssertBitField.h"
#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "core/BrioTypes.h"
#include "models/QQmlObjectListModel.h"
#include "state/records/NVRecords.h"

#include <QColor>
#include <QList>
#include <QObject>

class cChannelConfigDriver;
class cChannelManager;
class cMatrixChannel;
class cQtRoutingTypeDriver;
struct sChannelConfig;

// What an upper layer installs to give the strips their send and matrix source
// holders; without one the holders stay null.
class iChannelHolderFactory
{
public:
    virtual ~iChannelHolderFactory() = default;
    virtual QObject* CreateSendsHolder(cAudioChannel* channel, cChannelManager* manager) = 0;
    virtual QObject* CreateSourcesHolder(cMatrixChannel* matrix, cChannelManager* manager) = 0;
};

// The owner of every channel object: the strips of the largest console, made once and
// kept for the run, in one full list per type, and the configured lists of the strips
// the current mixer configuration and console model have, rebuilt whenever the
// configuration driver reports a change. Hands the selected mix to every audio strip
// and keeps the FX strips' visibility in step with the FX routing.
class cChannelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSelectionManager* selected READ selected CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredMixChannels READ configuredMixChannels NOTIFY configuredMixChannelsChanged)
    Q_PROPERTY(
        QQmlObjectListModel<cChannel>* configuredInputChannels READ configuredInputChannels NOTIFY configuredInputChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAuxChannels READ configuredAuxChannels NOTIFY configuredAuxChannelsChanged)
    Q_PROPERTY(
        QQmlObjectListModel<cChannel>* configuredGroupChannels READ configuredGroupChannels NOTIFY configuredGroupChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixButtonChannels READ mixButtonChannels NOTIFY mixButtonChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupOrDCAEligibleChannels READ muteGroupOrDCAEligibleChannels NOTIFY
            muteGroupOrDCAEligibleChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredSoftKeyChannels READ configuredSoftKeyChannels NOTIFY
            configuredSoftKeyChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredSoftRotaryChannels READ configuredSoftRotaryChannels NOTIFY
            configuredSoftRotaryChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredAllSoftKeyChannels READ configuredAllSoftKeyChannels NOTIFY
            configuredAllSoftKeyChannelsChanged)
    Q_PROPERTY(
        QQmlObjectListModel<cChannel>* configuredMatrixChannels READ configuredMatrixChannels NOTIFY configuredMatrixChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* configuredGroupAuxChannels READ configuredGroupAuxChannels NOTIFY
            configuredGroupAuxChannelsChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* inputChannels READ inputChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mixChannels READ mixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* groupChannels READ groupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* matrixChannels READ matrixChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxChannels READ fxChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxSends READ fxSends CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* fxReturns READ fxReturns CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* dcaChannels READ dcaChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupChannels READ muteGroupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* muteGroupArrayChannels READ muteGroupArrayChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* allMuteGroupChannels READ allMuteGroupChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* softKeyChannels READ softKeyChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* softKeyArrayChannels READ softKeyArrayChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* allSoftKeyChannels READ allSoftKeyChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* midiChannels READ midiChannels CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* mainLRChannels READ mainLRChannels CONSTANT)
    Q_PROPERTY(cChannel* spacerChannel READ spacerChannel NOTIFY spacerChannelChanged)
    Q_PROPERTY(cAudioChannel* unusedChannel READ unusedChannel CONSTANT)
    Q_PROPERTY(cMainLRChannel* mainLRChannel READ mainLRChannel NOTIFY mainLRChannelChanged)
    Q_PROPERTY(cQtMuteAssertBitField* muteGroupAssertBitField READ muteGroupAssertBitField NOTIFY
            muteGroupAssertBitFieldChanged)
    Q_PROPERTY(cQtMuteAssertBitField* dcaGroupAssertBitField READ dcaGroupAssertBitField NOTIFY
            dcaGroupAssertBitFieldChanged)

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
    // Array strips group this many mute groups or soft keys.
    static constexpr int kArraySize = 4;
    // The eligible list pads inputs and FX strips to rows of this many.
    static constexpr int kEligibleRow = 12;
    // The routing types the FX strip visibility follows.
    static constexpr UBYTE kChannelSourceRouting = 32;
    static constexpr UBYTE kFxUnitInputRouting = 43;
    static constexpr UBYTE kMixerMixRouting = 21;

    // Without box information the manager works with the TZ-L record.
    cChannelManager(cBoxInfo* boxInfo, QObject* parent);
    ~cChannelManager() override;

    // The holders of managers made after this call; none installed: no holders.
    static void SetHolderFactory(iChannelHolderFactory* factory);

    cSelectionManager* selected() const { return mSelected; }
    cMainLRChannel* mainLRChannel() const { return mMainLRChannel; }
    cChannel* spacerChannel() const { return mSpacerChannel; }
    cAudioChannel* unusedChannel() const { return mUnusedChannel; }
    cQtMuteAssertBitField* muteGroupAssertBitField() const { return mMuteGroupAssertBitField; }
    cQtMuteAssertBitField* dcaGroupAssertBitField() const { return mDcaGroupAssertBitField; }
    cBoxInfo* BoxInfo() const { return mBoxInfo; }
    cChannelConfigDriver* ConfigDriver() const { return mConfigDriver; }
    cQtRoutingTypeDriver* InputSourceRoutingDriver() const { return mInputSourceRoutingDriver; }
    cQtRoutingTypeDriver* FxUnitInputRoutingDriver() const { return mFxUnitInputRoutingDriver; }

    tChannelList* configuredMixChannels() const { return mConfiguredMixChannels; }
    tChannelList* configuredInputChannels() const { return mConfiguredInputChannels; }
    tChannelList* configuredAuxChannels() const { return mConfiguredAuxChannels; }
    tChannelList* configuredGroupChannels() const { return mConfiguredGroupChannels; }
    tChannelList* mixButtonChannels() const { return mMixButtonChannels; }
    tChannelList* muteGroupOrDCAEligibleChannels() const { return mMuteGroupOrDCAEligibleChannels; }
    tChannelList* configuredSoftKeyChannels() const { return mConfiguredSoftKeyChannels; }
    tChannelList* configuredSoftRotaryChannels() const { return mConfiguredSoftRotaryChannels; }
    tChannelList* configuredAllSoftKeyChannels() const { return mConfiguredAllSoftKeyChannels; }
    tChannelList* configuredMatrixChannels() const { return mConfiguredMatrixChannels; }
    tChannelList* configuredGroupAuxChannels() const { return mConfiguredGroupAuxChannels; }
    tChannelList* inputChannels() const { return mInputChannels; }
    tChannelList* mixChannels() const { return mMixChannels; }
    tChannelList* groupChannels() const { return mGroupChannels; }
    tChannelList* matrixChannels() const { return mMatrixChannels; }
    tChannelList* fxChannels() const { return mFxChannels; }
    tChannelList* fxSends() const { return mFxSends; }
    tChannelList* fxReturns() const { return mFxReturns; }
    tChannelList* dcaChannels() const { return mDcaChannels; }
    tChannelList* muteGroupChannels() const { return mMuteGroupChannels; }
    tChannelList* muteGroupArrayChannels() const { return mMuteGroupArrayChannels; }
    tChannelList* allMuteGroupChannels() const { return mAllMuteGroupChannels; }
    tChannelList* softKeyChannels() const { return mSoftKeyChannels; }
    tChannelList* softKeyArrayChannels() const { return mSoftKeyArrayChannels; }
    tChannelList* allSoftKeyChannels() const { return mAllSoftKeyChannels; }
    tChannelList* softRotaryChannels() const { return mSoftRotaryChannels; }
    tChannelList* midiChannels() const { return mMidiChannels; }
    tChannelList* mainLRChannels() const { return mMainLRChannels; }

    // INPUT to MATRIX by global channel index; MAIN_LR, SPACER and UNUSED give their one
    // strip; DCA to MIDI by list position; INVALID null; PAFL, AMM and other values are
    // logged and give null.
    cChannel* GetChannel(int index, cChannel::eUIChannelType type) const;
    // The full list of a type; null for MAIN_LR and SPACER, logged null for the others.
    tChannelList* GetChannelList(cChannel::eUIChannelType type) const;
    // The list of a type the configuration has; the empty list for SPACER, INVALID and
    // (logged) the types without one.
    tChannelList* ConfiguredChannelsForUIChannelType(cChannel::eUIChannelType type) const;
    // The audio strip of a global channel index, null when the index names none.
    cAudioChannel* GetAudioChannel(int globalIndex) const;
    // Kind 1 audio strip by global index, 2 DCA, 3 MIDI strip; else the spacer.
    cChannel* GetChannelForSelection(UBYTE kind, UBYTE index) const;
    static UBYTE SelectionKindForType(cChannel::eUIChannelType type);
    // (channelIndex << 16) | type; 0xffff for none.
    static ULONG GetChannelId(const cChannel* channel);
    // The UI type a global channel index falls in.
    static cChannel::eUIChannelType UIChannelTypeForIndex(int globalIndex);

    // Re-targets every strip's send drivers to the mix (a non-audio mix counts as none).
    void SetSelectedMix(cChannel* mix);
    void UpdateSelectedMixForListModel(cAudioChannel* mix, tChannelList* list);

    // The record of the console model the box information names now.
    const sModelInfo& GetModelInfo() const;
    // Strips per fader-bank layer, fader-bank layers, matrix slots and local output
    // sockets follow the current model.
    int LocalInputCount() const;
    int LayerCount() const;
    int MatrixSlotCount() const;
    int LocalOutputCount() const;
    // The configured soft keys and soft rotaries of the current model.
    int SoftKeyCount() const { return mSoftKeyCount; }
    int SoftRotaryCount() const { return mSoftRotaryCount; }

    Q_INVOKABLE QColor stdColor(UWORD ColorIndex, bool bDark) const;
    Q_INVOKABLE QColor stdColor(UWORD ColorIndex) const;
    Q_INVOKABLE int channelColorCount() const;
    Q_INVOKABLE int invalidChannel() const { return kInvalidChannel; }
    Q_INVOKABLE int chToMix(UBYTE Ch) const { return int(Ch) - kFirstGroup; }

public Q_SLOTS:
    // Rebuilds the configured lists from the configuration driver's copy.
    void ConfigureChannels(UBYTE NVUpdateType);
    // A recall that left the mixer configuration as it was.
    void NoConfigChangeSlot(UBYTE NVUpdateType);
    void UpdateFxRtnStripVisible(sNVRouting Src, sNVRouting Dst);
    void UpdateFxSndStripVisible(sNVRouting Src, sNVRouting Dst);
    // The console model changed: the configured soft keys and rotaries follow it.
    void ModelChangedSlot();

Q_SIGNALS:
    void configuredInputChannelsChanged();
    void configuredMixChannelsChanged();
    void configuredAuxChannelsChanged();
    void configuredGroupChannelsChanged();
    void mixButtonChannelsChanged();
    void configuredSoftKeyChannelsChanged();
    void configuredSoftRotaryChannelsChanged();
    void configuredAllSoftKeyChannelsChanged();
    void configuredMatrixChannelsChanged();
    void configuredGroupAuxChannelsChanged();
    void muteGroupOrDCAEligibleChannelsChanged();
    // After the configured lists were rebuilt.
    void mixerConfigChanged();
    // After every recall, with its eNVUpdateType.
    void recalledSignal(UBYTE NVUpdateType);
    void mainLRChannelChanged();
    void spacerChannelChanged();
    void muteGroupAssertBitFieldChanged();
    void dcaGroupAssertBitFieldChanged();
    void routingTypeSinkChDAttenFinished();
    void routingTypeSinkFxLeftFinished();

private:
    void CreateChannels();
    void CreateDriverHolders();
    void ConfigureSoftKeys();
    void ConfigureSoftRotaries();
    void Configure(const sChannelConfig& config, UBYTE NVUpdateType);
    void PadWithSpacers(QList<cChannel*>& list, int n) const;
    tChannelList* NewList();
    tChannelList* ArraysOf(tChannelList* channels, cChannel::eUIChannelType type, const QString& typeName,
        const QString& shortTypeName);
    // Deletes the channels of a list under the caller's lock.
    static void DeleteChannelsOf(tChannelList* list);

    cBoxInfo* mBoxInfo; // not owned
    cChannelConfigDriver* mConfigDriver = nullptr;
    cQtRoutingTypeDriver* mInputSourceRoutingDriver = nullptr;
    cQtRoutingTypeDriver* mFxUnitInputRoutingDriver = nullptr;
    cSelectionManager* mSelected = nullptr;
    cMainLRChannel* mMainLRChannel = nullptr;
    cSpacerChannel* mSpacerChannel = nullptr;
    cUnselectedChannel* mUnusedChannel = nullptr;
    cQtMuteAssertBitField* mMuteGroupAssertBitField = nullptr;
    cQtMuteAssertBitField* mDcaGroupAssertBitField = nullptr;
    tChannelList* mEmptyList = nullptr;
    tChannelList* mInputChannels = nullptr;
    tChannelList* mMixChannels = nullptr;
    tChannelList* mGroupChannels = nullptr;
    tChannelList* mMatrixChannels = nullptr;
    tChannelList* mFxChannels = nullptr;
    tChannelList* mFxSends = nullptr;
    tChannelList* mFxReturns = nullptr;
    tChannelList* mDcaChannels = nullptr;
    tChannelList* mMuteGroupChannels = nullptr;
    tChannelList* mMuteGroupArrayChannels = nullptr;
    tChannelList* mAllMuteGroupChannels = nullptr;
    tChannelList* mSoftKeyChannels = nullptr;
    tChannelList* mSoftKeyArrayChannels = nullptr;
    tChannelList* mAllSoftKeyChannels = nullptr;
    tChannelList* mSoftRotaryChannels = nullptr;
    tChannelList* mMidiChannels = nullptr;
    tChannelList* mMainLRChannels = nullptr;
    tChannelList* mConfiguredMixChannels = nullptr;
    tChannelList* mConfiguredInputChannels = nullptr;
    tChannelList* mConfiguredAuxChannels = nullptr;
    tChannelList* mConfiguredGroupChannels = nullptr;
    tChannelList* mMixButtonChannels = nullptr;
    tChannelList* mMuteGroupOrDCAEligibleChannels = nullptr;
    tChannelList* mConfiguredSoftKeyChannels = nullptr;
    tChannelList* mConfiguredSoftRotaryChannels = nullptr;
    tChannelList* mConfiguredAllSoftKeyChannels = nullptr;
    tChannelList* mConfiguredMatrixChannels = nullptr;
    tChannelList* mConfiguredGroupAuxChannels = nullptr;
    int mSoftKeyCount = -1;
    int mSoftRotaryCount = -1;
};
