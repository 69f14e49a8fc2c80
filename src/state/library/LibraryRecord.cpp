/*
 * Maps each library type to its list name and its packed payload size, with a fallback for values
 * outside the enum.
 */
#include "state/library/LibraryRecord.h"

#include <iterator>

const char* LibraryTypeShortName(eLibraryType type)
{
    static constexpr const char* kNames[]
        = {"LIB_NULL", "IpCh", "MixCh", "PreMod", "Gate", "PEQ", "GEQ", "Comp", "FX", "User", "IpPatch"};
    static_assert(std::size(kNames) == kLibraryLastType + 1);
    return type <= kLibraryLastType ? kNames[type] : kNames[LIB_NULL];
}

std::size_t LibraryPayloadSize(eLibraryType type)
{
    // Types 3 to 7 need the full form too: the has-preamp byte at 340 is the last, which makes 341
    // bytes.
    if (LibraryHasChannelForm(type))
        return kLibraryHasPreampAt + 1;
    switch (type) {
    case LIB_FX: return sNVFXUnit::kPackedSize;
    case LIB_USERPERMISSIONS: return kLibraryPermissionWords * 4;
    case LIB_INPUTPATCH: return kLibraryPatchInputs * kNVPackedSize<sNVRouting>;
    default: return 0;
    }
}
