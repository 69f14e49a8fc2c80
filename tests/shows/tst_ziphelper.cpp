/*
 * Packs real temporary folders into zip files and checks what comes out. A test builds a source
 * tree, packs it through ZipFailure, which turns the runtime error of a failed pack into text,
 * then compares that text or the archive as sZipReadBack reads it back. Tests that count log lines
 * create their LogCapture before the pack. Source trees and archives sit in separate temporary
 * folders, so an archive is not among the files being packed.
 */
#include "shows/files/ZipHelper.h"

#include "LogCapture.h"
#include "ZipReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates or truncates the file but not its parent folder, which must exist. The destructor of
// QFile closes it, so the bytes are written out by the time the caller starts packing.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The failure text of a pack, empty when it succeeded.
QString ZipFailure(const QString& source, const QString& destination)
{
    // Only std::runtime_error and what derives from it becomes text; another kind of exception
    // leaves this function and reaches the test.
    try {
        cZipHelper::ZipDirectory(source, destination);
    } catch (const std::runtime_error& failure) {
        return QString::fromUtf8(failure.what());
    }
    return QString();
}

} // namespace

class tst_ZipHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Entry names are the paths below the folder, a sub-folder's entry right before
    // its contents; a non-ASCII name carries the UTF-8 flag (libzip leaves the flag off
    // where a name is plain ASCII, which reads the same either way).
    void folderTreeBecomesEntries_data()
    {
        QTest::addColumn<QStringList>("files"); // "dir/" a folder, else a file holding its own name
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("sorted"); // several top-level entries come in the listing's order
        QTest::newRow("empty folder") << QStringList() << QStringList() << false;
        QTest::newRow("sub-folder with a file") << QStringList {"A/", "A/b.dat"} << QStringList {"A/", "A/b.dat"} << false;
        QTest::newRow("empty sub-folder") << QStringList {"E/"} << QStringList {"E/"} << false;
        QTest::newRow("two levels") << QStringList {"A/", "A/B/", "A/B/c.dat"}
                                    << QStringList {"A/", "A/B/", "A/B/c.dat"} << false;
        // The expected names are listed alphabetically, not in creation order, because the test
        // sorts what it read for this row.
        QTest::newRow("show folder: files at the top")
            << QStringList {"SHOW.DAT", "NVDATA.DAT", "SCENE000.DAT", "LIB000.DAT"}
            << QStringList {"LIB000.DAT", "NVDATA.DAT", "SCENE000.DAT", "SHOW.DAT"} << true;
        QTest::newRow("UTF-8 names") << QStringList {QStringLiteral("\u00c4/"), QStringLiteral("\u00c4/\u20ac.dat")}
                                     << QStringList {QStringLiteral("\u00c4/"), QStringLiteral("\u00c4/\u20ac.dat")}
                                     << false;
    }
    void folderTreeBecomesEntries()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, entries);
        QFETCH(bool, sorted);
        QTemporaryDir source;
        // Folders are made in list order, so a row must name "A/" before "A/b.dat".
        for (const QString& file : files) {
            if (file.endsWith('/'))
                QVERIFY(QDir(source.path()).mkpath(file));
            else
                WriteFile(source.filePath(file), file.toUtf8());
        }
        QTemporaryDir out;
        const QString archive = out.filePath("out.zip");
        // Comparing with an empty string, not just testing for one, puts the failure text into the
        // test report.
        QCOMPARE(ZipFailure(source.path(), archive), QString());

        const sZipReadBack read = sZipReadBack::Read(archive);
        QVERIFY(read.opened);
        QStringList names = read.names();
        // Rows with nested folders stay unsorted, as sorting would hide a folder entry that came
        // after its contents.
        if (sorted)
            names.sort();
        QCOMPARE(names, entries);
        // Each file holds its own relative path, so content stored under the wrong entry shows up
        // here.
        for (const auto& entry : read.entries) {
            if (!entry.name.endsWith('/'))
                QCOMPARE(entry.content, entry.name.toUtf8());
            const QByteArray utf8 = entry.name.toUtf8();
            const bool ascii = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; });
            QCOMPARE(entry.utf8Flag, !ascii);
        }
    }

    // Links, pipes and the like stay out of an archive: a link may reach anywhere and a
    // pipe never ends.
    void onlyFilesAndFoldersArePacked()
    {
        QTemporaryDir source;
        QTemporaryDir elsewhere;
        WriteFile(elsewhere.filePath("secret"), "secret");
        WriteFile(source.filePath("kept.dat"), "kept");
        // The link targets lie outside the source tree, so following either link would bring
        // "secret" into the archive.
        QVERIFY(QFile::link(elsewhere.filePath("secret"), source.filePath("file-link")));
        QVERIFY(QFile::link(elsewhere.path(), source.filePath("folder-link")));
        QCOMPARE(::mkfifo(QFile::encodeName(source.filePath("pipe")).constData(), 0600), 0);
        QTemporaryDir out;
        LogCapture log;
        QCOMPARE(ZipFailure(source.path(), out.filePath("out.zip")), QString());
        const sZipReadBack read = sZipReadBack::Read(out.filePath("out.zip"));
        QCOMPARE(read.names(), QStringList {"kept.dat"});
        // One line each for file-link, folder-link and pipe.
        QCOMPARE(log.count(QStringLiteral("SpiderDirectory Skipped what is not a file or folder: ")), 3);
    }

    void existingDestinationIsNeverOverwritten()
    {
        QTemporaryDir source;
        QTemporaryDir out;
        const QString archive = out.filePath("out.zip");
        WriteFile(archive, "previous");
        LogCapture log;
        QCOMPARE(ZipFailure(source.path(), archive),
            QStringLiteral("Failed to open output file %1: File already exists").arg(archive));
        QCOMPARE(log.count(QStringLiteral("ZipDirectory Failed to open output file")), 1);
        // The error alone does not prove the old file survived, so its bytes are read again.
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("previous"));
    }

    void missingSourceFails()
    {
        QTemporaryDir out;
        LogCapture log;
        const QString failure = ZipFailure(out.filePath("nothing"), out.filePath("out.zip"));
        // Only the start is compared, since what follows it is not fixed here; the full text is
        // printed on a mismatch.
        QVERIFY2(failure.startsWith(QStringLiteral("Failed to open input directory: ")), qPrintable(failure));
        QCOMPARE(log.count(QStringLiteral("SpiderDirectory Failed to open input directory:")), 1);
    }

    // A sub-folder that cannot be read fails the whole archive.
    void unreadableSubFolderFails()
    {
        // Permission bits do not stop root from reading a folder, so the pack would not meet the
        // error this test needs.
        if (::geteuid() == 0)
            QSKIP("every folder is readable to root");
        QTemporaryDir source;
        QVERIFY(QDir(source.path()).mkdir("locked"));
        WriteFile(source.filePath("locked/x.dat"), "x");
        // Must follow the writing of x.dat: without read and execute rights the folder can be
        // neither listed nor entered.
        QVERIFY(QFile::setPermissions(source.filePath("locked"), QFile::WriteOwner));
        QTemporaryDir out;
        const QString failure = ZipFailure(source.path(), out.filePath("out.zip"));
        // Restored before the check, because a failing QVERIFY returns at once and the temporary
        // folder could then not be cleaned up.
        QFile::setPermissions(source.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!failure.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ZipHelper)
#include "tst_ziphelper.moc"
