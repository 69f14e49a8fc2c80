/*
 * Mirrors the console's library store from incoming messages. A notice or directory reply is
 * checked for length, applied to the matching library, directory entry or recall flag, and then
 * passed on to listeners. Libraries and directory entries sit in parallel vectors sharing one
 * index. The session mode decides whether a directory reply also changes the libraries or only the
 * entries. Factory libraries start out with the built-in presets.
 */
#include "mirror/scenes/LibraryManagerRecipient.h"

#include "core/Logger.h"
#include "state/library/FactoryPresets.h"
#include "state/live/LiveState.h"

#include <cstring>

namespace {

constexpr UBYTE kNoticeValid = 0x01; // byte 4 of the deleted and stored notices
constexpr ULONG kNoticeIndexAt = PARAM_BYTE_VALUE_LO;
constexpr ULONG kLibraryPayloadAt = kParamMessageLength;

// Gives null for an index past the end, so indices read straight from a message can be looked up
// without a separate range check. Callers must test the result.
template <class tItem> tItem* At(std::vector<tItem>& items, std::size_t index)
{
    return index < items.size() ? &items[index] : nullptr;
}

template <class tItem> const tItem* At(const std::vector<tItem>& items, std::size_t index)
{
    return index < items.size() ? &items[index] : nullptr;
}

// The recall setting each parameter holds.
UBYTE RecallSettingBit(UBYTE param)
{
    using R = cLibraryManagerRecipient;
    // Zero means that the parameter is not a recall setting; GetNVValueForParam relies on this to
    // tell the settings from unhandled parameters.
    switch (param) {
    case R::PARAM_LIBRARYMANAGER_RECALL_PREAMP: return R::kRecallPreamp;
    case R::PARAM_LIBRARYMANAGER_RECALL_NAME: return R::kRecallName;
    case R::PARAM_LIBRARYMANAGER_RECALL_COLOUR: return R::kRecallColour;
    case R::PARAM_LIBRARYMANAGER_RECALL_HPF: return R::kRecallHpf;
    default: return 0;
    }
}

} // namespace

cLibraryManagerRecipient::cLibraryManagerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mUserEntries(kUserLibraries)
    , mFactoryFxEntries(kFactoryFxLibraries)
    , mFactoryProcEntries(kFactoryProcLibraries)
    , mUserLibraries(kUserLibraries)
    , mFactoryFxLibraries(kFactoryFxLibraries)
    , mFactoryProcLibraries(kFactoryProcLibraries)
{
    InitOfflineFactoryPresets();
}

cLibraryManagerRecipient::~cLibraryManagerRecipient() = default;

const char* cLibraryManagerRecipient::GetName() const
{
    return "cLibraryManagerRecipient";
}

void cLibraryManagerRecipient::InitOfflineFactoryPresets()
{
    for (std::size_t i = 0; i < mFactoryProcLibraries.size(); ++i) {
        cLibrary& library = mFactoryProcLibraries[i];
        const sLibrary* preset = LibPreset_GetFactoryPreset(int(i));
        if (!preset) {
            // A missing preset costs only its own slot: it is marked invalid and the loop goes on.
            BRIO_LOG_ERROR("%s LibPreset_GetFactoryPreset(%d) -> nullptr", "InitOfflineFactoryPresets", int(i));
            library.SetValid(false);
            continue;
        }
        library.Library() = *preset;
        library.SetValid(true);
    }
    for (std::size_t i = 0; i < mFactoryFxLibraries.size(); ++i) {
        cLibrary& library = mFactoryFxLibraries[i];
        const sNVFXUnit* preset = LibPreset_GetFactoryFxPreset(int(i));
        if (!preset) {
            BRIO_LOG_ERROR("%s LibPreset_GetFactoryFxPreset(%d) -> nullptr", "InitOfflineFactoryPresets", int(i));
            library.SetValid(false);
            continue;
        }
        // An FX preset is a bare FX unit, not a whole library record like the processing presets,
        // so the record type has to be set here.
        library.Library().type = LIB_FX;
        library.Library().payload.fx = *preset;
        library.SetValid(true);
    }
}

void cLibraryManagerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (param) {
    case PARAM_LIBRARYMANAGER_DELETED: ApplyDeletedNotice(message); break;
    case PARAM_LIBRARYMANAGER_STORED:
        // Only a notice marked valid must carry a record. One without that mark may be short:
        // ApplyStoredNotice ignores it, and listeners still hear of it. A valid but short one is
        // dropped without informing anybody.
        if ((message[PARAM_BYTE_MIX] & kNoticeValid) && message.GetLength() < kStoredNoticeLength) {
            BRIO_LOG_ERROR("%s::%s stored library notice of %u bytes, %u needed: dropped", GetName(),
                "EntrypointMessage", message.GetLength(), kStoredNoticeLength);
            return;
        }
        ApplyStoredNotice(message);
        break;
    case PARAM_LIBRARYMANAGER_RECALL_PREAMP:
    case PARAM_LIBRARYMANAGER_RECALL_NAME:
    case PARAM_LIBRARYMANAGER_RECALL_COLOUR:
    case PARAM_LIBRARYMANAGER_RECALL_HPF: ApplyRecallSetting(message); break;
    case PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY: ApplyDirectory(message, mUserEntries, mUserLibraries); break;
    case PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY:
        ApplyDirectory(message, mFactoryProcEntries, mFactoryProcLibraries);
        break;
    case PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY:
        ApplyDirectory(message, mFactoryFxEntries, mFactoryFxLibraries);
        break;
    case PARAM_LIBRARYMANAGER_LIBCACHE_PULL:
    case PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL:
    case PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL: return; // the application's own requests
    default:
        // Recall requests below 24 and numbers from 43 up end here, so 12 is dropped while rename,
        // 24, goes on to the listeners.
        if (param < PARAM_LIBRARYMANAGER_RENAME || param >= kParams)
            return;
        break; // the other requests store nothing here
    }
    Inform(message, sender);
}

void cLibraryManagerRecipient::ApplyDeletedNotice(const cBrioMessage& message)
{
    if (!(message[PARAM_BYTE_MIX] & kNoticeValid))
        return;
    // Deleting only clears the valid mark; the record's contents are not erased here. An index
    // beyond the user store is ignored.
    if (cLibrary* library = UserLibrary(message.ReadUWORD(kNoticeIndexAt)))
        library->SetValid(false);
}

void cLibraryManagerRecipient::ApplyStoredNotice(const cBrioMessage& message)
{
    if (!(message[PARAM_BYTE_MIX] & kNoticeValid))
        return;
    cLibrary* library = UserLibrary(message.ReadUWORD(kNoticeIndexAt));
    if (!library)
        return;
    const bool read = library->Deserialise(message.GetData() + kLibraryPayloadAt, message.GetLength() - kLibraryPayloadAt, false);
    library->UpdateImage();
    // The channel byte names the FX record that the stored library belongs to. A value above 15
    // selects none, and then only the library changes.
    const UBYTE fxRecord = message[PARAM_BYTE_CHANNEL];
    sNVData* state = State();
    if (read && state && library->Library().type == LIB_FX && fxRecord <= kHighestFxRecord) {
        UBYTE* name = state->fxUnits[fxRecord].presetName;
        // The preset name field (19 bytes) is longer than the library name (16 bytes). Clearing it
        // first removes the tail of an older name and leaves zeros after a full-length one.
        std::memset(name, 0, kNVFxPresetNameLength);
        std::memcpy(name, library->Library().name, kLibraryNameLength);
    }
}

void cLibraryManagerRecipient::ApplyRecallSetting(const cBrioMessage& message)
{
    sNVData* state = State();
    if (!state)
        return;
    const UBYTE bit = RecallSettingBit(message[PARAM_BYTE_PARAM]);
    UBYTE& flags = state->librarySettings.flags;
    // Bit 0 of the channel byte is the new state, and the other settings keep theirs. With flags
    // 0x05, switching HPF (0x08) on gives 0x0D; switching the preamp (0x01) off instead gives
    // 0x04.
    flags = (message[PARAM_BYTE_CHANNEL] & 1) ? UBYTE(flags | bit) : UBYTE(flags & ~bit);
}

bool cLibraryManagerRecipient::ApplyDirectory(
    const cBrioMessage& message, std::vector<sDirectoryEntry>& entries, std::vector<cLibrary>& libraries)
{
    // The reply must hold an entry for each slot: 7 + 512 * 20 = 10247 bytes for the user store,
    // 2207 for factory FX and 1487 for factory processing. Checking the total first keeps the
    // loop's reads in bounds and prevents a half-applied directory.
    const ULONG needed = kLibraryPayloadAt + ULONG(entries.size() * sDirectoryEntry::kWireSize);
    if (message.GetLength() < needed) {
        BRIO_LOG_ERROR("%s::%s directory reply (param %d) of %u bytes, %u needed: ignored", GetName(),
            "EntrypointMessage", int(message[PARAM_BYTE_PARAM]), message.GetLength(), needed);
        return false;
    }
    const UBYTE* wire = message.GetData() + kLibraryPayloadAt;
    for (std::size_t i = 0; i < entries.size(); ++i, wire += sDirectoryEntry::kWireSize) {
        sDirectoryEntry& entry = entries[i];
        entry.flags = wire[0] & sDirectoryEntry::kFlagsMask;
        entry.type = wire[1];
        entry.fxType = wire[2];
        // The name takes wire bytes 3 to 18. It need not be terminated there, so the entry has one
        // extra byte for the zero. Byte 19 is skipped by the loop's step.
        std::memcpy(entry.name, wire + 3, kLibraryNameLength);
        entry.name[kLibraryNameLength] = 0;
        // The directory entry is updated in each session mode; the library behind it only when
        // directories are stored.
        if (!mStoreDirectories)
            continue;
        // The reply carries no payloads: a library keeps the one it has while its type
        // stays. Another type's payload read as this one would be nonsense (flags neither
        // on nor off in the image packed from it), so a new type starts from an empty one.
        cLibrary& library = libraries[i];
        sLibrary& record = library.Library();
        library.SetValid(entry.flags & sDirectoryEntry::kExists);
        const eLibraryType type = eLibraryType(entry.type);
        if (type != record.type)
            std::memset(static_cast<void*>(&record.payload), 0, sizeof record.payload);
        record.type = type;
        // The FX type lies inside the payload, so it must be written after the clearing above,
        // which would otherwise wipe it.
        if (record.type == LIB_FX)
            record.payload.fx.fxType = entry.fxType;
        std::memcpy(record.name, entry.name, kLibraryNameLength);
        record.nameTerminator = 0;
    }
    return true;
}

