/*
 * Shares show folders through cFileSharer::ShareDirectory() and checks the zip archive, the title
 * handed on, and what stays in the temporary folder. init() points TMPDIR at a private folder, so
 * ShareFolder() and TempListing() see what ShareDirectory() left and nothing else.
 * cSharingEnvironment stands in for the platform and records each share request; it has to exist
 * before ShareDirectory() is called. The failure tests expect -1, no share request and no archive
 * left behind.
 */
#include "shows/files/FileSharer.h"
#include "shows/ShowsEnvironment.h"

#include "LogCapture.h"
#include "ZipReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

class cSharingEnvironment : public cShowsEnvironment
{
public:
    // The object installs itself as the current environment and takes itself out when it is
    // destroyed, so a local variable covers exactly one test and no pointer to it stays behind.
    cSharingEnvironment() { Install(this); }
    ~cSharingEnvironment() override { Install(nullptr); }
    // Path and title are joined into one string per call, so a single comparison checks both and
    // the list size counts the requests.
    void ShareFile(const QString& path, const QString& title) override { shared << path + " | " + title; }
    QStringList shared;
};

// No parent folders are made here, so the target folder must exist. A failed check returns from
// this helper only.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_FileSharer : public QObject
{
    Q_OBJECT

private:
    // The per-user temporary folder of these tests, and in it a show folder.
    std::unique_ptr<QTemporaryDir> mTemp;
    // The show lies in a temporary folder of its own, so its files do not turn up in
    // TempListing().
    std::unique_ptr<QTemporaryDir> mShows;
    // The last part, SHOW0003, is also the archive name expected when a show's own name cannot be
    // used.
    QString mShow;

    QString ShareFolder() const { return mTemp->path() + "/OrvaneFileSharer"; }
    // Everything in the temporary folder, outside the share folder included.
    QStringList TempListing() const
    {
        QStringList names;
        // Hidden and System entries are included so that a left-over dot file or a broken link is
        // listed too.
        const QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden;
        for (const QString& name : QDir(mTemp->path()).entryList(filter, QDir::Name))
            names << name;
        // The share folder is listed one level deep under its own prefix; if it does not exist,
        // the loop adds nothing.
        for (const QString& name : QDir(ShareFolder()).entryList(filter, QDir::Name))
            names << "OrvaneFileSharer/" + name;
        return names;
    }

private Q_SLOTS:
    void init()
    {
        // Both folders are created before TMPDIR changes, so they lie side by side and not one
        // inside the other.
        mShows = std::make_unique<QTemporaryDir>();
        mTemp = std::make_unique<QTemporaryDir>();
        qputenv("TMPDIR", QFile::encodeName(mTemp->path()));
        // Confirms that Qt follows TMPDIR before a test writes anything; otherwise the tests would
        // work in the real temporary folder.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::TempLocation), mTemp->path());
        mShow = mShows->filePath("SHOW0003");
        QVERIFY(QDir().mkdir(mShow));
        WriteFile(mShow + "/SHOW.DAT", QByteArray(512, '\0'));
        WriteFile(mShow + "/NVDATA.DAT", "state");
    }
    void cleanup()
    {
        // The variable goes before the folder it names, so the next init() does not try to make
        // its folders below a path that has been deleted.
        qunsetenv("TMPDIR");
        mTemp.reset();
        mShows.reset();
    }

    void shareShowFolder()
    {
        cSharingEnvironment environment;
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("My Show"), nullptr), 0);
        const QString archive = ShareFolder() + "/My Show.zip";
        QCOMPARE(environment.shared, QStringList {archive + " | Sharing My Show"});
        // The exact listing also shows that no work file is left beside the finished archive.
        QCOMPARE(TempListing(), (QStringList {"OrvaneFileSharer", "OrvaneFileSharer/My Show.zip"}));
        QStringList names = sZipReadBack::Read(archive).names();
        // The names are sorted because the order of entries inside the archive is not part of the
        // check.
        names.sort();
        QCOMPARE(names, (QStringList {"NVDATA.DAT", "SHOW.DAT"}));
        // Only this user may look into the share folder.
        QCOMPARE(int(QFileInfo(ShareFolder()).permissions() & 0x7077), 0x7000);
    }

    void sharingTwiceReplacesTheArchive()
    {
        cSharingEnvironment environment;
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("Twice"), nullptr), 0);
        // One file is added and one removed between the two calls. An archive that was added to
        // instead of replaced would hold three names, not two.
        WriteFile(mShow + "/SCENE000.DAT", "scene");
        QFile::remove(mShow + "/NVDATA.DAT");
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("Twice"), nullptr), 0);
        QStringList names = sZipReadBack::Read(ShareFolder() + "/Twice.zip").names();
        names.sort();
        QCOMPARE(names, (QStringList {"SCENE000.DAT", "SHOW.DAT"}));
        QCOMPARE(environment.shared.size(), 2);
        QCOMPARE(TempListing(), (QStringList {"OrvaneFileSharer", "OrvaneFileSharer/Twice.zip"}));
    }

    // A show's name is the archive's only when it is a plain file name; the archive
    // always lies in the share folder.
    void archiveName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("archive");
        QTest::newRow("plain") << QStringLiteral("Sunday 10am") << QStringLiteral("Sunday 10am.zip");
        QTest::newRow("UTF-8") << QStringLiteral("Caf\u00e9") << QStringLiteral("Caf\u00e9.zip");
        // From here on each name is unfit as a file name and falls back to the show folder's own
        // name, SHOW0003.
        QTest::newRow("up a level") << QStringLiteral("../../evil") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("separator") << QStringLiteral("a/b") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("back slash") << QStringLiteral("a\\b") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("absolute") << QStringLiteral("/etc/evil") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("leading dot") << QStringLiteral(".hidden") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("control character") << QStringLiteral("a\nb") << QStringLiteral("SHOW0003.zip");
        QTest::newRow("empty") << QString() << QStringLiteral("SHOW0003.zip");
    }
    void archiveName()
    {
        QFETCH(QString, name);
        QFETCH(QString, archive);
        cSharingEnvironment environment;
        QCOMPARE(cFileSharer::ShareDirectory(mShow, name, nullptr), 0);
        // The listing must hold exactly the expected archive, so one written anywhere else fails
        // the row.
        QCOMPARE(TempListing(), (QStringList {"OrvaneFileSharer", "OrvaneFileSharer/" + archive}));
        // The title keeps the name as given, even where the archive does not: "../../evil" is
        // shared as "Sharing ../../evil" with the file SHOW0003.zip.
        QCOMPARE(environment.shared, QStringList {ShareFolder() + "/" + archive + " | Sharing " + name});
    }

    // The share folder must be this user's own folder: in a temporary folder that
    // others can write, a link or someone else's folder could catch the archive.
    void foreignShareFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("another user's folder") << QStringLiteral("owner");
    }
    void foreignShareFolderIsRefused()
    {
        QFETCH(QString, kind);
        // TMPDIR is already set, so this folder lies inside mTemp. It belongs to the same user,
        // which leaves the link itself as the only reason to refuse it.
        QTemporaryDir elsewhere;
        if (kind == "link")
            QVERIFY(QFile::link(elsewhere.path(), ShareFolder()));
        if (kind == "file")
            WriteFile(ShareFolder(), "x");
        if (kind == "owner") {
            // Changing a folder's owner needs root, so this row is skipped for other users.
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(ShareFolder()));
            QCOMPARE(::chown(QFile::encodeName(ShareFolder()).constData(), 65534, 65534), 0);
        }
        cSharingEnvironment environment;
        LogCapture log;
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("Show"), nullptr), -1);
        QCOMPARE(log.count(QStringLiteral("ShareDirectory Refused share folder: ") + ShareFolder()), 1);
        QVERIFY(environment.shared.isEmpty());
        // Nothing may have been written through the link. For the "file" row the listing of the
        // share path below is empty because a plain file has no entries.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(ShareFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void loosePermissionsAreTightened()
    {
        QVERIFY(QDir().mkdir(ShareFolder()));
        // A folder of one's own that is open to everyone is not refused; its rights are cut down
        // to 0x7000 and the sharing goes on.
        QVERIFY(QFile::setPermissions(ShareFolder(), QFile::Permissions(0x7777)));
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("Show"), nullptr), 0);
        QCOMPARE(int(QFileInfo(ShareFolder()).permissions() & 0x7077), 0x7000);
    }

    // A file the walk cannot pack (its name is not UTF-8, so the name read back does
    // not reach it) fails the archive part-way: the partial archive is deleted.
    void partialArchiveIsDeleted()
    {
        WriteFile(mShow + "/a.dat", "a");
        // The byte 0xFF cannot occur in UTF-8, so the name is put together as raw bytes and the
        // file is made with the system call instead of QFile.
        const QByteArray raw = QFile::encodeName(mShow) + "/\xff.dat";
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        cSharingEnvironment environment;
        LogCapture log;
        QCOMPARE(cFileSharer::ShareDirectory(mShow, QStringLiteral("Broken"), nullptr), -1);
        QVERIFY(environment.shared.isEmpty());
        // The share folder itself stays; just the archive is gone.
        QCOMPARE(TempListing(), QStringList {"OrvaneFileSharer"});
        // Only the common start of the message is counted, so the test does not depend on which
        // step reported the failure.
        QCOMPARE(log.count(QStringLiteral("ShareDirectory Failed to ")), 1);
        // Qt cannot name the file to remove it with the folder.
        QCOMPARE(::unlink(raw.constData()), 0);
    }

    // A failed archive is caught: -1, nothing shared, nothing left behind.
    void failedArchiveLeavesNothing()
    {
        cSharingEnvironment environment;
        LogCapture log;
        // SHOW0009 was never created. The listing below shows that the share folder is made even
        // though the input cannot be opened.
        QCOMPARE(cFileSharer::ShareDirectory(mShows->filePath("SHOW0009"), QStringLiteral("Gone"), nullptr), -1);
        QVERIFY(environment.shared.isEmpty());
        QCOMPARE(TempListing(), QStringList {"OrvaneFileSharer"});
        QCOMPARE(log.count(QStringLiteral("ShareDirectory Failed to open input directory: ")), 1);
    }
};

QTEST_GUILESS_MAIN(tst_FileSharer)
#include "tst_filesharer.moc"
