/*
 * Unpacks the USB drive's fixed-layout records from messages and gives debug texts for their
 * codes. Each unpacking method first asks RecordFits whether the whole record lies behind byte 7,
 * and only then writes its fields, so a failed call leaves the earlier values in place. The text
 * functions share TextOf, which searches a small table.
 */
#include "mirror/tzdrive/TZDriveRecords.h"

#include "core/protocol/BrioMessage.h"
#include "core/Logger.h"

#include <cstring>

namespace {

// A transport record of 276 bytes needs a message of at least 283. The record's name serves only
// the log line.
bool RecordFits(const cBrioMessage& message, std::size_t size, const char* record)
{
    if (message.GetLength() >= kTZDriveRecordOffset + size)
        return true;
    BRIO_LOG_ERROR("%s - message of %u bytes too short", record, message.GetLength());
    return false;
}

struct sCodeText
{
    ULONG code;
    const char* text;
};

// A search, not an index, because codes may have gaps, as the error table does between 4 and 8.
// The result is never null, so it can be printed directly.
template <std::size_t tSize> const char* TextOf(const sCodeText (&table)[tSize], ULONG code)
{
    for (const sCodeText& entry : table) {
        if (entry.code == code)
            return entry.text;
    }
    return "";
}

} // namespace

bool sTZDriveTransportInfo::FromMessage(const cBrioMessage& message)
{
    if (!RecordFits(message, kPackedSize, "sTZDriveTransportInfo"))
        return false;
    const ULONG at = kTZDriveRecordOffset;
    carried = message.ReadULONG(at);
    fileNumber = message.ReadULONG(at + 4);
    totalTime = message.ReadULONG(at + 8);
    currentTime = message.ReadULONG(at + 12);
    errorCount = message.ReadUWORD(at + 16);
    driveFull = message[at + 18] != 0;
    carriedFlag = message[at + 19] != 0;
    // The fields before the name take 4 x 4 + 2 + 1 + 1 = 20 bytes, and 20 + 256 gives the packed
    // size of 276.
    std::memcpy(fileName, message.GetData() + at + 20, kFileNameSize);
    // The message may fill all 256 bytes; ending the copy here keeps at most 255 characters and
    // makes the name a valid C string.
    fileName[kFileNameSize - 1] = 0;
    return true;
}

bool sUsbAudioStatistics::FromMessage(const cBrioMessage& message)
{
    if (!RecordFits(message, kPackedSize, "sUsbAudioStatistics"))
        return false;
    for (std::size_t i = 0; i < kEntries; ++i) {
        // Entries are 8 bytes apart, of which five are read: a four-byte value and a flag byte.
        // Entry 2 has its value at byte 23 and its flag at byte 27.
        const ULONG at = ULONG(kTZDriveRecordOffset + i * 8);
        entries[i].value = message.ReadULONG(at);
        entries[i].flag = message[at + 4] != 0;
    }
    return true;
}

bool sTZDriveTransportState::Unpack(const cBrioMessage& message)
{
    if (!RecordFits(message, kPackedSize, "sTZDriveTransportState"))
        return false;
    // Single bytes widened to ULONG and kept as they come; a code outside the enums simply gets an
    // empty debug text.
    playbackMode = message[kTZDriveRecordOffset];
    playState = message[kTZDriveRecordOffset + 1];
    recordState = message[kTZDriveRecordOffset + 2];
    return true;
}

bool sTZDriveInfo::FromMessage(const cBrioMessage& message)
{
    if (!RecordFits(message, kPackedSize, "sTZDriveInfo"))
        return false;
    // Four words at bytes 7, 11, 15 and 19, ending at byte 23.
    for (std::size_t i = 0; i < 4; ++i)
        words[i] = message.ReadULONG(ULONG(kTZDriveRecordOffset + i * 4));
    return true;
}

const char* TZDriveErrorText(ULONG error)
{
    static const sCodeText kTexts[] = {
        {0, "TZD_ERR_NONE"},
        {1, "TZD_ERR_CANNOT_CREATE_MULTI_REC_PROJECT"},
        {2, "TZD_ERR_CANNOT_WRITE_MULTI_REC_HEADER"},
        {3, "TZD_ERR_NO_USB_SOURCE_CHANNELS_MAPPED"},
        {4, "TZD_ERR_NO_SPACE_TO_ARM_RECORDING"},
        {8, "TZD_ERR_CANNOT_CREATE_FILE"},
        {9, "TZD_ERR_CANNOT_OPEN_FILE"},
        {10, "TZD_ERR_PLAY_UNDERRUN"},
        {25, "TZD_ERR_COUNT"},
    };
    return TextOf(kTexts, error);
}

const char* TZDrivePlaybackModeText(ULONG mode)
{
    static const sCodeText kTexts[] = {
        {TZDUA_MODE_PLAY_ALL, "TZDUA_MODE_PLAY_ALL"},
        {TZDUA_MODE_PLAY_SINGLE, "TZDUA_MODE_PLAY_SINGLE"},
        {TZDUA_MODE_REPEAT_ALL, "TZDUA_MODE_REPEAT_ALL"},
        {TZDUA_MODE_REPEAT_SINGLE, "TZDUA_MODE_REPEAT_SINGLE"},
        {TZDUA_MODE_INVALID, "TZDUA_MODE_INVALID"},
    };
    return TextOf(kTexts, mode);
}

const char* UsbAudioStateText(ULONG state)
{
    static const sCodeText kTexts[] = {
        {UAS_INVALID, "UAS_INVALID"},
        {UAS_STOPPED, "UAS_STOPPED"},
        {UAS_ARMED, "UAS_ARMED"},
        {UAS_ACTIVE, "UAS_ACTIVE"},
        {UAS_PAUSED, "UAS_PAUSED"},
        {UAS_NUM_STATES, "UAS_NUM_STATES"},
    };
    return TextOf(kTexts, state);
}
