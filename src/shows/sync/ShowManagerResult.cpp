/*
 * Turns the console's numeric result codes into text and tells which of them mean a failed push.
 */
#include "shows/sync/ShowManagerResult.h"

#include <array>

namespace {

// Indexed by the enum's value, so the order must match it: 7 gives "Library CRC failure". An entry
// left out would shift the texts and leave a null pointer at the end.
constexpr std::array<const char*, 18> kShowManagerResultTexts = {
    "Ok",
    "Remote busy",
    "Remote key removed",
    "Current state CRC failure",
    "Version failure",
    "Scene CRC failure",
    "Version failure",
    "Library CRC failure",
    "Version failure",
    "Directory open error",
    "File create error",
    "File write error",
    "File open error",
    "File read error",
    "File seek error",
    "File delete error",
    "Library store error",
    "Scene store error",
};

} // namespace

const char* ShowManagerResultText(int code)
{
    if (code < 0 || std::size_t(code) >= kShowManagerResultTexts.size())
        return "Remote error: Unexpected result";
    return kShowManagerResultTexts[std::size_t(code)];
}

bool IsShowManagerPushFailure(int code)
{
    // False does not mean success: busy (1) and the codes 2 to 8 give false as well.
    return code >= SM_RESULT_DIR_OPEN_ERROR && code <= SM_RESULT_SCENE_STORE_ERROR
        && code != SM_RESULT_FILE_OPEN_ERROR;
}
