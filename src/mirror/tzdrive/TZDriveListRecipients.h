#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/tzdrive/FileCache.h"

// Destination 29: the stereo recordings list and the stereo playback list of the USB
// drive, as the console reports them in whole or by pages.
class cTZDriveStereoRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_TZD_STEREO_13 = 13,
        PARAM_TZD_HOST_STEREO_PLAY_LIST_PAGE = 35,
        PARAM_TZD_HOST_STEREO_REC_REMOTE_PULL_REPLY = 36,
        PARAM_TZD_STEREO_TRANSPORT_STATE = 37,
    };
    static constexpr std::size_t kParams = 40;
    static constexpr std::size_t kIndices = kTZDriveFileCount;
    // A playback page of more names than this is refused.
    static constexpr UWORD kMaxPageNames = 512;

    explicit cTZDriveStereoRecipient(cNVData* nvData);
    ~cTZDriveStereoRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;

    tTZDriveLongFileCache& Recordings() { return mRecordings; }
    tTZDriveLongFileCache& Playback() { return mPlayback; }
    // Both lists emptied, each under its own lock.
    void ClearLists();

private:
    void ReceivePlaybackPage(cBrioMessage& message, cBrioObject* sender);
    void ReceiveRecordings(cBrioMessage& message, cBrioObject* sender);

    tTZDriveLongFileCache mRecordings;
    tTZDriveLongFileCache mPlayback;
};

// Destination 30: the multitrack recordings list of the USB drive.
class cTZDriveMultitrackRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_TZD_MULTI_13 = 13,
        PARAM_TZD_HOST_MULTI_REMOTE_PULL_REPLY = 33,
        PARAM_TZD_MULTI_34 = 34,
    };
    static constexpr std::size_t kParams = 40;
    static constexpr std::size_t kIndices = kTZDriveFileCount;

    explicit cTZDriveMultitrackRecipient(cNVData* nvData);
    ~cTZDriveMultitrackRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;

    tTZDriveShortFileCache& Recordings() { return mRecordings; }
    void ClearList() { mRecordings.SetAllValid(false); }

private:
    tTZDriveShortFileCache mRecordings;
};
