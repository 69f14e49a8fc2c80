#pragma once

#include "mirror/BrioRecipient.h"
#include "state/library/Library.h"

#include <vector>

// Destination 4: the console's library store. Every library has a cLibrary and a short
// directory entry: 512 user libraries, 110 factory FX and 74 factory processing
// libraries. The four library-recall settings live in the NV state. Without a console
// the factory libraries hold the built-in presets; the user store is filled by the
// stored-library notices the offline responder answers with.
//
// Readers outside the dispatch thread hold the system's dispatch lock.
class cLibraryManagerRecipient : public cBrioRecipient
{
public:
    enum eLibraryManagerParam : UBYTE {
        PARAM_LIBRARYMANAGER_RECALL_FACTORY_PROC = 12, // requests from the application, answered offline
        PARAM_LIBRARYMANAGER_RECALL_USER_PROC = 13,
        PARAM_LIBRARYMANAGER_RECALL_FACTORY_FX = 15,
        PARAM_LIBRARYMANAGER_RECALL_USER_FX = 16,
        PARAM_LIBRARYMANAGER_RECALL_FACTORY_USER = 18,
        PARAM_LIBRARYMANAGER_RECALL_USER_USER = 19,
        PARAM_LIBRARYMANAGER_RECALL_FACTORY_PATCH = 21,
        PARAM_LIBRARYMANAGER_RECALL_USER_PATCH = 22,
        PARAM_LIBRARYMANAGER_RENAME = 24,
        PARAM_LIBRARYMANAGER_STORE_NEW = 25,
        PARAM_LIBRARYMANAGER_OVERWRITE = 27,
        PARAM_LIBRARYMANAGER_DELETE = 29,
        PARAM_LIBRARYMANAGER_DELETED = 30, // notices from the console
        PARAM_LIBRARYMANAGER_STORED = 31,
        PARAM_LIBRARYMANAGER_RECALL_PREAMP = 32, // recall settings
        PARAM_LIBRARYMANAGER_RECALL_NAME = 34,
        PARAM_LIBRARYMANAGER_RECALL_COLOUR = 35,
        PARAM_LIBRARYMANAGER_RECALL_HPF = 36,
        PARAM_LIBRARYMANAGER_LIBCACHE_PULL = 37,
        PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY = 38,
        PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL = 39,
        PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY = 40,
        PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL = 41,
        PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY = 42,
    };

    static constexpr std::size_t kParams = 43;
    static constexpr std::size_t kIndices = 256;
    static constexpr std::size_t kUserLibraries = 512;
    static constexpr std::size_t kFactoryFxLibraries = 110;
    static constexpr std::size_t kFactoryProcLibraries = 74;
    static constexpr UBYTE kHighestFxRecord = 15;

    // The recall settings: bits of sNVLibrarySettings::flags.
    static constexpr UBYTE kRecallPreamp = 0x01;
    static constexpr UBYTE kRecallName = 0x02;
    static constexpr UBYTE kRecallColour = 0x04;
    static constexpr UBYTE kRecallHpf = 0x08;

    // A stored-library notice: the record's body after the seven parameter bytes.
    static constexpr ULONG kStoredNoticeLength = kParamMessageLength + kLibraryBodySize; // 395

    // One library as the directory shows it. On the wire 20 bytes: flags (bits 0 to 2),
    // type, FX program type, 16 name bytes, one unused byte.
    struct sDirectoryEntry
    {
        static constexpr UBYTE kExists = 0x01; // bits 1 and 2 are kept as received
        static constexpr UBYTE kFlagsMask = 0x07;
        static constexpr std::size_t kWireSize = 20;

        UBYTE flags = 0;
        ULONG type = LIB_NULL;
        UBYTE fxType = 0; // for LIB_FX
        UBYTE name[kLibraryNameLength + 1] = {};
    };

    explicit cLibraryManagerRecipient(cNVData* nvData);
    ~cLibraryManagerRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    // Parameter 31 with data gives the address of the 19-byte name of FX record `channel`
    // (0 to 15) and 1; 32 and 34 to 36 the recall settings.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsLowDataParam(UBYTE param) const override;
    // Directory replies reach the libraries only in a live session with a console.
    void SetSessionMode(bool offline, bool editorSync) override;
    // An editor-sync session asks for the three directories only.
    void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync) override;

    // The factory libraries from the built-in presets; images and directory untouched.
    void InitOfflineFactoryPresets();

    // Reads a packed record into user library `index` (kept as its image, valid or not);
    // false when the record was refused or the index is above 511.
    bool CopyUserLibraryFromBuffer(const UBYTE* record, std::size_t length, std::size_t index, bool checkCRC);
    // The same, giving the library whether or not it took the record; null above 511.
    cLibrary* CopyAndReturnUserLibraryFromBuffer(
        const UBYTE* record, std::size_t length, std::size_t index, bool checkCRC);

    // The libraries and directory entries by index; null past the end of each store.
    cLibrary* UserLibrary(std::size_t index);
    cLibrary* FactoryFxLibrary(std::size_t index);
    cLibrary* FactoryProcLibrary(std::size_t index);
    const sDirectoryEntry* UserDirectoryEntry(std::size_t index) const;
    const sDirectoryEntry* FactoryFxDirectoryEntry(std::size_t index) const;
    const sDirectoryEntry* FactoryProcDirectoryEntry(std::size_t index) const;

    bool StoresDirectories() const { return mStoreDirectories; }

private:
    void ApplyDeletedNotice(const cBrioMessage& message);
    void ApplyStoredNotice(const cBrioMessage& message);
    void ApplyRecallSetting(const cBrioMessage& message);
    // False when the reply is too short for its entries.
    bool ApplyDirectory(
        const cBrioMessage& message, std::vector<sDirectoryEntry>& entries, std::vector<cLibrary>& libraries);

    std::vector<sDirectoryEntry> mUserEntries;
    std::vector<sDirectoryEntry> mFactoryFxEntries;
    std::vector<sDirectoryEntry> mFactoryProcEntries;
    std::vector<cLibrary> mUserLibraries;
    std::vector<cLibrary> mFactoryFxLibraries;
    std::vector<cLibrary> mFactoryProcLibraries;
    bool mStoreDirectories = false;
};
