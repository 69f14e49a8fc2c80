/*
 * Drives cFileIO with real files below one temporary folder and checks return codes, the bytes
 * left on disk and the logged lines. Tests build their files with WriteFile(), call cFileIO, then
 * read back with FileBytes(). The folder object lives as long as the test class, so cleanup()
 * empties and remakes it after each test to keep leftovers out of the next one. It also takes back
 * the folder opener, which is set through a static function and would otherwise outlast its test.
 */
#include "LogCapture.h"

#include "shows/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QTest>

namespace {
// QVERIFY and QCOMPARE return from this helper only: a failed write marks the test as failed, but
// the calling test runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so a test can name a nested path such as "tree/sub/a.dat"
    // without further steps.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, the same as an empty file, so callers compare with
// bytes that are not empty.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_FileIO : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mDir;
    QString Path(const QString& name) const { return mDir.filePath(name); }

private Q_SLOTS:
    void init() { QVERIFY(mDir.isValid()); }
    void cleanup()
    {
        // The lambda set in revealOpensTheFolder() captures a local list by reference. That list
        // is gone once the test returns, even when a failed check ends it early, so the opener
        // must go too.
        cFileIO::SetFolderOpener({});
        // QTemporaryDir does not make its folder again, so the mkpath() below has to follow the
        // removal; Path() would otherwise point into a folder that is not there.
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
    }

    void saveReplacesTheWholeFile()
    {
        // The old file is longer than the new content: a write that did not truncate would leave
        // 997 of the 1000 old bytes behind "new".
        WriteFile(Path("a.dat"), QByteArray(1000, 'o'));
        QCOMPARE(cFileIO::SaveToFile(QByteArray("new"), Path("a.dat")), 0);
        QCOMPARE(FileBytes(Path("a.dat")), QByteArray("new"));
    }

    void saveIntoAMissingFolderFailsToOpen()
    {
        LogCapture log;
        QCOMPARE(cFileIO::SaveToFile(QByteArray("x"), Path("missing/a.dat")), -1);
        // The total and the count of the exact message are both 1, so the failure logs this line
        // and nothing else.
        QCOMPARE(log.count(), 1);
        QCOMPARE(log.count(QStringLiteral("SaveToFile Cannot open file: %1").arg(Path("missing/a.dat"))), 1);
    }

    // A plain file where a folder must go, and a folder where the file must go: the
    // write is refused whoever runs it, and what was there stays.
    void refusedWritesLeaveWhatWasThere()
    {
        WriteFile(Path("plain"), "keep");
        LogCapture log;
        QCOMPARE(cFileIO::SaveToFile(QByteArray("x"), Path("plain/a.dat")), -1);
        QCOMPARE(FileBytes(Path("plain")), QByteArray("keep"));
        WriteFile(Path("folder/inside.dat"), "kept");
        // Any negative code will do here, while a parent that is a plain file must give exactly
        // -1.
        QVERIFY(cFileIO::SaveToFile(QByteArray("x"), Path("folder")) < 0);
        QCOMPARE(FileBytes(Path("folder/inside.dat")), QByteArray("kept"));
        QCOMPARE(log.count(), 2);
    }

    // The file has 100 bytes. A maximum of 512 reads 100, a maximum of 10 reads 10 and still
    // returns 0, and without a maximum all 100 arrive. The buffer is replaced rather than appended
    // to: the second load leaves 10 bytes, not 110.
    void loadReadsAtMostTheMaximum()
    {
        WriteFile(Path("a.dat"), QByteArray(100, 'x'));
        QByteArray bytes("before");
        QCOMPARE(cFileIO::LoadFromFile(bytes, Path("a.dat"), 512), 0);
        QCOMPARE(bytes.size(), 100);
        QCOMPARE(cFileIO::LoadFromFile(bytes, Path("a.dat"), 10), 0);
        QCOMPARE(bytes.size(), 10);
        QCOMPARE(cFileIO::LoadFromFile(bytes, Path("a.dat")), 0);
        QCOMPARE(bytes.size(), 100);
        LogCapture log;
        bytes = "before";
        // A load that cannot open its file must leave the caller's buffer as it was.
        QCOMPARE(cFileIO::LoadFromFile(bytes, Path("none.dat")), -1);
        QCOMPARE(bytes, QByteArray("before"));
        QCOMPARE(log.count(QStringLiteral("LoadFromFile Cannot open path: %1").arg(Path("none.dat"))), 1);
    }

