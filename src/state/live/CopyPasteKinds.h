#pragma once

#include "core/BrioTypes.h"
#include "state/live/CPRType.h"

#include <cstddef>

// What each kind of copied item is: what a channel must have for its item to be
// copied, the selection type of its groups, the size of the payload a paste or reset
// of it writes, and onto which kinds it may be pasted.
namespace CopyPasteKinds {

inline constexpr std::size_t kDcaAssignPayload = 122;
inline constexpr std::size_t kMixSendsPayload = 122 * 6;

// Kinds 1 to 9, 11 and 12: a block of a channel or a whole channel.
bool IsChannelKind(ULONG kind);
// The argument of cControlSelectionMasks::SelectionForType; 0 for kinds without one.
unsigned SelectionType(ULONG kind);
// Payload bytes for kinds 1 to 14 (0 for the preamp), else 0.
std::size_t PayloadSize(ULONG kind);
// Whether channel `channel` (at most 121) has what a copy of a channel kind needs.
bool ChannelCanCopy(ULONG kind, unsigned channel);
// 1 when an item of the copied kind may be pasted as the paste kind; 0 for kinds
// outside the table.
UBYTE PasteCompatible(ULONG copiedKind, ULONG pasteKind);

} // namespace CopyPasteKinds
