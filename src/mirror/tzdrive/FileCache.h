#pragma once

#include "core/BrioTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

struct sLibrary;

// One name of a file list. An item counts as present exactly while it is valid; a
// name may stay behind in an item that is not valid and is then ignored.
class cFileCacheItemBase
{
public:
    virtual ~cFileCacheItemBase();
    // Size in bytes of one name record in a packed buffer.
    virtual std::size_t RecordSize() const = 0;
    virtual bool IsValid() const = 0;
    virtual void SetValid(bool valid) = 0;
    // Copies the name (cut to the item's record limit, always terminated) and makes the
    // item valid exactly when the name is not empty. Never reads more than the limit.
    virtual void SetName(const char* name) = 0;
    // Does nothing; item types that derive data from their name may use it.
    virtual void Update() {}
    virtual std::string ToString() const { return {}; }
};

// A file name item: a name field that always ends in a zero byte. SetName keeps at most
// tRecordChars characters (what fits a packed record of tRecordSize bytes with its
// terminator); SetText keeps at most tFieldChars.
template <std::size_t tRecordSize, std::size_t tRecordChars, std::size_t tFieldChars>
class cTZDriveFileItem : public cFileCacheItemBase
{
public:
    static constexpr std::size_t kRecordSize = tRecordSize;
    static constexpr std::size_t kRecordChars = tRecordChars;
    static constexpr std::size_t kFieldChars = tFieldChars;

    std::size_t RecordSize() const override { return kRecordSize; }
    bool IsValid() const override { return mValid; }
    void SetValid(bool valid) override { mValid = valid; }
    void SetName(const char* name) override { SetText(name, name ? Measure(name, kRecordChars) : 0, kRecordChars); }

    // Clears the field, copies length characters (at most limit, never more than the
    // field holds) and makes the item valid when anything was copied.
    void SetText(const char* text, std::size_t length, std::size_t limit = kFieldChars)
    {
        const std::size_t kept = std::min({length, limit, kFieldChars});
        mName.fill(0);
        for (std::size_t i = 0; i < kept; ++i)
            mName[i] = text[i];
        mValid = kept > 0;
    }
    // The name, always zero-terminated.
    const char* Name() const { return mName.data(); }

    // Length of a text, counting at most limit characters.
    static std::size_t Measure(const char* text, std::size_t limit)
    {
        std::size_t length = 0;
        while (length < limit && text[length] != 0)
            ++length;
        return length;
    }

private:
    std::array<char, kFieldChars + 1> mName {};
    bool mValid = false;
};

// Long names (a stereo recording or playback file): 256-byte records, 255 characters.
class cTZDriveLongFile : public cTZDriveFileItem<256, 255, 255>
{
};

// Short names (a multitrack project): 12-byte records, of which SetName keeps 11
// characters. The field holds 12 characters and a terminator, so a full-length name of
// the host's name list is kept whole and still ends in a zero byte.
class cTZDriveShortFile : public cTZDriveFileItem<12, 11, 12>
{
};

// The operations every file list offers; each takes the list's mutex for its whole run.
class cFileCacheInterface
{
public:
    static constexpr ULONG kNoIndex = 0xFFFFFFFF;

    virtual std::size_t Capacity() const = 0;
    // Names item index from src; false (nothing changed) outside the capacity.
    virtual bool SetItem(const char* src, std::size_t index) = 0;
    // Names every item from consecutive records of src (Capacity records).
    virtual void SetAll(const char* src) = 0;
    // Names the items from the first free one on from count consecutive records of
    // src, never beyond the last item; nothing when no item is free.
    virtual void Append(const char* src, std::size_t count) = 0;
    // Makes every item not valid, then names one item per record: the item is the
    // record's first byte when indexed, else the record's position. At most
    // kMaxLoadRecords records are read; more are logged and ignored.
    virtual void Load(const char* src, std::size_t count, bool indexed) = 0;
    virtual void SetValid(bool valid, std::size_t index) = 0;
    virtual void SetAllValid(bool valid) = 0;
    // kNoIndex when there is none.
    virtual ULONG FirstValidIndex() const = 0;
    virtual ULONG FirstFreeIndex() const = 0;
    // One line per item on standard output: index, ")", the item's text.
    virtual void Dump() const = 0;

