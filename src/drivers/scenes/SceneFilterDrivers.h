#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/values/QtValueDriverInterface.h"

#include <mutex>

class cQtSceneFilterDriverDispatchBase;
class cSceneFilterRecipient;

// The scene-filter recipient of the global system, or null when it has none.
cSceneFilterRecipient* SceneFilterRecipientOfSystem();

// One scene-filter item (0 to 79) as a value QML binds a switch to: 1 protects
// what the item stands for from a scene recall, 0 lets it be recalled. The value
// is written on the GUI thread and, for the global filter, by refreshes on the
// dispatch thread; valueChanged is emitted outside the value's lock.
class cQtSceneFilterDriverBase : public iQtValueDriverInterface, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UWORD kItemCount = 80;

    explicit cQtSceneFilterDriverBase(UWORD item);
    ~cQtSceneFilterDriverBase() override;

    UWORD value() override;
    // NV update, show recall and scene recall re-read the value.
    void EntrypointMessage(cBrioMessage& message) override;
    // Stores the value; false when it was already held. Emits valueChanged on a change.
    virtual bool SetLocal(UWORD value);
    virtual void Refresh() = 0;

    UWORD Item() const { return mItem; }

protected:
    // A write is stored as 0 or 1: the console knows an item only as set or clear.
    static UWORD Normalised(UWORD value) { return value ? 1 : 0; }

    const UWORD mItem;

private:
    std::mutex mValueLock;
    UWORD mValue = 0;
};

// An item of the filter of the scene being edited: a write only tells the dispatch
// of its holder, which sends every edit together when the user commits. The value
// comes from the dispatch's refresh and from the user.
class cQtSceneFilterDriver : public cQtSceneFilterDriverBase
{
    Q_OBJECT

public:
    cQtSceneFilterDriver(UWORD item, cQtSceneFilterDriverDispatchBase* dispatch);
    ~cQtSceneFilterDriver() override;

    void setValue(UWORD value) override;
    void EntrypointMessage(cBrioMessage& message) override;
    void Refresh() override;

private:
    cQtSceneFilterDriverDispatchBase* mDispatch;
};

// An item of the console's global recall filter: every change is sent at the next
// tick as the item's own message, and the value follows the scene-filter recipient.
class cQtGlobalFilterDriver : public cQtSceneFilterDriverBase
{
    Q_OBJECT

public:
    explicit cQtGlobalFilterDriver(UWORD item);
    ~cQtGlobalFilterDriver() override;

    void setValue(UWORD value) override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;
    void Refresh() override;
};
