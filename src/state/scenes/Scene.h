#pragma once

#include "state/records/NVData.h"
#include "state/scenes/SceneImage.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A console state together with its packed image: the unit in which scenes,
// shows, template states and the live state are held, tested, named and written.
//
// An empty scene holds neither: it reads as an all-zero state and image, and takes
// the memory for each (99 KB and 128 KB) only when something first writes it, so that
// the 300 slots of a scene cache cost nothing until they hold scenes. A name given to
// a scene without a state is kept on its own (a summary of a console's scene is only
// its flags and name); the state is then all zero but for that name, and takes its
// memory when it is first read or written. Copying an empty scene over a held one
// frees what that one held.
//
// Every reader of outside data takes the buffer's length: a buffer shorter than a
// whole image is refused, and only its first kImageSize bytes are ever read.
// No lock of its own; the owner guards it.
class cScene
{
public:
    static constexpr std::size_t kImageSize = kSceneImageSize;
    using tImage = std::array<UBYTE, kImageSize>;

    // All zero, not valid, holding nothing.
    cScene();
    // Reads the image with the CRC check and keeps a copy of it even when it was refused.
    cScene(const UBYTE* image, std::size_t length);
    cScene(const cScene& other);
    cScene& operator=(const cScene& other);
    virtual ~cScene();

    // Back to the empty scene (all zero, not valid, no error text), freeing what it held;
    // whether its data is held here stays as it was.
    void Clear();
    // Whether the state and the image have memory of their own yet.
    bool HoldsState() const { return mState != nullptr; }
    bool HoldsImage() const { return mImage != nullptr; }
    // The state when it has memory, else null (it is then all zero but for the name).
    const sNVData* HeldState() const { return mState.get(); }

    // The CRC of bytes 20 to 131,067 of an image; 0xFFFFFFFF (logged) for a null or
    // short buffer.
    static ULONG CalcSceneCRC(const UBYTE* image, std::size_t length);
    // Sentinel n sits at the offset with the value 0xA5A5A500 + n; a failure is logged.
    static bool TestSentinel(UBYTE sentinel, const UBYTE* image, std::size_t length, ULONG offset);
    // All fourteen, each tested and logged.
    static bool CheckSentinel(const UBYTE* image, std::size_t length);
    // The computed CRC equals the stored one; a mismatch is logged.
    static bool TestCheckSum(const UBYTE* image, std::size_t length);
    // The same test on the scene's own image, without a log.
    bool CheckImageCRC() const;

    // Sentinels, the CRC when asked, unpack, version. Throws std::runtime_error with
    // the reason; the state changes only when every check has passed.
    void Deserialise(const UBYTE* image, std::size_t length, bool checkCRC);
    // The same, with any exception logged and kept as the error text. The image is
    // not copied.
    void DeserialiseSceneAndCatchExceptions(const UBYTE* image, std::size_t length, bool checkCRC);
    // Deserialises, then keeps a copy of the image (a short buffer is not copied).
    void SetImage(const UBYTE* image, std::size_t length, bool checkCRC);
    // Deserialises its own image again, without the CRC check.
    void Redeserialise();
    // Writes the image from the state, unless the data is not held here.
    void UpdateImage();
    // The image bytes as they are; false for a short buffer.
    bool CopyImage(UBYTE* out, std::size_t length) const;

    // At most 31 characters; anything outside 0x20 to 0x7E becomes '.'.
    void SetName(std::string_view text);
    // Sets the name and writes it into the image with a new CRC; nothing else of the
    // image changes.
    void Rename(std::string_view text);
    // At most the first 16 characters; empty when the scene has no name.
    std::string GetName() const;

    // Whether the scene's own filter has any bit set; when the data is not held, the
    // cached answer.
    bool HasFilter() const;
    // The same, stored as the cached answer.
    bool UpdateHasFilter();
    // Copies the scene's own filter out and gives the same answer.
    bool CopyFilter(sSceneFilter& out) const;

    bool InputIsStereoLeft(unsigned channel) const { return State().InputIsStereoLeft(channel); }
    bool MixIsStereo(unsigned channel) const { return State().MixIsStereo(channel); }

    // The state to change: an empty scene takes its memory here, all zero.
    sNVData& State();
    // The state to read: the all-zero state while the scene holds none and has no name.
    const sNVData& State() const { return mState ? *mState : UnheldState(); }
    const UBYTE* Image() const { return mImage ? mImage->data() : EmptyImage().data(); }
    bool IsValid() const { return mValid; }
    void SetValid(bool valid) { mValid = valid; }
    bool DataNotHeld() const { return mDataNotHeld; }
    void SetDataNotHeld(bool notHeld) { mDataNotHeld = notHeld; }
    void SetHasFilter(bool hasFilter) { mHasFilter = hasFilter; }
    const std::string& ErrorText() const { return mErrorText; }

protected:
    // The image to change: an empty scene takes its memory here, all zero.
    tImage& WritableImage();
    static const sNVData& EmptyState();
    static const tImage& EmptyImage();

    bool mValid = false;
    bool mDataNotHeld = false;
    bool mHasFilter = false;
    std::string mErrorText;

private:
    // Without a name, the shared all-zero state; with one, the scene's own, taken now.
    const sNVData& UnheldState() const;
    // The own state, taken now (zero, with the held name) if the scene has none yet.
    sNVData& TakeState() const;
    const UBYTE* NameBytes() const { return mState ? mState->name : mHeldName; }

    // Taken on first use (by a const read too, for a scene whose only content is its name).
    mutable std::unique_ptr<sNVData> mState; // null: all zero but for mHeldName
    std::unique_ptr<tImage> mImage; // null: all zero
    mutable bool mNameHeld = false; // mHeldName is not all zero (only while mState is null)
    mutable UBYTE mHeldName[kNVSceneNameLength] = {};
};
