/*
 * Packs and unpacks the settings records at fixed offsets, and also turns soft key and rotary
 * assignments into message payloads. The two forms are separate: the packed one holds every field
 * that isn't reserved, while a message carries only the assignment, laid out by key type. Control
 * tabs are built from the slot overloads, and the other records stand alone. The PackRecord and
 * UnpackRecord pairs rely on the caller for buffer size, whereas the Serialise methods check the
 * message length themselves.
 */
#include "state/records/NVSettingsRecords.h"

#include "core/protocol/BrioMessage.h"

using namespace NVPacking;

void PackRecord(const sNVGlobalSettings& r, UBYTE* out)
{
    out[0] = r.mixerParam19;
    out[1] = r.mixerSwitches;
    PutUWORD(out + 2, r.monitorParam28);
    PutUWORD(out + 4, r.monitorParam29);
    out[6] = r.monitorParam30;
    out[7] = r.monitorParam27;
    PutUWORD(out + 8, r.carried8);
    PutUWORD(out + 10, r.carried10);
    out[12] = r.carried12;
    out[13] = r.carried13;
    PutUWORD(out + 14, r.monitorParam22);
    PutUWORD(out + 16, r.monitorParam24);
    PutUWORD(out + 18, r.monitorParam25);
    PutUWORD(out + 20, r.carried20);
    PutUWORD(out + 22, r.delayParam14);
    out[24] = r.monitorSwitches;
    out[25] = r.monitorSwitches2;
    out[26] = r.carried26;
    out[27] = r.carried27;
    out[28] = r.carried28;
    // Bytes 30 and 31 belong to the 32-byte record but are reserved, so a caller that needs them
    // defined must set the buffer beforehand.
    out[29] = r.carried29;
}

void UnpackRecord(sNVGlobalSettings& r, const UBYTE* in)
{
    r.mixerParam19 = in[0];
    r.mixerSwitches = in[1];
    r.monitorParam28 = GetUWORD(in + 2);
    r.monitorParam29 = GetUWORD(in + 4);
    r.monitorParam30 = in[6];
    r.monitorParam27 = in[7];
    r.carried8 = GetUWORD(in + 8);
    r.carried10 = GetUWORD(in + 10);
    r.carried12 = in[12];
    r.carried13 = in[13];
    r.monitorParam22 = GetUWORD(in + 14);
    r.monitorParam24 = GetUWORD(in + 16);
    r.monitorParam25 = GetUWORD(in + 18);
    r.carried20 = GetUWORD(in + 20);
    r.delayParam14 = GetUWORD(in + 22);
    r.monitorSwitches = in[24];
    r.monitorSwitches2 = in[25];
    r.carried26 = in[26];
    r.carried27 = in[27];
    r.carried28 = in[28];
    r.carried29 = in[29];
}

void PackRecord(const sNVSoftKey& r, UBYTE* out)
{
    PutUWORD(out, r.value);
    out[2] = r.type;
    out[3] = r.subtype;
    PutULONG(out + 4, r.extra);
}

void UnpackRecord(sNVSoftKey& r, const UBYTE* in)
{
    r.value = GetUWORD(in);
    r.type = in[2];
    r.subtype = in[3];
    r.extra = GetULONG(in + 4);
}

void sNVSoftKey::Serialise(UBYTE key, cBrioMessage& message) const
{
    if (message.GetLength() < 7)
        return;
    message[2] = 12;
    message[3] = key;
    message[4] = type;
    // For type 5 the word occupies bytes 5 and 6, so the subtype is not sent. Other types send the
    // subtype and only the low byte of the value: 0x0123 goes out as 0x23.
    if (type == 5) { // a scene number needs the whole word
        message.WriteUWORD(5, value);
    } else {
        message[5] = subtype;
        message[6] = UBYTE(value);
    }
}

sNVSoftKey sNVSoftKey::FromMessage(const cBrioMessage& message)
{
    // Zeroing first matters because the type 5 branch never sets the subtype. A type 5 key with a
    // nonzero subtype therefore compares unequal to itself after a trip through a message.
    sNVSoftKey key {};
    key.type = message[4];
    if (key.type == 5) {
        key.value = message.ReadUWORD(5);
    } else {
        key.subtype = message[5];
        key.value = message[6];
    }
    return key;
}

void sNVSoftRotary::Serialise(UBYTE rotary, cBrioMessage& message) const
{
    if (message.GetLength() < 8)
        return;
    message[2] = 14;
    message[3] = rotary;
    // Four bytes from offset 4 end at byte 7, hence the minimum length of eight. Name, value,
    // setting and extra are not sent.
    for (ULONG i = 0; i < 4; ++i)
        message[4 + i] = assignment[i];
}

