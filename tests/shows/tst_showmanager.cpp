/*
 * Exercises storing, overwriting, recalling, listing, renaming, deleting, sharing and archiving of
 * shows against real temporary folders, comparing files, live state, signals and log lines. Many
 * tests build a cShowBench, stamp the live data with a generation number, act through the show
 * manager and read the generation back from a folder, the archive or the live state. The static
 * file functions run on bare temporary folders instead. The Brio system is global, so a test that
 * sets one clears it again before the object dies. The same executable is also the child process
 * of the kill test, chosen in main by its arguments.
 */
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shows/files/FileIO.h"
#include "shows/libraries/LibraryManager.h"
#include "shows/QtShowManagerDriver.h"
#include "shows/files/QtWorkingFSManager.h"
#include "shows/scenes/SceneManager.h"
#include "shows/Show.h"
#include "shows/ShowManager.h"
#include "shows/ShowsEnvironment.h"
#include "shows/sync/FileSyncQtDriver.h"
#include "shows/sync/QtShowSyncDriver.h"
#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "state/library/Library.h"
#include "state/live/LiveState.h"

#include "LogCapture.h"
#include "MadeObjects.h"
#include "RecordingShowsEnvironment.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

#include <sys/stat.h>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// A bare console system for tests that need a live state but no scene or library recipients. It
// works on the caller's cNVData through a raw pointer, so the data must be declared before the
// system and outlive it. Constructing it does not make it the global system; the tests do that
// with SetBrioSystem and undo it afterwards.
class cTestSystem : public cBrioSystem
{
public:
    explicit cTestSystem(cNVData* live)
        : cBrioSystem(nullptr)
    {
        AttachLiveState(live, live);
    }
};

// Records the order of the steps of a show folder's write, and which of the show's own
// files stood in the folder when each step ran.
class cOrderShowManager : public cShowManager
{
public:
    // Filled by Step in call order and compared as a whole, so a missing, repeated or swapped step
    // fails the test.
    QStringList steps;
    // When false, the library step is still recorded but reports failure, which shows whether the
    // write goes on after it.
    bool librariesSucceed = true;

protected:
    bool SaveScenesToPath(const QString& folder) override { return Step(QStringLiteral("scenes"), folder, true); }
    bool SaveLibrariesToPath(const QString& folder) override
    {
        return Step(QStringLiteral("libraries"), folder, librariesSucceed);
    }

private:
    // The folder must end in a slash, because the file names are appended to it directly. With
    // SHOW.DAT present and NVDATA.DAT absent the scene step is noted as "scenes after show". A
    // state file written too early would add " after state" and break the expected list.
    bool Step(const QString& step, const QString& folder, bool result)
    {
        steps << step + (QFile::exists(folder + "SHOW.DAT") ? " after show" : "")
                + (QFile::exists(folder + "NVDATA.DAT") ? " after state" : "");
        return result;
    }
};

// Gives an empty array both for an empty file and for a path that cannot be opened, folders
// included, so a test that cares about the difference checks existence separately.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks here return from this helper only: a failed write marks the running test as failed,
// while the caller goes on with its next statement.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A show file's 512 bytes: the name's bytes, then the tail pattern from byte 17.
QByteArray ShowFileWithTail(const QByteArray& name)
{
    // Starting from zeros matters for a short name: the bytes between its end and the tail stay
    // zero, as a rename must leave them.
    QByteArray bytes(cShowManager::kShowFileSize, '\0');
    // The replaced range is as long as the name, so the array keeps its size. Of a name longer
    // than kShowNameBytes the surplus is overwritten by the loop below.
    bytes.replace(0, name.size(), name);
    // Neighbouring bytes differ, for example 141 at index 20 and 148 at index 21, and the values
    // repeat only after 256 bytes. A tail that is zeroed or moved by a few bytes therefore no
    // longer compares equal.
    for (int i = cShowManager::kShowNameBytes; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

// Makes the named entries in a folder: "name/" a folder, "name@" a link to a folder
// elsewhere, anything else a file.
void MakeEntries(const QString& folder, const QStringList& entries, const QString& elsewhere)
{
    // The mark at the end of an entry is cut off before the name is used: "SHOW0002@" makes a link
    // called SHOW0002. The elsewhere path is read for links alone, so callers without links pass
    // an empty string.
    for (const QString& entry : entries) {
        if (entry.endsWith('/'))
            QVERIFY(QDir(folder).mkdir(entry.chopped(1)));
        else if (entry.endsWith('@'))
            QVERIFY(QFile::link(elsewhere, folder + "/" + entry.chopped(1)));
        else
            WriteBytes(folder + "/" + entry, "x");
    }
}

// What a user keeps in a show folder besides the show: a file, a hidden file, a
// sub-folder two levels deep holding a file of a show file's name, an empty folder, links
// to a folder and to a file elsewhere, a relative link inside and a dangling one.
void MakeKeptTree(const QString& folder, const QString& elsewhere)
{
    // mkpath makes the missing levels too, so Extras and Extras/Deeper come from one call. The
    // show folder itself has usually been stored before.
    QVERIFY(QDir(folder).mkpath("Extras/Deeper"));
    QVERIFY(QDir(folder).mkpath("Empty"));
    QVERIFY(QDir(elsewhere).mkpath("Audio"));
    WriteBytes(folder + "/notes.txt", "kept");
    WriteBytes(folder + "/.hidden", "hidden");
    WriteBytes(folder + "/Extras/set list.txt", "1. Intro\n2. Verse\n");
    // The name is that of a scene file, but one inside a sub-folder is the user's. An overwrite
    // that went by file name alone at any depth would lose it.
    WriteBytes(folder + "/Extras/Deeper/SCENE001.DAT", "not a scene of the show");
    WriteBytes(elsewhere + "/Audio/take.wav", "audio");
    WriteBytes(elsewhere + "/cue.txt", "cue");
    QVERIFY(QFile::link(elsewhere + "/Audio", folder + "/Audio"));
    QVERIFY(QFile::link(elsewhere + "/cue.txt", folder + "/Extras/cue.txt"));
    // symlink stores the target text as given, so this link stays relative and resolves from the
    // folder it stands in. It still works after the show folder has been replaced by another one
    // of the same name.
    QCOMPARE(::symlink("Extras/set list.txt", QFile::encodeName(folder + "/latest").constData()), 0);
    // The target does not exist, so code that follows links, or that skips what does not exist,
    // would lose this entry.
    QCOMPARE(::symlink("/nonexistent/gone", QFile::encodeName(folder + "/dangling").constData()), 0);
}

// Every entry below a folder but the show's own files at its top, links not followed:
// a link by its target text, a folder by its name, a file by its content, anything
// else by its name.
QStringList KeptTree(const QString& folder)
{
    // The pattern is anchored and is matched against the relative path, so it covers top-level
    // names only: "SCENE001.DAT" is left out of the list, "Extras/Deeper/SCENE001.DAT" is kept in
    // it.
    static const QRegularExpression kShowOwn(QStringLiteral("^(SHOW|NVDATA|SCENE\\d{3}|LIB\\d{3})\\.DAT$"));
    QStringList entries;
    // QDir::System is needed to see dangling links and pipes, which Qt otherwise leaves out. The
    // iterator goes into sub-folders but is not told to follow links, so what lies behind a link
    // is not listed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The one extra character is the slash, so the folder must be given without a trailing
        // one: "/t/a" and "/t/a/notes.txt" give "notes.txt".
        const QString relative = path.mid(folder.size() + 1);
        if (kShowOwn.match(relative).hasMatch())
            continue;
        const QFileInfo info(path);
        // This test has to come first, because isDir and isFile look through a link at its target
        // and would report a linked folder as a folder.
        if (info.isSymLink()) {
            // readlink writes no terminator and returns the length, or -1 on failure. The text is
            // cut to that length, with a failure giving an empty target instead of a negative
            // size.
            QByteArray target(4096, '\0');
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(), target.size());
            entries << relative + " -> " + QString::fromLocal8Bit(target.left(int(std::max<ssize_t>(length, 0))));
        } else if (info.isDir()) {
            entries << relative + "/";
        } else {
            // A pipe is never opened.
            entries << relative + (info.isFile() ? QStringLiteral(" = ") + ReadAll(path) : QStringLiteral(" |"));
        }
    }
    // The iteration order is up to the file system and can differ for a folder that was written
    // anew, so two lists are comparable only when sorted.
    entries.sort();
    return entries;
}

// Both ends are included, so 0 to 99 gives 100 names. The trailing slash tells MakeEntries to make
// folders of them.
QStringList ShowFolderRange(int from, int to)
{
    QStringList folders;
    for (int n = from; n <= to; ++n)
        folders << cShowManager::ShowFolderName(n) + "/";
    return folders;
}

// A scene loaded from the built-in TZL.DAT, used as the common body that SetGeneration copies into
// the scene slots before it renames them.
cScene TemplateScene()
{
    cScene scene;
    cSceneManager::InitSceneFromResource(&scene, QStringLiteral("TZL.DAT"));
    return scene;
}

// The record starts out zeroed, so a name shorter than the field is followed by zeros.
// FolderGeneration relies on the name standing at the start of the field.
sLibrary LibraryRecord(const QByteArray& name)
{
    sLibrary record {};
    record.version[0] = 1;
    record.version[1] = 6;
    record.kind = 4;
    record.type = LIB_INPUTCHANNEL;
    // The copy is limited to the size of the field, so a longer name is cut and then fills the
    // field without a terminator.
    std::memcpy(record.name, name.constData(), std::min<std::size_t>(sizeof record.name, std::size_t(name.size())));
    return record;
}

