/*
 * Tests the built program from outside, as a child process, judging it by its two output streams,
 * its exit code and the files it leaves. Most cases go through runOnce, which waits for the boot
 * message, may let the program run on for a while, then asks it to stop and returns its standard
 * error. The cases with a bad command line start the process themselves, because there the program
 * has to end on its own. Each run gets its environment from headless, changed where a case needs
 * it.
 */
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Starts the real program headless, waits until it has booted, stops it the way a
// terminal or session manager would and reads what it wrote.
class tst_ProgramEntry : public QObject
{
    Q_OBJECT

    static QString runOnce(const QProcessEnvironment& environment, QString* standardOutput = nullptr,
        const QStringList& arguments = {}, int runAfterBootMs = 0)
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TZ_STAGIO_BINARY), arguments);
        if (!program.waitForStarted(10000))
            return QStringLiteral("<not started>");
        // Both streams are collected, since the boot message can arrive on either one, depending
        // on the render debug variable. The text is accumulated because a message may be split
        // over two reads.
        QByteArray errors;
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        // A program that stopped before it booted (a sanitizer's report ends it) is not
        // waited for.
        while (!errors.contains("Booted in:") && !output.contains("Booted in:") && waited.elapsed() < 60000
            && program.state() == QProcess::Running) {
            program.waitForReadyRead(200);
            errors += program.readAllStandardError();
            output += program.readAllStandardOutput();
        }
        QElapsedTimer running;
        running.start();
        // Keeps reading during the extra time, so the program's output is collected and the loop
        // ends early if the program stops by itself.
        while (running.elapsed() < runAfterBootMs && program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            errors += program.readAllStandardError();
            output += program.readAllStandardOutput();
        }
        // A request to stop, not a kill, so the program can go through its normal shutdown and
        // write its last lines.
        program.terminate();
        program.waitForFinished(30000);
        // Fetches what was written during shutdown, including the closing message the tests look
        // for.
        errors += program.readAllStandardError();
        output += program.readAllStandardOutput();
        if (standardOutput)
            *standardOutput = QString::fromLocal8Bit(output);
        return QString::fromLocal8Bit(errors);
    }

    static QProcessEnvironment headless()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A value inherited from the shell that runs the tests could move the messages to standard
        // output, where tests that read only standard error would miss them.
        environment.remove(QStringLiteral("QSG_RENDERER_DEBUG"));
        return environment;
    }

private Q_SLOTS:
    void bootsOnceAndFinishesLast()
    {
        const QString log = runOnce(headless());
        // The two spaces after the colon are part of the expected text.
        static const QRegularExpression booted(QStringLiteral("Booted in:  \\d+ ms\\n"));
        QCOMPARE(log.count(booted), 1);
        const QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
        // The empty check comes first because last() must not be called on an empty list. Skipping
        // empty parts above keeps the final line break from counting as a last line.
        QVERIFY2(!lines.isEmpty() && lines.last() == QStringLiteral("App finished"), qPrintable(log));
    }

    // Asked to start offline, the program is in its offline session when it quits:
    // it then keeps the edit in the current show's folder.
    void startsOfflineWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offline");
        QTest::newRow("no arguments") << QStringList() << false;
        QTest::newRow("--offline") << QStringList {QStringLiteral("--offline")} << true;
        // Choosing a model is expected to start the offline session without the --offline option.
        QTest::newRow("--model M") << QStringList {QStringLiteral("--model"), QStringLiteral("M")} << true;
    }
    void startsOfflineWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, offline);
        // A fresh data folder for every row, so a file found there can only come from this run.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcessEnvironment environment = headless();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        // The extra 1500 ms let the program run on after the boot message before it is asked to
        // quit.
        const QString log = runOnce(environment, nullptr, arguments, 1500);
        bool archived = false;
        // Searches at any depth, but only a file directly inside a CurrentShow folder counts; an
        // NVDATA.DAT elsewhere does not.
        QDirIterator files(data.path(), {QStringLiteral("NVDATA.DAT")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            archived = archived || files.next().endsWith(QStringLiteral("/CurrentShow/NVDATA.DAT"));
        // Checked in both directions: a start without arguments must not leave the file there.
        QCOMPARE(archived, offline);
        QVERIFY2(log.trimmed().endsWith(QStringLiteral("App finished")), qPrintable(log));
    }

    void refusesABadCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown model") << QStringList {QStringLiteral("--model"), QStringLiteral("Q")};
        // Each option has a valid form; it is the combination that must be refused.
        QTest::newRow("both") << QStringList {QStringLiteral("--offline"), QStringLiteral("--console"),
            QStringLiteral("127.0.0.1")};
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--frobnicate")};
    }
    void refusesABadCommandLine()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.setProcessEnvironment(headless());
        program.start(QStringLiteral(TZ_STAGIO_BINARY), arguments);
        // Nothing asks the program to stop here, so it must exit by itself within 30 seconds.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 2);
        // The refusal has to come before the boot, so the exit code alone is not enough.
        QVERIFY(!program.readAllStandardError().contains("Booted in:"));
    }

    void renderDebugSwitch_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("toStandardOutput");
        // Only this exact value redirects the messages; the next two rows show that a longer word
        // or another case does not.
        QTest::newRow("render") << QStringLiteral("render") << true;
        QTest::newRow("longer") << QStringLiteral("renderx") << false;
        QTest::newRow("other case") << QStringLiteral("Render") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void renderDebugSwitch()
    {
        QFETCH(QString, value);
        QFETCH(bool, toStandardOutput);
        QProcessEnvironment environment = headless();
        // Must follow headless(), which removes this variable.
        environment.insert(QStringLiteral("QSG_RENDERER_DEBUG"), value);
        QString output;
        runOnce(environment, &output);
        // Checks the boot message and the closing one, so the redirection must hold from start to
        // end of the run, and neither may appear on standard output for the other values.
        QCOMPARE(output.contains(QStringLiteral("Debug: Booted in:")), toStandardOutput);
        QCOMPARE(output.contains(QStringLiteral("Debug: App finished")), toStandardOutput);
    }
};

// The test process needs no GUI application object, because the user interface runs in the child
// process.
QTEST_GUILESS_MAIN(tst_ProgramEntry)
#include "tst_programentry.moc"
