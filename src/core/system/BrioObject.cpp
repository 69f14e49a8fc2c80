/*
 * Keeps the process-wide pointers to the system and the console link, and forwards the calls of
 * objects and free functions to whichever is installed. Without a system or a link these calls do
 * nothing, so callers need no check of their own. The pointers are not owned: replacing one
 * deletes nothing.
 */
#include "core/system/BrioObject.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"

#include <atomic>

namespace {
std::atomic<cBrioSystem*> gSystem {nullptr};
std::atomic<iUnitLink*> gUnitLink {nullptr};
std::atomic<tUnitLinkFactory> gUnitLinkFactory {nullptr};
std::atomic<bool> gEventLoopRunning {false};
} // namespace

cBrioObject::cBrioObject(eBrioObjectScanStyle scanStyle)
    : mScanStyle(scanStyle)
{
    // Registration happens only here. An object made too early is not picked up when a system is
    // installed later.
    if (cBrioSystem* system = GetBrioSystem())
        system->RegisterObject(this);
    else if (scanStyle != BRIO_OBJ_SCAN_NEVER && scanStyle != BRIO_OBJ_SCAN_ON_REQUEST)
        BRIO_LOG_ERROR("%s %p made before the system exists: never ticked", "cBrioObject", static_cast<void*>(this));
}

cBrioObject::~cBrioObject()
{
    if (cBrioSystem* system = GetBrioSystem())
        system->DeregisterObject(this);
}

void cBrioObject::ActionTick() {}

void cBrioObject::EntrypointMessage(cBrioMessage&) {}

const char* cBrioObject::GetName() const
{
    return "cBrioObject";
}

void cBrioObject::RequestScan()
{
    if (cBrioSystem* system = GetBrioSystem())
        system->AddToOnRequestList(this);
}

void cBrioObject::SendMessage(cBrioMessage& message)
{
    if (cBrioSystem* system = GetBrioSystem())
        system->SendLocalMessage(message, this);
}

void cBrioObject::SendLocalMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (cBrioSystem* system = GetBrioSystem())
        system->SendLocalMessage(message, sender);
}

cBrioSystem* GetBrioSystem()
{
    return gSystem.load(std::memory_order_acquire);
}

void SetBrioSystem(cBrioSystem* system)
{
    gSystem.store(system, std::memory_order_release);
    // The system is stored first, so the factory can already reach it through GetBrioSystem. A
    // link that exists is kept, and clearing the system leaves the link installed.
    if (system && !GetUnitLink()) {
        if (tUnitLinkFactory factory = gUnitLinkFactory.load())
            SetUnitLink(factory());
    }
}

void SetUnitLink(iUnitLink* link)
{
    gUnitLink.store(link, std::memory_order_release);
}

iUnitLink* GetUnitLink()
{
    return gUnitLink.load(std::memory_order_acquire);
}

void SetUnitLinkFactory(tUnitLinkFactory factory)
{
    gUnitLinkFactory.store(factory);
}

void PostBrioMessage(const cBrioMessage& message)
{
    if (cBrioSystem* system = GetBrioSystem()) {
        system->AddMessageToMessageBuffer(message);
        // Wakes even after a refused post: a full ring still holds messages to dispatch.
        system->WakeDispatch();
    }
}

UWORD GetNumberOfMessagesInBuffer()
{
    return 0;
}

void LockBrioSystem()
{
    // Lock and unlock each look the system up anew, so it must stay the same between the two.
    if (cBrioSystem* system = GetBrioSystem())
        system->LockDispatch();
}

void UnlockBrioSystem()
{
    if (cBrioSystem* system = GetBrioSystem())
        system->UnlockDispatch();
}

void SendMessageToUnit(cBrioMessage& message)
{
    if (iUnitLink* link = GetUnitLink())
        link->SendMessageToUnit(message);
}

bool IsEventLoopRunning()
{
    return gEventLoopRunning.load();
}

bool SetEventLoopRunning(bool running)
{
    // One atomic step, so of two threads that both pass true only one can get false back.
    return gEventLoopRunning.exchange(running);
}