void PackRecord(const sNVSoftRotary& r, UBYTE* out)
{
    PutBytes(out, r.name);
    // The 13-byte name ends at byte 12, and the ULONG starts at 16 to match the in-memory
    // alignment; bytes 13-15 and 21-23 are left unwritten.
    PutULONG(out + 16, r.value);
    out[20] = r.setting;
    PutBytes(out + 24, r.assignment);
    PutULONG(out + 28, r.extra);
}

void UnpackRecord(sNVSoftRotary& r, const UBYTE* in)
{
    GetBytes(r.name, in);
    r.value = GetULONG(in + 16);
    r.setting = in[20];
    GetBytes(r.assignment, in + 24);
    r.extra = GetULONG(in + 28);
}

void PackRecord(const sNVKeyAssignment& r, UBYTE* out)
{
    PutUWORD(out, r.value);
    // The master-fader mode lives in bits 4-5 of this byte in the last key assignment record, so
    // the byte has to be carried whole.
    out[2] = r.type;
    out[3] = r.subtype;
    PutULONG(out + 4, r.extra);
    out[8] = r.setting;
    PutBool(out + 9, r.enabled);
}

void UnpackRecord(sNVKeyAssignment& r, const UBYTE* in)
{
    r.value = GetUWORD(in);
    r.type = in[2];
    r.subtype = in[3];
    r.extra = GetULONG(in + 4);
    r.setting = in[8];
    // Any nonzero byte reads as true, so a stored 2 would be packed again as 1.
    r.enabled = GetBool(in + 9);
}

void PackRecord(const sNVDriveSettings& r, UBYTE* out)
{
    PutBytes(out, r.values);
    out[3] = r.flags;
}

void UnpackRecord(sNVDriveSettings& r, const UBYTE* in)
{
    GetBytes(r.values, in);
    r.flags = in[3];
}

void PackRecord(const sNVLibrarySettings& r, UBYTE* out)
{
    // This reads the output byte before writing it, so the buffer must already be initialised.
    // With 0xA0 there and flags 0x35, the result is 0xA5: the high half comes from the buffer, not
    // the record.
    PutBits(out, kNVLibraryFlagsMask, r.flags);
}

void UnpackRecord(sNVLibrarySettings& r, const UBYTE* in)
{
    // The record's own bits 4-7 survive unpacking, so a fresh record should be zeroed first if
    // they matter.
    GetBits(r.flags, kNVLibraryFlagsMask, in);
}

void PackRecord(const sNVSystemSettings& r, UBYTE* out)
{
    for (int i = 0; i < 5; ++i)
        PutUWORD(out + 2 * i, r.values[i]);
    // The five words fill bytes 0-9, which puts the two flag bytes at 10 and 11.
    out[10] = r.flags10;
    out[11] = r.flags11;
}

void UnpackRecord(sNVSystemSettings& r, const UBYTE* in)
{
    for (int i = 0; i < 5; ++i)
        r.values[i] = GetUWORD(in + 2 * i);
    r.flags10 = in[10];
    r.flags11 = in[11];
}

void PackRecord(const sNVSystemFlags& r, UBYTE* out)
{
    PutULONG(out, r.bits);
}

void UnpackRecord(sNVSystemFlags& r, const UBYTE* in)
{
    r.bits = GetULONG(in);
}

void PackRecord(const sNVControlSlot& r, UBYTE* out)
{
    PutBytes(out, r.bytes);
    PutUWORD(out + 4, r.words[0]);
    PutUWORD(out + 6, r.words[1]);
    PutULONG(out + 8, r.extra);
}

void UnpackRecord(sNVControlSlot& r, const UBYTE* in)
{
    GetBytes(r.bytes, in);
    r.words[0] = GetUWORD(in + 4);
    r.words[1] = GetUWORD(in + 6);
    r.extra = GetULONG(in + 8);
}

void PackRecord(const sNVControlTab& r, UBYTE* out)
{
    for (std::size_t i = 0; i < kNVControlSlots; ++i)
        PackRecord(r.slots[i], out + i * sNVControlSlot::kPackedSize);
    // The offsets follow from the sizes before them: 48 slots of 12 bytes end at 576, the 24-byte
    // name ends at 600, and three ULONGs end at 612. Changing the slot count or name length means
    // changing these literals here and in the unpack.
    PutBytes(out + 576, r.name);
    for (int i = 0; i < 3; ++i)
        PutULONG(out + 600 + 4 * i, r.trailer[i]);
}

void UnpackRecord(sNVControlTab& r, const UBYTE* in)
{
    for (std::size_t i = 0; i < kNVControlSlots; ++i)
        UnpackRecord(r.slots[i], in + i * sNVControlSlot::kPackedSize);
    GetBytes(r.name, in + 576);
    for (int i = 0; i < 3; ++i)
        r.trailer[i] = GetULONG(in + 600 + 4 * i);
}
