#pragma once

#include "state/NVData.h"
#include "state/SceneImage.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A console state together with its packed image: the unit in which scenes,
// shows, template states and the live state are held, tested, named and written.
//
// Every reader of outside data takes the buffer's length: a buffer shorter than a
// whole image is refused, and only its first kImageSize bytes are ever read.
// No lock of its own; the owner guards it.
class cScene
{
public:
    static constexpr std::size_t kImageSize = kSceneImageSize;

    // All zero, not valid.
    cScene();
    // Reads the image with the CRC check and keeps a copy of it even when it was refused.
    cScene(const UBYTE* image, std::size_t length);
    cScene(const cScene&) = default;
    cScene& operator=(const cScene&) = default;
    virtual ~cScene();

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

    bool InputIsStereoLeft(unsigned channel) const { return mState.InputIsStereoLeft(channel); }
    bool MixIsStereo(unsigned channel) const { return mState.MixIsStereo(channel); }

    sNVData& State() { return mState; }
    const sNVData& State() const { return mState; }
    const UBYTE* Image() const { return mImage.data(); }
    bool IsValid() const { return mValid; }
    void SetValid(bool valid) { mValid = valid; }
    bool DataNotHeld() const { return mDataNotHeld; }
    void SetDataNotHeld(bool notHeld) { mDataNotHeld = notHeld; }
    void SetHasFilter(bool hasFilter) { mHasFilter = hasFilter; }
    const std::string& ErrorText() const { return mErrorText; }

protected:
    sNVData mState;
    std::array<UBYTE, kImageSize> mImage;
    bool mValid = false;
    bool mDataNotHeld = false;
    bool mHasFilter = false;
    std::string mErrorText;
};
