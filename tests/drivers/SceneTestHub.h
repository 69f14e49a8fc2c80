#pragma once

#include "DriverTestHub.h"

#include "core/threads/ActionTick.h"
#include "core/threads/SyscallThread.h"
#include "mirror/scenes/SceneFilterRecipient.h"
#include "mirror/responders/SceneManagerResponder.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <memory>

// Counts the tick-1 scans, after which every scan asked for before has been served.
class cTickCounter : public cBrioObject
{
public:
    cTickCounter()
        : cBrioObject(BRIO_OBJ_SCAN_ON_TICK_1)
    {}
    void ActionTick() override { ticks.fetch_add(1); }
    std::atomic<int> ticks {0};
};

// The driver hub with the scene-filter recipient on the scene manager's cache and
// the offline scene-manager responder playing the console. StartThreads runs the
// dispatch and action-tick threads as the program does.
class cSceneTestHub : public cDriverTestHub
{
public:
    cSceneTestHub()
    {
        sceneFilter = Install<cSceneFilterRecipient>(
            DEST_SCENEFILTER, [this](UWORD scene) { return sceneManager->GetScene(scene); });
        LoadSceneFromResource(&mTemplate, QStringLiteral("TZL.DAT"));
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cSceneManagerResponder(&mTemplate, &Maps()));
        SetResponderChain(chain);
        SetOffline(true);
        BroadcastSessionMode();
    }
    ~cSceneTestHub() override { StopThreads(); }

    // A console session: the scene cache holds summaries and the responder is quiet.
    void GoOnline()
    {
        cBrioSystemLocker lock;
        SetOffline(false);
        BroadcastSessionMode();
    }

    void StartThreads()
    {
        mWasRunning = SetEventLoopRunning(true);
        mCounter = std::make_unique<cTickCounter>();
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
        mTick = std::make_unique<cActionTickController>(nullptr);
        mTick->Start();
    }
    void StopThreads()
    {
        if (!mDispatch)
            return;
        mTick.reset();
        mDispatch.reset(); // stops the system's dispatching too
        mCounter.reset();
        SetRunning(true);
        ProcessMessages(); // what the threads left behind
        SetEventLoopRunning(mWasRunning);
    }
    // Waits until every scan asked for so far has run, then delivers the signals
    // queued for this thread.
    bool Settle(int ticks = 2)
    {
        const int until = mCounter->ticks.load() + ticks;
        const bool done = QTest::qWaitFor([&] { return mCounter->ticks.load() >= until; }, 5000);
        QCoreApplication::processEvents();
        return done;
    }

    // As the console reports it, queued for the dispatch thread when it runs.
    void Post(const cBrioMessage& message)
    {
        if (mDispatch)
            PostBrioMessage(message);
        else
            Receive(message);
    }

    // Stores the live state into a slot through the offline responder, as a store
    // command from the program does.
    void StoreOffline(UWORD scene)
    {
        cBrioMessage store = ProcessingTest::ParamMessage(
            DEST_SCENEMANAGER, cSceneManagerRecipient::PARAM_SCENEMANAGER_STORE, 0, 0, 0);
        cSceneManagerRecipient::PackIndexAndFlags(0, 1, 0, scene, 0, store);
        cBrioSystemLocker lock;
        SendLocalMessage(store, &mSender);
        link.Clear();
    }

    cScene* Scene(UWORD index) { return sceneManager->GetScene(index); }

    cSceneFilterRecipient* sceneFilter = nullptr;

private:
    cScene mTemplate;
    ProcessingTest::cRecorder mSender;
    std::unique_ptr<cTickCounter> mCounter;
    std::unique_ptr<cSyscallThread> mDispatch;
    std::unique_ptr<cActionTickController> mTick;
    bool mWasRunning = false;
};