    static constexpr std::size_t kMaxLoadRecords = 255;

protected:
    ~cFileCacheInterface() = default;
    static void LogLoadTooLong(std::size_t count);
};

// A fixed list of file names under its own mutex. Writers are the drive recipients on
// the dispatch thread, readers the file models on the GUI thread. Callers that walk or
// change items directly hold Mutex() while they do and use the *Locked helpers.
template <class tItem, class tUnused, std::size_t tCapacity> class cFileCache final : public cFileCacheInterface
{
public:
    using tItems = std::array<tItem, tCapacity>;

    std::size_t Capacity() const override { return tCapacity; }

    bool SetItem(const char* src, std::size_t index) override
    {
        std::lock_guard lock(mMutex);
        if (index >= tCapacity)
            return false;
        mItems[index].SetName(src);
        return true;
    }
    void SetAll(const char* src) override
    {
        std::lock_guard lock(mMutex);
        NameFromRecordsLocked(0, src, tCapacity);
    }
    void Append(const char* src, std::size_t count) override
    {
        std::lock_guard lock(mMutex);
        NameFromRecordsLocked(FirstFreeIndexLocked(), src, count);
    }
    void Load(const char* src, std::size_t count, bool indexed) override
    {
        std::lock_guard lock(mMutex);
        ClearLocked();
        if (count > kMaxLoadRecords) {
            LogLoadTooLong(count);
            count = kMaxLoadRecords;
        }
        for (std::size_t record = 0; record < count; ++record) {
            const std::size_t index = indexed ? static_cast<unsigned char>(src[0]) : record;
            if (index < tCapacity)
                mItems[index].SetName(src);
            src += mSpare.RecordSize();
        }
    }
    void SetValid(bool valid, std::size_t index) override
    {
        std::lock_guard lock(mMutex);
        if (index < tCapacity)
            mItems[index].SetValid(valid);
    }
    void SetAllValid(bool valid) override
    {
        std::lock_guard lock(mMutex);
        for (tItem& item : mItems)
            item.SetValid(valid);
    }
    ULONG FirstValidIndex() const override
    {
        std::lock_guard lock(mMutex);
        return FindLocked(true);
    }
    ULONG FirstFreeIndex() const override
    {
        std::lock_guard lock(mMutex);
        return FirstFreeIndexLocked();
    }
    void Dump() const override
    {
        std::lock_guard lock(mMutex);
        for (std::size_t i = 0; i < tCapacity; ++i)
            std::printf("%zu)%s\n", i, mItems[i].ToString().c_str());
    }

    // For callers that hold Mutex().
    std::mutex& Mutex() const { return mMutex; }
    tItems& Items() { return mItems; }
    const tItems& Items() const { return mItems; }
    ULONG FirstFreeIndexLocked() const { return FindLocked(false); }
    void ClearLocked()
    {
        for (tItem& item : mItems)
            item.SetValid(false);
    }
    // Names items first, first + 1, ... from count consecutive records of src, never
    // beyond the last item; nothing for a first of kNoIndex.
    void NameFromRecordsLocked(std::size_t first, const char* src, std::size_t count)
    {
        for (std::size_t index = first; index < tCapacity && index - first < count; ++index) {
            mItems[index].SetName(src);
            src += mItems[index].RecordSize();
        }
    }

    // Calls visit(index, item) for every item in index order under the lock.
    template <class tVisit> void Visit(tVisit&& visit) const
    {
        std::lock_guard lock(mMutex);
        for (std::size_t i = 0; i < tCapacity; ++i)
            visit(i, mItems[i]);
    }

private:
    ULONG FindLocked(bool valid) const
    {
        for (std::size_t i = 0; i < tCapacity; ++i) {
            if (mItems[i].IsValid() == valid)
                return ULONG(i);
        }
        return kNoIndex;
    }

    tItems mItems {};
    tItem mSpare {}; // never used
    mutable std::mutex mMutex;
};

inline constexpr std::size_t kTZDriveFileCount = 999;
using tTZDriveLongFileCache = cFileCache<cTZDriveLongFile, sLibrary, kTZDriveFileCount>;
using tTZDriveShortFileCache = cFileCache<cTZDriveShortFile, sLibrary, kTZDriveFileCount>;
