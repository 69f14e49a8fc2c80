#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"
#include "state/records/NVSettingsRecords.h"

#include <QList>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

class cRecipientBase;

// One edited assignment waiting to go to the console: the record and the index of the
// soft key (or rotary) it belongs to, 0 to 31.
struct sSoftKeyChange
{
    sNVSoftKey assignment;
    std::int32_t index;
};
static_assert(sizeof(sSoftKeyChange) == 12);

struct sSoftRotaryChange
{
    sNVSoftRotary assignment;
    std::int32_t index;
};
static_assert(sizeof(sSoftRotaryChange) == 36);

// What tells the soft-key driver from its rotary twin.
struct sSoftKeyDriverTraits
{
    using tRecord = sNVSoftKey;
    using tChange = sSoftKeyChange;
    static constexpr UBYTE kDest = DEST_SOFTKEY;
    static constexpr UBYTE kParam = 12;
    static constexpr ULONG kMessageLength = 7;
    static constexpr const char* kName = "cQtSoftKeyDriver";
    static constexpr const char* kQueueName = "QueueSoftKeyChanges";
    static constexpr const char* kRefreshName = "RefreshSoftKey";
};

struct sSoftRotaryDriverTraits
{
    using tRecord = sNVSoftRotary;
    using tChange = sSoftRotaryChange;
    static constexpr UBYTE kDest = DEST_SOFTROTARY;
    static constexpr UBYTE kParam = 14;
    static constexpr ULONG kMessageLength = 8; // long form
    static constexpr const char* kName = "cQtSoftRotaryDriver";
    static constexpr const char* kQueueName = "QueueSoftRotaryChanges";
    static constexpr const char* kRefreshName = "RefreshSoftRotary";
};

// The protocol side of the soft-key and soft-rotary editors' drivers: a snapshot of
// the 32 assignments read from the state, a queue of edited assignments that the next
// tick sends in order (each followed by AssignmentChanged), and refreshes from the
// protocol. An assignment the console (or a scene, or another local object) changes
// drops the queued changes of that index only and is announced with AssignmentChanged;
// a scene recall or a whole-state update drops the whole queue and is announced with
// AllAssignmentsChanged.
//
// The queue has its own mutex, held only to append, take or drop entries: never while
// a message is sent or a change announced, so whatever a send leads to may queue again
// (those entries wait for the next tick). Queueing runs on the GUI thread; ticks and
// messages arrive on the dispatch thread under the dispatch lock. Created and deleted
// under the dispatch lock.
template <class tTraits> class cSoftControlDriverBase : public cVoDriverBase
{
public:
    using tRecord = typename tTraits::tRecord;
    using tChange = typename tTraits::tChange;
    static constexpr UBYTE kCount = 32;
    using tRecords = std::array<tRecord, kCount>;

    explicit cSoftControlDriverBase(eBrioObjectScanStyle scanStyle);
    ~cSoftControlDriverBase() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

    // Drops every queued change.
    void ClearQueuedChanges();

protected:
    // The state's assignments of indices 0 to 31, read under the dispatch lock.
    void ReadAll(tRecords& out) const;
    // Appends the changes in their order and asks for one scan. A change whose index
    // is not 0 to 31 is logged and dropped.
    void Queue(const tChange* changes, qsizetype count);
    void RefreshAll();
    void RefreshOne(UBYTE index);

    virtual void AssignmentChanged(UBYTE index, const tRecord& assignment) = 0;
    virtual void AllAssignmentsChanged() = 0;

private:
    cRecipientBase* mRecipient = nullptr;
    std::mutex mMutex;
    std::vector<tChange> mQueue;
};

extern template class cSoftControlDriverBase<sSoftKeyDriverTraits>;
extern template class cSoftControlDriverBase<sSoftRotaryDriverTraits>;
