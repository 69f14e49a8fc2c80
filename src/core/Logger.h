#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

// Program-wide logger. Every call formats its text into a 520-byte buffer on the
// caller's stack (longer text is cut) and then emits one Qt debug message under
// the logger mutex. The function name argument is kept for the call sites but
// never printed.

inline constexpr std::size_t kLogBufferSize = 520;

// A silenced logger drops every call before formatting anything (for runs that would
// only throw millions of lines away, such as the fuzz harnesses). Off at start.
void SetLogSilenced(bool silenced);
bool IsLogSilenced();

void LogError(const char* file, ULONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogTodo(const char* file, ULONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogTrace(const char* file, ULONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Formats and discards the text (a silenced logger does not even format it).
void LogPrint(const char* file, ULONG line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define BRIO_LOG_ERROR(...) ::LogError(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define BRIO_LOG_TODO(...) ::LogTodo(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define BRIO_LOG_TRACE(...) ::LogTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define BRIO_LOG_PRINT(...) ::LogPrint(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
