#include "core/BrioSystem.h"
#include "shows/SceneManager.h"
#include "shows/ShowManager.h"
#include "state/LiveState.h"

#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

class cTestSystem : public cBrioSystem
{
public:
    explicit cTestSystem(cNVData* live)
        : cBrioSystem(nullptr)
    {
        AttachLiveState(live, live);
    }
};

class cRecordingShowManager : public cShowManager
{
public:
    std::unique_ptr<cScene> stored;
    QString folder;
    QString name;

protected:
    bool StoreShow(const cScene& scene, const QString& toFolder, const QString& showName) override
    {
        stored = std::make_unique<cScene>(scene);
        folder = toFolder;
        name = showName;
        return true;
    }
};

// Records the order of the steps of a show folder's write, and which of the show's own
// files stood in the folder when each step ran.
class cOrderShowManager : public cShowManager
{
public:
    QStringList steps;
    bool librariesSucceed = true;

protected:
    bool SaveScenesToPath(const QString& folder) override { return Step(QStringLiteral("scenes"), folder, true); }
    bool SaveLibrariesToPath(const QString& folder) override
    {
        return Step(QStringLiteral("libraries"), folder, librariesSucceed);
    }

private:
    bool Step(const QString& step, const QString& folder, bool result)
    {
        steps << step + (QFile::exists(folder + "SHOW.DAT") ? " after show" : "")
                + (QFile::exists(folder + "NVDATA.DAT") ? " after state" : "");
        return result;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A show file's 512 bytes: the name's bytes, then the tail pattern from byte 17.
QByteArray ShowFileWithTail(const QByteArray& name)
{
    QByteArray bytes(cShowManager::kShowFileSize, '\0');
    bytes.replace(0, name.size(), name);
    for (int i = cShowManager::kShowNameBytes; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

// Makes the named entries in a folder: "name/" a folder, "name@" a link to a folder
// elsewhere, anything else a file.
void MakeEntries(const QString& folder, const QStringList& entries, const QString& elsewhere)
{
    for (const QString& entry : entries) {
        if (entry.endsWith('/'))
            QVERIFY(QDir(folder).mkdir(entry.chopped(1)));
        else if (entry.endsWith('@'))
            QVERIFY(QFile::link(elsewhere, folder + "/" + entry.chopped(1)));
        else
            WriteBytes(folder + "/" + entry, "x");
    }
}

QStringList ShowFolderRange(int from, int to)
{
    QStringList folders;
    for (int n = from; n <= to; ++n)
        folders << cShowManager::ShowFolderName(n) + "/";
    return folders;
}

} // namespace

class tst_ShowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void archiveCopiesTheLiveState()
    {
        auto live = std::make_unique<cNVData>();
        live->State().stateMarker = 181;
        live->State().channels[5].trim = 0x1234;
        cTestSystem system(live.get());
        SetBrioSystem(&system);

        cRecordingShowManager manager;
        QVERIFY(manager.archiveCurrentState());
        QVERIFY(manager.stored);
        QCOMPARE(manager.stored->State().channels[5].trim, UWORD(0x1234));
        QCOMPARE(manager.name, QStringLiteral("Current"));
        QVERIFY(manager.folder.endsWith(QStringLiteral("/Archive")));
        // The image was written from the copied state.
        QVERIFY(manager.stored->CheckImageCRC());
        SetBrioSystem(nullptr);
    }

    void nothingToArchiveWithoutALiveState()
    {
        LogCapture log;
        cRecordingShowManager manager;
        QVERIFY(!manager.archiveCurrentState());
        QVERIFY(!manager.stored);
        QCOMPARE(log.count(QStringLiteral("archiveCurrentState - no live state to archive")), 1);
    }

    // The show file of a name, its bytes and the name read back.
    void showFileHoldsTheEncodedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("plain") << QStringLiteral("Main Show") << QByteArray("Main Show");
        QTest::newRow("acute e") << QStringLiteral("Caf\u00e9") << QByteArray("Caf.");
        QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << QByteArray("5?");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a.b");
        QTest::newRow("one ? for a character outside the first plane") << QStringLiteral("x\U0001F600y")
                                                                         << QByteArray("x?y");
        QTest::newRow("20 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QByteArray("ABCDEFGHIJKLMNOP");
        QTest::newRow("path characters stay text") << QStringLiteral("../../x/y") << QByteArray("../../x/y");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void showFileHoldsTheEncodedName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QTemporaryDir dir;
        QVERIFY(cShowManager::SaveShowFileToFile(name, dir.path()));
        const QByteArray bytes = ReadAll(dir.filePath("SHOW.DAT"));
        QCOMPARE(bytes.size(), 512);
        QByteArray expected(512, '\0');
        expected.replace(0, stored.size(), stored);
        QCOMPARE(bytes, expected);
        QCOMPARE(cShowManager::GetShowName(dir.path()), QString::fromLatin1(stored));
        // Nothing but the show file was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"SHOW.DAT"});
    }

    // Names read from show files written elsewhere, of any length and content.
    void showNameOfForeignFiles_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << false << QByteArray() << QString();
        QTest::newRow("empty") << true << QByteArray() << QString();
        QTest::newRow("short, no terminator") << true << QByteArray("Abc") << QStringLiteral("Abc");
        QTest::newRow("16 bytes, no terminator") << true << QByteArray(600, 'Z') << QString(16, u'Z');
        QTest::newRow("UTF-8 bytes") << true << QByteArray("Caf\xc3\xa9\0zz", 8) << QStringLiteral("Caf\u00e9");
        QTest::newRow("bytes that are not UTF-8") << true << QByteArray("A\xe9\xff") << QStringLiteral("A\ufffd\ufffd");
        QTest::newRow("control bytes") << true << QByteArray("\x01" "A\x1b[2J\x7f") << QStringLiteral(".A.[2J.");
    }
    void showNameOfForeignFiles()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QTemporaryDir dir;
        if (present)
            WriteBytes(dir.filePath("SHOW.DAT"), file);
        LogCapture log;
        QCOMPARE(cShowManager::GetShowName(dir.path()), name);
        QCOMPARE(log.count(QStringLiteral("LoadShowFileFromFile(FileBytes,%1) FAILED").arg(dir.path())), present ? 0 : 1);
    }