ULONG cLibraryManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    const sNVData* state = State();
    if (state) {
        // The address points into the live state itself, not at a copy, so later changes to the
        // name show through it.
        if (param == PARAM_LIBRARYMANAGER_STORED && data && channel <= kHighestFxRecord) {
            *data = state->fxUnits[channel].presetName;
            return 1;
        }
        // A setting that is off also returns 0, but without the error logged below for an
        // unhandled parameter or an absent state.
        if (const UBYTE bit = RecallSettingBit(param))
            return (state->librarySettings.flags & bit) ? 1 : 0;
    }
    BRIO_LOG_ERROR("%s Unhandled Param:%d", "GetNVValueForParam", int(param));
    return 0;
}

bool cLibraryManagerRecipient::IsLowDataParam(UBYTE) const
{
    return true;
}

void cLibraryManagerRecipient::SetSessionMode(bool offline, bool editorSync)
{
    // Until this is called, the member's initial false applies and directory replies leave the
    // libraries alone.
    mStoreDirectories = !offline && !editorSync;
}

void cLibraryManagerRecipient::GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync)
{
    if (!editorSync) {
        cBrioRecipient::GetSyncParamMask(mask, length, editorSync);
        return;
    }
    if (!mask)
        return;
    // Bits are added to the mask without clearing those already set. Parameter 38 is byte 4, bit
    // 6; 40 and 42 are byte 5, bits 0 and 2. A mask of five bytes would therefore get only the
    // first.
    for (UBYTE param : {PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY, PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY,
             PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY}) {
        if (std::size_t(param / 8) < length)
            mask[param / 8] |= UBYTE(1u << (param % 8));
    }
}

bool cLibraryManagerRecipient::CopyUserLibraryFromBuffer(
    const UBYTE* record, std::size_t length, std::size_t index, bool checkCRC)
{
    const cLibrary* library = CopyAndReturnUserLibraryFromBuffer(record, length, index, checkCRC);
    // A non-null library only shows that the index was in range; whether the record was accepted
    // is told by its valid mark.
    return library && library->IsValid();
}

cLibrary* cLibraryManagerRecipient::CopyAndReturnUserLibraryFromBuffer(
    const UBYTE* record, std::size_t length, std::size_t index, bool checkCRC)
{
    cLibrary* library = UserLibrary(index);
    if (!library) {
        BRIO_LOG_ERROR("%s(%p,%llu) No library at index:%llu", "CopyAndReturnUserLibraryFromBuffer",
            static_cast<const void*>(record), static_cast<unsigned long long>(index),
            static_cast<unsigned long long>(index));
        return nullptr;
    }
    // The result is not checked here, since the caller gets the library either way and can ask
    // IsValid.
    library->SetImage(record, length, checkCRC);
    return library;
}

cLibrary* cLibraryManagerRecipient::UserLibrary(std::size_t index)
{
    return At(mUserLibraries, index);
}

cLibrary* cLibraryManagerRecipient::FactoryFxLibrary(std::size_t index)
{
    return At(mFactoryFxLibraries, index);
}

cLibrary* cLibraryManagerRecipient::FactoryProcLibrary(std::size_t index)
{
    return At(mFactoryProcLibraries, index);
}

// Directory entries are handed out read-only; ApplyDirectory is what writes them. Before the first
// reply an entry has no flags and an empty name, even where a factory library already holds its
// preset.
const cLibraryManagerRecipient::sDirectoryEntry* cLibraryManagerRecipient::UserDirectoryEntry(std::size_t index) const
{
    return At(mUserEntries, index);
}

const cLibraryManagerRecipient::sDirectoryEntry* cLibraryManagerRecipient::FactoryFxDirectoryEntry(
    std::size_t index) const
{
    return At(mFactoryFxEntries, index);
}

const cLibraryManagerRecipient::sDirectoryEntry* cLibraryManagerRecipient::FactoryProcDirectoryEntry(
    std::size_t index) const
{
    return At(mFactoryProcEntries, index);
}
