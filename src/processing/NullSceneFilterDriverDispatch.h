#pragma once

#include "drivers/scenes/SceneFilterDriverDispatch.h"

// The dispatch of the global filter's holder: its drivers send their items
// themselves, so there is nothing to bind, pull or commit, and it is always ready.
class cQtNullSceneFilterDriverDispatch : public cQtSceneFilterDriverDispatchBase
{
    Q_OBJECT

public:
    explicit cQtNullSceneFilterDriverDispatch(QObject* parent);
    ~cQtNullSceneFilterDriverDispatch() override;

    void SetFilterItem(UWORD, UBYTE) override {}
    void SetSceneIndex(UWORD) override {}
    void CommitChanges() override {}
    void RequestFilterPull() override {}
    bool IsSceneFilterReady() const override { return true; }
};
