#pragma once

#include "DispatchLocked.h"
#include "FileSyncTestHub.h"
#include "LinkTestFixture.h"

#include "shows/sync/FileSyncQtDriver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// A file-sync driver against the console simulator over 127.0.0.1: the editor-sync
// session of the hub, the network connection to the simulator, which plays the
// console's sync side, and the dispatch and tick threads of the program. Fill the
// hub's stores and lists, then Run; drivers are made, started and deleted under the
// dispatch lock, as the show-sync machine does on the dispatch thread.
class cFileSyncConsole
{
public:
    // Long enough for a busy sanitizer build to keep the link alive.
    static constexpr int kTimeToLiveTickMs = 1000;
    static constexpr int kKeepAliveMs = 50;

    template <class tDriver> struct sLockedDelete
    {
        void operator()(tDriver* driver) const
        {
            cBrioSystemLocker lock;
            delete driver;
        }
    };
    template <class tDriver> using tDriverPtr = std::unique_ptr<tDriver, sLockedDelete<tDriver>>;

    cFileSyncConsole()
        : hub(std::make_unique<cFileSyncTestHub>())
        , link(std::make_unique<sLinkFixture>(kTimeToLiveTickMs))
    {}
    ~cFileSyncConsole()
    {
        hub->StopThreads();
        SetUnitLink(nullptr);
        link.reset();
        hub.reset();
    }

    // Connects, lets the simulator play the sync side and starts the threads.
    bool Run()
    {
        QSignalSpy connected(link->network, &cNetworkConnection::SocketConnected);
        if (!link->Connect(connected))
            return false;
        Console().SetKeepAlive(kKeepAliveMs);
        Console().SetPlayEditorSync(true);
        SetUnitLink(link->network);
        hub->StartThreads();
        return true;
    }

    template <class tDriver> tDriverPtr<tDriver> Make()
    {
        cBrioSystemLocker lock;
        return tDriverPtr<tDriver>(new tDriver);
    }

    // Sets the range (unless length is 0), starts the driver and waits until it is idle again.
    bool Transfer(cFileSyncDriver& driver, ULONG start = 0, ULONG length = 0, int timeoutMs = 20000)
    {
        {
            cBrioSystemLocker lock;
            if (length != 0)
                driver.SetRange(start, length);
            driver.Start();
        }
        const bool idle = QTest::qWaitFor([&] { return DispatchLocked([&] { return !driver.IsBusy(); }); }, timeoutMs);
        // What the console sent after the last reply has arrived by now too.
        QTest::qWait(20);
        return idle;
    }

    cConsoleSimulator& Console() { return *link->simulator; }
    // The editor-sync requests the console received with this parameter: their indices.
    QList<ULONG> Indices(UBYTE param) const
    {
        QList<ULONG> indices;
        for (const cConsoleSimulator::sSyncRequest& request : link->simulator->SyncRequests())
            if (request.param == param)
                indices.append(request.index);
        return indices;
    }

    std::unique_ptr<cFileSyncTestHub> hub;
    std::unique_ptr<sLinkFixture> link;
};

// The signals of one driver, recorded on the dispatch thread; read them under the lock.
struct sFileSyncSpies
{
    explicit sFileSyncSpies(cQtFileSyncDriver* driver)
        : complete(driver, &cQtFileSyncDriver::completeSignal)
        , fail(driver, &cQtFileSyncDriver::failSignal)
        , invalid(driver, &cQtFileSyncDriver::invalidFile)
        , progress(driver, &cQtFileSyncDriver::progressChanged)
        , file(driver, &cQtFileSyncDriver::currentFileChanged)
    {}
    QStringList Texts(QSignalSpy& spy) const
    {
        return DispatchLocked([&] {
            QStringList texts;
            for (const QList<QVariant>& call : spy)
                texts << call.at(0).toString();
            return texts;
        });
    }
    int Count(QSignalSpy& spy) const
    {
        return DispatchLocked([&] { return int(spy.count()); });
    }
    float LastProgress() const
    {
        return DispatchLocked([&] { return progress.isEmpty() ? -1.0f : progress.last().at(0).toFloat(); });
    }

    mutable QSignalSpy complete;
    mutable QSignalSpy fail;
    mutable QSignalSpy invalid;
    mutable QSignalSpy progress;
    mutable QSignalSpy file;
};
