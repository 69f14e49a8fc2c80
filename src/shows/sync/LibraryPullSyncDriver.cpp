/*
 * Pulls user libraries from the console one index at a time. Start marks the stored libraries
 * invalid and counts those the console lists. Request then fills the message for a listed index or
 * skips the index, and Reply copies the returned record into the library recipient. Their result
 * codes steer the base driver: a bad record is reported and passed over, while an unexpected
 * result code becomes an error.
 */
#include "shows/sync/LibraryPullSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/ShowManagerResult.h"

#include <QByteArray>

using tLibraryPullParam = cShowManagerRecipient::eShowManagerParam;
using tLibraryPullEntry = cLibraryManagerRecipient::sDirectoryEntry;

namespace {

// The console's list entry of a user library, null when it lists none there.
const tLibraryPullEntry* ListedLibrary(const cLibraryManagerRecipient* recipient, ULONG index)
{
    // The index is not checked here: Start stays below kUserLibraries by its loop, and Request
    // tests it before calling.
    const tLibraryPullEntry* entry = recipient ? recipient->UserDirectoryEntry(index) : nullptr;
    return entry && (entry->flags & tLibraryPullEntry::kExists) ? entry : nullptr;
}

} // namespace

cLibraryPullSyncDriver::cLibraryPullSyncDriver()
    : cQtFileSyncDriver(tLibraryPullParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REPLY)
{
    // Without a system, or with a recipient of another type, mRecipient stays null; Start then
    // counts nothing and Request skips each index.
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
    PrepareRequest(tLibraryPullParam::PARAM_SHOWMANAGER_LIBRARY_PULL_REQUEST, kParamMessageLength);
}

cLibraryPullSyncDriver::~cLibraryPullSyncDriver() = default;

const char* cLibraryPullSyncDriver::GetName() const
{
    return "cLibraryPullSyncDriver";
}

// Counts the libraries the console lists; every user library is invalid until it arrives.
void cLibraryPullSyncDriver::Start()
{
    SetTotal(0);
    SetDone(0);
    UWORD total = 0;
    for (std::size_t index = 0; mRecipient && index < cLibraryManagerRecipient::kUserLibraries; ++index) {
        if (cLibrary* library = mRecipient->UserLibrary(index))
            library->SetValid(false);
        total += ListedLibrary(mRecipient, ULONG(index)) ? 1 : 0;
    }
    SetTotal(total);
    cFileSyncDriver::Start();
}

int cLibraryPullSyncDriver::Request(ULONG index, cBrioMessage& request)
{
    request.WriteULONG(PARAM_BYTE_CHANNEL, index);
    // The first index publishes the reset counters, even if its slot turns out to be unlisted.
    if (CurrentIndex() == StartIndex())
        ReportProgress();
    if (index >= cLibraryManagerRecipient::kUserLibraries)
        return MSG_RESULT_NEXT;
    const tLibraryPullEntry* listed = ListedLibrary(mRecipient, index);
    if (!listed)
        return MSG_RESULT_NEXT;
    CountDone();
    const char* name = reinterpret_cast<const char*>(listed->name);
    // qstrnlen bounds the scan, so a name that fills the field without a closing zero is still
    // read within kLibraryNameLength.
    Q_EMIT currentFileChanged(QString::fromLatin1(name, qsizetype(qstrnlen(name, kLibraryNameLength))));
    return MSG_RESULT_OK;
}

int cLibraryPullSyncDriver::Reply(bool ok, ULONG index, cBrioMessage& reply)
{
    if (!ok) {
        const int code = reply[cShowManagerRecipient::kReplyResultByte];
        switch (code) {
        case SM_RESULT_SM_BUSY:
            BRIO_LOG_ERROR("cLibraryPullSyncDriver::%s SM_RESULT_SM_BUSY -> MSG_RESULT_RETRY eShowManagerResult:%d",
                "Reply", code);
            return MSG_RESULT_RETRY;
        // The console could not open the listed file; the pull goes on, and the library stays
        // invalid as Start left it.
        case SM_RESULT_FILE_OPEN_ERROR: ReportProgress(); return MSG_RESULT_OK;
        default:
            BRIO_LOG_ERROR(
                "cLibraryPullSyncDriver::%s default -> MSG_RESULT_UNKNOWN_ERROR eShowManagerResult:%d", "Reply", code);
            return MSG_RESULT_UNKNOWN_ERROR;
        }
    }
    const ULONG length = reply.GetLength();
    // Only the exact length is accepted; any other is asked for again before the payload is
    // copied.
    if (length != cShowManagerRecipient::kLibraryMessageLength) {
        BRIO_LOG_ERROR("cLibraryPullSyncDriver::%s Unexpected Message Length: %d", "Reply", int(length));
        return MSG_RESULT_RETRY;
    }
    const cLibrary* library = mRecipient
        ? mRecipient->CopyAndReturnUserLibraryFromBuffer(reply.GetData() + cShowManagerRecipient::kSyncPayloadAt,
            kLibraryRecordSize, index, true)
        : nullptr;
    // The null test comes first because the second branch calls the library; after either failure
    // the index still ends in MSG_RESULT_OK.
    if (!library) {
        BRIO_LOG_ERROR("%s - %s @ %d", "Reply", "Library not found", int(index));
        Q_EMIT invalidFile(QStringLiteral("Library not found"));
    } else if (!library->IsValid()) {
        BRIO_LOG_ERROR("%s - %s @ %d", "Reply", library->ErrorText().c_str(), int(index));
        Q_EMIT invalidFile(QString::fromStdString(library->ErrorText()));
    }
    ReportProgress();
    return MSG_RESULT_OK;
}
