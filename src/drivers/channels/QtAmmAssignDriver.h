#pragma once

#include "core/system/VoDriverBase.h"

#include <QBasicMutex>
#include <QObject>

#include <vector>

// The input channels assigned to the 48 channels of the automatic mic mixer and the
// number of mixers sharing them. Assign and Unassign queue a change that goes out at
// the next tick (22, 22, 13, AMM channel, 0, input, 0 or 22, 22, 14, AMM channel, 0,
// 0, 0) when it differs from the state. The table always follows the live state: the
// signals report what the state holds after a send, a console message or a refresh,
// so a change the console refuses is never shown. Signals are emitted on the dispatch
// thread; the owner receives them queued.
class cQtAmmAssignDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr unsigned kAmmChannels = 48;
    static constexpr UBYTE kUnassigned = 255;
    static constexpr UBYTE kAssignParam = 13;
    static constexpr UBYTE kUnassignParam = 14;
    static constexpr UBYTE kCountParam = 15;

    cQtAmmAssignDriver();
    ~cQtAmmAssignDriver() override;

    // AMM channels above 47 are logged and ignored.
    void Assign(UBYTE ammChannel, UBYTE inputChannel);
    void Unassign(UBYTE ammChannel);
    // Copies the table under the system lock.
    void GetAssignments(UBYTE out[kAmmChannels]) const;
    // The number of mixers, read under the system lock.
    UBYTE AmmCount() const;

    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;
    // Re-reads the table and the count; ResetSignal when the count changed, or with
    // the same count when the table changed or force is set.
    void RefreshAll(bool force);

Q_SIGNALS:
    void AssignSignal(int AmmChannel, int InputChannel);
    void UnassignSignal(int AmmChannel);
    void ResetSignal(int AmmCount);

private:
    struct sPendingChange
    {
        UBYTE ammChannel;
        UBYTE inputChannel; // kUnassigned: unassign
    };

    // The input the live state assigns to an AMM channel, kUnassigned for none.
    static UBYTE StateAssign(unsigned ammChannel);
    void Queue(UBYTE ammChannel, UBYTE inputChannel, const char* caller);
    // Takes the state's assignment of one channel and reports it.
    void Follow(UBYTE ammChannel);

    UBYTE mAssignments[kAmmChannels] = {};
    UBYTE mAmmCount = 0;
    std::vector<sPendingChange> mPending;
    QBasicMutex mPendingMutex;
};
