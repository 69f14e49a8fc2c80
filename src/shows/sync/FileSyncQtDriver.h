#pragma once

#include "shows/sync/FileSyncDriver.h"

#include <QObject>
#include <QString>

// What QML learns of a file transfer while it runs: its progress (0 to 1) and the name
// of the file being moved.
class iQtProgress : public QObject
{
    Q_OBJECT

public:
    explicit iQtProgress(QObject* parent = nullptr);
    ~iQtProgress() override;

Q_SIGNALS:
    void progressChanged(float progress);
    void currentFileChanged(QString fileName);
};

// A file-sync driver that reports through Qt signals, emitted on the dispatch thread
// (receivers on the GUI thread get them queued). Every finishing state but done emits
// failSignal with the status text, which is empty after a time-out or an abort. Each
// kind of file has a total (files expected) and a done count (files requested so far),
// whose ratio is the progress. No QObject parent.
class cQtFileSyncDriver : public iQtProgress, public cFileSyncDriver
{
    Q_OBJECT

public:
    explicit cQtFileSyncDriver(UBYTE replyParam);
    ~cQtFileSyncDriver() override;

    const char* GetName() const override;
    void StateFinished(eSyncState state) override;

    UWORD TotalCount() const { return mTotal.load(); }
    UWORD DoneCount() const { return mDone.load(); }
    // done / total, 0 while total is 0.
    float Progress() const;

Q_SIGNALS:
    void completeSignal();
    void failSignal(QString Reason);
    void invalidFile(QString Reason);

protected:
    void SetTotal(UWORD total) { mTotal.store(total); }
    void SetDone(UWORD done)
    {
        mDone.store(done);
        mCountedIndex.store(kNothingCounted);
    }
    // Counts the file at the current index, once however often it is requested again
    // (a busy console or a cut reply has it asked for anew).
    void CountDone()
    {
        const ULONG index = CurrentIndex();
        if (mCountedIndex.exchange(index) != index)
            mDone.fetch_add(1);
    }
    // Emits progressChanged with Progress().
    void ReportProgress();

private:
    std::atomic<UWORD> mTotal {0};
    std::atomic<UWORD> mDone {0};
    // The index counted last since SetDone.
    static constexpr ULONG kNothingCounted = 0xFFFFFFFF;
    std::atomic<ULONG> mCountedIndex {kNothingCounted};
};
