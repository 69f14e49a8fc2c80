#pragma once

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// Shared by the harnesses: the logger's lines are formatted as always but not printed
// (a run produces millions of them), and a broken invariant aborts with its reason so
// that libFuzzer records the input as a crash.
inline void QuietMessageHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void SilenceLog()
{
    if (!std::getenv("STAGIO_FUZZ_LOG"))
        qInstallMessageHandler(QuietMessageHandler);
}

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
