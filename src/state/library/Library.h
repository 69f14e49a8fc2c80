#pragma once

#include "core/BrioTypes.h"
#include "state/library/LibraryRecord.h"

#include <array>
#include <cstddef>
#include <string>

// One library preset in both forms: the packed 512-byte record (the image) and the
// unpacked sLibrary, with a valid flag and the text of the last failed read.
//
// Packed record, little-endian:
//     0   header: bytes 0 to 11 the header fields as in the state image, 12 to 15 the
//         version, 16 to 19 the kind
//     20  type (one byte)
//     24  payload by type (LibraryPayloadSize bytes)
//     368 name (16 bytes, copied as they are), 384 its terminator
//     508 CRC-32 of bytes 20 to 507
// Every byte that nothing owns holds 0xFF.
//
// Every operation that takes an outside buffer takes its length and refuses (logged) a
// null or short one. No lock of its own; the owner guards it.
class cLibrary
{
public:
    static constexpr std::size_t kImageSize = kLibraryRecordSize;

    // Image and record all zero, not valid.
    cLibrary();
    // Valid, with the image written from the record.
    explicit cLibrary(const sLibrary& library);
    // Reads the record with the CRC check; the record becomes the image only when
    // keepImage is set (otherwise the image stays zero).
    cLibrary(const UBYTE* record, std::size_t length, bool keepImage);

    // Writes header, version, kind, type, payload, name and terminator into a record of at
    // least kLibraryBodySize bytes that the caller has filled; no fill, no CRC. An unknown
    // type is logged and leaves the payload area alone.
    static bool Serialise(const sLibrary& library, UBYTE* record, std::size_t length);
    // The CRC of bytes 20 to 507; 0xFFFFFFFF (logged) for a null or short record.
    static ULONG CalcLibraryCRC(const UBYTE* record, std::size_t length);
    // The CRC equals the word stored at 508; false (logged) for a null or short record.
    static bool IsCRCValid(const UBYTE* record, std::size_t length);
    // The reader: length, CRC when asked, then header, type, name and payload, then the
    // version (1.0 to 1.6). The record needs kLibraryRecordSize bytes with the CRC check
    // and kLibraryBodySize without. Everything is read into a copy of `out`, which takes
    // it only when every check has passed; otherwise `out` is untouched and `failure`
    // holds the reason. Logs nothing of its own.
    static bool DeserialiseRecord(
        const UBYTE* record, std::size_t length, sLibrary& out, bool checkCRC, std::string& failure);

    // The payload of one type, at the payload area of a record. Type 0 has none; an
    // unknown type is logged and nothing is written or read (the writer refuses it, the
    // reader accepts it with the payload left as it was).
    static bool SerialiseData(const uLibrary& payload, UBYTE* out, std::size_t length, eLibraryType type);
    static bool DeserialiseData(const UBYTE* in, std::size_t length, uLibrary& payload, eLibraryType type);
    // The channel form: the has-preamp byte, the packed channel, and the preamp when there
    // is one (a null preamp clears the has-preamp byte and leaves the preamp bytes alone).
    static bool SerialiseChannel(
        const sNVPreamp* preamp, const sNVChannel& channel, UBYTE* payload, std::size_t length);
    // The mirror: the channel, then the preamp only when the has-preamp byte is set and
    // `preamp` is given; otherwise the preamp keeps its value.
    static bool DeserialiseChannel(const UBYTE* payload, std::size_t length, sNVPreamp* preamp, sNVChannel& channel);
    // For types 3 to 7: copies only that type's block of a packed channel into the channel
    // (the PEQ type brings the high-pass filter with it). Anything else is logged and
    // changes nothing.
    static bool DeserialiseProcessing(
        const UBYTE* packedChannel, std::size_t length, sNVChannel& channel, eLibraryType type);

    // Reads a record into the own record: valid and no error text on success; on a
    // failure the reason is logged and kept, the flag is clear and the record unchanged.
    bool Deserialise(const UBYTE* record, std::size_t length, bool checkCRC);
    // Deserialise, then keep the record as the image whether or not it was valid; a
    // short record is not copied.
    bool SetImage(const UBYTE* record, std::size_t length, bool checkCRC);
    // Image := fill, the own record, its CRC.
    void UpdateImage();
    // The image as it is; false (logged) for a short buffer.
    bool CopyImage(UBYTE* out, std::size_t length) const;

    ULONG StoredCRC() const;
    bool IsValid() const { return mValid; }
    void SetValid(bool valid) { mValid = valid; }
    const std::string& ErrorText() const { return mErrorText; }
    sLibrary& Library() { return mLibrary; }
    const sLibrary& Library() const { return mLibrary; }
    const UBYTE* Image() const { return mImage.data(); }

private:
    std::array<UBYTE, kImageSize> mImage {};
    sLibrary mLibrary {};
    bool mValid = false;
    std::string mErrorText;
};
