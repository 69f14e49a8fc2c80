/*
 * Keeps a scene in two forms, an unpacked record and its packed image, and converts between them.
 * SetImage runs the checks on length, sentinels, checksum and version, unpacks the record and
 * keeps the bytes; UpdateImage packs the record back. Deserialise throws on a failed check, and
 * its wrapper turns that into a log line and an error text, so callers see the outcome in the
 * scene's valid flag and not as an exception.
 */
#include "state/Scene.h"

#include "core/Logger.h"
#include "state/NVPacking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <exception>
#include <stdexcept>

namespace {

constexpr std::size_t kSceneNameQueryLength = 16;

bool IsWholeImage(const UBYTE* image, std::size_t length)
{
    return image && length >= kSceneImageSize;
}

tConstSceneImage WholeImage(const UBYTE* image)
{
    return tConstSceneImage(image, kSceneImageSize);
}

std::string SceneHex(ULONG value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", unsigned(value));
    return text;
}

} // namespace

cScene::cScene()
{
    std::memset(static_cast<void*>(&mState), 0, sizeof mState); // a plain record: all zero
    mImage.fill(0);
}

cScene::cScene(const UBYTE* image, std::size_t length)
    : cScene()
{
    SetImage(image, length, true);
}

cScene::~cScene() = default;

ULONG cScene::CalcSceneCRC(const UBYTE* image, std::size_t length)
{
    if (!image) {
        BRIO_LOG_ERROR("CalcSceneCRC: pBuf is nullptr");
        return 0xFFFFFFFF;
    }
    if (length < kSceneImageSize) {
        BRIO_LOG_ERROR("%s: %zu bytes is not a whole image", "CalcSceneCRC", length);
        return 0xFFFFFFFF;
    }
    return ComputeSceneImageCRC(WholeImage(image));
}

bool cScene::TestSentinel(UBYTE sentinel, const UBYTE* image, std::size_t length, ULONG offset)
{
    // The length test must precede the subtraction, which is unsigned and would wrap for fewer
    // than 4 bytes. With 100 bytes the last accepted offset is 96.
    if (!image || length < 4 || offset > length - 4) {
        BRIO_LOG_ERROR("%s: sentinel %u at %lu lies outside %zu bytes", "TestSentinel", unsigned(sentinel),
            static_cast<unsigned long>(offset), image ? length : 0);
        return false;
    }
    const ULONG expected = kNVSentinelBase + sentinel;
    const ULONG found = NVPacking::GetULONG(image + offset);
    if (found == expected)
        return true;
    BRIO_LOG_ERROR("cScene::CheckSentinel Sentinel%02d @%08X invalid  - Expected:%08X Found:%08X addr:%p", sentinel,
        unsigned(offset), unsigned(expected), unsigned(found), static_cast<const void*>(image + offset));
    return false;
}

bool cScene::CheckSentinel(const UBYTE* image, std::size_t length)
{
    bool valid = true;
    // The call stands to the left of && so that every sentinel is tested and logged even after one
    // has failed. Sentinels count from 1, so entry 0 of the offsets is compared with
    // kNVSentinelBase + 1.
    for (std::size_t n = 0; n < kNVSentinels; ++n)
        valid = TestSentinel(UBYTE(n + 1), image, length, kNVSentinelOffsets[n]) && valid;
    return valid;
}

bool cScene::TestCheckSum(const UBYTE* image, std::size_t length)
{
    if (!IsWholeImage(image, length)) {
        BRIO_LOG_ERROR("cScene::%s: %zu bytes is not a whole image", "TestCheckSum", image ? length : 0);
        return false;
    }
    const ULONG computed = ComputeSceneImageCRC(WholeImage(image));
    const ULONG stored = StoredSceneImageCRC(WholeImage(image));
    if (computed == stored)
        return true;
    BRIO_LOG_ERROR(
        "cScene::%s Bad Checksum Expected:0x%08X Found:%08X", "TestCheckSum", unsigned(computed), unsigned(stored));
    return false;
}

bool cScene::CheckImageCRC() const
{
    return ComputeSceneImageCRC(mImage) == StoredSceneImageCRC(mImage);
}

