/*
 * Keeps the USB drive's state, information and routing names up to date from parameter messages,
 * and passes file names on to lists that the stereo and multitrack recipients own.
 * EntrypointMessage checks type and length, picks the parameter's handler, and calls Inform last,
 * so listeners find the new values in place. State bytes go through StoreState and then
 * CheckPresence, and the loss of a ready drive empties the three file lists. The drive's readers
 * rely on the dispatch lock, while the file lists are guarded by their own mutexes.
 */
#include "mirror/tzdrive/TZDriveHost.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/tzdrive/TZDriveListRecipients.h"

namespace {

// 7 + 16 = 23: the length a drive status message needs to hold the whole information record.
constexpr ULONG kDriveInfoEnd = kTZDriveRecordOffset + sTZDriveInfo::kPackedSize;

// The name getters return references, so the answer for an index out of range has to outlive the
// call.
const std::string kNoName;

} // namespace

cTZDriveHost::cTZDriveHost(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cTZDriveHost::~cTZDriveHost() = default;

void cTZDriveHost::InitDefaults() {}

// This destination answers no parameter from stored values: each request is logged and gives 0,
// and the data pointer is left untouched.
ULONG cTZDriveHost::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    BRIO_LOG_ERROR("cTZDriveHost::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
    return 0;
}

const std::string& cTZDriveHost::InputRoutingName(std::size_t k) const
{
    return k < kRoutingNames ? mInputRoutingNames[k] : kNoName;
}

const std::string& cTZDriveHost::OutputRoutingName(std::size_t k) const
{
    return k < kRoutingNames ? mOutputRoutingNames[k] : kNoName;
}

void cTZDriveHost::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    // Messages dropped here or by the length test change nothing and do not reach Inform.
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("cTZDriveHost::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (param) {
    case PARAM_TZD_HOST_12:
    case PARAM_TZD_HOST_20:
    case PARAM_TZD_HOST_21:
    case PARAM_TZD_HOST_MULTI_PLAY_TRANSPORT:
    case PARAM_TZD_HOST_MULTI_REC_TRANSPORT:
    case PARAM_TZD_HOST_26:
    case PARAM_TZD_HOST_STATISTICS:
    // The transports are read from the message by the drive drivers; nothing is kept.
    case PARAM_TZD_HOST_STEREO_PLAY_TRANSPORT:
    case PARAM_TZD_HOST_STEREO_REC_TRANSPORT: break;
    case PARAM_TZD_HOST_DRIVE_STATE:
        StoreState(message[PARAM_BYTE_CHANNEL], message[PARAM_BYTE_MIX]);
        CheckPresence();
        break;
    case PARAM_TZD_HOST_DRIVE_INFO:
        // An id other than 0 leaves mDriveInfo alone, yet the message still goes on to Inform; a
        // record that is too short ends the handling without it.
        if (message[PARAM_BYTE_CHANNEL] != 0)
            BRIO_LOG_ERROR(
                "cTZDriveHost::%s Invalid DriveId:%d", "EntrypointMessage", int(message[PARAM_BYTE_CHANNEL]));
        else if (!mDriveInfo.FromMessage(message))
            return;
        break;
    case PARAM_TZD_HOST_DRIVE_STATUS:
        // Tested before StoreState, so that state and information are taken together or not at
        // all. FromMessage below needs the same 23 bytes and so cannot fail.
        if (message.GetLength() < kDriveInfoEnd) {
            BRIO_LOG_ERROR(
                "cTZDriveHost::%s Drive status of %u bytes dropped", "EntrypointMessage", message.GetLength());
            return;
        }
        StoreState(message[PARAM_BYTE_CHANNEL], message[PARAM_BYTE_MIX]);
        mDriveInfo.FromMessage(message);
        CheckPresence();
        break;
    case PARAM_TZD_HOST_STEREO_PLAY_LIST:
    case PARAM_TZD_HOST_STEREO_REC_LIST:
        // Without a stereo recipient the names are dropped, but the message still informs.
        if (cTZDriveStereoRecipient* stereo = Stereo()) {
            auto& list = param == PARAM_TZD_HOST_STEREO_PLAY_LIST ? stereo->Playback() : stereo->Recordings();
            AppendNames(message, list, cTZDriveLongFile::kFieldChars, false);
        }
        break;
    case PARAM_TZD_HOST_MULTI_PLAY_LIST:
        if (cTZDriveMultitrackRecipient* multitrack = Multitrack()) {
            // A count of 0 empties the multitrack list. In the two stereo lists above, a count of
            // 0 just adds nothing.
            if (message.ReadUWORD(PARAM_BYTE_CHANNEL) == 0)
                multitrack->ClearList();
            else
                AppendNames(message, multitrack->Recordings(), cTZDriveShortFile::kFieldChars, true);
        }
        break;
    case PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES: StoreRoutingNames(message, mOutputRoutingNames); break;
    case PARAM_TZD_HOST_INPUT_ROUTING_NAMES: StoreRoutingNames(message, mInputRoutingNames); break;
    default: BRIO_LOG_ERROR("cTZDriveHost::%s Unhandled Param:%d", "EntrypointMessage", int(param)); return;
    }
    Inform(message, sender);
}

