#pragma once

#include "core/BrioTypes.h"

// The console's result code in byte 5 of every editor-sync reply.
enum eShowManagerResult : UBYTE {
    SM_RESULT_OK = 0,
    SM_RESULT_SM_BUSY = 1,
    SM_RESULT_KEY_REMOVED = 2,
    SM_RESULT_NVDATA_CRC_FAIL = 3,
    SM_RESULT_VER_FAIL = 4,
    SM_RESULT_SCENE_CRC_FAIL = 5,
    SM_RESULT_SCENE_VER_FAIL = 6,
    SM_RESULT_LIB_CRC_FAIL = 7,
    SM_RESULT_LIB_VER_FAIL = 8,
    SM_RESULT_DIR_OPEN_ERROR = 9,
    SM_RESULT_FILE_CREATE_ERROR = 10,
    SM_RESULT_FILE_WRITE_ERROR = 11,
    SM_RESULT_FILE_OPEN_ERROR = 12,
    SM_RESULT_FILE_READ_ERROR = 13,
    SM_RESULT_FILE_SEEK_ERROR = 14,
    SM_RESULT_FILE_DELETE_ERROR = 15,
    SM_RESULT_LIB_STORE_ERROR = 16,
    SM_RESULT_SCENE_STORE_ERROR = 17,
};

// The text of a result code; "Remote error: Unexpected result" for a code the
// console does not define.
const char* ShowManagerResultText(int code);

// A push that the console answers with one of these codes has failed: its store
// could not take the file (9 to 17; 12, the file missing on the console, is not a
// failure of the push).
bool IsShowManagerPushFailure(int code);
