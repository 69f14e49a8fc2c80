#include "channels/ChannelManager.h"

#include "core/BrioObject.h"
#include "core/BrioProtocol.h"
#include "core/Logger.h"
#include "drivers/ChannelConfigDriver.h"

namespace {

template <class tChannel> tChannel* AsChannel(const QQmlObjectListModel<cChannel>* list, int position)
{
    return list ? qobject_cast<tChannel*>(list->at(position)) : nullptr;
}

} // namespace

cChannelManager::cChannelManager(cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent)
    , mBoxInfo(boxInfo)
{
    if (!mBoxInfo)
        BRIO_LOG_ERROR("%s no box information, using the TZ-L record", "cChannelManager");
    const sModelInfo& model = GetModelInfo();
    mSoftKeyCount = model.mSoftKeys;
    mSoftRotaryCount = model.mSoftRotaries;
    CreateChannels();
    ConfigureChannels(NV_UPDATE_SHOW);
    connect(mConfigDriver, &cChannelConfigDriver::ConfigChanged, this, &cChannelManager::ConfigureChannels);
    connect(mConfigDriver, &cChannelConfigDriver::NoConfigChange, this, &cChannelManager::NoConfigChangeSlot);
    mSelected = new cSelectionManager(this, this);
    mSelected->SelectMainLR();
}

cChannelManager::~cChannelManager()
{
    delete mSelected;
    mSelected = nullptr;
    cBrioSystemLocker lock;
    delete mConfigDriver;
    mConfigDriver = nullptr;
    cMainLRChannel* mainLR = mMainLRChannel;
    mMainLRChannel = nullptr;
    Q_EMIT mainLRChannelChanged();
    cSpacerChannel* spacer = mSpacerChannel;
    mSpacerChannel = nullptr;
    Q_EMIT spacerChannelChanged();
    // The lists show the channels but the manager parents them.
    for (cChannel* channel : mOwnedChannels)
        delete channel;
    mOwnedChannels.clear();
    delete mainLR;
    delete spacer;
}

cChannelManager::tChannelList* cChannelManager::NewList()
{
    return new tChannelList(this);
}

void cChannelManager::CreateChannels()
{
    mEmptyList = NewList();
    cBrioSystemLocker lock;
    mConfigDriver = new cChannelConfigDriver(this);
    const sModelInfo& largest = *cBoxInfo::ModelInfoForBoxId(BOX_ID_TZL);
    // Bytes 9 and 10 of the model record: FX sends and FX returns.
    const int fxSends = largest.mReserved9;
    const int fxReturns = largest.mReserved10;
    auto fill = [this](tChannelList*& list, int count, auto make) {
        list = NewList();
        QList<cChannel*> channels;
        for (int i = 0; i < count; ++i) {
            cChannel* channel = make(i);
            channels.append(channel);
            mOwnedChannels.append(channel);
        }
        list->append(channels);
    };
    fill(mInputChannels, kInputs, [this](int i) { return new cInputChannel(this, i, i + 1); });
    fill(mMixChannels, kAuxes, [this](int i) { return new cMixChannel(this, kFirstAux + i, i + 1); });
    fill(mGroupChannels, kGroups, [this](int i) { return new cGroupChannel(this, kFirstGroup + i, i + 1); });
    mMainLRChannel = new cMainLRChannel(this);
    mMainLRChannels = NewList();
    mMainLRChannels->append(mMainLRChannel);
    fill(mMatrixChannels, largest.mMatrixChannels,
        [this](int i) { return new cMatrixChannel(this, kFirstMatrix + i, i + 1); });
    fill(mFxSends, fxSends, [this](int i) { return new cFXSendChannel(this, kFirstFxSend + i, i + 1); });
    fill(mFxReturns, fxReturns, [this](int i) { return new cFXReturnChannel(this, kFirstFxReturn + i, i + 1); });
    mFxChannels = NewList();
    mFxChannels->append(mFxReturns->toList());
    mFxChannels->append(mFxSends->toList());
    mSpacerChannel = new cSpacerChannel(this);
    mUnusedChannel = new cUnselectedChannel(this);
}

void cChannelManager::ConfigureChannels(UBYTE NVUpdateType)
{
    Configure(mConfigDriver->GuiConfig(), NVUpdateType);
}

