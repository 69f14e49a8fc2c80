/*
 * Fills the USB drive's file lists from the console's replies. A whole-list reply goes through
 * ReplaceFromReply, which swaps the content in one step; stereo playback also arrives in pages,
 * which ReceivePlaybackPage appends one after another. Both recipients ignore messages that are
 * short, of another type or of an unlisted parameter. The lists' mutexes are released before
 * Inform, so a listener can lock a list to read it.
 */
#include "mirror/tzdrive/TZDriveListRecipients.h"

#include "core/Logger.h"
#include "mirror/tzdrive/TZDriveRecords.h"

namespace {

// How many whole records of recordSize bytes the message holds behind byte 7.
std::size_t RecordsHeld(const cBrioMessage& message, std::size_t recordSize)
{
    const std::size_t length = message.GetLength();
    // The test keeps the unsigned subtraction from wrapping round. Division drops a partial
    // record: 32 bytes with records of 10 give 25 / 10 = 2.
    return length > kTZDriveRecordOffset ? (length - kTZDriveRecordOffset) / recordSize : 0;
}

const char* Records(const cBrioMessage& message)
{
    return reinterpret_cast<const char*>(message.GetData()) + kTZDriveRecordOffset;
}

// A whole-list reply: the count at bytes 3 to 6, then count records. A reply that is
// not long-form or does not hold all its records leaves the list alone; otherwise the
// list is replaced. Answers whether the list was replaced.
template <class tCache> bool ReplaceFromReply(tCache& cache, const cBrioMessage& message, const char* what)
{
    const ULONG count = message.ReadULONG(PARAM_BYTE_CHANNEL);
    // Taken from an item, so that one template serves both the long-file and the short-file cache.
    const std::size_t recordSize = cache.Items()[0].RecordSize();
    // Decided before anything is cleared, so a bad reply costs no names. A long-form reply with a
    // count of 0 passes and leaves the list empty.
    if (!message.mLongForm || RecordsHeld(message, recordSize) < count) {
        BRIO_LOG_ERROR(
            "%s - %u names in a message of %u bytes: not stored", what, unsigned(count), message.GetLength());
        return false;
    }
    // One lock covers clearing and naming; a reader that takes the mutex sees the old list or the
    // new one, not an empty one in between.
    std::lock_guard lock(cache.Mutex());
    cache.ClearLocked();
    cache.NameFromRecordsLocked(0, Records(message), count);
    return true;
}

// Has to pass before the parameter byte and the count are read from the message.
bool LongEnough(const cBrioMessage& message, const char* recipient)
{
    if (message.GetLength() >= kParamMessageLength)
        return true;
    BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", recipient, "EntrypointMessage", message.GetLength());
    return false;
}

} // namespace

cTZDriveStereoRecipient::cTZDriveStereoRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cTZDriveStereoRecipient::~cTZDriveStereoRecipient() = default;

// Used by cTZDriveHost when the drive stops being present.
void cTZDriveStereoRecipient::ClearLists()
{
    mRecordings.SetAllValid(false);
    mPlayback.SetAllValid(false);
}

void cTZDriveStereoRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM || !LongEnough(message, "cTZDriveStereoRecipient"))
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_TZD_STEREO_13:
    case PARAM_TZD_STEREO_TRANSPORT_STATE: Inform(message, sender); break;
    case PARAM_TZD_HOST_STEREO_PLAY_LIST_PAGE: ReceivePlaybackPage(message, sender); break;
    case PARAM_TZD_HOST_STEREO_REC_REMOTE_PULL_REPLY: ReceiveRecordings(message, sender); break;
    default: break;
    }
}

void cTZDriveStereoRecipient::ReceivePlaybackPage(cBrioMessage& message, cBrioObject* sender)
{
    if (!message.mLongForm)
        return;
    const UWORD count = message.ReadUWORD(PARAM_BYTE_CHANNEL);
    const UWORD pageStart = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    // Page start 0 begins the list anew. Other start values are not used as a position: names go
    // in from the first free item, so pages build the list in the order they arrive.
    if (pageStart == 0)
        mPlayback.SetAllValid(false);
    // An empty page still informs; with page start 0 it reports an empty list.
    if (count == 0) {
        Inform(message, sender);
        return;
    }
    if (count > kMaxPageNames) {
        BRIO_LOG_ERROR("cTZDriveStereoRecipient::%s Playlist page of %u names refused", "EntrypointMessage", count);
        return;
    }
    // Only the records the page holds are named.
    std::size_t names = count;
    // A page that announces 20 names but holds 15 whole records is logged and adds 15, where a
    // whole-list reply would be refused.
    const std::size_t held = RecordsHeld(message, cTZDriveLongFile::kRecordSize);
    if (held < names) {
        BRIO_LOG_ERROR(
            "cTZDriveStereoRecipient::%s Playlist page of %u names holds %zu", "EntrypointMessage", count, held);
        names = held;
    }
    {
        // Finding the free item and filling from it must happen under the same lock; the block
        // ends it before Inform.
        std::lock_guard lock(mPlayback.Mutex());
        mPlayback.NameFromRecordsLocked(mPlayback.FirstFreeIndexLocked(), Records(message), names);
    }
    Inform(message, sender);
}

void cTZDriveStereoRecipient::ReceiveRecordings(cBrioMessage& message, cBrioObject* sender)
{
    // The result is not used: listeners are informed even when the reply was not stored and the
    // list stayed as it was.
    ReplaceFromReply(mRecordings, message, "PARAM_TZD_HOST_STEREO_REC_REMOTE_PULL_REPLY");
    Inform(message, sender);
}

cTZDriveMultitrackRecipient::cTZDriveMultitrackRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cTZDriveMultitrackRecipient::~cTZDriveMultitrackRecipient() = default;

void cTZDriveMultitrackRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM || !LongEnough(message, "cTZDriveMultitrackRecipient"))
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_TZD_MULTI_13:
    case PARAM_TZD_MULTI_34: Inform(message, sender); break;
    case PARAM_TZD_HOST_MULTI_REMOTE_PULL_REPLY:
        // As with the stereo recordings, Inform follows whether or not the list was replaced.
        ReplaceFromReply(mRecordings, message, "PARAM_TZD_HOST_MULTI_REMOTE_PULL_REPLY");
        Inform(message, sender);
        break;
    default: break;
    }
}
