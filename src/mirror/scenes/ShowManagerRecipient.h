#pragma once

#include "mirror/BrioRecipient.h"
#include "state/library/LibraryRecord.h"
#include "state/scenes/SceneImage.h"

// Destination 5: stores nothing; informs every message it receives, of any type,
// for the editor-sync code that listens to it.
class cShowManagerRecipient : public cBrioRecipient
{
public:
    // The editor-sync parameters: requests the editor sends straight to the console,
    // and the console's notes and replies, which reach listeners through this recipient.
    enum eShowManagerParam : UBYTE {
        PARAM_SHOWMANAGER_REMOTE_SYNC_READY = 13,
        PARAM_SHOWMANAGER_SYNC_REQUEST = 14,
        PARAM_SHOWMANAGER_PUSH_START = 15,
        PARAM_SHOWMANAGER_PULL_START = 16,
        PARAM_SHOWMANAGER_PUSH_SCENES_START = 17,
        PARAM_SHOWMANAGER_PUSH_LIBRARIES_START = 18,
        PARAM_SHOWMANAGER_NVDATA_PUSH_REQUEST = 19,
        PARAM_SHOWMANAGER_NVDATA_PUSH_REPLY = 20,
        PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST = 21,
        PARAM_SHOWMANAGER_SCENE_PUSH_REPLY = 22,
        PARAM_SHOWMANAGER_LIBRARY_PUSH_REQUEST = 23,
        PARAM_SHOWMANAGER_LIBRARY_PUSH_REPLY = 24,
        PARAM_SHOWMANAGER_NVDATA_PULL_REQUEST = 25,
        PARAM_SHOWMANAGER_NVDATA_PULL_REPLY = 26,
        PARAM_SHOWMANAGER_SCENE_PULL_REQUEST = 27,
        PARAM_SHOWMANAGER_SCENE_PULL_REPLY = 28,
        PARAM_SHOWMANAGER_LIBRARY_PULL_REQUEST = 29,
        PARAM_SHOWMANAGER_LIBRARY_PULL_REPLY = 30,
        PARAM_SHOWMANAGER_SYNC_END = 31,
        PARAM_SHOWMANAGER_SYNC_NEXT = 32,
    };
    // Byte 5 of every reply: the console's result code.
    static constexpr ULONG kReplyResultByte = 5;
    // Where the image or record of a push request or a pull reply begins.
    static constexpr ULONG kSyncPayloadAt = 7;
    // A current-state or scene request or reply with its image, and a library one with
    // its record.
    static constexpr ULONG kImageMessageLength = kSyncPayloadAt + ULONG(kSceneImageSize);
    static constexpr ULONG kLibraryMessageLength = kSyncPayloadAt + ULONG(kLibraryRecordSize);

    static constexpr std::size_t kParams = 34;
    static constexpr std::size_t kIndices = 256;

    explicit cShowManagerRecipient(cNVData* nvData);
    ~cShowManagerRecipient() override;

    const char* GetName() const override;
    // Editor sync keeps the ready note and the replies of the sync requests in step;
    // a normal session leaves the row as it is.
    void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync) override;
};
