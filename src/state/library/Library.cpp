/*
 * Converts library records between the unpacked struct and the packed byte image, with a checksum
 * over the body. The static functions work on the caller's buffers; an object wraps them and keeps
 * the unpacked record, its image, a valid flag and the last error text. Reading checks length,
 * checksum, payload and version in that order and hands over the result at the end; writing fills
 * the image, packs the record and adds the checksum last.
 */
#include "state/library/Library.h"
#include "state/scenes/SceneImage.h"

#include "core/Crc32.h"
#include "core/Logger.h"
#include "state/records/NVPacking.h"

#include <charconv>
#include <cstring>

using namespace NVPacking;

namespace {

// What CalcLibraryCRC returns when it cannot compute a checksum.
constexpr ULONG kNoCRC = 0xFFFFFFFF;
constexpr UBYTE kMajorVersion = 1;
constexpr UBYTE kLatestMinorVersion = 6;

// The header fields exactly as the state image holds them, then the version and the kind.
void PackHeader(const sLibrary& library, UBYTE* out)
{
    PackCommonHeader(library.marker, library, out);
    PutBytes(out + kLibraryVersionOffset, library.version);
    PutULONG(out + kLibraryKindOffset, library.kind);
}

void UnpackHeader(sLibrary& library, const UBYTE* in)
{
    library.marker = UnpackCommonHeader(library, in);
    GetBytes(library.version, in + kLibraryVersionOffset);
    library.kind = GetULONG(in + kLibraryKindOffset);
}

std::string Hex(ULONG value)
{
    // Eight hexadecimal digits hold any 32-bit value; to_chars writes no terminator, so the end
    // pointer gives the length.
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return std::string(text, end);
}

std::string Decimal(unsigned value)
{
    return std::to_string(value);
}

} // namespace

cLibrary::cLibrary() = default;

cLibrary::cLibrary(const sLibrary& library)
    : mLibrary(library)
    , mValid(true)
{
    UpdateImage();
}

cLibrary::cLibrary(const UBYTE* record, std::size_t length, bool keepImage)
{
    Deserialise(record, length, true);
    // The bytes are kept verbatim even when the record was refused, so an image alone does not
    // mean a valid library.
    if (keepImage && record && length >= kImageSize)
        std::memcpy(mImage.data(), record, kImageSize);
}

// Packs everything except the checksum, which UpdateImage adds afterwards; the buffer needs room
// for the body alone.
bool cLibrary::Serialise(const sLibrary& library, UBYTE* record, std::size_t length)
{
    if (!HasRoom(record, length, kLibraryBodySize, "Serialise"))
        return false;
    PackHeader(library, record);
    record[kLibraryTypeOffset] = UBYTE(library.type);
    SerialiseData(library.payload, record + kLibraryPayloadOffset, kLibraryPayloadSize, library.type);
    PutBytes(record + kLibraryNameOffset, library.name);
    record[kLibraryTerminatorOffset] = library.nameTerminator;
    return true;
}

ULONG cLibrary::CalcLibraryCRC(const UBYTE* record, std::size_t length)
{
    if (!record) {
        BRIO_LOG_ERROR("CalcLibraryCRC: pBuf is nullptr");
        return kNoCRC;
    }
    if (!HasRoom(record, length, kLibraryRecordSize, "CalcLibraryCRC"))
        return kNoCRC;
    // Covers the bytes from the end of the header up to the checksum field, so a change in the
    // header does not alter the checksum.
    return CRC32OfBuffer(record + kLibraryHeaderSize, kLibraryCrcOffset - kLibraryHeaderSize);
}

bool cLibrary::IsCRCValid(const UBYTE* record, std::size_t length)
{
    if (!record) {
        BRIO_LOG_ERROR("CalcLibraryCRC: pBuf is nullptr");
        return false;
    }
    // Checking the size here stops a failed calculation from matching a stored checksum of
    // 0xFFFFFFFF.
    if (!HasRoom(record, length, kLibraryRecordSize, "IsCRCValid"))
        return false;
    return CalcLibraryCRC(record, length) == GetULONG(record + kLibraryCrcOffset);
}