void cTZDriveHost::StoreState(UBYTE byte0, UBYTE byte1)
{
    mDriveState.condition = byte0;
    mDriveState.flags = byte1 & sTZDriveState::kStoredFlags;
}

// Follows a freshly stored state. Condition byte 0x35 has low bits 5, so the drive counts as
// present; 0x32 gives 2, and a drive that was present until then goes through SetDrivePresent to
// empty the lists. Becoming present needs no such work, so the flag is set directly.
void cTZDriveHost::CheckPresence()
{
    if (mDriveState.DriveReady())
        mDrivePresent = true;
    else if (mDrivePresent)
        SetDrivePresent(false);
}

void cTZDriveHost::SetDrivePresent(bool present)
{
    // Worked out before the member is overwritten; repeated calls with false therefore clear the
    // lists once.
    const bool cleared = mDrivePresent && !present;
    mDrivePresent = present;
    if (!cleared)
        return;
    if (cTZDriveStereoRecipient* stereo = Stereo())
        stereo->ClearLists();
    if (cTZDriveMultitrackRecipient* multitrack = Multitrack())
        multitrack->ClearList();
}

// Name k lies in a fixed field at byte 7 + 13k: name 2 starts at byte 33 and needs a message of at
// least 46 bytes. Names at or beyond the count, or beyond the end of a short message, keep their
// earlier text.
void cTZDriveHost::StoreRoutingNames(const cBrioMessage& message, tRoutingNames& names)
{
    ULONG count = message.ReadULONG(PARAM_BYTE_CHANNEL);
    if (count > kRoutingNames) {
        BRIO_LOG_ERROR(
            "cTZDriveHost::%s %u routing names, %zu kept", "EntrypointMessage", unsigned(count), kRoutingNames);
        // Keeps k inside the array of 48 names.
        count = kRoutingNames;
    }
    const UBYTE* data = message.GetData();
    for (ULONG k = 0; k < count; ++k) {
        const ULONG at = kTZDriveRecordOffset + k * kRoutingNameField;
        if (at + kRoutingNameField > message.GetLength()) {
            BRIO_LOG_ERROR("cTZDriveHost::%s Routing names end at name %u of %u", "EntrypointMessage", unsigned(k),
                unsigned(count));
            return;
        }
        const char* field = reinterpret_cast<const char*>(data + at);
        // At most 12 characters are measured, so a field without a zero byte cannot run into the
        // next one.
        names[k].assign(field, cTZDriveLongFile::Measure(field, kRoutingNameChars));
    }
}

template <class tCache>
void cTZDriveHost::AppendNames(const cBrioMessage& message, tCache& cache, std::size_t limit, bool logLongNames)
{
    const UWORD count = message.ReadUWORD(PARAM_BYTE_CHANNEL);
    const char* text = reinterpret_cast<const char*>(message.GetData());
    std::size_t at = kTZDriveRecordOffset;
    const std::size_t end = message.GetLength();
    // Held from the search for the first free item until the last name is set, so that no other
    // holder of this mutex can fill the same items in between.
    std::lock_guard lock(cache.Mutex());
    auto& items = cache.Items();
    const ULONG first = cache.FirstFreeIndexLocked();
    // With first = 10 and a count of 3, items 10, 11 and 12 are named. A full list, or a message
    // that ends early, stops the run sooner.
    for (std::size_t i = first; i < items.size() && i - first < count && at < end; ++i) {
        // A name without its zero byte ends at the end of the message.
        const std::size_t length = cTZDriveLongFile::Measure(text + at, end - at);
        if (length == 0)
            break; // an empty name ends the useful part of the run
        if (logLongNames && length > limit)
            BRIO_LOG_ERROR("%s::PARAM_TZD_HOST_MULTI_PLAY_LIST Invalid File nameLength:%d", "operator()", int(length));
        items[i].SetText(text + at, length, limit);
        // Steps over the text and its zero byte: a one-character name at byte 7 puts the next at
        // byte 9. After an unterminated name, at passes end and the loop stops.
        at += length + 1;
    }
}

// Looked up on each call, not kept. The result is null without a system, or when the destination
// holds no recipient of this type, so callers test it.
cTZDriveStereoRecipient* cTZDriveHost::Stereo() const
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cTZDriveStereoRecipient*>(system->GetRecipient(DEST_TZDRIVE_STEREO)) : nullptr;
}

cTZDriveMultitrackRecipient* cTZDriveHost::Multitrack() const
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cTZDriveMultitrackRecipient*>(system->GetRecipient(DEST_TZDRIVE_MULTITRACK)) : nullptr;
}
