/*
 * Builds one routing package per source of a matrix and keeps those packages pointed at the right
 * channels. A configuration change signal from the channel manager leads to UpdateDrivers, which
 * re-points the packages when the source count still matches the list and otherwise replaces them.
 * The fixed variant differs only in which matrix it passes on.
 */
#include "processing/MatrixSourceDriverHolder.h"

#include "channels/ChannelManager.h"
#include "channels/SelectionManager.h"
#include "channels/strips/Channel.h"
#include "core/Logger.h"
#include "core/system/BrioObject.h"

cMatrixSourceDriverHolder::cMatrixSourceDriverHolder(cChannel* matrix, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent)
    , mMatrixSourceList(new tPackageList(this))
{
    if (manager) {
        mMatrixMainLR = new cRoutingDriverPackage(manager->mainLRChannel(), matrix, this);
        if (matrix)
            mMatrixSourceList->append(MakeSources(matrix));
    }
    Q_EMIT matrixMainLRChanged();
    Q_EMIT matrixSourceListChanged();
    // The slot is virtual, so this one connection also runs the fixed variant's override.
    if (manager)
        connect(manager, &cChannelManager::mixerConfigChanged, this, &cMatrixSourceDriverHolder::MixerConfigChangedSlot);
}

cMatrixSourceDriverHolder::~cMatrixSourceDriverHolder()
{
    cBrioSystemLocker lock;
    mMatrixSourceList->clear();
    HolderDeleteAnnounced(this, mMatrixSourceList, &cMatrixSourceDriverHolder::matrixSourceListChanged);
    HolderDeleteAnnounced(this, mMatrixMainLR, &cMatrixSourceDriverHolder::matrixMainLRChanged);
    // The list's packages go with the holder's children.
}

QList<cRoutingDriverPackage*> cMatrixSourceDriverHolder::MakeSources(cChannel* matrix)
{
    QList<cRoutingDriverPackage*> sources;
    // This order must match the one UpdateDrivers walks, since it addresses packages by position:
    // with 2 auxes and 3 groups, positions 0 and 1 are auxes and 2 to 4 are groups.
    for (const SendPackages::tChannelList* list :
        {ChannelManager()->configuredAuxChannels(), ChannelManager()->configuredGroupChannels()}) {
        if (!list)
            continue;
        for (cChannel* source : list->toList())
            sources.append(new cRoutingDriverPackage(source, matrix, this));
    }
    return sources;
}

void cMatrixSourceDriverHolder::MixerConfigChangedSlot()
{
    cBrioSystemLocker lock;
    cSelectionManager* selection = ChannelManager() ? ChannelManager()->selected() : nullptr;
    UpdateDrivers(selection ? selection->channel() : nullptr);
}

void cMatrixSourceDriverHolder::UpdateDrivers(cChannel* matrix)
{
    if (!matrix || !ChannelManager())
        return;
    // Only a matrix has these sources: any other channel's parameter numbers would land
    // on another send's bytes. The lists keep the matrix they last had.
    if (matrix->uiChannelType() != cChannel::MATRIX) {
        BRIO_LOG_TRACE("cMatrixSourceDriverHolder::UpdateDrivers kept its matrix: channel %d is not a matrix",
            matrix->channelIndex());
        return;
    }
    if (mMatrixMainLR)
        mMatrixMainLR->SetChannels(ChannelManager()->mainLRChannel(), matrix);
    const SendPackages::tChannelList* auxes = ChannelManager()->configuredAuxChannels();
    const SendPackages::tChannelList* groups = ChannelManager()->configuredGroupChannels();
    const int expected = (auxes ? auxes->count() : 0) + (groups ? groups->count() : 0);
    // Only the total matters, because each package gets a new source as well as the matrix: going
    // from 3 auxes and 2 groups to 2 and 3 still reuses all five.
    if (expected == mMatrixSourceList->count()) {
        int position = 0;
        for (const SendPackages::tChannelList* list : {auxes, groups}) {
            if (!list)
                continue;
            for (cChannel* source : list->toList())
                mMatrixSourceList->at(position++)->SetChannels(source, matrix);
        }
        return;
    }
    // The packages are copied out and the list emptied before they are deleted, so the model never
    // shows a deleted package.
    const QList<cRoutingDriverPackage*> old = mMatrixSourceList->toList();
    mMatrixSourceList->clear();
    qDeleteAll(old);
    mMatrixSourceList->append(MakeSources(matrix));
}

cFixedChannelMatrixSourceDriverHolder::cFixedChannelMatrixSourceDriverHolder(
    cChannel* matrix, cChannelManager* manager, QObject* parent)
    : cMatrixSourceDriverHolder(matrix, manager, parent)
    , mMatrix(matrix)
{}

cFixedChannelMatrixSourceDriverHolder::~cFixedChannelMatrixSourceDriverHolder() = default;

// Ignores the selected channel and refreshes the sources of its own matrix; a null matrix ends in
// the early return of UpdateDrivers.
void cFixedChannelMatrixSourceDriverHolder::MixerConfigChangedSlot()
{
    cBrioSystemLocker lock;
    UpdateDrivers(mMatrix);
}
