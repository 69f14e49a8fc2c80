#pragma once

#include "drivers/surface/SoftControlDriverBase.h"

#include <QList>
#include <QObject>

// The soft-key editor's bridge to the 32 soft-key assignments (DEST_SOFTKEY parameter
// 12): GetSoftKeys hands out a snapshot, QueueSoftKeyChanges sends edited assignments
// at the next tick, SoftKeyChangedSignal tells of one key's assignment (after each send
// and after a change from elsewhere) and SoftKeyBufferChangedSignal asks the editor to
// read all of them again. Both signals come from the dispatch thread; connect with the
// automatic connection. Created and deleted under the dispatch lock.
class cQtSoftKeyDriver : public QObject, public cSoftControlDriverBase<sSoftKeyDriverTraits>
{
    Q_OBJECT

public:
    // The editor scans on request.
    explicit cQtSoftKeyDriver(eBrioObjectScanStyle scanStyle = BRIO_OBJ_SCAN_NEVER);
    ~cQtSoftKeyDriver() override;

    void GetSoftKeys(tRecords& out) const { ReadAll(out); }
    void QueueSoftKeyChanges(const QList<sSoftKeyChange>& changes) { Queue(changes.constData(), changes.size()); }
    void QueueSoftKeyChange(const sNVSoftKey& assignment, int index);
    // Drops the queue and asks the editor to read every assignment again.
    void RefreshAllSoftKeys() { RefreshAll(); }
    // Drops the key's queued changes and announces its assignment as the state holds it.
    void RefreshSoftKey(UBYTE index) { RefreshOne(index); }

Q_SIGNALS:
    void SoftKeyChangedSignal(UBYTE Index, sNVSoftKey SoftKey);
    void SoftKeyBufferChangedSignal();

private:
    void AssignmentChanged(UBYTE index, const sNVSoftKey& assignment) override;
    void AllAssignmentsChanged() override;
};

// The soft-rotary editor's twin of cQtSoftKeyDriver, on DEST_SOFTROTARY parameter 14,
// sending the record's four assignment bytes in an eight-byte long-form message.
class cQtSoftRotaryDriver : public QObject, public cSoftControlDriverBase<sSoftRotaryDriverTraits>
{
    Q_OBJECT

public:
    explicit cQtSoftRotaryDriver(eBrioObjectScanStyle scanStyle = BRIO_OBJ_SCAN_NEVER);
    ~cQtSoftRotaryDriver() override;

    void GetSoftRotaries(tRecords& out) const { ReadAll(out); }
    void QueueSoftRotaryChanges(const QList<sSoftRotaryChange>& changes) { Queue(changes.constData(), changes.size()); }
    void QueueSoftRotaryChange(const sNVSoftRotary& assignment, int index);
    void RefreshAllSoftRotaries() { RefreshAll(); }
    void RefreshSoftRotary(UBYTE index) { RefreshOne(index); }

Q_SIGNALS:
    void SoftRotaryChangedSignal(UBYTE Index, sNVSoftRotary SoftRotary);
    void SoftRotaryBufferChangedSignal();

private:
    void AssignmentChanged(UBYTE index, const sNVSoftRotary& assignment) override;
    void AllAssignmentsChanged() override;
};