    // A pipe where a show's file should be is never opened (it would wait for a writer).
    void pipesAreNotRead()
    {
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("SHOW.DAT")).constData(), 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("NVDATA.DAT")).constData(), 0600), 0);
        LogCapture log;
        QCOMPARE(cShowManager::GetShowName(dir.path()), QString());
        cScene scene;
        QCOMPARE(cShowManager::GetCurrentStateFromFilePath(scene, dir.filePath("NVDATA.DAT")), -2);
        QCOMPARE(cShowManager::RenameShowFile(QStringLiteral("x"), dir.path()), -1);
        QCOMPARE(log.count(QStringLiteral("LoadShowFileFromFile(FileBytes,%1) FAILED").arg(dir.path())), 1);
        QCOMPARE(log.count(QStringLiteral("GetCurrentStateFromFilePath NVDATA.DAT not found!")), 1);
    }

    void renameKeepsTheRestOfTheShowFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray renamed = ShowFileWithTail("Renamed");
        QTest::newRow("whole file") << ShowFileWithTail("Old name that is long") << renamed;
        QByteArray shortFile(512, '\0');
        shortFile.replace(0, 7, "Renamed");
        QTest::newRow("5 bytes") << QByteArray("Short") << shortFile;
        QTest::newRow("longer than a show file") << ShowFileWithTail("Old") + "extra" << renamed;
    }
    void renameKeepsTheRestOfTheShowFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        WriteBytes(dir.filePath("SHOW.DAT"), before);
        QCOMPARE(cShowManager::RenameShowFile(QStringLiteral("Renamed"), dir.path()), 0);
        QCOMPARE(ReadAll(dir.filePath("SHOW.DAT")), after);
    }

    void renameWithoutAShowFileWritesAWholeOne()
    {
        QTemporaryDir dir;
        QCOMPARE(cShowManager::RenameShowFile(QStringLiteral("New"), dir.path()), 0);
        QByteArray expected(512, '\0');
        expected.replace(0, 3, "New");
        QCOMPARE(ReadAll(dir.filePath("SHOW.DAT")), expected);
    }

    void renameRefusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no folder") << QStringLiteral("missing");
        QTest::newRow("show file is a link") << QStringLiteral("link");
        QTest::newRow("show file is a folder") << QStringLiteral("folder");
    }
    void renameRefusesWhatItCannotOpen()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("target");
        WriteBytes(target, "keep");
        QString folder = dir.filePath("SHOW0001");
        if (kind != "missing")
            QVERIFY(QDir().mkdir(folder));
        if (kind == "link")
            QVERIFY(QFile::link(target, folder + "/SHOW.DAT"));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(folder + "/SHOW.DAT"));
        LogCapture log;
        QCOMPARE(cShowManager::RenameShowFile(QStringLiteral("New"), folder), -1);
        QCOMPARE(log.count(QStringLiteral("RenameShowFile Cannot open path: %1/SHOW.DAT").arg(folder)), 1);
        QCOMPARE(ReadAll(target), QByteArray("keep"));
    }

    void firstFreeShowNumber_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("number");
        QTest::newRow("none") << QStringList() << 0;
        QTest::newRow("0000, 0001, 0003") << QStringList {"SHOW0000/", "SHOW0001/", "SHOW0003/"} << 2;
        QTest::newRow("0001 alone") << QStringList {"SHOW0001/"} << 0;
        QTest::newRow("0000 and 0001") << QStringList {"SHOW0000/", "SHOW0001/"} << 2;
        QTest::newRow("0000 to 0099") << ShowFolderRange(0, 99) << -1;
        QTest::newRow("0000 to 0099 and 0150") << ShowFolderRange(0, 99) + QStringList {"SHOW0150/"} << 100;
        QTest::newRow("0150 alone") << QStringList {"SHOW0150/"} << 0;
        QTest::newRow("not shows") << QStringList {"show0000/", "SHOW00/", "SHOW00A0/", "XSHOW0000/"} << 0;
        QTest::newRow("a file and a link take their numbers")
            << QStringList {"SHOW0000/", "SHOW0001", "SHOW0002@"} << 3;
    }
    void firstFreeShowNumber()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, number);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        MakeEntries(dir.path(), entries, elsewhere.path());
        QCOMPARE(cShowManager::FirstFreeShowNumber(dir.path()), number);
    }

    void onlyShowFoldersAreListed()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        MakeEntries(dir.path(),
            {"SHOW0002/", "SHOW0001/", "show0004/", "SHOW12/", "SHOW00A1/", "SHOW00001/", "SHOW0005", "SHOW0006@",
                QStringLiteral("SHOW\u0661\u0662\u0663\u0664/")},
            elsewhere.path());
        QVERIFY(cShowManager::SaveShowFileToFile(QStringLiteral("beta"), dir.filePath("SHOW0001")));
        QCOMPARE(cShowManager::ListShowFolders(dir.path()), (QStringList {"SHOW0001", "SHOW0002"}));

        // SHOW0002 has no show file: listed with an empty name, which sorts first.
        QList<cQtWorkingFSManager::sWorkingFSEntry> list;
        cShowManager::GetShowDirsAndNames(dir.path(), list, true);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].name, QString());
        QCOMPARE(list[0].fileName, QStringLiteral("SHOW0002"));
        QCOMPARE(cQtWorkingFSManager::NumberFromName(list[0].fileName), 2);
        QCOMPARE(list[1].name, QStringLiteral("beta"));
        for (const auto& entry : list) {
            QVERIFY(entry.valid);
            QCOMPARE(int(entry.type), 0);
        }
    }

    void listIsSortedByNameIgnoringCase()
    {
        QTemporaryDir dir;
        const QStringList names {"delta", "Alpha", "charlie", "Bravo"};
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(QDir(dir.path()).mkdir(cShowManager::ShowFolderName(i)));
            QVERIFY(cShowManager::SaveShowFileToFile(names[i], dir.filePath(cShowManager::ShowFolderName(i))));
        }
        QList<cQtWorkingFSManager::sWorkingFSEntry> list;
        cShowManager::GetShowDirsAndNames(dir.path(), list, true);
        QStringList sorted;
        for (const auto& entry : list)
            sorted << entry.name + "=" + entry.fileName;
        QCOMPARE(sorted, (QStringList {"Alpha=SHOW0001", "Bravo=SHOW0003", "charlie=SHOW0002", "delta=SHOW0000"}));
    }

    void stateFileRoundTrip()
    {
        cScene templateScene;
        QCOMPARE(cSceneManager::InitSceneFromResource(&templateScene, QStringLiteral("TZL.DAT")), 0);
        auto live = std::make_unique<cNVData>(templateScene);
        live->State().channels[3].trim = 0x2345;
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(cShowManager::SaveCurrentStateToPath(folder));
        QCOMPARE(QFileInfo(folder + "NVDATA.DAT").size(), qint64(cScene::kImageSize));
        SetBrioSystem(nullptr);

        cScene scene;
        QCOMPARE(cShowManager::GetCurrentStateFromFilePath(scene, folder + "NVDATA.DAT"), 0);
        QCOMPARE(scene.State().channels[3].trim, UWORD(0x2345));
    }

    // A state file that is missing, cut short, too long or damaged recalls nothing.
    void badStateFiles_data()
    {
        QTest::addColumn<int>("change"); // -1 no file, 0 a damaged byte, else the length
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("line");
        QTest::newRow("missing") << -1 << -2 << QStringLiteral("GetCurrentStateFromFilePath NVDATA.DAT not found!");
        QTest::newRow("damaged byte") << 0 << -3 << QStringLiteral("GetCurrentStateFromFilePath Sentinel or checksum error");
        QTest::newRow("empty") << 1 << -3 << QStringLiteral("GetCurrentStateFromFilePath Sentinel or checksum error");
        QTest::newRow("short") << 1000 << -3 << QStringLiteral("GetCurrentStateFromFilePath Sentinel or checksum error");
        QTest::newRow("one byte short") << int(cScene::kImageSize) - 1 << -3
                                        << QStringLiteral("GetCurrentStateFromFilePath Sentinel or checksum error");
        QTest::newRow("one byte long") << int(cScene::kImageSize) + 1 << -3
                                       << QStringLiteral("GetCurrentStateFromFilePath Sentinel or checksum error");
    }
    void badStateFiles()
    {
        QFETCH(int, change);
        QFETCH(int, result);
        QFETCH(QString, line);
        cScene templateScene;
        QCOMPARE(cSceneManager::InitSceneFromResource(&templateScene, QStringLiteral("TZL.DAT")), 0);
        QByteArray image(reinterpret_cast<const char*>(templateScene.Image()), qsizetype(cScene::kImageSize));
        if (change == 0)
            image[5000] = char(image[5000] ^ 0x10);
        else if (change == 1)
            image.clear();
        else if (change > 1)
            image.resize(change, '\0');
        QTemporaryDir dir;
        const QString path = dir.filePath("NVDATA.DAT");
        if (change != -1)
            WriteBytes(path, image);
        LogCapture log;
        cScene scene;
        QCOMPARE(cShowManager::GetCurrentStateFromFilePath(scene, path), result);
        QCOMPARE(log.count(line), 1);
        QVERIFY(!scene.IsValid());
    }

    void noStateFileWithoutALiveState()
    {
        QTemporaryDir dir;
        LogCapture log;
        QVERIFY(!cShowManager::SaveCurrentStateToPath(dir.path() + "/"));
        QCOMPARE(log.count(QStringLiteral("SaveCurrentStateToPath Failed to save scene:%1/NVDATA.DAT").arg(dir.path())), 1);
        QVERIFY(!QFile::exists(dir.filePath("NVDATA.DAT")));
    }

    // Show file, scenes, libraries, state file; a failed step is reported, the rest
    // still runs and the state file comes last.
    void showFolderWriteOrder_data()
    {
        QTest::addColumn<bool>("showFile");
        QTest::addColumn<bool>("librariesSucceed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("result");
        QTest::newRow("new show") << true << true << QStringList {"scenes after show", "libraries after show"} << true;
        QTest::newRow("overwrite keeps the show file") << false << true << QStringList {"scenes", "libraries"} << true;
        QTest::newRow("failed library step") << true << false
                                             << QStringList {"scenes after show", "libraries after show"} << false;
    }
    void showFolderWriteOrder()
    {
        QFETCH(bool, showFile);
        QFETCH(bool, librariesSucceed);
        QFETCH(QStringList, steps);
        QFETCH(bool, result);
        auto live = std::make_unique<cNVData>();
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        cOrderShowManager manager;
        manager.librariesSucceed = librariesSucceed;
        QCOMPARE(manager.SaveShowToPath(QStringLiteral("Order"), folder, showFile, true, true), result);
        SetBrioSystem(nullptr);
        QCOMPARE(manager.steps, steps);
        QCOMPARE(QFile::exists(folder + "SHOW.DAT"), showFile);
        QCOMPARE(QFileInfo(folder + "NVDATA.DAT").size(), qint64(cScene::kImageSize));
    }

    void showFolderStepsWithoutTheirManagersAreReported()
    {
        auto live = std::make_unique<cNVData>();
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        LogCapture log;
        cShowManager manager;
        QVERIFY(!manager.SaveShowToPath(QStringLiteral("Alone"), folder, true, true, true));
        SetBrioSystem(nullptr);
        QCOMPARE(log.count(QStringLiteral("SaveScenesToPath - no scene manager: ") + folder), 1);
        QCOMPARE(log.count(QStringLiteral("SaveLibrariesToPath - no library manager: ") + folder), 1);
        QVERIFY(QFile::exists(folder + "SHOW.DAT"));
        QVERIFY(QFile::exists(folder + "NVDATA.DAT"));

        // With a library saver, only the scene step is missing.
        QStringList saved;
        manager.SetLibrarySaver([&saved](const QString& to) {
            saved << to;
            return true;
        });
        SetBrioSystem(&system);
        QVERIFY(manager.SaveShowToPath(QStringLiteral("Alone"), folder, false, false, true));
        SetBrioSystem(nullptr);
        QCOMPARE(saved, QStringList {folder});
    }

    // The show's own files are never written through a link.
    void noShowFileThroughALink()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("target");
        WriteBytes(target, "keep");
        const QString folder = dir.path() + "/";
        QVERIFY(QFile::link(target, folder + "SHOW.DAT"));
        QVERIFY(QFile::link(target, folder + "NVDATA.DAT"));
        auto live = std::make_unique<cNVData>();
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        LogCapture log;
        QVERIFY(!cShowManager::SaveShowFileToFile(QStringLiteral("Linked"), dir.path()));
        QVERIFY(!cShowManager::SaveCurrentStateToPath(folder));
        SetBrioSystem(nullptr);
        QCOMPARE(log.count(QStringLiteral("SaveShowFileToFile Failed to save show:Linked")), 1);
        QCOMPARE(log.count(QStringLiteral("SaveCurrentStateToPath Failed to save scene:") + folder + "NVDATA.DAT"), 1);
        QCOMPARE(ReadAll(target), QByteArray("keep"));
    }
};

QTEST_GUILESS_MAIN(tst_ShowManager)
#include "tst_showmanager.moc"