void cChannelManager::Configure(const sChannelConfig& config, UBYTE NVUpdateType)
{
    tChannelList** configured[] = {&mConfiguredInputChannels, &mConfiguredAuxChannels, &mConfiguredGroupChannels,
        &mMixButtonChannels, &mConfiguredMixChannels, &mConfiguredMatrixChannels, &mConfiguredGroupAuxChannels};
    bool created[std::size(configured)] = {};
    for (std::size_t i = 0; i < std::size(configured); ++i) {
        if (*configured[i]) {
            (*configured[i])->clear();
        } else {
            *configured[i] = NewList();
            created[i] = true;
        }
    }

    QList<cChannel*> inputs;
    for (int i = 0; i < mInputChannels->count(); ++i) {
        auto* input = AsChannel<cAudioChannel>(mInputChannels, i);
        const unsigned index = unsigned(input->channelIndex());
        if (config.IsChannelValid(index)) {
            input->setIsValid(true);
            input->setStereo(config.IsInputStereo(index));
            inputs.append(input);
        } else {
            input->setStereo(false);
            input->setIsValid(false);
        }
    }
    auto configureMixes = [&config](tChannelList* list, int count, bool stereoWhenUnused) {
        QList<cChannel*> out;
        for (int i = 0; i < list->count(); ++i) {
            auto* mix = AsChannel<cAudioChannel>(list, i);
            const bool stereo = config.IsMixStereo(unsigned(mix->mixNumber()));
            if (i < count) {
                mix->setIsValid(true);
                mix->setStereo(stereo);
                out.append(mix);
            } else {
                mix->setIsValid(false);
                if (stereoWhenUnused)
                    mix->setStereo(stereo);
            }
        }
        return out;
    };
    const QList<cChannel*> auxes = configureMixes(mMixChannels, config.AuxCount(), false);
    const QList<cChannel*> groups = configureMixes(mGroupChannels, config.GroupCount(), true);

    // A stereo matrix takes two of the slots; only the first three can be stereo.
    QList<cChannel*> matrices;
    const int slots = MatrixSlotCount();
    int used = 0;
    for (int l = 0; l < mMatrixChannels->count() && l < slots; ++l) {
        auto* matrix = AsChannel<cAudioChannel>(mMatrixChannels, l);
        if (used < slots) {
            matrix->setStereo(l < kStereoCapableMatrices && config.IsMixStereo(unsigned(matrix->mixNumber())));
            matrix->setIsValid(true);
            matrices.append(matrix);
        } else {
            matrix->setIsValid(false);
        }
        used += matrix->isStereo() ? 2 : 1;
    }
    for (int l = slots; l < mMatrixChannels->count(); ++l)
        AsChannel<cAudioChannel>(mMatrixChannels, l)->setIsValid(false);

    const QList<cChannel*> mixButtons = auxes + groups;
    const QList<cChannel*> mixes = groups + auxes + QList<cChannel*> {mMainLRChannel} + matrices;
    const QList<cChannel*> groupAux = groups + auxes;

    mConfiguredMatrixChannels->append(matrices);
    mConfiguredInputChannels->append(inputs);
    mConfiguredAuxChannels->append(auxes);
    mConfiguredGroupChannels->append(groups);
    mMixButtonChannels->append(mixButtons);
    mConfiguredMixChannels->append(mixes);
    mConfiguredGroupAuxChannels->append(groupAux);

    // A list made just now is announced; the others changed their rows only.
    if (created[0])
        Q_EMIT configuredInputChannelsChanged();
    if (created[1])
        Q_EMIT configuredAuxChannelsChanged();
    if (created[2])
        Q_EMIT configuredGroupChannelsChanged();
    if (created[3])
        Q_EMIT mixButtonChannelsChanged();
    if (created[4])
        Q_EMIT configuredMixChannelsChanged();
    if (created[5])
        Q_EMIT configuredMatrixChannelsChanged();
    if (created[6])
        Q_EMIT configuredGroupAuxChannelsChanged();
    Q_EMIT mixerConfigChanged();
    Q_EMIT recalledSignal(NVUpdateType);
}

