#pragma once

#include "processing/DriverHolder.h"
#include "processing/SendPackages.h"

// Every send of one channel as send packages, sorted by the kind of the mix it feeds:
// main LR, mixes (auxes, then groups), FX sends and matrices, and all of them in that
// order. Each audio strip owns one as its sends. A mixer configuration that keeps the
// number of sends of a kind re-points that kind's packages; one that changes it
// rebuilds the kind's list. Packages are parented to the list of their kind. The
// lists and their packages are made the first time one of the lists is read: a strip
// whose sends no page shows costs only the holder.
class cRoutingChannelSendDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* lrSendList READ lrSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* mixSendList READ mixSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* fxSendList READ fxSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* matrixSendList READ matrixSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* allSendList READ allSendList CONSTANT)

public:
    using tPackageList = SendPackages::tPackageList;

    cRoutingChannelSendDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent);
    ~cRoutingChannelSendDriverHolder() override;

    // Nothing for a null channel. The caller holds the dispatch lock.
    void UpdateDrivers(cChannel* channel) override;

    tPackageList* lrSendList() const { return Built()->mLrSendList; }
    tPackageList* mixSendList() const { return Built()->mMixSendList; }
    tPackageList* fxSendList() const { return Built()->mFxSendList; }
    tPackageList* matrixSendList() const { return Built()->mMatrixSendList; }
    tPackageList* allSendList() const { return Built()->mAllSendList; }
    // Whether the packages were made (a list was read).
    bool packagesMade() const { return mBuilt; }

public Q_SLOTS:
    void MixerConfigChangedSlot();

private:
    // Makes the lists and their packages once, under the dispatch lock.
    const cRoutingChannelSendDriverHolder* Built() const;
    void Build();
    // The auxes, then the groups the channel sends to, into `out`; both counts kept.
    void MakeMixSends(QList<cRoutingDriverPackage*>& out);
    // Re-points a kind's list when its count still fits, else clears and rebuilds it.
    void UpdateKind(tPackageList* list, UBYTE kindIndex, const SendPackages::tChannelList* mixes);
    void UpdateMixes();
    void RefillAll();

    tPackageList* mLrSendList = nullptr;
    tPackageList* mMixSendList = nullptr;
    tPackageList* mFxSendList = nullptr;
    tPackageList* mMatrixSendList = nullptr;
    tPackageList* mAllSendList = nullptr;
    cChannel* mChannel = nullptr;
    int mAuxCount = 0;
    int mGroupCount = 0;
    bool mBuilt = false;
};