// A show manager on the program's console system, offline, with a working folder, the
// scene and library managers and the tests' environment; what a show holds is marked
// by a generation: the live state's first trim, the scene names and the library names.
class cShowBench
{
public:
    // Pass withManager as false to prepare the archive, or to watch the construction, before
    // calling MakeManager. A given working folder is not owned and stays on disk after the bench,
    // which the kill test needs; without one a temporary folder is made and removed with the
    // bench.
    explicit cShowBench(bool withManager = true, const QString& workingFolder = QString())
        : working(workingFolder)
    {
        if (working.isEmpty()) {
            work = std::make_unique<QTemporaryDir>();
            working = work->path();
        }
        // The archive lies outside the working folder, and a manager registers an archived state
        // when it is made. Remains of an earlier test would therefore leak into this one if they
        // were not removed first.
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        system.reset(CreateProtocolSystem());
        {
            // The system is shared state, so session, live state and recipients are touched under
            // this lock, here and throughout the tests.
            cBrioSystemLocker lock;
            system->SetOffline(true);
            system->BroadcastSessionMode();
        }
        // Both recipients belong to the system and are only borrowed. The cast gives null if the
        // system has a recipient of another class at that destination.
        sceneRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
        libraryRecipient = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
        // The folder structure has to stand before the folder manager is pointed at it, since a
        // working folder without its sub-folders counts as invalid.
        cFileIO::CreateValidWorkingDirectory(working);
        folders = std::make_unique<cQtWorkingFSManager>(&fileIO, nullptr);
        folders->setWorkingDirUrl(QUrl::fromLocalFile(working));
        scenes = std::make_unique<cSceneManager>(folders.get(), nullptr, nullptr);
        libraries = std::make_unique<cLibraryManager>(folders.get(), nullptr);
        if (withManager)
            MakeManager();
    }
    // Takes things down in the reverse order of their making. The manager goes first because it
    // was built on raw pointers to the other three, and the global system pointer is cleared
    // before the system is deleted so that nothing can reach a dead one.
    ~cShowBench()
    {
        manager.reset();
        libraries.reset();
        scenes.reset();
        folders.reset();
        SetBrioSystem(nullptr);
        system.reset();
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
    }

    // The old manager is deleted only after the new one has been built, so both exist for a
    // moment. A test that needs the old one gone beforehand resets it itself. The returned pointer
    // is borrowed and ends with the next call or with the bench. T must take the same three
    // constructor arguments as cShowManager.
    template <typename T = cShowManager> T* MakeManager()
    {
        auto* made = new T(scenes.get(), libraries.get(), folders.get());
        manager.reset(made);
        return made;
    }

    QString ShowsPath() const { return working + "/SHOWS"; }
    // The path has no trailing slash, which KeptTree depends on; functions that want one get it
    // added by the caller.
    QString Folder(int number) const { return ShowsPath() + "/" + cShowManager::ShowFolderName(number); }

    // The live state, sceneCount scenes and libraryCount libraries of one generation.
    void SetGeneration(int generation, int sceneCount = 3, int libraryCount = 2)
    {
        // The template is read before the lock is taken, so no file work happens while the system
        // is held.
        const cScene templ = TemplateScene();
        {
            cBrioSystemLocker lock;
            // Generation 5 becomes 0x1005, and the readers subtract 0x1000 again. A trim of zero
            // reads back as -4096, so an empty state is not mistaken for generation 0.
            system->GetLiveState()->State().channels[0].trim = UWORD(0x1000 + generation);
            // The loop covers every slot, not just the first sceneCount. Going from three scenes
            // to one must invalidate slots 1 and 2, or the older scenes would be stored with the
            // new show.
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i) {
                cScene* slot = sceneRecipient->GetScene(i);
                if (int(i) < sceneCount) {
                    *slot = templ;
                    slot->Rename(SceneName(generation, i).toStdString());
                } else {
                    slot->SetValid(false);
                }
            }
            // Works like the scenes: libraries beyond libraryCount are made invalid, so a count of
            // 0 leaves no user library.
            for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i) {
                if (int(i) < libraryCount)
                    *libraryRecipient->UserLibrary(i) = cLibrary(LibraryRecord(LibraryName(generation, int(i))));
                else
                    libraryRecipient->UserLibrary(i)->SetValid(false);
            }
        }
        // The menu models are not updated by writing to the recipients, so they are rebuilt here,
        // after the lock is released. Tests read the scene names back through these models.
        scenes->RefreshSceneMenuModelFromSceneArray();
        libraries->RebuildUserLibModelsSlot();
    }
    // Slot 2 of generation 1 is named "G1-2", and library slot 0 of generation 2 "L2-0", so a file
    // mixed in from another generation or slot shows up by its name.
    static QString SceneName(int generation, int slot) { return QStringLiteral("G%1-%2").arg(generation).arg(slot); }
    static QByteArray LibraryName(int generation, int slot) { return QStringLiteral("L%1-%2").arg(generation).arg(slot).toLatin1(); }

    // Reverses the offset of SetGeneration on the live state. It takes the lock itself.
    int LiveGeneration() const
    {
        cBrioSystemLocker lock;
        return int(system->GetLiveState()->State().channels[0].trim) - 0x1000;
    }
    // The generation of a show folder, or -1 when it is not one whole show: the state,
    // every scene and every library of the same generation, each file whole and valid.
    static int FolderGeneration(const QString& folder, int sceneCount, int libraryCount)
    {
        // The state file decides the generation, and everything else in the folder is then held
        // against it. A folder with a new state and one old scene is therefore -1, not either
        // generation.
        cScene state;
        if (cShowManager::GetCurrentStateFromFilePath(state, folder + "/NVDATA.DAT") != 0)
            return -1;
        const int generation = int(state.State().channels[0].trim) - 0x1000;
        // The counts are compared before the contents, because the loops below look only at the
        // expected slots. One scene file left over from a larger show would pass them, but gives 3
        // files against an expected 2 here.
        if (cSceneManager::GetSceneFileNames(folder).size() != sceneCount
            || cLibraryManager::LibraryFilesAtPath(folder).size() != libraryCount)
            return -1;
        for (int i = 0; i < sceneCount; ++i) {
            cScene scene;
            // Whether the load worked is judged by IsValid on the next line, so a missing or
            // damaged file ends in -1 as well.
            cSceneManager::InitSceneFromPath(&scene, folder + "/" + cSceneManager::SceneFileName(i));
            if (!scene.IsValid() || QString::fromStdString(scene.GetName()) != SceneName(generation, i))
                return -1;
        }
        for (int i = 0; i < libraryCount; ++i) {
            // Only the bytes of the expected name are compared, four for "L1-1"; the rest of the
            // field is not looked at.
            cLibrary library;
            if (!cLibraryManager::InitLibraryFromPath(&library, folder + "/" + cLibraryManager::LibraryFileName(i))
                || !library.IsValid()
                || QByteArray(reinterpret_cast<const char*>(library.Library().name), LibraryName(generation, i).size())
                    != LibraryName(generation, i))
                return -1;
        }
        return generation;
    }

    // Every file below the working folder with a hash of its content.
    QStringList Snapshot() const
    {
        // Paths and contents are compared, but no times, so a file rewritten with the same bytes
        // counts as unchanged.
        QStringList entries;
        QDirIterator it(working, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A folder cannot be read as a file, so it gets the hash of no bytes and is compared
            // by its path alone. The hash just keeps the entries short.
            entries << path + " " + QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Md5).toHex();
        }
        entries.sort();
        return entries;
    }

    int ListCount() const { return manager->shows()->items()->count(); }
    // The list is sorted by name, so a show's number is not its index. Tests that know the number
    // go through this to find the index the manager's functions take.
    int ListIndexOfNumber(int number) const { return manager->shows()->indexForValue(number); }
    // Lists the folder at once, without waiting for the folder watcher. The false asks for a
    // normal listing; true would leave the list empty.
    void Rebuild() { manager->RebuildShowModelAtPath(ShowsPath(), false); }

    // Null when the caller supplied the working folder. It is declared first so that the temporary
    // folder is removed last, after everything that uses it.
    std::unique_ptr<QTemporaryDir> work;
    QString working;
    // Stands in for the program's surroundings: it holds the stored offline model, collects the
    // shared files and can send a settings reset.
    cRecordingShowsEnvironment environment;
    cFileIO fileIO;
    std::unique_ptr<cBrioSystem> system;
    // Both pointers are borrowed from the system and are valid as long as it lives.
    cSceneManagerRecipient* sceneRecipient = nullptr;
    cLibraryManagerRecipient* libraryRecipient = nullptr;
    std::unique_ptr<cQtWorkingFSManager> folders;
    std::unique_ptr<cSceneManager> scenes;
    std::unique_ptr<cLibraryManager> libraries;
    // Declared last because it uses the members above it. Tests may reset it or replace it through
    // MakeManager.
    std::unique_ptr<cShowManager> manager;
};

// Stores one show folder's step as failed.
class cFailingLibrariesShowManager : public cShowManager
{
public:
    using cShowManager::cShowManager;

protected:
    // Writes nothing and reports failure, so a store breaks off with some of the show's files
    // already written and has to give up the whole folder.
    bool SaveLibrariesToPath(const QString&) override { return false; }
};

// Makes a file immutable while it lives, so that no one, root included, can remove it;
// IsSet is false where the file system or the user's rights do not allow it.
class cImmutableFile
{
public:
    // Does not fail by itself: the caller has to ask IsSet and skip the test when the flag could
    // not be set. It also works on a folder, whose entries can then be neither added nor removed.
    explicit cImmutableFile(const QString& path)
        : mPath(path)
    {
        mSet = SetFlag(true);
    }
    // The flag must go before the temporary folder is cleaned up, so an object of this class is
    // declared after the bench and dies before it. It is cleared only if this object managed to
    // set it.
    ~cImmutableFile()
    {
        if (mSet)
            SetFlag(false);
    }
    // A copy would clear the flag at its own end while the original still counted on it.
    cImmutableFile(const cImmutableFile&) = delete;
    cImmutableFile& operator=(const cImmutableFile&) = delete;
    bool IsSet() const { return mSet; }

private:
    // Reads the present flags first and changes just the immutable bit, because the set call
    // replaces the whole set. Both calls must succeed for a true result, and the descriptor is
    // closed either way.
    bool SetFlag(bool on)
    {
#if defined(__linux__)
        const int fd = ::open(QFile::encodeName(mPath).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
#else
        // Elsewhere than on Linux nothing is set, so IsSet stays false and the tests that depend
        // on it are skipped.
        Q_UNUSED(on);
        return false;
#endif
    }

    QString mPath;
    bool mSet = false;
};

using tShowAction = std::function<int(cShowManager&, int index)>;

} // namespace

