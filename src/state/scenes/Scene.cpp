/*
 * Moves a scene between its packed image and its unpacked state, with checks on the way in. An
 * incoming image passes from SetImage through the catching wrapper to Deserialise, which commits
 * to mState only at its end; UpdateImage packs the other way. State and image are separate copies,
 * so a change to the state does not show in the image until UpdateImage runs. The name lives in
 * mHeldName only while mState is null, and TakeState moves it across.
 */
#include "state/scenes/Scene.h"

#include "core/Logger.h"
#include "state/records/NVPacking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <exception>
#include <stdexcept>

namespace {

constexpr std::size_t kSceneNameQueryLength = 16;

// A null buffer counts as not whole, and a longer one passes with its excess ignored.
bool IsWholeImage(const UBYTE* image, std::size_t length)
{
    return image && length >= kSceneImageSize;
}

// Makes no check of its own: the pointer must already be known to cover kSceneImageSize bytes,
// through IsWholeImage or because it comes from Image().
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

std::unique_ptr<sNVData> ZeroedState()
{
    auto state = std::make_unique<sNVData>();
    std::memset(static_cast<void*>(state.get()), 0, sizeof *state); // a plain record: all zero
    return state;
}

// Copies the object and not the pointer, so two scenes never share memory; null stays null and
// takes none.
template <typename T> std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& from)
{
    return from ? std::make_unique<T>(*from) : nullptr;
}

// Copies what `from` holds into `to`, reusing the memory `to` already has; an empty
// `from` frees it.
template <typename T> void AssignHeld(std::unique_ptr<T>& to, const std::unique_ptr<T>& from)
{
    if (!from)
        to.reset();
    else if (to)
        *to = *from;
    else
        to = std::make_unique<T>(*from);
}

} // namespace

cScene::cScene() = default;

cScene::cScene(const cScene& other)
    : mValid(other.mValid)
    , mDataNotHeld(other.mDataNotHeld)
    , mHasFilter(other.mHasFilter)
    , mErrorText(other.mErrorText)
    , mState(CopyOf(other.mState))
    , mImage(CopyOf(other.mImage))
    , mNameHeld(other.mNameHeld)
{
    std::memcpy(mHeldName, other.mHeldName, sizeof mHeldName);
}

cScene& cScene::operator=(const cScene& other)
{
    if (this == &other)
        return *this;
    AssignHeld(mState, other.mState);
    AssignHeld(mImage, other.mImage);
    mNameHeld = other.mNameHeld;
    std::memcpy(mHeldName, other.mHeldName, sizeof mHeldName);
    mValid = other.mValid;
    mDataNotHeld = other.mDataNotHeld;
    mHasFilter = other.mHasFilter;
    mErrorText = other.mErrorText;
    return *this;
}

cScene::cScene(const UBYTE* image, std::size_t length)
    : cScene()
{
    SetImage(image, length, true);
}

cScene::~cScene() = default;

void cScene::Clear()
{
    mState.reset();
    mImage.reset();
    mNameHeld = false;
    std::memset(mHeldName, 0, sizeof mHeldName);
    mValid = false;
    mHasFilter = false;
    mErrorText.clear();
}

sNVData& cScene::State()
{
    return TakeState();
}

sNVData& cScene::TakeState() const
{
    if (!mState) {
        mState = ZeroedState();
        // The held copy is cleared once the name is in the state, which keeps the rule that
        // mNameHeld is true only while mState is null.
        std::memcpy(mState->name, mHeldName, kNVSceneNameLength);
        mNameHeld = false;
        std::memset(mHeldName, 0, sizeof mHeldName);
    }
    return *mState;
}

// A const read can allocate and change members here, so even concurrent readers need the owner's
// lock.
const sNVData& cScene::UnheldState() const
{
    if (!mNameHeld)
        return EmptyState();
    // The state is all zero but for the name: it becomes the scene's own.
    return TakeState();
}

cScene::tImage& cScene::WritableImage()
{
    if (!mImage)
        mImage = std::make_unique<tImage>(); // value-initialised: all zero
    return *mImage;
}

const sNVData& cScene::EmptyState()
{
    // Built once, on first use, and shared by all scenes that hold no state, so it must never be
    // written through a cast.
    static const std::unique_ptr<sNVData> empty = ZeroedState();
    return *empty;
}

const cScene::tImage& cScene::EmptyImage()
{
    static const tImage empty {};
    return empty;
}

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
    // The test for length < 4 has to come first, because length - 4 is unsigned and would wrap to
    // a huge limit. With 100 bytes the last offset accepted is 96.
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
    // Sentinels are numbered from 1 while the offset table starts at 0. The call stands left of &&
    // so that a failure does not stop the later sentinels from being tested and logged.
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
    // Expected is the CRC computed here and Found is the one stored in the image.
    BRIO_LOG_ERROR(
        "cScene::%s Bad Checksum Expected:0x%08X Found:%08X", "TestCheckSum", unsigned(computed), unsigned(stored));
    return false;
}

bool cScene::CheckImageCRC() const
{
    const tConstSceneImage image = WholeImage(Image());
    return ComputeSceneImageCRC(image) == StoredSceneImageCRC(image);
}

