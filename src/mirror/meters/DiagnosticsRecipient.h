#pragma once

#include "mirror/BrioRecipient.h"

#include <cstddef>

// The console's health record as the diagnostics driver reads it: the fields of the
// 140-byte packed record in the same order.
struct sDiagnosticsRecord
{
    UBYTE header[4]; // 0
    float groups[4][3]; // 4, 16, 28, 40: current, minimum, maximum
    UBYTE address1[8]; // 56
    UBYTE address2[8]; // 64
    UBYTE address3[8]; // 72
    UBYTE hostAddress[4]; // 80
    UBYTE deviceId[8]; // 88
    ULONG words[5]; // 96 to 115
    bool flags1[2]; // 116, 117
    UBYTE bytes1[10]; // 118
    UBYTE bytes2[7]; // 128
    bool flags2[3]; // 135 to 137
    UBYTE bytes3[2]; // 138, 139

    static constexpr std::size_t kPackedSize = 140;
};

// Destination 39: console health data, informed but not stored.
class cDiagnosticsRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_DIAGNOSTICS_RECORD = 12;
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kIndices = 256;
    // The record starts at payload byte 7.
    static constexpr std::size_t kRecordOffset = 7;

    explicit cDiagnosticsRecipient(cNVData* nvData);
    ~cDiagnosticsRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // Converts a packed record of length bytes. Reads nothing past length: a shorter
    // record leaves the fields it does not reach zero and answers false.
    static bool UnpackDiagnostics(const UBYTE* packed, std::size_t length, sDiagnosticsRecord& out);
};
