#pragma once

#include "processing/DriverHolder.h"
#include "processing/SendPackages.h"

// The sources that feed one matrix, seen from the matrix: the main LR on its own, then
// one package per configured aux and per configured group, in that order. A mixer
// configuration that keeps the number of sources re-points them; one that changes it
// rebuilds the list. Every package is a child of the holder.
class cMatrixSourceDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* matrixSourceList READ matrixSourceList NOTIFY
            matrixSourceListChanged)
    Q_PROPERTY(cRoutingDriverPackage* matrixMainLR READ matrixMainLR NOTIFY matrixMainLRChanged)

public:
    using tPackageList = SendPackages::tPackageList;

    cMatrixSourceDriverHolder(cChannel* matrix, cChannelManager* manager, QObject* parent);
    ~cMatrixSourceDriverHolder() override;

    // Nothing for a null matrix. The caller holds the dispatch lock.
    void UpdateDrivers(cChannel* matrix) override;

    tPackageList* matrixSourceList() const { return mMatrixSourceList; }
    cRoutingDriverPackage* matrixMainLR() const { return mMatrixMainLR; }

public Q_SLOTS:
    // Re-points at the selected channel.
    virtual void MixerConfigChangedSlot();

Q_SIGNALS:
    void matrixSourceListChanged();
    void matrixMainLRChanged();

private:
    QList<cRoutingDriverPackage*> MakeSources(cChannel* matrix);

    tPackageList* mMatrixSourceList;
    cRoutingDriverPackage* mMatrixMainLR = nullptr;
};

// The sources holder of one matrix strip, bound to that matrix for life.
class cFixedChannelMatrixSourceDriverHolder : public cMatrixSourceDriverHolder
{
    Q_OBJECT

public:
    cFixedChannelMatrixSourceDriverHolder(cChannel* matrix, cChannelManager* manager, QObject* parent);
    ~cFixedChannelMatrixSourceDriverHolder() override;

    cChannel* Matrix() const { return mMatrix; }

public Q_SLOTS:
    void MixerConfigChangedSlot() override;

private:
    cChannel* mMatrix;
};
