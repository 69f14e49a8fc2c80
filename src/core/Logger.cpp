#include "core/Logger.h"

#include <QMessageLogger>
#include <QMutex>
#include <QMutexLocker>

#include <cstdarg>
#include <cstdio>

namespace {

QMutex& loggerMutex()
{
    static QMutex mutex;
    return mutex;
}

void emitLine(const char* prefix, const char* file, ULONG line, const char* format, va_list args)
{
    char text[kLogBufferSize];
    std::vsnprintf(text, sizeof text, format, args);

    QMutexLocker lock(&loggerMutex());
    // The text has already been formatted: pass it as an argument, never as a format.
    QMessageLogger().debug("%s%s\t(file:///%s:%u) \033[0m", prefix, text, file ? file : "", line);
}

} // namespace

void LogError(const char* file, ULONG line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emitLine("\033[0;31mERROR: ", file, line, format, args);
    va_end(args);
}

void LogTodo(const char* file, ULONG line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emitLine("\033[1;33mTODO: ", file, line, format, args);
    va_end(args);
}

void LogTrace(const char* file, ULONG line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emitLine("\033[0;32mTRACE: ", file, line, format, args);
    va_end(args);
}

void LogPrint(const char*, ULONG, const char*, const char* format, ...)
{
    char text[kLogBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}
