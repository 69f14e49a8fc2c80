#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

class cBrioMessage;

// The records of the USB drive as the console carries them in parameter messages of
// destinations 26 and 29, and the codes they hold.

enum eUsbAudioState : ULONG {
    UAS_INVALID = 0,
    UAS_STOPPED = 1,
    UAS_ARMED = 2,
    UAS_ACTIVE = 3,
    UAS_PAUSED = 4,
    UAS_NUM_STATES = 5,
};

enum eTZvDrivePlaybackMode : ULONG {
    TZDUA_MODE_PLAY_ALL = 0,
    TZDUA_MODE_PLAY_SINGLE = 1,
    TZDUA_MODE_REPEAT_ALL = 2,
    TZDUA_MODE_REPEAT_SINGLE = 3,
    TZDUA_MODE_INVALID = 4,
};

// Where the records start in a message.
inline constexpr ULONG kTZDriveRecordOffset = 7;

// One transport (stereo playback or record, multitrack play or record).
struct sTZDriveTransportInfo
{
    static constexpr std::size_t kPackedSize = 276;
    static constexpr std::size_t kFileNameSize = 256;

    ULONG carried = 0;
    ULONG fileNumber = 0; // shown as "File n" when not zero
    ULONG totalTime = 0;
    ULONG currentTime = 0;
    UWORD errorCount = 0;
    bool driveFull = false;
    bool carriedFlag = false;
    char fileName[kFileNameSize] {}; // always ends in a zero byte

    // Copies the record at byte 7 of a message, flags as 0 or 1. False (logged, the
    // record unchanged) when the message is too short.
    bool FromMessage(const cBrioMessage& message);
};

struct sUsbAudioStatistics
{
    static constexpr std::size_t kPackedSize = 48;
    static constexpr std::size_t kEntries = 6;

    struct sEntry
    {
        ULONG value = 0;
        bool flag = false;
    };
    sEntry entries[kEntries] {};

    bool FromMessage(const cBrioMessage& message);
};

struct sTZDriveTransportState
{
    static constexpr std::size_t kPackedSize = 3;

    ULONG playbackMode = TZDUA_MODE_PLAY_ALL; // eTZvDrivePlaybackMode
    ULONG playState = UAS_INVALID; // eUsbAudioState
    ULONG recordState = UAS_INVALID;

    // The three bytes at byte 7 of a message into the three values.
    bool Unpack(const cBrioMessage& message);
};

struct sTZDriveInfo
{
    static constexpr std::size_t kPackedSize = 16;
    ULONG words[4] {};

    bool FromMessage(const cBrioMessage& message);
};

struct sTZDriveState
{
    static constexpr UBYTE kStoredFlags = 0x07;

    UBYTE condition = 0; // low four bits: the drive condition; high four bits carried
    UBYTE flags = 0; // bits 0 to 2

    UBYTE DriveCondition() const { return condition & 0x0F; }
    // Conditions 4 and 5 mean a drive is ready.
    bool DriveReady() const { return DriveCondition() == 4 || DriveCondition() == 5; }
};

// Debug texts of the codes; an unknown code gives an empty text.
const char* TZDriveErrorText(ULONG error);
const char* TZDrivePlaybackModeText(ULONG mode);
const char* UsbAudioStateText(ULONG state);
