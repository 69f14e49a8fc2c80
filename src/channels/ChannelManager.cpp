#include "channels/ChannelManager.h"

#include "core/Logger.h"

cChannelManager::cChannelManager(cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent)
    , mBoxInfo(boxInfo)
{
    if (!mBoxInfo)
        BRIO_LOG_ERROR("%s no box information, using the TZ-L record", "cChannelManager");
    const sModelInfo& model = GetModelInfo();
    mSoftKeyCount = model.mSoftKeys;
    mSoftRotaryCount = model.mSoftRotaries;
    mMainLRChannel = new cMainLRChannel(this);
    mSelected = new cSelectionManager(this, this);
    mSelected->SelectMainLR();
}

cChannelManager::~cChannelManager()
{
    delete mSelected;
    mSelected = nullptr;
    cMainLRChannel* mainLR = mMainLRChannel;
    mMainLRChannel = nullptr;
    Q_EMIT mainLRChannelChanged();
    delete mainLR;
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
