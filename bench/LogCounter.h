#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

// Counts the log lines written while a benchmark runs instead of printing them, and
// keeps the first one, so a benchmark can tell whether its run logged anything.
class cLogCounter
{
public:
    cLogCounter() { sPrevious = qInstallMessageHandler(&cLogCounter::Handle); }
    ~cLogCounter() { qInstallMessageHandler(sPrevious); }
    cLogCounter(const cLogCounter&) = delete;
    cLogCounter& operator=(const cLogCounter&) = delete;

    static int Count() { return sCount.load(); }
    static void Reset() { sCount.store(0); }
    static const char* FirstLine() { return sFirst; }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (sCount.fetch_add(1) == 0)
            std::snprintf(sFirst, sizeof sFirst, "%s", text.toUtf8().constData());
    }

    static inline QtMessageHandler sPrevious = nullptr;
    static inline std::atomic<int> sCount {0};
    static inline char sFirst[600] = {};
};