// QTest columns need a type known to the meta-type system. The macro specialises a Qt template, so
// it must stand at global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(tShowAction)

// The child that overwrites SHOW0000 of a working folder with generations 1 and 2 in
// turn until it is killed; it writes "ready" once the first overwrite is done.
static int RunOverwritingChild(const QString& workingFolder)
{
    // The child gets arguments of its own making, not those of the command line. They are locals
    // of this function and outlive the app, which keeps referring to them.
    int argc = 1;
    char name[] = "overwriter";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    cShowBench bench(true, workingFolder);
    // The parent has stored exactly one show. Any other count ends the child with code 2, which
    // differs from the 3 of a failed overwrite.
    if (bench.ListCount() != 1)
        return 2;
    for (int round = 0;; ++round) {
        // Round 0 gives generation 1, round 1 gives 2, round 2 gives 1 again. The counts 4 and 3
        // must match those the parent passes to FolderGeneration, or each round would look broken.
        bench.SetGeneration(1 + round % 2, 4, 3);
        if (bench.manager->overwriteShow(0) != 0)
            return 3;
        // Sent after the first overwrite is complete, so generation 0 is gone by then and the
        // parent accepts just 1 and 2. endl also flushes, without which the parent could wait in
        // vain for the text.
        if (round == 0)
            std::cout << "ready" << std::endl;
    }
}

