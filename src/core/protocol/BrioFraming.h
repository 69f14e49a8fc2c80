#pragma once

#include "core/protocol/BrioMessage.h"

#include <QByteArray>

// Wire frames. Long: 7F, type, ULONG length (little-endian), payload.
// Short: F7 and the seven bytes of a type-8 parameter message.
inline constexpr UBYTE kLongFrameStart = 0x7F;
inline constexpr UBYTE kShortFrameStart = 0xF7;
inline constexpr ULONG kLongFrameHeaderLength = 6;
inline constexpr ULONG kMaxRawFrameBytes = 65535;

// Appends the frame of the message to out (its capacity is reused). A message with
// mLongForm clear goes as a short frame only when it is a seven-byte type-8 message;
// any other is logged and sent as a long frame.
void AppendFrame(const cBrioMessage& message, QByteArray& out);
QByteArray FrameMessage(const cBrioMessage& message);

// Raw bytes b0..b(n-1) become a long frame of type b0 with payload b1..b(n-1).
// Returns false (and appends nothing) for n of 0 or above 65535.
bool AppendRawFrame(const UBYTE* bytes, ULONG count, QByteArray& out);
