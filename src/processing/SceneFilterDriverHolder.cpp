#include "processing/SceneFilterDriverHolder.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "drivers/PropertyCleaner.h"
#include "drivers/scenes/SceneFilterDriverDispatch.h"
#include "processing/NullSceneFilterDriverDispatch.h"

cSceneFilterDriverHolder::cSceneFilterDriverHolder(int kind, QObject* parent)
    : QObject(parent)
    , mCleaner(new cPropertyCleaner(this))
{
    cBrioSystemLocker lock;
    MakeDrivers(kind);
}

cSceneFilterDriverHolder::~cSceneFilterDriverHolder()
{
    cBrioSystemLocker lock;
    mCleaner->Clean();
    delete mDispatch;
    mDispatch = nullptr;
}

void cSceneFilterDriverHolder::MakeDrivers(int kind)
{
    if (kind == SCENE_FILTER) {
        auto* dispatch = new cQtSceneFilterDriverDispatch(this);
        mDispatch = dispatch;
        for (int slot = 0; slot < kDriverCount; ++slot)
            mDrivers[std::size_t(slot)] = new cQtSceneFilterDriver(ItemOfSlot(slot), dispatch);
    } else if (kind == GLOBAL_FILTER) {
        mDispatch = new cQtNullSceneFilterDriverDispatch(this);
        for (int slot = 0; slot < kDriverCount; ++slot)
            mDrivers[std::size_t(slot)] = new cQtGlobalFilterDriver(ItemOfSlot(slot));
    } else {
        BRIO_LOG_ERROR("cSceneFilterDriverHolder::%s Invalid Driver Type", "UpdateDriver");
        return;
    }
    for (QObject*& driver : mDrivers)
        mCleaner->AddProperty(&driver);
    connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange, this,
        &cSceneFilterDriverHolder::indexOutOfRange);
    connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged, this,
        &cSceneFilterDriverHolder::sceneFilterReadyChanged);
}

UWORD cSceneFilterDriverHolder::ItemOfSlot(int slot)
{
    switch (slot) {
    case kFirstMixIndexSlot: return kFirstMixIndexItem;
    case kFirstOtherIndexSlot: return kFirstOtherIndexItem;
    default: return UWORD(slot);
    }
}

cQtSceneFilterDriverBase* cSceneFilterDriverHolder::DriverAt(int slot) const
{
    if (slot < 0 || slot >= kDriverCount)
        return nullptr;
    return static_cast<cQtSceneFilterDriverBase*>(mDrivers[std::size_t(slot)]);
}

void cSceneFilterDriverHolder::setSceneIndex(UWORD index)
{
    if (!mDispatch)
        return;
    mDispatch->SetSceneIndex(index);
    mDispatch->RequestFilterPull();
}

void cSceneFilterDriverHolder::commitChanges()
{
    if (mDispatch)
        mDispatch->CommitChanges();
}

bool cSceneFilterDriverHolder::sceneFilterReady() const
{
    return !mDispatch || mDispatch->IsSceneFilterReady();
}