void cScene::Deserialise(const UBYTE* image, std::size_t length, bool checkCRC)
{
    // Cleared before the first check, so a throw anywhere below leaves the scene marked invalid
    // while mState keeps its earlier contents.
    mValid = false;
    if (!IsWholeImage(image, length))
        throw std::runtime_error("Scene image too short: " + std::to_string(image ? length : 0) + " bytes");
    if (!CheckSentinel(image, length))
        throw std::runtime_error("Scene contains invalid sentinel");
    const tConstSceneImage whole = WholeImage(image);
    if (checkCRC) {
        const ULONG stored = StoredSceneImageCRC(whole);
        if (stored != ComputeSceneImageCRC(whole))
            throw std::runtime_error("Scene contains invalid checksum: 0x" + SceneHex(stored));
    }
    // Unpacked into a scratch copy: a state refused for its version is never taken.
    auto scratch = std::make_unique<sNVData>(mState);
    UnpackSceneImage(*scratch, whole);
    const UBYTE* version = scratch->version;
    // The third number plays no part: 1.6.9 is accepted, 1.7.0 and 2.0.0 are refused.
    if (version[0] == 1 && version[1] <= 6) {
        mState = *scratch;
        mValid = true;
        mErrorText.clear();
        return;
    }
    throw std::runtime_error("Incompatible scene version:" + std::to_string(version[0]) + "."
        + std::to_string(version[1]) + "." + std::to_string(version[2]));
}

void cScene::DeserialiseSceneAndCatchExceptions(const UBYTE* image, std::size_t length, bool checkCRC)
{
    try {
        Deserialise(image, length, checkCRC);
    } catch (const std::exception& e) {
        BRIO_LOG_ERROR("%s Msg:%s", "DeserialiseSceneAndCatchExceptions", e.what());
        mErrorText = e.what();
    }
}

void cScene::SetImage(const UBYTE* image, std::size_t length, bool checkCRC)
{
    DeserialiseSceneAndCatchExceptions(image, length, checkCRC);
    // This also runs when the image was refused above, so mImage can hold bytes that mState does
    // not reflect. A null or short image leaves mImage as it was.
    if (IsWholeImage(image, length))
        std::memmove(mImage.data(), image, kImageSize); // the caller may pass our own image
}

void cScene::Redeserialise()
{
    // Skipping the checksum lets image bytes that were changed without a new checksum still be
    // unpacked; the sentinels and the version are tested all the same.
    DeserialiseSceneAndCatchExceptions(mImage.data(), mImage.size(), false);
}

void cScene::UpdateImage()
{
    if (!mDataNotHeld)
        PackSceneImage(mState, mImage);
}

bool cScene::CopyImage(UBYTE* out, std::size_t length) const
{
    if (!NVPacking::HasRoom(out, length, kImageSize, "CopyImage"))
        return false;
    std::memcpy(out, mImage.data(), kImageSize);
    return true;
}

void cScene::SetName(std::string_view text)
{
    UBYTE* name = mState.name;
    // Zeroing first means a shorter new name leaves no tail of the old one behind.
    std::memset(name, 0, kNVSceneNameLength);
    for (std::size_t i = 0; i < std::min(text.size(), kNVSceneNameLength) && text[i] != '\0'; ++i)
        name[i] = UBYTE(text[i]);
    // Works byte by byte, so a character of two UTF-8 bytes turns into two dots.
    for (std::size_t i = 0; i < kNVSceneNameLength; ++i) {
        if (name[i] != 0 && (name[i] < 0x20 || name[i] > 0x7E))
            name[i] = '.';
    }
    // The last byte is kept as terminator, which limits a name to kNVSceneNameLength - 1
    // characters.
    name[kNVSceneNameLength - 1] = 0;
}

void cScene::Rename(std::string_view text)
{
    SetName(text);
    // Patches the name straight into the image instead of repacking, so other changes in mState
    // stay out of it. The checksum is computed last, over the bytes as they now stand.
    std::memcpy(mImage.data() + kSceneNameOffset, mState.name, kNVSceneNameLength);
    NVPacking::PutULONG(mImage.data() + kSceneCrcOffset, ComputeSceneImageCRC(mImage));
}

std::string cScene::GetName() const
{
    const UBYTE* name = mState.name;
    if (name[0] == 0xFF)
        return {};
    // Looks at the first 16 bytes only; without a zero among them the result is exactly 16
    // characters long.
    const UBYTE* end = std::find(name, name + kSceneNameQueryLength, 0);
    return std::string(reinterpret_cast<const char*>(name), std::size_t(end - name));
}

bool cScene::HasFilter() const
{
    // While the data is not held, the answer comes from the remembered flag and not from the
    // record.
    if (mDataNotHeld)
        return mHasFilter;
    const auto* bytes = reinterpret_cast<const UBYTE*>(&mState.sceneFilter);
    return std::any_of(bytes, bytes + sizeof mState.sceneFilter, [](UBYTE b) { return b != 0; });
}

bool cScene::UpdateHasFilter()
{
    // Only refreshes the flag while the data is held; otherwise HasFilter returns the flag itself
    // and nothing changes.
    mHasFilter = HasFilter();
    return mHasFilter;
}

bool cScene::CopyFilter(sSceneFilter& out) const
{
    // The caller's filter is overwritten even when the result is false.
    out = mState.sceneFilter;
    return HasFilter();
}