void cScene::Deserialise(const UBYTE* image, std::size_t length, bool checkCRC)
{
    // Cleared before any check, so every throw below leaves the scene invalid even though its old
    // state is kept.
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
    const cScene& self = *this;
    // Starting from the current state keeps any field that unpacking does not write. The const
    // reference picks the reading overload of State(), so an empty scene does not allocate a state
    // just to be copied.
    auto scratch = std::make_unique<sNVData>(self.State());
    UnpackSceneImage(*scratch, whole);
    const UBYTE* version = scratch->version;
    // Accepts 1.0 to 1.6 whatever the third number is; 1.7 and 2.0 are refused. The version is
    // known only after unpacking, which is why this check comes last.
    if (version[0] == 1 && version[1] <= 6) {
        // If mState is still null no name was held, since State() above would have created the
        // state for it; mHeldName is therefore already zero and needs no clearing.
        if (mState)
            *mState = *scratch;
        else
            mState = std::move(scratch);
        mValid = true;
        mErrorText.clear();
        return;
    }
    throw std::runtime_error("Incompatible scene version:" + std::to_string(version[0]) + "."
        + std::to_string(version[1]) + "." + std::to_string(version[2]));
}

// Nothing is rethrown, so callers learn of a failure from IsValid() and ErrorText().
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
    // Runs after a refusal too, so the kept image can differ from the state, which still holds the
    // earlier data.
    if (IsWholeImage(image, length))
        std::memmove(WritableImage().data(), image, kImageSize); // the caller may pass our own image
}

void cScene::Redeserialise()
{
    // A scene without an image reads the shared all-zero one, whose sentinels cannot match, and so
    // ends up not valid.
    DeserialiseSceneAndCatchExceptions(Image(), kImageSize, false);
}

void cScene::UpdateImage()
{
    if (!mDataNotHeld) {
        // Read through a const reference so that packing an empty scene takes memory for the image
        // only.
        const cScene& self = *this;
        PackSceneImage(self.State(), WritableImage());
    }
}

bool cScene::CopyImage(UBYTE* out, std::size_t length) const
{
    if (!NVPacking::HasRoom(out, length, kImageSize, "CopyImage"))
        return false;
    std::memcpy(out, Image(), kImageSize);
    return true;
}

void cScene::SetName(std::string_view text)
{
    UBYTE name[kNVSceneNameLength];
    std::memset(name, 0, kNVSceneNameLength);
    // Stops at the first NUL or at the array's end. The buffer was zeroed before, so nothing of a
    // longer earlier name remains behind a shorter one.
    for (std::size_t i = 0; i < std::min(text.size(), kNVSceneNameLength) && text[i] != '\0'; ++i)
        name[i] = UBYTE(text[i]);
    for (std::size_t i = 0; i < kNVSceneNameLength; ++i) {
        // Works on bytes, not characters: a two-byte UTF-8 letter becomes two dots.
        if (name[i] != 0 && (name[i] < 0x20 || name[i] > 0x7E))
            name[i] = '.';
    }
    name[kNVSceneNameLength - 1] = 0;
    if (mState) {
        std::memcpy(mState->name, name, kNVSceneNameLength);
        return;
    }
    // Without a state the name is kept on its own.
    std::memcpy(mHeldName, name, kNVSceneNameLength);
    // An empty name drops the flag, so reads go back to the shared zero state without allocating.
    mNameHeld = std::any_of(name, name + kNVSceneNameLength, [](UBYTE b) { return b != 0; });
}

void cScene::Rename(std::string_view text)
{
    SetName(text);
    tImage& image = WritableImage();
    std::memcpy(image.data() + kSceneNameOffset, NameBytes(), kNVSceneNameLength);
    // The CRC is computed after the name bytes are in place, so that it matches the image as it
    // now stands. A scene that had no image gets an all-zero one holding just the name and this
    // CRC.
    NVPacking::PutULONG(image.data() + kSceneCrcOffset, ComputeSceneImageCRC(image));
}

std::string cScene::GetName() const
{
    const UBYTE* name = NameBytes();
    // SetName cannot produce 0xFF, as it turns such a byte into '.', but an unpacked image can
    // bring it in; it reads as no name.
    if (name[0] == 0xFF)
        return {};
    const UBYTE* end = std::find(name, name + kSceneNameQueryLength, 0);
    return std::string(reinterpret_cast<const char*>(name), std::size_t(end - name));
}

bool cScene::HasFilter() const
{
    if (mDataNotHeld)
        return mHasFilter;
    // A scene without a state of its own has no filter bits.
    return mState && mState->sceneFilter.HasAnyBit();
}

bool cScene::UpdateHasFilter()
{
    // While the data is not held, HasFilter returns the cached flag itself, so this changes
    // nothing.
    mHasFilter = HasFilter();
    return mHasFilter;
}

bool cScene::CopyFilter(sSceneFilter& out) const
{
    // The two results can differ while the data is not held: the bits come from the state, the
    // answer from the cached flag.
    out = State().sceneFilter;
    return HasFilter();
}
