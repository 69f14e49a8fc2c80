#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"
#include "mirror/scenes/SceneFilterRecipient.h"

#include <QMetaType>
#include <QObject>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

class cQtSceneFilterDriverBase;

Q_DECLARE_METATYPE(SceneFilterBFF)

// What the item drivers of one holder report their edits to. It knows the drivers
// of each item 0 to 79; an item may have more than one (the holder publishes second
// drivers for items 18 and 58), and all of them show the same value.
class cQtSceneFilterDriverDispatchBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sceneFilterReady READ IsSceneFilterReady NOTIFY sceneFilterReadyChanged)

public:
    static constexpr UWORD kItemCount = 80;

    explicit cQtSceneFilterDriverDispatchBase(QObject* parent);
    ~cQtSceneFilterDriverDispatchBase() override;

    virtual void SetFilterItem(UWORD item, UBYTE on) = 0;
    virtual void SetSceneIndex(UWORD scene) = 0;
    virtual void CommitChanges() = 0;
    virtual void RequestFilterPull() = 0;
    virtual bool IsSceneFilterReady() const = 0;

    // Called by the drivers as they are made and destroyed. The item's driver is the
    // one attached last; a driver that goes takes only itself out.
    void AttachDriver(cQtSceneFilterDriverBase* driver);
    void DetachDriver(cQtSceneFilterDriverBase* driver);
    cQtSceneFilterDriverBase* Driver(UWORD item) const;
    // Gives the value one driver of an item has just taken to the item's other drivers.
    void ShowOnOtherDrivers(const cQtSceneFilterDriverBase* from, UWORD value);

Q_SIGNALS:
    void sceneFilterReadyChanged();
    void sendMessageFailed();
    void sceneIndexOutOfRange();

protected:
    // Every driver of every item takes its bit of the filter.
    void ShowFilter(const SceneFilterBFF& filter);

private:
    std::array<std::vector<cQtSceneFilterDriverBase*>, kItemCount> mDrivers;
};

// The dispatch of the filter of one scene: it binds to a scene, pulls the scene's
// filter from the console, collects the user's edits in a local filter and sends
// them all as one SceneFilterUpdate when the user commits, and only when they
// differ from what the scene holds. It lives on the GUI thread; its tick and the
// console's replies run on the dispatch thread and reach the GUI thread queued.
class cQtSceneFilterDriverDispatch : public cQtSceneFilterDriverDispatchBase, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UWORD kNoScene = 0xFFFF;
    static constexpr UWORD kSceneCount = 300;
    // The SceneFilterUpdate: destination, parameter, scene, the item record in
    // bytes 7 to 26, four zero bytes.
    static constexpr ULONG kUpdateLength = 31;
    static constexpr ULONG kRecordAt = 7;
    static constexpr ULONG kRecordLength = 20;

    explicit cQtSceneFilterDriverDispatch(QObject* parent);
    ~cQtSceneFilterDriverDispatch() override;

    void SetFilterItem(UWORD item, UBYTE on) override;
    void SetSceneIndex(UWORD scene) override;
    void CommitChanges() override;
    void RequestFilterPull() override;
    bool IsSceneFilterReady() const override { return mSceneFilterReady.load(); }

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override { return "cQtSceneFilterDriverDispatch"; }

    UWORD SceneIndex() const { return mSceneIndex.load(); }
    SceneFilterBFF LocalFilter();

    // The 20-byte item record as the SceneFilterUpdate carries it.
    static void WriteItemRecord(const sSceneFilterItems& items, UBYTE* out);

Q_SIGNALS:
    void RefreshLocalSignal(SceneFilterBFF NewLocalBf);
    void UpdateSceneFilterReadySignal(UWORD SceneIndex, bool bReady);

private Q_SLOTS:
    void RefreshLocalSlot(SceneFilterBFF NewLocalBf);
    void UpdateSceneFilterReadySlot(UWORD SceneIndex, bool bReady);

private:
    static constexpr UBYTE kCommitRequested = 0x01;
    static constexpr UBYTE kFlushRequested = 0x02;

    void SubscribeForScene();
    // The bound scene's filter as it is stored; 0 with the filter, or -1 with an
    // all-zero filter (and sceneIndexOutOfRange) when the scene is not in the cache.
    int ReadSceneFilter(SceneFilterBFF& filter);
    void ReleaseScene();

    std::mutex mLock; // guards mLocalFilter and mTickFlags
    SceneFilterBFF mLocalFilter {};
    UBYTE mTickFlags = 0;
    std::atomic<UWORD> mSceneIndex {kNoScene};
    std::atomic<bool> mSceneFilterReady {false};
    cDeferredMessageQueue mQueue;
};

inline bool operator==(const SceneFilterBFF& a, const SceneFilterBFF& b)
{
    return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2];
}
