#pragma once

#include "channels/CustomStripType.h"
#include "core/BrioTypes.h"
#include "shell/settings/CustomStripRestore.h"

#include <QObject>
#include <QString>

#include <string>

class cBoxInfo;
class cChannelManager;
class cQtLayerConfigDriver;

// What every layer manager offers: the layer count and the answer to a new mixer
// configuration, which each kind of manager gives itself.
class cLayerManagerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int layerCount READ layerCount CONSTANT)

public:
    cLayerManagerBase(cChannelManager* channelManager, cBoxInfo* boxInfo, QObject* parent);

    virtual int layerCount() const;
    // The filter for channels restored from a stored custom strip.
    virtual bool AcceptChannel(cChannel* channel) { return channel != nullptr; }

public Q_SLOTS:
    virtual void MixerConfigSlot();

protected:
    cChannelManager* mChannelManager;
    cBoxInfo* mBoxInfo;
};

// The fader banks for the pages: the fixed channel banks, the console's six desk
// layers (kept in step with the console through the layer configuration driver), the
// six custom strips of this application (kept in the settings) and the routing list
// (a copy of a strip with the selected mix at its end).
class cQtLayerManager : public cLayerManagerBase, public iCustomStripChannelSource
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* channelBankTypeList READ channelBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* offlineChannelBankTypeList READ offlineChannelBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* stdBankTypeList READ stdBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* meterBankTypeList READ meterBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* customStripTypeList READ customStripTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* layerStripTypeList READ layerStripTypeList CONSTANT)

public:
    using tTypeList = QQmlObjectListModel<cCustomStripType>;
    using tChannelList = QQmlObjectListModel<cChannel>;

    static constexpr int kLayers = 6;
    static constexpr int kMaxCustomStripChannels = 48;

    cQtLayerManager(cChannelManager* channelManager, cBoxInfo* boxInfo, QObject* parent);
    ~cQtLayerManager() override;

    int layerCount() const override { return kLayers; }
    // Strips of one desk layer on the connected model: 16, 24 or 32.
    int StripsPerLayer() const;

    tTypeList* channelBankTypeList() const { return mChannelBankTypeList; }
    tTypeList* offlineChannelBankTypeList() const { return mOfflineChannelBankTypeList; }
    tTypeList* stdBankTypeList() const { return mStdBankTypeList; }
    tTypeList* meterBankTypeList() const { return mMeterBankTypeList; }
    tTypeList* customStripTypeList() const { return mCustomStripTypeList; }
    tTypeList* layerStripTypeList() const { return mLayerStripTypeList; }
    cQtLayerConfigDriver* LayerConfigDriver() const { return mLayerConfigDriver; }

    // Strip type (0 empty, 1 audio, 2 DCA, 3 MIDI) for a channel, and the channel a
    // strip entry shows (the spacer when it names none).
    static UBYTE StripTypeFor(const cChannel* channel);
    cChannel* ChannelForStrip(ULONG type, UBYTE index) const;

    cChannel* ChannelFor(SWORD uiChannelType, SWORD channelIndex) override;
    bool AcceptChannel(cChannel* channel) override { return cLayerManagerBase::AcceptChannel(channel); }

    // The edits answer false whatever they do; the pages ignore it.
    Q_INVOKABLE QQmlObjectListModel<cChannel>* getLayerChannels(int LayerIndex, bool bCustom);
    Q_INVOKABLE bool replaceChannelInLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom);
    Q_INVOKABLE bool insertChannelIntoLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom);
    Q_INVOKABLE bool moveChannelInLayer(int LayerIndex, int FromIndex, int ToIndex, bool bCustom);
    Q_INVOKABLE bool removeChannelFromLayer(int LayerIndex, int Index, bool bCustom);
    Q_INVOKABLE bool clearLayer(int LayerIndex, bool bCustom);
    Q_INVOKABLE bool layerIsFull(int LayerIndex, bool bCustom);
    Q_INVOKABLE void setCustomLayerToBank(int LayerIndex, cCustomStripType* CustomStripType);
    Q_INVOKABLE void copyLayerToCustom(int LayerIndex, cCustomStripType* CustomStripType);
    Q_INVOKABLE void renameCustomStrip(int StripIndex, const QString& StripName);
    Q_INVOKABLE void renameLayer(UBYTE LayerIndex, const QString& layerName);
    Q_INVOKABLE QQmlObjectListModel<cChannel>* setRoutingChannelListModel(QQmlObjectListModel<cChannel>* ChannelList);

public Q_SLOTS:
    void MixerConfigSlot() override;
    void RoutingModelMembershipUpdateSlot();
    void RoutingModelSelectedMixUpdateSlot();
    void ConfigureLayers();
    void ConfigureLayer(UBYTE Layer);
    void ConfigureStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);
    void RenameLayer(UBYTE Layer, std::string sLayerName);
    void PersistentSettingsChangedSlot();

private:
    tTypeList* MakeList(const QList<cCustomStripType*>& entries);
    // The list an edit works on; null (logged with the caller's text) for a bad index.
    tChannelList* EditList(int layerIndex, bool custom, const char* function);
    void Commit(int layerIndex, bool custom);
    void SaveCustomStrip(int index);
    void WriteLayer(int layer);
    void RefillLayer(int layer);
    void RestoreCustomStrips();
    cChannel* SelectedMix() const;

    cQtLayerConfigDriver* mLayerConfigDriver = nullptr;
    QList<cCustomStripType*> mBanks;
    tTypeList* mLayerStripTypeList = nullptr;
    tTypeList* mCustomStripTypeList = nullptr;
    tTypeList* mChannelBankTypeList = nullptr;
    tTypeList* mOfflineChannelBankTypeList = nullptr;
    tTypeList* mStdBankTypeList = nullptr;
    tTypeList* mMeterBankTypeList = nullptr;
    tChannelList* mRoutingChannelList = nullptr;
    tChannelList* mRoutingSourceList = nullptr;
    QMetaObject::Connection mRoutingSourceConnection;
    bool mRoutingListBound = false;
    bool mSelectedMixAppended = false;
};