    void deleteAndRemove()
    {
        LogCapture log;
        // The two calls differ on a path that does not exist: removing a missing folder counts as
        // done and gives 0, deleting a missing file gives -1 and a log line.
        QCOMPARE(cFileIO::RemoveDirectory(Path("never")), 0);
        QCOMPARE(cFileIO::DeleteFile(Path("never.dat")), -1);
        QCOMPARE(log.count(QStringLiteral("DeleteFile Cannot delete path: %1").arg(Path("never.dat"))), 1);
        WriteFile(Path("tree/sub/a.dat"), "x");
        QCOMPARE(cFileIO::RemoveDirectory(Path("tree")), 0);
        QVERIFY(!QFileInfo::exists(Path("tree")));
        WriteFile(Path("b.dat"), "x");
        QCOMPARE(cFileIO::DeleteFile(Path("b.dat")), 0);
        QVERIFY(!QFileInfo::exists(Path("b.dat")));
    }

    // An empty path is the process's current folder; a relative one lies below it.
    void relativeAndEmptyPathsAreNeverDeleted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("work");
        QTest::newRow("dot") << QStringLiteral(".");
    }
    void relativeAndEmptyPathsAreNeverDeleted()
    {
        QFETCH(QString, path);
        const QString before = QDir::currentPath();
        // With mDir as the current folder, "work" names a folder that exists and the empty path
        // would mean mDir itself, so a path accepted by mistake would really delete something.
        QVERIFY(QDir::setCurrent(mDir.path()));
        WriteFile(Path("work/a.dat"), "x");
        LogCapture log;
        QCOMPARE(cFileIO::RemoveDirectory(path), -1);
        // An empty path is passed on as it is, because adding "/a.dat" to it would make an
        // absolute path and test something else.
        QCOMPARE(cFileIO::DeleteFile(path.isEmpty() ? path : path + "/a.dat"), -1);
        // The current folder belongs to the whole process and cleanup() removes mDir, so it is put
        // back before the last checks.
        QDir::setCurrent(before);
        QCOMPARE(log.count(), 2);
        QVERIFY(QFileInfo::exists(Path("work/a.dat")));
    }

    void copyNeverOverwrites()
    {
        WriteFile(Path("src/a.dat"), "new");
        WriteFile(Path("src/b.dat"), "new b");
        WriteFile(Path("dst/a.dat"), "old");
        // One name present on both sides, a.dat, is enough to make the copy report failure, and
        // the older file keeps its bytes.
        QVERIFY(!cFileIO::CopyDirectory(Path("src"), Path("dst"), 0));
        QCOMPARE(FileBytes(Path("dst/a.dat")), QByteArray("old"));
    }

    void copyWithVerification()
    {
        QDir().mkpath(Path("folders/one"));
        // Missing target parents are created, but subfolders are not copied: "one" does not appear
        // in the target, and the copy still counts as a success.
        QVERIFY(cFileIO::CopyDirectory(Path("folders"), Path("made/below"), 0));
        QVERIFY(QFileInfo(Path("made/below")).isDir());
        QVERIFY(!QFileInfo::exists(Path("made/below/one")));
        QVERIFY(!cFileIO::CopyDirectory(Path("none"), Path("x"), 0));

        WriteFile(Path("src/a.dat"), "abc");
        WriteFile(Path("src/.hidden"), "h");
        // Hidden files are left out without making the copy fail, and CompareDirectories() below
        // accepts the same difference.
        QVERIFY(cFileIO::CopyDirectory(Path("src"), Path("dst"), 2));
        QCOMPARE(FileBytes(Path("dst/a.dat")), QByteArray("abc"));
        QVERIFY(!QFileInfo::exists(Path("dst/.hidden")));
        // Same names, other bytes: only a comparison of contents tells.
        WriteFile(Path("dst/a.dat"), "abd");
        // "abc" and "abd" have the same length, so the comparison by name passes and the one by
        // content fails. "abcd" then differs in length as well, and the extra c.dat makes even the
        // comparison by name fail.
        QVERIFY(cFileIO::CompareDirectories(Path("src"), Path("dst"), false));
        QVERIFY(!cFileIO::CompareDirectories(Path("src"), Path("dst"), true));
        WriteFile(Path("dst/a.dat"), "abcd");
        QVERIFY(!cFileIO::CompareDirectories(Path("src"), Path("dst"), true));
        WriteFile(Path("dst/c.dat"), "c");
        QVERIFY(!cFileIO::CompareDirectories(Path("src"), Path("dst"), false));
        QVERIFY(!cFileIO::CompareFiles(Path("src/a.dat"), Path("none")));
    }

    void workingFolderLayout_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("valid");
        QTest::newRow("all") << QStringList({"SHOWS", "SCENES", "LIBRARY"}) << true;
        QTest::newRow("no SCENES") << QStringList({"SHOWS", "LIBRARY"}) << false;
        QTest::newRow("no LIBRARY") << QStringList({"SHOWS", "SCENES"}) << false;
        // Folder names must match in case, so "shows" does not stand in for "SHOWS".
        QTest::newRow("lower case") << QStringList({"shows", "SCENES", "LIBRARY"}) << false;
    }
    void workingFolderLayout()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, valid);
        for (const QString& folder : folders)
            QDir().mkpath(Path("work/" + folder));
        QCOMPARE(cFileIO::IsValidWorkingDirectory(Path("work")), valid);
        // Creation has to complete whatever the row left, for example adding SCENES beside SHOWS
        // and LIBRARY, and it must also succeed when nothing is lacking.
        QVERIFY(cFileIO::CreateValidWorkingDirectory(Path("work")));
        QVERIFY(cFileIO::IsValidWorkingDirectory(Path("work")));
    }

    void layoutCannotBeMadeOverAPlainFile()
    {
        // WriteFile() makes "work" itself, so the plain file named SCENES is what stands in the
        // way.
        WriteFile(Path("work/SCENES"), "in the way");
        QVERIFY(!cFileIO::CreateValidWorkingDirectory(Path("work")));
        QVERIFY(!cFileIO::IsValidWorkingDirectory(Path("work")));
        QVERIFY(!cFileIO::IsWritableDirectory(QString()));
    }

    void currentShowFolderIsMade()
    {
        // The path is used straight after the call with no mkpath() here. cleanup() clears mDir
        // alone, so this folder is not emptied by it.
        const QString path = cFileIO::CurrentShowPath();
        QVERIFY(path.endsWith("/CurrentShow"));
        QVERIFY(path.startsWith(cFileIO::AppLocalDataPath()));
        QVERIFY(cFileIO::IsWritableDirectory(path));
    }

    void folderUrls()
    {
        cFileIO io;
        QDir().mkpath(Path("shows"));
        WriteFile(Path("a.dat"), "x");
        QVERIFY(!io.compareDirectoryName(QUrl::fromLocalFile(Path("shows")), "SHOWS"));
        QVERIFY(io.compareDirectoryName(QUrl::fromLocalFile(Path("shows")), "shows"));
        QCOMPARE(io.getParentDirectory(QUrl::fromLocalFile(Path("shows"))), QUrl::fromLocalFile(mDir.path()));
        // The root has no parent and a plain file is not a folder; both give an empty URL.
        QCOMPARE(io.getParentDirectory(QUrl::fromLocalFile("/")), QUrl());
        QCOMPARE(io.getParentDirectory(QUrl::fromLocalFile(Path("a.dat"))), QUrl());
        QVERIFY(io.fileSystemWatcher());
        QCOMPARE(io.revealFileString(), QStringLiteral("Show in Explorer"));
    }

    void revealOpensTheFolder()
    {
        QList<QUrl> opened;
        // The opener records each URL instead of starting a file browser; returning true reports
        // that the folder was opened.
        cFileIO::SetFolderOpener([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        QDir().mkpath(Path("shows/SHOW0001"));
        WriteFile(Path("shows/a.dat"), "x");
        cFileIO io;
        io.revealInFileBrowser(Path("shows"));
        // All three calls end at "shows": a folder opens itself, a folder with the flag set opens
        // its parent, and a file opens the folder it lies in.
        io.revealInFileBrowser(Path("shows/SHOW0001"), true);
        io.revealInFileBrowser(Path("shows/a.dat"), false);
        QCOMPARE(opened,
            QList<QUrl>({QUrl::fromLocalFile(Path("shows")), QUrl::fromLocalFile(Path("shows")),
                QUrl::fromLocalFile(Path("shows"))}));
        QCOMPARE(cFileIO::RevealArguments(Path("shows"), false), QStringList {Path("shows")});
        // "/select," and the path are separate arguments. They are used for a folder with the flag
        // set and for a file even without it; a folder without the flag gives the bare path.
        QCOMPARE(cFileIO::RevealArguments(Path("shows"), true), QStringList({"/select,", Path("shows")}));
        QCOMPARE(cFileIO::RevealArguments(Path("shows/a.dat"), false), QStringList({"/select,", Path("shows/a.dat")}));

        cFileIO::SetFolderOpener([](const QUrl&) { return false; });
        LogCapture log;
        io.revealInFileBrowser(Path("shows"));
        QCOMPARE(log.count(QStringLiteral("revealInFileBrowser Cannot open folder: %1").arg(Path("shows"))), 1);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_FileIO)
#include "tst_fileio.moc"
