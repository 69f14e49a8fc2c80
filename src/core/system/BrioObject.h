#pragma once

#include "core/protocol/BrioMessage.h"

class cBrioSystem;

// How an object is ticked by the system.
enum eBrioObjectScanStyle : ULONG {
    BRIO_OBJ_SCAN_NEVER = 0,
    BRIO_OBJ_SCAN_ON_TICK_1 = 1,
    BRIO_OBJ_SCAN_ON_TICK_2 = 2,
    BRIO_OBJ_SCAN_ON_TICK = 3,
    BRIO_OBJ_SCAN_ON_REQUEST = 4,
};

// Every protocol participant inside the program. The constructor registers the
// object in the tick lists of its style, the destructor takes it out again.
class cBrioObject
{
public:
    explicit cBrioObject(eBrioObjectScanStyle scanStyle);
    cBrioObject(const cBrioObject&) = delete;
    cBrioObject& operator=(const cBrioObject&) = delete;
    virtual ~cBrioObject();

    virtual void ActionTick();
    virtual void EntrypointMessage(cBrioMessage& message);
    virtual const char* GetName() const;

    // One ActionTick at the next tick-1 scan, however often it is asked before.
    void RequestScan();
    // Dispatches with this object as the sender: a parameter message is stored
    // locally, then goes to the console and to the offline responders.
    void SendMessage(cBrioMessage& message);
    // Dispatches with the given sender; no sender makes the delivery purely local.
    void SendLocalMessage(cBrioMessage& message, cBrioObject* sender);

    eBrioObjectScanStyle ScanStyle() const { return eBrioObjectScanStyle(mScanStyle); }

protected:
    cBrioMessage mMessage; // prepared once, sent again and again

private:
    ULONG mScanStyle;
};

// The link to the console, installed by the network layer. SendMessageToUnit does
// nothing while none is installed.
class iUnitLink
{
public:
    virtual ~iUnitLink() = default;
    virtual void SendMessageToUnit(const cBrioMessage& message) = 0;
};

// Process-wide access.
cBrioSystem* GetBrioSystem();
// Stores the system and makes sure the console link exists (through the factory
// installed with SetUnitLinkFactory).
void SetBrioSystem(cBrioSystem* system);
void SetUnitLink(iUnitLink* link);
iUnitLink* GetUnitLink();
using tUnitLinkFactory = iUnitLink* (*)();
void SetUnitLinkFactory(tUnitLinkFactory factory);

void PostBrioMessage(const cBrioMessage& message);
// The queue depth that periodic message sources check before they post; always 0
// here, where the ring refuses and logs a post it cannot take.
UWORD GetNumberOfMessagesInBuffer();
void LockBrioSystem();
void UnlockBrioSystem();
void SendMessageToUnit(cBrioMessage& message);

bool IsEventLoopRunning();
// Returns the previous value.
bool SetEventLoopRunning(bool running);

// Scoped LockBrioSystem / UnlockBrioSystem.
class cBrioSystemLocker
{
public:
    cBrioSystemLocker() { LockBrioSystem(); }
    ~cBrioSystemLocker() { UnlockBrioSystem(); }
    cBrioSystemLocker(const cBrioSystemLocker&) = delete;
    cBrioSystemLocker& operator=(const cBrioSystemLocker&) = delete;
};
