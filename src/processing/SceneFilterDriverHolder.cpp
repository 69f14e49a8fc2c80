/*
 * Builds one driver for each property slot, for either a single scene or the global filter, and
 * tears them down again. The item table turns a slot into the item its driver edits. Scene drivers
 * share one dispatch, which takes the scene index, the pull and the commit; global drivers are
 * made without it, and their holder gets a dispatch only so that the same calls and signals work
 * for both kinds.
 */
#include "processing/SceneFilterDriverHolder.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "drivers/PropertyCleaner.h"
#include "drivers/scenes/SceneFilterDriverDispatch.h"
#include "processing/NullSceneFilterDriverDispatch.h"

#include <QMetaProperty>

namespace {

// The item of each property slot, in property order.
constexpr UWORD kSceneFilterSlotItems[cSceneFilterDriverHolder::kDriverCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
    58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
    78, 79,
};

} // namespace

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
    // The scene drivers were made with a pointer to the dispatch, so they are cleaned before it is
    // deleted.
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
        // An unknown kind leaves the dispatch and all drivers null; the getters then return null
        // and sceneFilterReady answers true.
        BRIO_LOG_ERROR("cSceneFilterDriverHolder::%s Invalid Driver Type", "UpdateDriver");
        return;
    }
    // The cleaner is given the address of each cell, so this loop needs the reference; a copy of
    // the pointer would leave it with the address of a local.
    for (QObject*& driver : mDrivers)
        mCleaner->AddProperty(&driver);
    connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange, this,
        &cSceneFilterDriverHolder::indexOutOfRange);
    connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged, this,
        &cSceneFilterDriverHolder::sceneFilterReadyChanged);
    AnnounceDrivers();
}

// Slot 19 gives item 18, slot 60 gives 58 and slot 81 gives 79. A slot out of range gives 0, which
// is also the item of slot 0, so the result cannot be used to detect a bad slot.
UWORD cSceneFilterDriverHolder::ItemOfSlot(int slot)
{
    return slot >= 0 && slot < kDriverCount ? kSceneFilterSlotItems[slot] : 0;
}

void cSceneFilterDriverHolder::AnnounceDrivers()
{
    // Each property's notify signal, in property order.
    const QMetaObject* meta = metaObject();
    // Starting at the offset skips the properties inherited from QObject.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The name test leaves out sceneFilterReadyChanged, which announces a state and not a
        // driver.
        if (property.hasNotifySignal() && property.notifySignal().name().endsWith("DriverChanged"))
            property.notifySignal().invoke(this, Qt::DirectConnection);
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
    // The index goes first, so that the pull asks for the new scene's filter.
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