// The slots are run by QTest, one with a _data partner once for each row. They share no members:
// each sets up what it needs, so they can be run singly or in any order.
class tst_ShowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultTexts_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Success";
        QTest::newRow("-1") << -1 << "Out of range show index";
        QTest::newRow("-2") << -2 << "File not found";
        QTest::newRow("-3") << -3 << "Current state invalid";
        QTest::newRow("-4") << -4 << "Unsupported version";
        QTest::newRow("-5") << -5 << "Storage full";
        QTest::newRow("-6") << -6 << "Cannot write to file path";
        // The last three rows hold values without a text of their own, on both sides of the known
        // range, and all must come out as "Unknown".
        QTest::newRow("-7") << -7 << "Unknown";
        QTest::newRow("1") << 1 << "Unknown";
        QTest::newRow("-8") << -8 << "Unknown";
    }
    void resultTexts()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        cShowManager manager;
        QCOMPARE(manager.stringFromShowResult(result), text);
        // Looks the enum up by name in the meta-object, so the test also fails if the enum is no
        // longer registered there.
        QCOMPARE(cShowManager::staticMetaObject.enumerator(cShowManager::staticMetaObject.indexOfEnumerator("eShowResult"))
                     .valueToKey(cShowManager::SUCCESS),
            "SUCCESS");
    }

    // The four templates in their order; the picker starts on the stored offline model
    // and follows it, the first entry for a model without one.
    void defaultShowTypesFollowTheOfflineModel()
    {
        cRecordingShowsEnvironment environment;
        // Set before the manager is made, because the picker takes its starting entry from the
        // environment during construction.
        environment.SetOfflineBoxID(2);
        cShowManager manager;
        cMenuModel* types = manager.defaultShowTypes();
        QCOMPARE(types->modelName(), QStringLiteral("DefaultShowTypes MenuModel"));
        QCOMPARE(manager.shows()->modelName(), QStringLiteral("Shows MenuModel"));
        QStringList rows;
        for (int i = 0; i < types->items()->count(); ++i) {
            const iQtMenuItemInterface* item = types->itemAt(i);
            rows << QStringLiteral("%1|%2|%3|%4").arg(item->buttonText(), item->subtext()).arg(item->type()).arg(item->value());
        }
        QCOMPARE(rows, (QStringList {"TZ-X Template|TZX.DAT|0|7", "TZ-S Template|TZS.DAT|0|1", "TZ-M Template|TZM.DAT|0|2",
                           "TZ-L Template|TZL.DAT|0|3"}));
        // The index is the row, not the model number: the rows hold the models 7, 1, 2 and 3, so
        // model 2 stands at index 2 and model 7 at index 0.
        QCOMPARE(types->currentIndex(), 2);
        // From here on the manager exists already, so these changes must reach the picker through
        // the environment's signal.
        environment.SetOfflineBoxID(7);
        QCOMPARE(types->currentIndex(), 0);
        environment.SetOfflineBoxID(1);
        QCOMPARE(types->currentIndex(), 1);
        QVERIFY(manager.syncManager());
        QVERIFY(!manager.busy());
        QVERIFY(manager.busyReason().isEmpty());
    }

    // The parts are made in their fixed order: the show list, the sync manager with its
    // six file drivers (current state, scenes, libraries; push before pull) and the
    // machine that owns them, the templates, the offline console, the console driver,
    // and only then the list's entries.
    void partsAreMadeInOrder()
    {
        cShowBench bench(false);
        // The generation supplies something to store, so that the second manager finds a show and
        // makes a list entry whose place in the order can be checked.
        bench.SetGeneration(1);
        QVERIFY(cFileIO::IsWritableDirectory(bench.ShowsPath()));
        QCOMPARE(bench.MakeManager()->saveCurrentShowToWorkingFolder(QStringLiteral("Listed")), 0);
        // The first manager is removed before the recording starts, so the recorded objects come
        // from the second one alone.
        bench.manager.reset();
        cMadeObjects made;
        cShowManager* manager = bench.MakeManager();
        QCOMPARE(bench.ListCount(), 1);
        cQtShowSyncDriver* sync = manager->syncManager()->ShowSyncDriver();
        // Turns the driver interface into the Qt class behind it, to get the QObject under which
        // the object was recorded. A driver of another class gives null and fails below with its
        // name.
        auto fileDriver = [](cFileSyncDriver* driver) -> const QObject* {
            return dynamic_cast<cQtFileSyncDriver*>(driver);
        };
        // The table is written in the expected order and serves twice: its names form the expected
        // list, and its objects are looked up for the real one.
        const QList<std::pair<QString, const QObject*>> parts {{"shows", manager->shows()},
            {"sync manager", manager->syncManager()}, {"state push", fileDriver(sync->NvPushDriver())},
            {"state pull", fileDriver(sync->NvPullDriver())}, {"scene push", fileDriver(sync->ScenePushDriver())},
            {"scene pull", fileDriver(sync->ScenePullDriver())}, {"library push", fileDriver(sync->LibraryPushDriver())},
            {"library pull", fileDriver(sync->LibraryPullDriver())}, {"show sync", sync},
            {"templates", manager->defaultShowTypes()}, {"offline console", manager->OfflineDiscoveryObject()},
            {"console driver", manager->ShowManagerDriver()}, {"list entry", manager->shows()->itemAt(0)}};
        QStringList expected;
        QList<std::pair<qsizetype, QString>> placed;
        // Pairs each part with its position among the recorded objects. A part that was not
        // recorded has a negative position, sorts to the front and is labelled "not seen", so the
        // failure names it.
        for (const auto& [name, object] : parts) {
            QVERIFY2(object, qPrintable(name));
            expected << name;
            placed.append({made.IndexOf(object), name});
        }
        std::sort(placed.begin(), placed.end());
        QStringList order;
        for (const auto& [index, name] : placed)
            order << (index < 0 ? name + " not seen" : name);
        QCOMPARE(order, expected);
    }

    // The driver's started signals make the manager busy with their reason, the done
    // signals and the reset end it; each change is signalled once. Rename is not followed.
    void busyFollowsTheDriver()
    {
        cShowManager manager;
        cQtShowManagerDriver* driver = manager.ShowManagerDriver();
        QVERIFY(driver);
        QCOMPARE(QString::fromLatin1(driver->GetName()), QStringLiteral("cQtShowManagerDriver"));
        // The spies start before the first signal, so the counts below are totals for the whole
        // sequence.
        QSignalSpy busy(&manager, &cShowManager::busyChanged);
        QSignalSpy reason(&manager, &cShowManager::busyReasonChanged);
        Q_EMIT driver->ShowStoreNewStarted();
        QVERIFY(manager.busy());
        QCOMPARE(manager.busyReason(), QStringLiteral("Storing new show"));
        Q_EMIT driver->ShowOverwriteStarted();
        QCOMPARE(manager.busyReason(), QStringLiteral("Overwriting show"));
        // A repeated start with the same reason changes nothing and must not be signalled again.
        Q_EMIT driver->ShowOverwriteStarted();
        QCOMPARE(busy.count(), 1);
        // Two reasons so far, storing and overwriting, but busy was switched on just once.
        // Recalling adds a third reason change and clearing it the fourth.
        QCOMPARE(reason.count(), 2);
        Q_EMIT driver->ShowRecallStartedSignal();
        QCOMPARE(manager.busyReason(), QStringLiteral("Recalling show"));
        Q_EMIT driver->ShowRenameDone();
        QVERIFY(manager.busy());
        Q_EMIT driver->ShowRecallDoneSignal();
        QVERIFY(!manager.busy());
        QVERIFY(manager.busyReason().isEmpty());
        QCOMPARE(busy.count(), 2);
        QCOMPARE(reason.count(), 4);
        // A reset while idle has nothing to change, so both counts stay where they were.
        manager.ResetBusySlot();
        QCOMPARE(busy.count(), 2);
        QCOMPARE(reason.count(), 4);
        Q_EMIT driver->ShowRenameStarted();
        QVERIFY(!manager.busy());

        // Runs each operation from idle to done, which the mixed sequence above does not do. A
        // done signal that is not connected leaves the manager busy and fails here.
        const QList<std::pair<void (cQtShowManagerDriver::*)(), void (cQtShowManagerDriver::*)()>> pairs {
            {&cQtShowManagerDriver::ShowStoreNewStarted, &cQtShowManagerDriver::ShowStoreNewDone},
            {&cQtShowManagerDriver::ShowOverwriteStarted, &cQtShowManagerDriver::ShowOverwriteDone},
            {&cQtShowManagerDriver::ShowRecallStartedSignal, &cQtShowManagerDriver::ShowRecallDoneSignal}};
        for (const auto& [started, done] : pairs) {
            Q_EMIT(driver->*started)();
            QVERIFY(manager.busy());
            Q_EMIT(driver->*done)();
            QVERIFY(!manager.busy());
        }
        Q_EMIT driver->ShowStoreNewStarted();
        manager.ResetBusySlot();
        QVERIFY(!manager.busy());
        QVERIFY(manager.busyReason().isEmpty());
    }

    void showEntryNamesItsShow()
    {
        cShow show(4, QStringLiteral("Gala"), nullptr);
        QCOMPARE(show.value(), 4);
        QCOMPARE(show.buttonText(), QStringLiteral("Gala"));
        QVERIFY(show.path().isEmpty());
        QVERIFY(show.dateCreated().isNull());
        QSignalSpy name(&show, &cShow::nameChanged);
        QSignalSpy text(&show, &iQtMenuItemInterface::buttonTextChanged);
        // Setting the same name again must emit nothing; together with the real change that
        // follows, each spy ends at one.
        show.setName(QStringLiteral("Gala"));
        show.setName(QStringLiteral("Matinee"));
        QCOMPARE(show.buttonText(), QStringLiteral("Matinee"));
        QCOMPARE(name.count(), 1);
        QCOMPARE(text.count(), 1);
        cShow full(2, QStringLiteral("x"), QStringLiteral("/a/SHOW0002"), QTime(10, 5), nullptr);
        QCOMPARE(full.path(), QStringLiteral("/a/SHOW0002"));
        QCOMPARE(full.dateCreated(), QTime(10, 5));
    }

    // A new show takes the first free number; an empty name becomes the folder's.
    void storeNewShow()
    {
        cShowBench bench;
        // Two empty folders are enough to take the numbers 0 and 1, although they hold no show, so
        // the store below must use 2.
        MakeEntries(bench.ShowsPath(), {"SHOW0000/", "SHOW0001/"}, QString());
        bench.SetGeneration(5);
        // The result is a code, 0 for a free slot, and not the number of the slot. The store
        // returns the number it used.
        QCOMPARE(bench.manager->freeShowSlotAvailable(), 0);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QString()), 2);
        QCOMPARE(cShowManager::GetShowName(bench.Folder(2)), QStringLiteral("SHOW0002"));
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(2), 3, 2), 5);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Second")), 3);
        QCOMPARE(cShowManager::GetShowName(bench.Folder(3)), QStringLiteral("Second"));
        // Nothing but the shows is left in SHOWS.
        QCOMPARE(QDir(bench.ShowsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList {"SHOW0000", "SHOW0001", "SHOW0002", "SHOW0003"}));
        // The list would follow by itself only once the event loop runs, so it is rebuilt here
        // directly.
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 4);
        // Looked up by number, since the sort by name decides where the show stands in the list.
        const int index = bench.ListIndexOfNumber(3);
        QCOMPARE(bench.manager->shows()->itemAt(index)->buttonText(), QStringLiteral("Second"));
        QCOMPARE(bench.manager->shows()->itemAt(index)->subtext(), bench.Folder(3));
        // A folder without a show file is listed by its folder name.
        QCOMPARE(bench.manager->shows()->itemAt(bench.ListIndexOfNumber(1))->buttonText(), QStringLiteral("SHOW0001"));
    }

    // Where no show can be stored, nothing is written.
    void storeRefused_data()
    {
        // The check for a free slot and the store itself report different codes for the same
        // invalid folder, -6 and -2, so they have columns of their own. A full folder gives -5 in
        // both.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("free");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("line");
        QTest::newRow("100 shows") << "full" << -5 << -5 << QString();
        QTest::newRow("a plain file where SHOWS must be") << "file" << -6 << -2 << "WorkingShowsDirectory: %1 in invalid";
        QTest::newRow("no SHOWS folder") << "missing" << -6 << -2 << "WorkingShowsDirectory: %1 in invalid";
        QTest::newRow("no working folder") << "none" << -6 << -2 << "WorkingShowsDirectory:  in invalid";
    }
    void storeRefused()
    {
        QFETCH(QString, setup);
        QFETCH(int, free);
        QFETCH(int, stored);
        QFETCH(QString, line);
        // The bench starts with a valid working folder, and the set-up then spoils it after the
        // manager was made.
        cShowBench bench;
        if (setup == "full")
            MakeEntries(bench.ShowsPath(), ShowFolderRange(0, 99), QString());
        if (setup == "file" || setup == "missing")
            QVERIFY(QDir(bench.ShowsPath()).removeRecursively());
        if (setup == "file")
            WriteBytes(bench.ShowsPath(), "not a folder");
        if (setup == "none")
            bench.folders->setWorkingDirUrl(QUrl());
        // Taken after the set-up, so that only what the two calls below write would make a
        // difference.
        const QStringList before = bench.Snapshot();
        // With an empty working folder a path built from it could turn into a relative SHOWS in
        // the current directory. Its existence is compared with before, as it might be there for
        // other reasons.
        const QString cwdShows = QDir::current().filePath("SHOWS");
        const bool cwdHadShows = QFileInfo::exists(cwdShows);
        LogCapture log;
        QCOMPARE(bench.manager->freeShowSlotAvailable(), free);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("x")), stored);
        // arg is called only on texts with a placeholder, because Qt logs a warning of its own
        // otherwise. The free slot check and the store together must log the line once.
        if (!line.isEmpty())
            QCOMPARE(log.count(line.contains("%1") ? line.arg(bench.ShowsPath()) : line), 1);
        QCOMPARE(bench.Snapshot(), before);
        QCOMPARE(QFileInfo::exists(cwdShows), cwdHadShows);
    }

    // A show whose files cannot all be written is reported and leaves no folder; an
    // overwrite that fails keeps the old show whole.
    void failedWritesAreReported()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Keep")), 0);
        // Replaces the good manager on the same folders. The list shows one entry because the show
        // stored by the first manager is on disk.
        auto* failing = bench.MakeManager<cFailingLibrariesShowManager>();
        QCOMPARE(bench.ListCount(), 1);
        bench.SetGeneration(2);
        LogCapture log;
        QCOMPARE(failing->saveCurrentShowToWorkingFolder(QStringLiteral("New")), -6);
        // The same failing step now hits an overwrite, where there is an old show to lose. The
        // checks below read it back as generation 1 with its name.
        QCOMPARE(failing->overwriteShow(0), -6);
        QCOMPARE(log.count(QStringLiteral("StoreShowToFolder Failed to store show:")), 2);
        // Hidden entries are included, because the temporary folders of a write have names that
        // start with a dot.
        QCOMPARE(QDir(bench.ShowsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {"SHOW0000"});
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(0), 3, 2), 1);
        QCOMPARE(cShowManager::GetShowName(bench.Folder(0)), QStringLiteral("Keep"));
    }

    // Overwrite keeps the name, the number and everything else kept in the show's
    // folder (sub-folders with their contents, links as links, what they point to
    // untouched), and replaces the state, the scenes (one fewer now) and the libraries.
    void overwriteKeepsNameAndNumber()
    {
        cShowBench bench;
        bench.SetGeneration(1, 3, 2);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Main")), 0);
        // The second show is the one overwritten; the first serves as a neighbour that must stay
        // at generation 1.
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Other")), 1);
        QTemporaryDir elsewhere;
        MakeKeptTree(bench.Folder(1), elsewhere.path());
        // Both lists are taken before the overwrite: one for the show folder, one for the folder
        // its links point to, which must not be changed through them.
        const QStringList kept = KeptTree(bench.Folder(1));
        const QStringList linkedTo = KeptTree(elsewhere.path());
        bench.Rebuild();
        // Fewer scenes and libraries than stored, so the files of the dropped slots must disappear
        // and not merely be overwritten. FolderGeneration notices leftovers by the count.
        bench.SetGeneration(2, 2, 1);
        const int index = bench.ListIndexOfNumber(1);
        QCOMPARE(bench.manager->overwriteShow(index), 0);
        QCOMPARE(cShowManager::GetShowName(bench.Folder(1)), QStringLiteral("Other"));
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(1), 2, 1), 2);
        QCOMPARE(KeptTree(bench.Folder(1)), kept);
        QCOMPARE(KeptTree(elsewhere.path()), linkedTo);
        QVERIFY(QFileInfo(bench.Folder(1) + "/Audio").isSymLink());
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(0), 3, 2), 1);
        QCOMPARE(QDir(bench.ShowsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList {"SHOW0000", "SHOW0001"}));
    }

    // Something kept that cannot be carried over (a pipe, never opened) refuses the
    // overwrite: the show stays as it was, whole, and nothing is left beside it.
    void overwriteThatCannotKeepAnEntryLeavesTheShow()
    {
        cShowBench bench;
        bench.SetGeneration(1, 3, 2);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Piped")), 0);
        QTemporaryDir elsewhere;
        MakeKeptTree(bench.Folder(0), elsewhere.path());
        // The pipe sits inside a sub-folder, so the refusal has to come from the copying of nested
        // entries. Opening it for reading would block until a writer came.
        QCOMPARE(::mkfifo(QFile::encodeName(bench.Folder(0) + "/Extras/pipe").constData(), 0600), 0);
        const QStringList kept = KeptTree(bench.Folder(0));
        bench.Rebuild();
        bench.SetGeneration(2, 2, 1);
        LogCapture log;
        // Nothing has been removed from the old show when the copy fails, which the checks below
        // confirm for the show's own files as well as the kept ones.
        QCOMPARE(bench.manager->overwriteShow(0), int(cShowManager::CANNOT_WRITE));
        QCOMPARE(log.count(QStringLiteral("CopyKeptFiles Cannot copy: ") + bench.Folder(0) + "/Extras/pipe"), 1);
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(0), 3, 2), 1);
        QCOMPARE(KeptTree(bench.Folder(0)), kept);
        QCOMPARE(QDir(bench.ShowsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {"SHOW0000"});
    }

    // A kill at any moment of an overwrite leaves the old show or the new one, whole.
    void overwriteSurvivesAKill()
    {
        QTemporaryDir work;
        QVERIFY(cFileIO::CreateValidWorkingDirectory(work.path()));
        {
            // The bench lives in a block of its own, so its manager is gone before a child works
            // on the same folder. Generation 0 differs from the two the child writes.
            cShowBench bench(true, work.path());
            bench.SetGeneration(0, 4, 3);
            QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Killed")), 0);
        }
        const QString folder = work.path() + "/SHOWS/SHOW0000";
        QTemporaryDir elsewhere;
        MakeKeptTree(folder, elsewhere.path());
        const QStringList kept = KeptTree(folder);
        const QStringList linkedTo = KeptTree(elsewhere.path());
        QList<int> seen;
        // Each round reuses the folder as the last kill left it, so the next child also has to
        // start on what an interrupted overwrite left behind.
        for (int round = 0; round < 50; ++round) {
            QProcess child;
            // Starts this same program again; main sends these two arguments to
            // RunOverwritingChild.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--overwrite-forever"), work.path()});
            QVERIFY(child.waitForStarted());
            // Waits for the "ready" of the first complete overwrite, for at most 20 seconds, and
            // shows the child's error output if it does not come.
            QVERIFY2(child.waitForReadyRead(20000), child.readAllStandardError().constData());
            QVERIFY(child.readAllStandardOutput().startsWith("ready"));
            // Waits a random time below 30 milliseconds, so the kills fall into different steps of
            // the overwrite from round to round.
            QThread::usleep(QRandomGenerator::global()->bounded(30000));
            // kill ends the process at once on Unix, so the child cannot finish a step or tidy up.
            child.kill();
            QVERIFY(child.waitForFinished());
            // Read straight from disk, before another manager has been made in this folder, so a
            // repair at the next start cannot hide a broken state.
            const int generation = cShowBench::FolderGeneration(folder, 4, 3);
            QVERIFY2(generation == 1 || generation == 2, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(cShowManager::GetShowName(folder), QStringLiteral("Killed"));
            QCOMPARE(KeptTree(folder), kept);
            QCOMPARE(KeptTree(elsewhere.path()), linkedTo);
            seen << generation;
        }
        // The program finds the one show again, without leftovers.
        cShowBench bench(true, work.path());
        // A fresh manager lists the folder after the last kill. One entry and no hidden names left
        // mean that it has cleared up what was there.
        QCOMPARE(bench.ListCount(), 1);
        QCOMPARE(QDir(work.path() + "/SHOWS").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {"SHOW0000"});
        QVERIFY(seen.contains(1) || seen.contains(2));
    }

    // What a stop midway leaves beside the shows: a show set aside while its place was
    // empty goes back, a half-written one goes, and a link there is never followed.
    void leftoversOfAnInterruptedWrite()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Aside")), 0);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Stays")), 1);
        // Imitates a stop between the two renames of an overwrite: the old show is set aside and
        // its place is empty. The show must come back under its number with its name.
        QVERIFY(QDir(bench.ShowsPath()).rename("SHOW0000", ".SHOW0000.old"));
        // Here SHOW0001 is still in place, so the new folder beside it is just an unfinished copy
        // and can go.
        QVERIFY(QDir(bench.ShowsPath()).mkpath(".SHOW0001.new/half"));
        QTemporaryDir elsewhere;
        WriteBytes(elsewhere.filePath("precious"), "keep");
        // The link carries the name of a temporary folder for number 2, which is the next free
        // number. Both the clean-up and the store of "Third" meet it, and neither may delete or
        // write anything behind it.
        QVERIFY(QFile::link(elsewhere.path(), bench.ShowsPath() + "/.SHOW0002.new"));
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 2);
        QCOMPARE(cShowBench::FolderGeneration(bench.Folder(0), 3, 2), 1);
        QCOMPARE(cShowManager::GetShowName(bench.Folder(0)), QStringLiteral("Aside"));
        QVERIFY(!QFileInfo::exists(bench.ShowsPath() + "/.SHOW0001.new"));
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Third")), 2);
        QCOMPARE(ReadAll(elsewhere.filePath("precious")), QByteArray("keep"));
        QCOMPARE(QDir(bench.ShowsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList {"SHOW0000", "SHOW0001", "SHOW0002"}));
    }

    // A recall that fails at the state file changes nothing: state, scenes, libraries
    // and archive stay, and only a refused state is reported by recallFailedSignal.
    void failedRecallChangesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("failedSignals");
        // A missing file gives -2, damaged content -3 and a whole file of the wrong kind -4. The
        // signal count is 1 for the last alone.
        QTest::newRow("no state file") << "missing" << -2 << 0;
        QTest::newRow("a damaged byte") << "crc" << -3 << 0;
        QTest::newRow("cut short") << "short" << -3 << 0;
        QTest::newRow("a state of another kind") << "version" << -4 << 1;
        QTest::newRow("folder gone after the listing") << "gone" << -2 << 0;
    }
    void failedRecallChangesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(int, result);
        QFETCH(int, failedSignals);
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Bad")), 0);
        const QString state = bench.Folder(0) + "/NVDATA.DAT";
        if (damage == "missing")
            QVERIFY(QFile::remove(state));
        if (damage == "crc" || damage == "short") {
            // The exclusive or flips one bit, so the byte changes whatever its value was. The
            // other case cuts the file off at 70000 bytes.
            QByteArray bytes = ReadAll(state);
            if (damage == "crc")
                bytes[9000] = char(bytes[9000] ^ 0x40);
            else
                bytes.truncate(70000);
            WriteBytes(state, bytes);
        }
        if (damage == "version") {
            // The image is updated after the edit so that its check data fits again. Otherwise the
            // file would be refused as damaged with -3, and the -4 for its kind would not be
            // reached.
            cScene scene;
            QCOMPARE(cShowManager::GetCurrentStateFromFilePath(scene, state), 0);
            scene.State().stateType = 2;
            scene.UpdateImage();
            WriteBytes(state, QByteArray(reinterpret_cast<const char*>(scene.Image()), qsizetype(cScene::kImageSize)));
        }
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 1);
        // Done after the rebuild, so the list still holds the entry and the recall gets past the
        // index check before it finds no folder.
        if (damage == "gone")
            QVERIFY(QDir(bench.Folder(0)).removeRecursively());
        bench.SetGeneration(2);
        // Puts generation 2 into the archive as well, so a recall that rewrites the archive before
        // it has accepted the state would be seen.
        bench.manager->archiveCurrentShow();
        const QString archive = cFileIO::CurrentShowPath();
        QCOMPARE(cShowBench::FolderGeneration(archive, 3, 2), 2);
        QSignalSpy failed(bench.manager.get(), &cShowManager::recallFailedSignal);
        QSignalSpy succeeded(bench.manager.get(), &cShowManager::recallSuccessSignal);
        QCOMPARE(bench.manager->recallShow(0), result);
        QCOMPARE(failed.count(), failedSignals);
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(bench.LiveGeneration(), 2);
        // Read through the menu model, so this checks what the user sees and not just the stored
        // scene.
        QCOMPARE(bench.scenes->SceneEntry(0)->buttonText(), cShowBench::SceneName(2, 0));
        {
            cBrioSystemLocker lock;
            QVERIFY(bench.libraryRecipient->UserLibrary(1)->IsValid());
        }
        QCOMPARE(cShowBench::FolderGeneration(archive, 3, 2), 2);
    }

    // A good recall takes the show's state, scenes and libraries, reports once and
    // rewrites the archive; damaged scene and library files are counted, not loaded.
    void recallTakesTheWholeShow()
    {
        cShowBench bench;
        bench.SetGeneration(1, 3, 2);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Good")), 0);
        // Slots 7 and 9 are not used by the stored show, so the damaged files add to it and the
        // three scenes and two libraries stay whole.
        WriteBytes(bench.Folder(0) + "/SCENE007.DAT", "damaged");
        WriteBytes(bench.Folder(0) + "/LIB009.DAT", QByteArray(512, 'x'));
        // The show file holds the name, not the content, so a recall must work without it.
        QVERIFY(QFile::remove(bench.Folder(0) + "/SHOW.DAT"));
        bench.Rebuild();
        // Leaves one scene and no library, so scene 2 and library 1 can have come from the
        // recalled show only.
        bench.SetGeneration(2, 1, 0);
        QSignalSpy failed(bench.manager.get(), &cShowManager::recallFailedSignal);
        QSignalSpy succeeded(bench.manager.get(), &cShowManager::recallSuccessSignal);
        QCOMPARE(bench.manager->recallShow(0), 0);
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(bench.LiveGeneration(), 1);
        QCOMPARE(bench.scenes->SceneEntry(2)->buttonText(), cShowBench::SceneName(1, 2));
        QCOMPARE(bench.scenes->lastImportFailureCount(), 1);
        QCOMPARE(bench.libraries->lastImportFailureCount(), 1);
        {
            cBrioSystemLocker lock;
            QVERIFY(bench.libraryRecipient->UserLibrary(1)->IsValid());
            QVERIFY(!bench.libraryRecipient->UserLibrary(9)->IsValid());
        }
        // Three scenes and two libraries: the damaged files were not carried into the archive.
        QCOMPARE(cShowBench::FolderGeneration(cFileIO::CurrentShowPath(), 3, 2), 1);
        // Declared after the bench, so the lock is released before the bench's destructor runs.
        cBrioSystemLocker lock;
        QVERIFY(bench.sceneRecipient->GetShowScene().IsValid());
        QCOMPARE(int(bench.sceneRecipient->GetShowScene().State().channels[0].trim), 0x1001);
    }

    // An index outside the list touches no file.
    void indexOutsideTheList_data()
    {
        QTest::addColumn<tShowAction>("action");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("line");
        QTest::newRow("recall") << tShowAction([](cShowManager& m, int i) { return m.recallShow(i); }) << -1 << QString();
        // The log line is expected once for each index tried; actions with an empty text are
        // checked by result and files alone.
        QTest::newRow("overwrite") << tShowAction([](cShowManager& m, int i) { return m.overwriteShow(i); }) << -1
                                   << "ShowNumberFromMenuIndex(%1) OUT_OF_RANGE";
        QTest::newRow("delete") << tShowAction([](cShowManager& m, int i) { return m.deleteShow(i); }) << -1
                                << "ShowNumberFromMenuIndex(%1) OUT_OF_RANGE";
        QTest::newRow("share") << tShowAction([](cShowManager& m, int i) { return m.shareShow(i, nullptr); }) << -1
                               << QString();
        // renameShow returns nothing, so the action supplies the expected -1 itself and the
        // unchanged files are the real check.
        QTest::newRow("rename") << tShowAction([](cShowManager& m, int i) {
            m.renameShow(QStringLiteral("New"), i);
            return -1;
        }) << -1 << QString();
    }
    void indexOutsideTheList()
    {
        QFETCH(tShowAction, action);
        QFETCH(int, result);
        QFETCH(QString, line);
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("One")), 0);
        bench.Rebuild();
        bench.manager->archiveCurrentShow();
        const QStringList before = bench.Snapshot();
        // The snapshot covers the working folder alone, so the archived state is compared
        // separately.
        const QByteArray archived = ReadAll(cFileIO::CurrentShowPath() + "/NVDATA.DAT");
        // The list has one entry, so these are the nearest indexes outside it on either side. The
        // log is captured anew for each.
        for (const int index : {-1, 1}) {
            LogCapture log;
            QCOMPARE(action(*bench.manager, index), result);
            if (!line.isEmpty())
                QCOMPARE(log.count(line.arg(index)), 1);
        }
        QCOMPARE(bench.Snapshot(), before);
        QCOMPARE(ReadAll(cFileIO::CurrentShowPath() + "/NVDATA.DAT"), archived);
        QCOMPARE(bench.ListCount(), 1);
    }

    // Sharing a listed show packs its folder under the show's name.
    void shareShowPacksTheListedShow()
    {
        // Declared before the bench, so it is still there when the bench removes its own folder.
        // TMPDIR is set first, so the archive is packed below this folder.
        QTemporaryDir temp;
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Shared")), 0);
        bench.Rebuild();
        const int result = bench.manager->shareShow(0, nullptr);
        // Restored before the first comparison, because a failing QCOMPARE leaves the function and
        // the setting would reach the following tests.
        qunsetenv("TMPDIR");
        QCOMPARE(result, 0);
        QCOMPARE(bench.environment.shared.size(), 1);
        const QFileInfo archive(bench.environment.shared.at(0));
        QCOMPARE(archive.fileName(), QStringLiteral("Shared.zip"));
        QVERIFY(archive.absoluteFilePath().startsWith(temp.path()));
        QVERIFY(archive.size() > 0);
    }

    // Rename keeps the stored 16 characters in the list, with the show still selected.
    void renameKeepsTheSelection()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Alpha")), 0);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Beta")), 1);
        bench.Rebuild();
        QSignalSpy rebuilt(bench.manager.get(), &cShowManager::rebuiltShowModelSignal);
        // Twenty characters, of which the first sixteen are kept. The new name sorts behind
        // "Beta", so show 0 moves from index 0 to 1, and the selection must move with it.
        bench.manager->renameShow(QStringLiteral("ZZZZZZZZZZZZZZZZTail"), 0);
        QCOMPARE(rebuilt.count(), 1);
        const int index = bench.manager->shows()->currentIndex();
        QCOMPARE(index, 1);
        QCOMPARE(bench.manager->shows()->itemAt(index)->buttonText(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        QCOMPARE(bench.manager->shows()->itemAt(index)->value(), 0);
    }

    void deleteRemovesTheFolder()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Gone")), 0);
        bench.Rebuild();
        QCOMPARE(bench.manager->deleteShow(0), 0);
        QVERIFY(!QFileInfo::exists(bench.Folder(0)));
        LogCapture log;
        // The list has not been rebuilt yet, so index 0 still exists and names a show whose folder
        // is gone. That gives -6, not the -1 of a bad index.
        QCOMPARE(bench.manager->deleteShow(0), -6);
        QCOMPARE(log.count(QStringLiteral("Invalid path: %1/").arg(bench.Folder(0))), 1);
    }

    // A show that cannot be removed whole is reported, not taken as deleted.
    void deleteThatFailsIsReported()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Stuck")), 0);
        bench.Rebuild();
        // Declared after the bench, so the flag is cleared before the bench's folder is removed.
        // Without that the temporary folder could not be deleted.
        cImmutableFile stuck(bench.Folder(0) + "/SHOW.DAT");
        if (!stuck.IsSet())
            QSKIP("Files cannot be made immutable here");
        LogCapture log;
        QCOMPARE(bench.manager->deleteShow(0), -6);
        QVERIFY(log.count() > 0);
        QVERIFY(QFileInfo(bench.Folder(0) + "/SHOW.DAT").isFile());
    }

    // The list follows the folder watcher: a new show appears and a deleted one goes
    // without a rebuild by hand. A settings reset registers the archived state again.
    void followsTheFolderWatcherAndASettingsReset()
    {
        cShowBench bench;
        bench.SetGeneration(3);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Watched")), 0);
        // Runs the event loop until the watcher has reported the change or the time is up; a plain
        // comparison would come too early.
        QTRY_COMPARE(bench.ListCount(), 1);
        QCOMPARE(bench.manager->shows()->itemAt(0)->buttonText(), QStringLiteral("Watched"));
        QCOMPARE(bench.manager->deleteShow(0), 0);
        QTRY_COMPARE(bench.ListCount(), 0);

        bench.manager->archiveCurrentState();
        {
            cBrioSystemLocker lock;
            // An empty scene stands for a state that is no longer registered, so the valid one
            // found below must have come from the archive.
            bench.sceneRecipient->SetShowScene(cScene());
            QVERIFY(!bench.sceneRecipient->GetShowScene().IsValid());
        }
        Q_EMIT bench.environment.settingsReset();
        cBrioSystemLocker lock;
        QVERIFY(bench.sceneRecipient->GetShowScene().IsValid());
        QCOMPARE(int(bench.sceneRecipient->GetShowScene().State().channels[0].trim), 0x1003);
    }

    // The working folder going away between the listing and the action: nothing is made
    // anywhere, and each operation says so.
    void workingFolderGoneAfterTheListing()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("Away")), 0);
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 1);
        // The list keeps its entry, so each call below starts with a valid index and meets the
        // missing folder in its own way: -6 for overwrite and delete, -2 for recall and store.
        QVERIFY(QDir(bench.working).removeRecursively());
        LogCapture log;
        QCOMPARE(bench.manager->overwriteShow(0), -6);
        QCOMPARE(log.count(QStringLiteral("mWorkingShowsString: %1 in invalid").arg(bench.ShowsPath())), 1);
        QCOMPARE(bench.manager->deleteShow(0), -6);
        QCOMPARE(bench.manager->recallShow(0), -2);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QString()), -2);
        QVERIFY(!QFileInfo::exists(bench.working));
        QCOMPARE(bench.LiveGeneration(), 1);
        QSignalSpy rebuilt(bench.manager.get(), &cShowManager::rebuiltShowModelSignal);
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 0);
        // Emptying the list for an invalid folder is not announced as a rebuild.
        QCOMPARE(rebuilt.count(), 0);
        QVERIFY(!bench.manager->evaluateWorkingShowDirIsValid());
    }

    // An invalid working folder empties the list without the rebuilt signal; a valid one
    // lists it again, ordered by name.
    void invalidWorkingFolderEmptiesTheList()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        // Show 0 is "b" and show 1 is "A". By number, or by character code with the names
        // reversed, the order would differ from the expected one, which ignores case.
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("b")), 0);
        QCOMPARE(bench.manager->saveCurrentShowToWorkingFolder(QStringLiteral("A")), 1);
        QSignalSpy rebuilt(bench.manager.get(), &cShowManager::rebuiltShowModelSignal);
        bench.Rebuild();
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(bench.manager->shows()->itemAt(0)->buttonText(), QStringLiteral("A"));
        QCOMPARE(bench.manager->shows()->itemAt(1)->buttonText(), QStringLiteral("b"));
        // One missing sub-folder makes the whole working folder invalid, although the shows
        // themselves are still there.
        QVERIFY(QDir(bench.working + "/SCENES").removeRecursively());
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 0);
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(QDir(bench.working).mkdir("SCENES"));
        bench.Rebuild();
        QCOMPARE(bench.ListCount(), 2);
        // The true empties the list even though the folder is valid, and unlike the invalid folder
        // it does send the signal. The total of three comes from the two good rebuilds and this
        // one.
        bench.manager->RebuildShowModelAtPath(bench.ShowsPath(), true);
        QCOMPARE(bench.ListCount(), 0);
        QCOMPARE(rebuilt.count(), 3);
    }

    // A template recall starts a new show on that model: scenes and libraries cleared,
    // the archive written, the offline console and the setting on the model, the picker
    // where it was. A refused template keeps the show in hand.
    void templateRecall()
    {
        cShowBench bench;
        bench.SetGeneration(1);
        // Selects the row of model 2 first, so the check below can tell that the recall leaves the
        // picker there.
        bench.manager->defaultShowTypes()->setCurrentIndex(2);
        bench.manager->recallDefaultShow(2);
        QCOMPARE(bench.environment.OfflineBoxID(), 2);
        QCOMPARE(bench.manager->defaultShowTypes()->currentIndex(), 2);
        QCOMPARE(int(bench.manager->OfflineDiscoveryObject()->BoxId()), 2);
        QCOMPARE(bench.manager->OfflineDiscoveryObject()->State(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_DECLARE));
        QVERIFY(bench.scenes->SceneEntry(0)->buttonText().isEmpty());
        {
            cBrioSystemLocker lock;
            QVERIFY(!bench.libraryRecipient->UserLibrary(0)->IsValid());
            // The live state must hold the template's own trim and no longer the 0x1001 of
            // generation 1.
            QCOMPARE(bench.system->GetLiveState()->State().channels[0].trim,
                bench.sceneRecipient->GetDefaultShowScene(2)->State().channels[0].trim);
        }
        QVERIFY(QFileInfo(cFileIO::CurrentShowPath() + "/NVDATA.DAT").isFile());
        // The template brings no scenes, so the archive holds a state file and no scene files.
        QCOMPARE(cSceneManager::GetSceneFileNames(cFileIO::CurrentShowPath()).size(), 0);

        bench.SetGeneration(3);
        // A copy of the template of model 1 with another state kind replaces the registered one,
        // so the next recall is refused with -4.
        auto* refused = new cScene(*bench.sceneRecipient->GetDefaultShowScene(1));
        refused->State().stateType = 2;
        bench.sceneRecipient->SetDefaultShowScene(refused, 1);
        QSignalSpy failed(bench.manager.get(), &cShowManager::recallFailedSignal);
        LogCapture log;
        bench.manager->recallDefaultShow(1);
        QCOMPARE(log.count(QStringLiteral("recallDefaultShow - Failed with result:-4")), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(bench.LiveGeneration(), 3);
        QCOMPARE(bench.scenes->SceneEntry(0)->buttonText(), cShowBench::SceneName(3, 0));
        // The refused recall was for model 1, but the stored model stays at 2 along with the live
        // show of generation 3.
        QCOMPARE(bench.environment.OfflineBoxID(), 2);
        // Four templates have the indexes 0 to 3, so 4 is the first one outside and is reported
        // with -1.
        bench.manager->recallDefaultShow(4);
        QCOMPARE(log.count(QStringLiteral("recallDefaultShow - Failed with result:-1")), 1);
    }

    // While the system is a console's, another model is only stored for the next
    // offline start: the session is not turned into an offline one.
    void onlineTheModelIsOnlyStored()
    {
        cShowBench bench;
        {
            cBrioSystemLocker lock;
            // The bench starts offline, so it is switched here to act as a connected console.
            bench.system->SetOffline(false);
        }
        bench.manager->setOfflineBoxId(7);
        QCOMPARE(bench.environment.OfflineBoxID(), 7);
        // Idle means that the offline console was not started. templateRecall sees OFFLINE_DECLARE
        // after the same recall in an offline session.
        QCOMPARE(bench.manager->OfflineDiscoveryObject()->State(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_IDLE));
        bench.manager->recallDefaultShow(2);
        QCOMPARE(bench.environment.OfflineBoxID(), 2);
        QCOMPARE(bench.manager->OfflineDiscoveryObject()->State(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_IDLE));
        cBrioSystemLocker lock;
        QVERIFY(!bench.system->IsOffline());
    }

    // The current state goes to the archive with the libraries, the current show with
    // the scenes too; new files come first, then those of empty slots go. The archived
    // state is the show the offline console starts on.
    void archiveHoldsTheCurrentShow()
    {
        cShowBench bench;
        bench.SetGeneration(1, 3, 2);
        const QString archive = cFileIO::CurrentShowPath();
        // Archives state and libraries only, so no scene files appear although three scenes are
        // set.
        bench.manager->archiveCurrentState();
        QCOMPARE(cSceneManager::GetSceneFileNames(archive).size(), 0);
        QCOMPARE(cLibraryManager::LibraryFilesAtPath(archive).size(), 2);
        QVERIFY(!QFileInfo::exists(archive + "/SHOW.DAT"));
        bench.manager->archiveCurrentShow();
        QCOMPARE(cShowBench::FolderGeneration(archive, 3, 2), 1);
        // A smaller show follows, so the archive must lose the files of the slots that became
        // empty to pass as one whole show of one scene and one library.
        bench.SetGeneration(2, 1, 1);
        bench.manager->archiveCurrentShow();
        QCOMPARE(cShowBench::FolderGeneration(archive, 1, 1), 2);
        {
            cBrioSystemLocker lock;
            QCOMPARE(int(bench.sceneRecipient->GetShowScene().State().channels[0].trim), 0x1002);
            // Clears the registered state, so the valid one checked at the end must have been read
            // from the archive by the new manager.
            bench.sceneRecipient->SetShowScene(cScene());
        }
        // A new manager (a new run) registers the archived state again.
        bench.MakeManager();
        cBrioSystemLocker lock;
        QVERIFY(bench.sceneRecipient->GetShowScene().IsValid());
        QCOMPARE(int(bench.sceneRecipient->GetShowScene().State().channels[0].trim), 0x1002);
    }

    // Without an archive, or with one that cannot be written, nothing breaks: the show
    // scene is not valid, and a write is logged.
    void archiveThatCannotBeUsed()
    {
        // Made without a manager, so the archive folder can be taken away before the manager looks
        // for it.
        cShowBench bench(false);
        const QString archive = cFileIO::CurrentShowPath();
        QVERIFY(QDir(archive).removeRecursively());
        bench.MakeManager();
        {
            cBrioSystemLocker lock;
            QVERIFY(!bench.sceneRecipient->GetShowScene().IsValid());
        }
        QVERIFY(QDir(archive).removeRecursively());
        // A plain file of the archive's name blocks the folder from being made, whatever rights
        // the user has.
        WriteBytes(archive, "a file where the archive should be");
        bench.SetGeneration(1);
        LogCapture log;
        bench.manager->archiveCurrentState();
        bench.manager->archiveCurrentShow();
        bench.manager->offlineModeConnectedSlot();
        // One line for each of the two archive calls. Entering the offline mode in between the
        // checks only reads and adds none.
        QCOMPARE(log.count(QStringLiteral("ArchiveScene Cannot write the archive: ") + archive), 2);
        QCOMPARE(ReadAll(archive), QByteArray("a file where the archive should be"));
        // The bench's own clean-up removes a folder, not a file. If this one stayed, it would
        // block the archive of the tests that follow.
        QVERIFY(QFile::remove(archive));
    }

    // An archive folder nobody may write keeps the last archive whole; the next run
    // starts on it.
    void unwritableArchiveKeepsTheLastOne()
    {
        cShowBench bench;
        bench.SetGeneration(1, 2, 1);
        const QString archive = cFileIO::CurrentShowPath();
        bench.manager->archiveCurrentShow();
        QCOMPARE(cShowBench::FolderGeneration(archive, 2, 1), 1);
        // Other counts than the archived show, one scene and two libraries, so a partly replaced
        // archive could not pass as generation 1.
        bench.SetGeneration(2, 1, 2);
        {
            // The block ends the lock on the folder before the rest of the test, which needs the
            // archive to be writable again.
            cImmutableFile locked(archive);
            if (!locked.IsSet())
                QSKIP("Folders cannot be made immutable here");
            LogCapture log;
            bench.manager->archiveCurrentState();
            bench.manager->archiveCurrentShow();
            QCOMPARE(log.count(QStringLiteral("ArchiveScene Cannot write the archive: ") + archive), 2);
        }
        QCOMPARE(cShowBench::FolderGeneration(archive, 2, 1), 1);
        // Stands for the next start of the program, which must register the old archive and not
        // the state that could not be written.
        bench.MakeManager();
        cBrioSystemLocker lock;
        QCOMPARE(int(bench.sceneRecipient->GetShowScene().State().channels[0].trim), 0x1001);
    }

    // The offline editor begins with the archive's scenes and libraries, or with none
    // when the archive has no state; it ends by archiving the show.
    void offlineModeUsesTheArchive()
    {
        cShowBench bench;
        bench.SetGeneration(4, 2, 2);
        bench.manager->offlineModeDisconnectSlot();
        QCOMPARE(cShowBench::FolderGeneration(cFileIO::CurrentShowPath(), 2, 2), 4);
        // Leaves slot 1 without a scene and without a library, so what is found there after the
        // connection has come from the archive.
        bench.SetGeneration(5, 1, 0);
        bench.manager->offlineModeConnectedSlot();
        QCOMPARE(bench.scenes->SceneEntry(1)->buttonText(), cShowBench::SceneName(4, 1));
        {
            cBrioSystemLocker lock;
            QVERIFY(bench.libraryRecipient->UserLibrary(1)->IsValid());
        }
        // The scene and library files are still in the archive. Without the state file they do not
        // count as a show, and the editor starts empty.
        QVERIFY(QFile::remove(cFileIO::CurrentShowPath() + "/NVDATA.DAT"));
        bench.manager->offlineModeConnectedSlot();
        QVERIFY(bench.scenes->SceneEntry(1)->buttonText().isEmpty());
        cBrioSystemLocker lock;
        QVERIFY(!bench.libraryRecipient->UserLibrary(1)->IsValid());
    }

    // A finished pull refreshes every driver, archives the pulled show and makes the
    // console's model the offline one; a push or a sync still running does neither.
    void finishedPullIsArchived()
    {
        cShowBench bench;
        bench.SetGeneration(6, 2, 1);
        {
            cBrioSystemLocker lock;
            // Gives the system the data of a connected console; its model 1 is the one that must
            // become the offline model below.
            bench.system->SetBoxInfo(1, 1, 6, 1, 1234, 0);
        }
        cQtShowSyncDriver* sync = bench.manager->syncManager()->ShowSyncDriver();
        // A sync that has merely started must write no archive and leave the stored model at 3.
        sync->RefreshPropertiesForState(cShowSyncDriver::STATE_SYNC_START);
        QVERIFY(!QFileInfo::exists(cFileIO::CurrentShowPath() + "/NVDATA.DAT"));
        QCOMPARE(bench.environment.OfflineBoxID(), 3);
        sync->RefreshPropertiesForState(cShowSyncDriver::STATE_DONE);
        QVERIFY(bench.manager->syncManager()->isPullComplete());
        QCOMPARE(cShowBench::FolderGeneration(cFileIO::CurrentShowPath(), 2, 1), 6);
        QCOMPARE(bench.environment.OfflineBoxID(), 1);
        // Model 1 stands at index 1 of the templates, so the picker has followed the stored model.
        QCOMPARE(bench.manager->defaultShowTypes()->currentIndex(), 1);
    }

    void nothingToArchiveWithoutALiveState()
    {
        LogCapture log;
        // No bench and no system here: both archive calls must find that there is no live state,
        // log it once each and return.
        cShowManager manager;
        manager.archiveCurrentState();
        manager.archiveCurrentShow();
        QCOMPARE(log.count(QStringLiteral("archiveCurrentState - no live state to archive")), 1);
        QCOMPARE(log.count(QStringLiteral("archiveCurrentShow - no live state to archive")), 1);
    }

    // Show file, scenes, libraries, state file; a failed step is reported, the rest
    // still runs and the state file comes last.
    void showFolderWriteOrder_data()
    {
        QTest::addColumn<bool>("showFile");
        QTest::addColumn<bool>("librariesSucceed");
        // Each text says which of the show's files stood in the folder at that step. No row
        // contains "after state", so the state file must not exist yet when scenes and libraries
        // are written.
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
        {
            // The manager is kept in a block of its own, so it is destroyed while the system it
            // works on is still registered.
            cOrderShowManager manager;
            manager.librariesSucceed = librariesSucceed;
            QCOMPARE(manager.SaveShowToPath(QStringLiteral("Order"), folder, showFile, true, true), result);
            QCOMPARE(manager.steps, steps);
        }
        SetBrioSystem(nullptr);
        QCOMPARE(QFile::exists(folder + "SHOW.DAT"), showFile);
        // Holds for the failed library row as well, because the state file is written in spite of
        // the failure. A full-sized file is expected each time.
        QCOMPARE(QFileInfo(folder + "NVDATA.DAT").size(), qint64(cScene::kImageSize));
    }

    void showFolderStepsWithoutTheirManagersAreReported()
    {
        auto live = std::make_unique<cNVData>();
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        {
            LogCapture log;
            cShowManager manager;
            // The manager was made without a scene or library manager, so both steps fail and the
            // result is false. The show file and the state file are written all the same.
            QVERIFY(!manager.SaveShowToPath(QStringLiteral("Alone"), folder, true, true, true));
            QCOMPARE(log.count(QStringLiteral("SaveScenesToPath - no scene manager: ") + folder), 1);
            QCOMPARE(log.count(QStringLiteral("SaveLibrariesToPath - no library manager: ") + folder), 1);
        }
        SetBrioSystem(nullptr);
        QVERIFY(QFile::exists(folder + "SHOW.DAT"));
        QVERIFY(QFile::exists(folder + "NVDATA.DAT"));
    }

    // The show file of a name, its bytes and the name read back.
    void showFileHoldsTheEncodedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("plain") << QStringLiteral("Main Show") << QByteArray("Main Show");
        // An accented letter and a control character are each stored as a dot, while the euro sign
        // becomes a question mark.
        QTest::newRow("acute e") << QStringLiteral("Caf\u00e9") << QByteArray("Caf.");
        QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << QByteArray("5?");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a.b");
        // The character takes two units in a QString, so a conversion unit by unit would store two
        // question marks.
        QTest::newRow("one ? for a character outside the first plane") << QStringLiteral("x\U0001F600y")
                                                                         << QByteArray("x?y");
        QTest::newRow("20 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QByteArray("ABCDEFGHIJKLMNOP");
        // The name is only text inside the file and is not used as a path, so dots and slashes are
        // stored unchanged.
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
        // The bytes behind the name must all be zero, so the whole file is compared and not just
        // its start.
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
        // 600 bytes without a zero: the name must end after 16 characters even though nothing
        // terminates it.
        QTest::newRow("16 bytes, no terminator") << true << QByteArray(600, 'Z') << QString(16, u'Z');
        // The length is given because the text contains a zero byte. The name ends there, so the
        // "zz" behind it must not appear.
        QTest::newRow("UTF-8 bytes") << true << QByteArray("Caf\xc3\xa9\0zz", 8) << QStringLiteral("Caf\u00e9");
        // Bytes that form no valid UTF-8 come out as one replacement character each instead of
        // making the name unreadable.
        QTest::newRow("bytes that are not UTF-8") << true << QByteArray("A\xe9\xff") << QStringLiteral("A\ufffd\ufffd");
        // The literal is split because a hex escape would otherwise take the A as a further digit.
        // The three control bytes become dots, so an escape sequence cannot reach the display.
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
        // A file that is there is taken as it is, however short; the failure is logged for the
        // missing one alone.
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
        // A pipe counts as no file at all, so the result is the -2 of a missing state and not the
        // -3 of a damaged one.
        QCOMPARE(cShowManager::GetCurrentStateFromFilePath(scene, dir.filePath("NVDATA.DAT")), -2);
        QCOMPARE(cShowManager::RenameShowFile(QStringLiteral("x"), dir.path()), -1);
        // The rename fails with its own result and adds nothing to this line, which comes from
        // reading the name.
        QCOMPARE(log.count(QStringLiteral("LoadShowFileFromFile(FileBytes,%1) FAILED").arg(dir.path())), 1);
        QCOMPARE(log.count(QStringLiteral("GetCurrentStateFromFilePath NVDATA.DAT not found!")), 1);
    }

    void renameKeepsTheRestOfTheShowFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Built from zeros, so the longer old name must be cleared completely: "Old name that is
        // long" may leave no letters behind "Renamed".
        const QByteArray renamed = ShowFileWithTail("Renamed");
        QTest::newRow("whole file") << ShowFileWithTail("Old name that is long") << renamed;
        // A file that is too short is filled up with zeros to 512 bytes, not with the tail
        // pattern.
        QByteArray shortFile(512, '\0');
        shortFile.replace(0, 7, "Renamed");
        QTest::newRow("5 bytes") << QByteArray("Short") << shortFile;
        // The five bytes beyond the size of a show file are dropped by the rename, so the result
        // equals that of the first row.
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
        // A missing file is no error as long as the folder exists; the rename then writes a
        // complete one with zeros behind the name.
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
        // The file behind the link sits in another folder. Its content shows at the end whether
        // the rename wrote through the link.
        const QString target = elsewhere.filePath("target");
        WriteBytes(target, "keep");
        QString folder = dir.filePath("SHOW0001");
        // For the row without a folder nothing is made, so the path ends in a folder that does not
        // exist.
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
        // Numbers 0 to 99 are taken without a gap, and no new number is given beyond them.
        QTest::newRow("0000 to 0099") << ShowFolderRange(0, 99) << -1;
        // With show 150 present there is a gap behind 99, so 100 is returned although the row
        // above gives -1.
        QTest::newRow("0000 to 0099 and 0150") << ShowFolderRange(0, 99) + QStringList {"SHOW0150/"} << 100;
        QTest::newRow("0150 alone") << QStringList {"SHOW0150/"} << 0;
        // Lower case, too few digits, a letter among the digits and a prefix: none of these names
        // takes a number, so 0 is free.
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
        // The entries are wrong in one way each: case, number of digits, a letter, a file, a link.
        // The last uses four Arabic-Indic digits, which must not count as digits here.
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
        // The number comes from the folder name, so an entry without a name still leads to its
        // show.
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
        // The names are mixed in case and given out of order. Sorted by character code "Bravo"
        // would still precede "charlie", but the folder numbers show that the order is not that of
        // the folders.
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
        // A value of the test's own in channel 3, so that the file read back can be told from the
        // plain template.
        live->State().channels[3].trim = 0x2345;
        cTestSystem system(live.get());
        SetBrioSystem(&system);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(cShowManager::SaveCurrentStateToPath(folder));
        QCOMPARE(QFileInfo(folder + "NVDATA.DAT").size(), qint64(cScene::kImageSize));
        // The system is no longer needed: the state is read back from the file alone. It is
        // cleared here because the object ends with the test.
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
        // The value 1 stands for an empty file and not for a length of one byte; real lengths
        // start above it.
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
        // The bit flip changes the byte whatever it was. In the last branch resize either cuts the
        // image, to 1000 bytes for example, or appends a single zero byte.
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
        // The scene handed in must not come back valid, so a caller who misses the result cannot
        // take over a bad state.
        QVERIFY(!scene.IsValid());
    }

    void noStateFileWithoutALiveState()
    {
        QTemporaryDir dir;
        LogCapture log;
        // No system is registered here, so there is no state to write. The call must fail without
        // leaving even an empty file.
        QVERIFY(!cShowManager::SaveCurrentStateToPath(dir.path() + "/"));
        QCOMPARE(log.count(QStringLiteral("SaveCurrentStateToPath Failed to save scene:%1/NVDATA.DAT").arg(dir.path())), 1);
        QVERIFY(!QFile::exists(dir.filePath("NVDATA.DAT")));
    }

    // The show's own files are never written through a link.
    void noShowFileThroughALink()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("target");
        WriteBytes(target, "keep");
        const QString folder = dir.path() + "/";
        // Both of the show's files are links to one target, so a write through either of them
        // would change its content.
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

int main(int argc, char** argv)
{
    // Checked before the application object is made, because the child makes its own. The exact
    // count leaves other command lines, such as those selecting single tests, to QTest.
    if (argc == 3 && std::strcmp(argv[1], "--overwrite-forever") == 0)
        return RunOverwritingChild(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    tst_ShowManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_showmanager.moc"