cChannel::eUIChannelType cChannelManager::UIChannelTypeForIndex(int globalIndex)
{
    if (globalIndex < 0)
        return cChannel::INVALID;
    if (globalIndex < kFirstFxReturn)
        return cChannel::INPUT;
    if (globalIndex < kFirstGroup)
        return cChannel::FX_RETURN;
    if (globalIndex < kFirstAux)
        return cChannel::GROUP;
    if (globalIndex < cMainLRChannel::kChannelIndex)
        return cChannel::AUX;
    if (globalIndex < 106)
        return cChannel::MAIN_LR;
    if (globalIndex < kFirstMatrix)
        return cChannel::FX_SEND;
    if (globalIndex < 123)
        return cChannel::MATRIX;
    return cChannel::INVALID;
}

cChannel* cChannelManager::GetChannel(int index, cChannel::eUIChannelType type) const
{
    switch (type) {
    case cChannel::INPUT: return mInputChannels->at(index);
    case cChannel::AUX: return mMixChannels->at(index - kFirstAux);
    case cChannel::GROUP: return mGroupChannels->at(index - kFirstGroup);
    case cChannel::FX_RETURN: return mFxReturns->at(index - kFirstFxReturn);
    case cChannel::FX_SEND: return mFxSends->at(index - kFirstFxSend);
    case cChannel::MATRIX: return mMatrixChannels->at(index - kFirstMatrix);
    case cChannel::MAIN_LR: return mMainLRChannel;
    case cChannel::SPACER: return mSpacerChannel;
    case cChannel::UNUSED: return mUnusedChannel;
    case cChannel::INVALID:
    case cChannel::DCA:
    case cChannel::MUTEGROUP:
    case cChannel::MUTEGROUP_ARRAY:
    case cChannel::SOFTKEY:
    case cChannel::SOFTKEY_ARRAY:
    case cChannel::SOFTROTARY:
    case cChannel::MIDI: return nullptr;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return nullptr;
    }
}

cChannelManager::tChannelList* cChannelManager::GetChannelList(cChannel::eUIChannelType type) const
{
    switch (type) {
    case cChannel::INPUT: return mInputChannels;
    case cChannel::AUX: return mMixChannels;
    case cChannel::GROUP: return mGroupChannels;
    case cChannel::FX_RETURN: return mFxReturns;
    case cChannel::FX_SEND: return mFxSends;
    case cChannel::MATRIX: return mMatrixChannels;
    case cChannel::MAIN_LR:
    case cChannel::SPACER: return nullptr;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return nullptr;
    }
}

cChannelManager::tChannelList* cChannelManager::ConfiguredChannelsForUIChannelType(cChannel::eUIChannelType type) const
{
    switch (type) {
    case cChannel::INPUT: return mConfiguredInputChannels;
    case cChannel::AUX: return mConfiguredAuxChannels;
    case cChannel::GROUP: return mConfiguredGroupChannels;
    case cChannel::MATRIX: return mConfiguredMatrixChannels;
    case cChannel::FX_RETURN: return mFxReturns;
    case cChannel::FX_SEND: return mFxSends;
    case cChannel::MAIN_LR: return mMainLRChannels;
    case cChannel::SPACER:
    case cChannel::INVALID: return mEmptyList;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return mEmptyList;
    }
}

cAudioChannel* cChannelManager::GetAudioChannel(int globalIndex) const
{
    const cChannel::eUIChannelType type = UIChannelTypeForIndex(globalIndex);
    if (!cChannel::IsAudioType(type))
        return nullptr;
    return qobject_cast<cAudioChannel*>(GetChannel(globalIndex, type));
}

const sModelInfo& cChannelManager::GetModelInfo() const
{
    const sModelInfo* model = mBoxInfo ? mBoxInfo->GetModelInfo() : nullptr;
    return model ? *model : *cBoxInfo::ModelInfoForBoxId(BOX_ID_TZL);
}

int cChannelManager::LocalInputCount() const
{
    return GetModelInfo().mLocalInputs;
}

int cChannelManager::LayerCount() const
{
    return GetModelInfo().mLayers;
}

int cChannelManager::MatrixSlotCount() const
{
    return GetModelInfo().mMatrixChannels;
}

int cChannelManager::LocalOutputCount() const
{
    return GetModelInfo().mLocalOutputs;
}

void cChannelManager::NoConfigChangeSlot(UBYTE NVUpdateType)
{
    Q_EMIT recalledSignal(NVUpdateType);
}
