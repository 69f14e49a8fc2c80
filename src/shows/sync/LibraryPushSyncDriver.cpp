/*
 * Sends valid user libraries from the library recipient to the console. Start counts them for the
 * progress total, Request writes one library's index and record into the message that the
 * constructor sized for it, and Reply lets the shared push rules judge the console's result code.
 * Without a recipient the total is 0.
 */
#include "shows/sync/LibraryPushSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"

#include <QByteArray>

using tLibraryPushParam = cShowManagerRecipient::eShowManagerParam;

cLibraryPushSyncDriver::cLibraryPushSyncDriver()
    : cQtFileSyncDriver(tLibraryPushParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REPLY)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
    PrepareRequest(
        tLibraryPushParam::PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST, cShowManagerRecipient::kLibraryMessageLength);
}

cLibraryPushSyncDriver::~cLibraryPushSyncDriver() = default;

const char* cLibraryPushSyncDriver::GetName() const
{
    return "cLibraryPushSyncDriver";
}

void cLibraryPushSyncDriver::Start()
{
    UWORD total = 0;
    for (std::size_t index = 0; mRecipient && index < cLibraryManagerRecipient::kUserLibraries; ++index) {
        const cLibrary* library = mRecipient->UserLibrary(index);
        total += library && library->IsValid() ? 1 : 0;
    }
    SetTotal(total);
    SetDone(0);
    cFileSyncDriver::Start();
}

int cLibraryPushSyncDriver::Request(ULONG index, cBrioMessage& request)
{
    const cLibrary* library = mRecipient ? mRecipient->UserLibrary(index) : nullptr;
    if (!library || !library->IsValid())
        return MSG_RESULT_OUT_OF_RANGE;
    request.WriteUWORD(PARAM_BYTE_CHANNEL, UWORD(index));
    request.WriteUWORD(PARAM_BYTE_VALUE_LO, 0);
    CountDone();
    // The record starts behind the header, at kSyncPayloadAt; the second argument is the room left
    // there, so the limit follows the message's own length.
    library->CopyImage(request.GetData() + cShowManagerRecipient::kSyncPayloadAt,
        request.GetLength() - cShowManagerRecipient::kSyncPayloadAt);
    const char* name = reinterpret_cast<const char*>(library->Library().name);
    Q_EMIT currentFileChanged(QString::fromLatin1(name, qsizetype(qstrnlen(name, kLibraryNameLength))));
    return MSG_RESULT_OK;
}

int cLibraryPushSyncDriver::Reply(bool, ULONG, cBrioMessage& reply)
{
    // Progress goes out before the result is judged, so a busy or failed reply reports it too.
    ReportProgress();
    return PushReplyResult(reply);
}
