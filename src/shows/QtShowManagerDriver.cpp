/*
 * Queues outgoing show messages and sends them from the tick, while incoming messages are accepted
 * and ignored.
 */
#include "shows/QtShowManagerDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "mirror/scenes/ShowManagerRecipient.h"

cQtShowManagerDriver::cQtShowManagerDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    AddToInformList(DEST_SCENEMANAGER, kShowParam, 0);
}

cQtShowManagerDriver::~cQtShowManagerDriver() = default;

void cQtShowManagerDriver::ActionTick()
{
    mQueue.Flush();
}

void cQtShowManagerDriver::EntrypointMessage(cBrioMessage&) {}

const char* cQtShowManagerDriver::GetName() const
{
    return "cQtShowManagerDriver";
}

void cQtShowManagerDriver::SendMessage(const cBrioMessage& message, bool withSender)
{
    // The sender is fixed when the message is queued, so messages with and without one can wait
    // together.
    mQueue.Push(message, withSender ? this : nullptr);
    RequestScan();
}

cShowManagerRecipient* cQtShowManagerDriver::ShowManagerRecipient() const
{
    cBrioSystem* system = GetBrioSystem();
    // Looked up on every call; a recipient of another class also gives null.
    return system ? dynamic_cast<cShowManagerRecipient*>(system->GetRecipient(DEST_SHOWMANAGER)) : nullptr;
}
