/*
 * Checks what the log functions emit, reading it back through a LogCapture that has to exist
 * before the call under test. A line consists of a colour code with the level word, the formatted
 * text, a tab, the source location and a colour reset; raw() keeps it whole and lines() gives the
 * text alone. Silencing is switched by a free function, apart from the capture, so a test that
 * uses it has to switch it back.
 */
#include "core/Logger.h"

#include "LogCapture.h"

#include <QTest>

namespace {
// In a struct: clang refuses a variadic function pointer as a meta-type itself.
struct LogCall
{
    void (*write)(const char*, ULONG, const char*, const char*, ...);
};
}

// Lets LogCall be a column of test data; the macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(LogCall)

class tst_Logger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineLayout_data()
    {
        QTest::addColumn<LogCall>("call");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("error") << LogCall{&LogError} << QStringLiteral("\033[0;31mERROR: ");
        QTest::newRow("todo") << LogCall{&LogTodo} << QStringLiteral("\033[1;33mTODO: ");
        QTest::newRow("trace") << LogCall{&LogTrace} << QStringLiteral("\033[0;32mTRACE: ");
    }
    void lineLayout()
    {
        QFETCH(LogCall, call);
        QFETCH(QString, prefix);
        LogCapture cap;
        // An absolute path brings its own slash, so the location starts with four; the relative
        // f.cpp in longTextCutButEmitted shows three.
        call.write("/work/src/core/Thing.cpp", 123, "void cThing::Do(int)", "%s value:%d", "Do", 42);
        // The function name is never printed.
        QCOMPARE(cap.raw(),
            QStringList(prefix + QStringLiteral("Do value:42\t(file:////work/src/core/Thing.cpp:123) \033[0m")));
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("Do value:42")));
    }

    void macroPassesTheCaller()
    {
        LogCapture cap;
        // The macro call must stay on the very next line, since the expected location is counted
        // from here.
        const int line = __LINE__ + 1;
        BRIO_LOG_ERROR("%s here", "macroPassesTheCaller");
        QCOMPARE(cap.raw().size(), 1);
        QVERIFY(cap.raw().first().endsWith(QStringLiteral("tst_logger.cpp:%1) \033[0m").arg(line)));
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("macroPassesTheCaller here")));
    }

    void printDiscards()
    {
        LogCapture cap;
        LogPrint(__FILE__, __LINE__, "", "%s %d", "nothing", 1);
        QCOMPARE(cap.count(), 0);
    }

    // The formatted text is an argument of the output, never a format again.
    void textIsNotReformatted()
    {
        LogCapture cap;
        // Formatted a second time, %s and %d would read arguments nobody passed, and %n would
        // write through one.
        LogError(__FILE__, __LINE__, "", "%s", "100% sure %s %d %n %%");
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("100% sure %s %d %n %%")));
    }

    // Silenced, no call gives a line; speaking again, each does.
    void silencedLoggerDropsEveryCall()
    {
        LogCapture cap;
        SetLogSilenced(true);
        QVERIFY(IsLogSilenced());
        for (LogCall call : {LogCall{&LogError}, LogCall{&LogTodo}, LogCall{&LogTrace}, LogCall{&LogPrint}})
            call.write("f.cpp", 1, "", "%s %d", "dropped", 1);
        // Lifted before the comparison, because a failing QCOMPARE leaves the function and would
        // keep the later tests silent.
        SetLogSilenced(false);
        QCOMPARE(cap.count(), 0);
        BRIO_LOG_ERROR("%s", "heard");
        QCOMPARE(cap.lines(), QStringList(QStringLiteral("heard")));
    }

    void longTextCutButEmitted()
    {
        // Longer than the log buffer: the text is cut to kLogBufferSize - 1 characters, while the
        // location behind it stays whole.
        const QByteArray text(2000, 'x');
        LogCapture cap;
        LogTrace("f.cpp", 7, "", "%s", text.constData());
        QCOMPARE(cap.count(), 1);
        QVERIFY(cap.raw().first().endsWith(QStringLiteral("\t(file:///f.cpp:7) \033[0m")));
        QCOMPARE(cap.lines().first(), QString(qsizetype(kLogBufferSize - 1), QLatin1Char('x')));
    }
};

QTEST_GUILESS_MAIN(tst_Logger)
#include "tst_logger.moc"