bool cLibrary::DeserialiseRecord(
    const UBYTE* record, std::size_t length, sLibrary& out, bool checkCRC, std::string& failure)
{
    if (!record) {
        failure = "No library record";
        return false;
    }
    // The checksum field has to be present just when it will be compared.
    const std::size_t needed = checkCRC ? kLibraryRecordSize : kLibraryBodySize;
    if (length < needed) {
        failure = "Library record too short: " + std::to_string(length) + " bytes";
        return false;
    }
    if (checkCRC && !IsCRCValid(record, length)) {
        failure = "Library contains invalid checksum: 0x" + Hex(GetULONG(record + kLibraryCrcOffset));
        return false;
    }

    // Read into a copy, so that a refused record leaves the target as it was.
    sLibrary scratch = out;
    UnpackHeader(scratch, record);
    // The type must be known before the payload is read, because it is passed on to select the
    // payload's form.
    scratch.type = eLibraryType(record[kLibraryTypeOffset]);
    GetBytes(scratch.name, record + kLibraryNameOffset);
    // The stored terminator byte is ignored, so a damaged one cannot let the name run on.
    scratch.nameTerminator = 0;
    if (!DeserialiseData(
            record + kLibraryPayloadOffset, length - kLibraryPayloadOffset, scratch.payload, scratch.type)) {
        failure = "Library Type:" + Decimal(scratch.type) + " payload too short";
        return false;
    }

    const UBYTE* version = scratch.version;
    // Accepts 1.0 to 1.6 and refuses 1.7 or 2.0; the third number appears in the message but is
    // not compared.
    if (version[0] != kMajorVersion || version[1] > kLatestMinorVersion) {
        failure = "Incompatible library version:" + Decimal(version[0]) + "." + Decimal(version[1]) + "."
            + Decimal(version[2]);
        return false;
    }

    out = scratch;
    failure.clear();
    return true;
}

bool cLibrary::Deserialise(const UBYTE* record, std::size_t length, bool checkCRC)
{
    // Cleared first, so a failure leaves the object invalid while mLibrary still holds its earlier
    // content.
    mValid = false;
    std::string failure;
    if (!DeserialiseRecord(record, length, mLibrary, checkCRC, failure)) {
        BRIO_LOG_ERROR("%s Msg:%s", "Deserialise", failure.c_str());
        mErrorText = failure;
        return false;
    }
    mValid = true;
    mErrorText.clear();
    return true;
}

bool cLibrary::SetImage(const UBYTE* record, std::size_t length, bool checkCRC)
{
    Deserialise(record, length, checkCRC);
    // The image is replaced even when the record was refused; after a false result it may not
    // match mLibrary.
    if (record && length >= kImageSize)
        std::memcpy(mImage.data(), record, kImageSize);
    return mValid;
}

void cLibrary::UpdateImage()
{
    // The fill gives bytes that packing leaves alone a fixed value, and the checksum comes last
    // because it is computed over the packed bytes.
    mImage.fill(kLibraryFill);
    Serialise(mLibrary, mImage.data(), mImage.size());
    PutULONG(mImage.data() + kLibraryCrcOffset, CalcLibraryCRC(mImage.data(), mImage.size()));
}

bool cLibrary::CopyImage(UBYTE* out, std::size_t length) const
{
    if (!HasRoom(out, length, kImageSize, "CopyImage"))
        return false;
    std::memcpy(out, mImage.data(), kImageSize);
    return true;
}

ULONG cLibrary::StoredCRC() const
{
    // Reads the checksum held in the image without recomputing it.
    return GetULONG(mImage.data() + kLibraryCrcOffset);
}
