/*
 * Formats printf-style log calls and passes them to Qt's debug output, coloured by severity with
 * terminal escape codes. The public functions test the silence flag first, then hand their
 * argument list to emitLine, which formats on the stack and takes the mutex just for the output.
 */
#include "core/Logger.h"

#include <QMessageLogger>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Relaxed ordering is enough because the flag guards no other data; a call already past the test
// may still print after silencing.
std::atomic<bool> gLogSilenced {false};

QMutex& loggerMutex()
{
    // Built on first use, so logging also works during static initialisation.
    static QMutex mutex;
    return mutex;
}

void emitLine(const char* prefix, const char* file, ULONG line, const char* format, va_list args)
{
    char text[kLogBufferSize];
    // Output is cut to 519 characters plus the terminator. Formatting before the lock keeps other
    // threads from waiting on it.
    std::vsnprintf(text, sizeof text, format, args);

    QMutexLocker lock(&loggerMutex());
    // The text has already been formatted: pass it as an argument, never as a format.
    QMessageLogger().debug("%s%s\t(file:///%s:%u) \033[0m", prefix, text, file ? file : "", line);
}

} // namespace

void SetLogSilenced(bool silenced)
{
    gLogSilenced.store(silenced, std::memory_order_relaxed);
}

bool IsLogSilenced()
{
    return gLogSilenced.load(std::memory_order_relaxed);
}

void LogError(const char* file, ULONG line, const char*, const char* format, ...)
{
    if (IsLogSilenced())
        return;
    va_list args;
    va_start(args, format);
    emitLine("\033[0;31mERROR: ", file, line, format, args);
    va_end(args);
}

void LogTodo(const char* file, ULONG line, const char*, const char* format, ...)
{
    if (IsLogSilenced())
        return;
    va_list args;
    va_start(args, format);
    emitLine("\033[1;33mTODO: ", file, line, format, args);
    va_end(args);
}

void LogTrace(const char* file, ULONG line, const char*, const char* format, ...)
{
    if (IsLogSilenced())
        return;
    va_list args;
    va_start(args, format);
    emitLine("\033[0;32mTRACE: ", file, line, format, args);
    va_end(args);
}

void LogPrint(const char*, ULONG, const char*, const char* format, ...)
{
    if (IsLogSilenced())
        return;
    char text[kLogBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}
