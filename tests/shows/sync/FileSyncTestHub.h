#pragma once

#include "../LibraryTestHub.h"
#include "SceneTestHub.h"

#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "state/library/Library.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <string>

// An editor-sync session for the file-sync drivers: the scene cache holds whole scenes,
// the library store and the show-manager destination are there, and what goes to the
// console reaches the recording link (or, once a test installs the network connection,
// the console). The dispatch and tick threads start only when asked (StartThreads);
// without them a test ticks and answers by hand.
class cFileSyncTestHub : public cSceneTestHub
{
public:
    using tSyncParam = cShowManagerRecipient::eShowManagerParam;

    cFileSyncTestHub()
    {
        libraries = Install<cLibraryManagerRecipient>(DEST_LIBRARYMANAGER);
        showManager = Install<cShowManagerRecipient>(DEST_SHOWMANAGER);
        cBrioSystemLocker lock;
        SetOffline(false);
        SetEditorSync(true);
        BroadcastSessionMode();
    }

    // The console's scene list as its scene-cache reply gives it (slot -> name).
    void ListScenes(const std::map<UWORD, std::string>& names)
    {
        constexpr ULONG kRecord = cSceneManagerRecipient::sSceneCache::kSize;
        cBrioMessage list(kParamMessageLength + ULONG(cSceneManagerRecipient::kScenes) * kRecord, Ov_MT_PARAM);
        list.Clear();
        list.mLongForm = 1;
        list[0] = list[1] = DEST_SCENEMANAGER;
        list[2] = cSceneManagerRecipient::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY;
        for (const auto& [slot, name] : names) {
            const ULONG at = kParamMessageLength + slot * kRecord;
            list[at] = cSceneManagerRecipient::sSceneCache::kValid;
            for (std::size_t i = 0; i < name.size() && i < cSceneManagerRecipient::sSceneCache::kNameLength; ++i)
                list[at + 1 + ULONG(i)] = UBYTE(name[i]);
        }
        Deliver(list);
    }

    // The console's user-library list as its directory reply gives it (slot -> name).
    void ListLibraries(const std::map<ULONG, std::string>& names)
    {
        constexpr ULONG kEntry = cLibraryManagerRecipient::sDirectoryEntry::kWireSize;
        cBrioMessage list(kParamMessageLength + ULONG(cLibraryManagerRecipient::kUserLibraries) * kEntry, Ov_MT_PARAM);
        list.Clear();
        list.mLongForm = 1;
        list[0] = list[1] = DEST_LIBRARYMANAGER;
        list[2] = cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY;
        for (const auto& [slot, name] : names) {
            const ULONG at = kParamMessageLength + slot * kEntry;
            list[at] = cLibraryManagerRecipient::sDirectoryEntry::kExists;
            list[at + 1] = LIB_GATE;
            for (std::size_t i = 0; i < name.size() && i < kLibraryNameLength; ++i)
                list[at + 3 + ULONG(i)] = UBYTE(name[i]);
        }
        Deliver(list);
    }

    // The template state renamed: a valid 131,072-byte image.
    static QByteArray SceneImage(const char* name)
    {
        cScene scene;
        LoadSceneFromResource(&scene, QStringLiteral("TZL.DAT"));
        scene.Rename(name);
        QByteArray image(qsizetype(cScene::kImageSize), '\0');
        scene.CopyImage(reinterpret_cast<UBYTE*>(image.data()), cScene::kImageSize);
        return image;
    }
    // A valid 512-byte gate library record.
    static QByteArray LibraryImage(const char* name)
    {
        const cLibrary library(cLibraryTestHub::Record(LIB_GATE, name));
        return QByteArray(reinterpret_cast<const char*>(library.Image()), qsizetype(cLibrary::kImageSize));
    }
    // The same with one byte inside the CRC's reach flipped.
    static QByteArray Damaged(QByteArray image)
    {
        image[100] = char(image[100] ^ 0x5A);
        return image;
    }

    // Cached scene `slot` holds a valid scene of that name.
    void HoldScene(UWORD slot, const char* name)
    {
        const QByteArray image = SceneImage(name);
        cBrioSystemLocker lock;
        Scene(slot)->SetImage(reinterpret_cast<const UBYTE*>(image.constData()), std::size_t(image.size()), true);
    }
    // User library `slot` holds a valid gate library of that name.
    void HoldLibrary(std::size_t slot, const char* name)
    {
        cBrioSystemLocker lock;
        *libraries->UserLibrary(slot) = cLibrary(cLibraryTestHub::Record(LIB_GATE, name));
    }

    // A reply as the console sends it: the code in byte 5, the payload from byte 7,
    // zero-filled up to the length.
    static cBrioMessage SyncReply(UBYTE param, UBYTE code, ULONG length, const QByteArray& payload = {})
    {
        cBrioMessage reply(length, Ov_MT_PARAM);
        reply.Clear();
        reply.mLongForm = length != kParamMessageLength ? 1 : 0;
        for (ULONG i = 0; i < length && i < 3; ++i)
            reply[i] = i < 2 ? UBYTE(DEST_SHOWMANAGER) : param;
        if (length > cShowManagerRecipient::kReplyResultByte)
            reply[cShowManagerRecipient::kReplyResultByte] = code;
        for (ULONG i = 0; qsizetype(i) < payload.size() && cShowManagerRecipient::kSyncPayloadAt + i < length; ++i)
            reply[cShowManagerRecipient::kSyncPayloadAt + i] = UBYTE(payload[qsizetype(i)]);
        return reply;
    }
    // Into the dispatcher: at once without the threads, else queued for them.
    void Deliver(const cBrioMessage& message) { Post(message); }

    // The parameters of the requests that reached the recording link, in order.
    QList<int> SentParams()
    {
        QList<int> params;
        for (const QByteArray& sent : link.Sent())
            params.append(sent.size() > 2 ? UBYTE(sent[2]) : -1);
        return params;
    }

    cLibraryManagerRecipient* libraries = nullptr;
    cShowManagerRecipient* showManager = nullptr;
};
