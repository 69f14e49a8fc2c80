#pragma once

#include "core/Logger.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// Shared by the harnesses: the program's logger is silenced, so that its lines are not
// even formatted (a run produces millions of them, and formatting them was most of the
// time of an input), Qt's own messages are dropped, and a broken invariant aborts with
// its reason so that libFuzzer records the input as a crash. STAGIO_FUZZ_LOG=1 keeps
// every line, formatted and printed (to read what an input did).
inline void QuietMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void SilenceLog()
{
    if (std::getenv("STAGIO_FUZZ_LOG"))
        return;
    SetLogSilenced(true);
    qInstallMessageHandler(QuietMessageHandler);
}

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
