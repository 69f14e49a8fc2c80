/*
 * Runs the working-folder manager against real folders in a temporary directory. The folder comes
 * in through the recorded environment's setting, changes come in through the file system watcher,
 * the volume signal or direct slot calls, and the results are the rebuild signals, the validity
 * flag, log lines and recorded messages. A manager takes up the setting when it is built, so tests
 * that need a folder set it before calling Make(). Tests that rely on the watcher must let the
 * event loop run, which the QTRY macros and qWait do.
 */
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"

#include "shows/files/FileIO.h"
#include "shows/files/QtWorkingFSManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Creates missing parent folders first. The QVERIFY and QCOMPARE in here return from this helper
// alone: a failed write marks the test as failed, but the calling test function runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The three rebuild signals of one manager, recorded in the order they came.
class cRebuilds
{
public:
    // The connections name no receiver object, so they last as long as the manager does. The
    // lambdas write through this, so the recorder has to stay in place while the manager can still
    // emit.
    explicit cRebuilds(cQtWorkingFSManager* manager)
    {
        QObject::connect(manager, &cQtWorkingFSManager::RebuildShowsAtPath,
            [this](QString path, bool clear) { seen.append({"shows", path, clear}); });
        QObject::connect(manager, &cQtWorkingFSManager::RebuildScenesAtPath,
            [this](QString path, bool clear) { seen.append({"scenes", path, clear}); });
        QObject::connect(manager, &cQtWorkingFSManager::RebuildLibsAtPath,
            [this](QString path, bool clear) { seen.append({"libs", path, clear}); });
    }
    struct sRebuild
    {
        QString which;
        QString path;
        // The signal's second argument: true when the list is to be emptied, false when it is to
        // be read again from path.
        bool clearOnly;
        bool operator==(const sRebuild& o) const
        {
            return which == o.which && path == o.path && clearOnly == o.clearOnly;
        }
    };
    QList<sRebuild> seen;
};
} // namespace

class tst_QtWorkingFSManager : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole run; cleanup() empties it between tests.
    QTemporaryDir mDir;
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<cFileIO> mFileIO;
    QString Path(const QString& name) const { return mDir.filePath(name); }
    QString Work() const { return mDir.filePath("work"); }
    // The manager gets a plain pointer to mFileIO. The tests hold the manager in a local variable,
    // so it is gone before cleanup() resets mFileIO.
    std::unique_ptr<cQtWorkingFSManager> Make()
    {
        return std::make_unique<cQtWorkingFSManager>(mFileIO.get(), nullptr);
    }

private Q_SLOTS:
    void init()
    {
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        mFileIO = std::make_unique<cFileIO>();
        QVERIFY(cFileIO::CreateValidWorkingDirectory(Work()));
    }
    void cleanup()
    {
        mFileIO.reset();
        mEnvironment.reset();
        // removeRecursively() deletes the directory itself as well, so it is made again for the
        // next test.
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
    }

    void emptySettingGivesNoFolder()
    {
        auto manager = Make();
        cRebuilds rebuilds(manager.get());
        QSignalSpy url(manager.get(), &cQtWorkingFSManager::workingDirUrlChanged);
        // An empty setting still asks for three rebuilds, with an empty path and clearOnly false.
        // The URL was empty before, so no change is signalled.
        manager->PersistentSettingsChangedSlot();
        QCOMPARE(manager->workingDirUrl(), QUrl());
        QVERIFY(!manager->workingDirIsValid());
        QVERIFY(!manager->evaluateWorkingDirIsValid());
        QCOMPARE(url.count(), 0);
        QCOMPARE(rebuilds.seen.size(), 3);
        for (const auto& rebuild : rebuilds.seen) {
            QCOMPARE(rebuild.path, QString());
            QVERIFY(!rebuild.clearOnly);
        }
    }

    void aFolderFromTheSettingsIsWatchedAndKept()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        QCOMPARE(manager->workingDirString(), Work());
        QCOMPARE(manager->workingDirUrl(), QUrl::fromLocalFile(Work()));
        QVERIFY(manager->workingDirIsValid());
        QCOMPARE(manager->ScenesPath(), Work() + "/SCENES");
        QCOMPARE(mFileIO->fileSystemWatcher()->directories().size(), 3);

        cRebuilds rebuilds(manager.get());
        QSignalSpy url(manager.get(), &cQtWorkingFSManager::workingDirUrlChanged);
        QSignalSpy text(manager.get(), &cQtWorkingFSManager::workingDirStringChanged);
        // Setting the same folder again signals no property change but still rebuilds the three
        // lists, in the order shows, scenes, libs.
        manager->setWorkingDirUrl(QUrl::fromLocalFile(Work()));
        QCOMPARE(url.count() + text.count(), 0);
        QCOMPARE(rebuilds.seen,
            QList<cRebuilds::sRebuild>({{"shows", Work() + "/SHOWS", false}, {"scenes", Work() + "/SCENES", false},
                {"libs", Work() + "/LIBRARY", false}}));

        QVERIFY(cFileIO::CreateValidWorkingDirectory(Path("other")));
        // A new folder is written back to the environment. The watch count stays at three because
        // the old folder's entries are dropped as the new ones are added.
        manager->setWorkingDirUrl(QUrl::fromLocalFile(Path("other")));
        QCOMPARE(mEnvironment->WorkingShowDir(), Path("other"));
        QCOMPARE(mFileIO->fileSystemWatcher()->directories().size(), 3);
        QVERIFY(!mFileIO->fileSystemWatcher()->directories().contains(Work() + "/SHOWS"));

        // The way back: a setting changed from outside reaches the manager without a call to it.
        mEnvironment->ResetTo(Work());
        QCOMPARE(manager->workingDirString(), Work());
    }

    void onlyShowFolderNamesRebuildTheShows()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        cRebuilds rebuilds(manager.get());
        QDir().mkpath(Work() + "/SHOWS/SHOW0007");
        // The rebuild comes from the watcher's notification, so the check has to wait for the
        // event loop.
        QTRY_COMPARE(rebuilds.seen.size(), 1);
        QCOMPARE(rebuilds.seen[0], (cRebuilds::sRebuild {"shows", Work() + "/SHOWS", false}));
        QDir().mkpath(Work() + "/SHOWS/MyShow");
        WriteFile(Work() + "/SHOWS/SHOW0007/SHOW.DAT", "x");
        // Gives notifications for MyShow and the new SHOW.DAT time to arrive; without the wait an
        // unwanted rebuild would come after the check. The slot is then called directly with
        // SHOW0007 still present, so it takes a change among the show folders, not their mere
        // presence, to rebuild.
        QTest::qWait(200);
        manager->WorkingDirModifiedSlot(Work() + "/SHOWS");
        QCOMPARE(rebuilds.seen.size(), 1);
        WriteFile(Work() + "/SCENES/SCENE001.DAT", "x");
        QTRY_COMPARE(rebuilds.seen.size(), 2);
        QCOMPARE(rebuilds.seen[1].which, QStringLiteral("scenes"));
        WriteFile(Work() + "/LIBRARY/LIB001.DAT", "x");
        QTRY_COMPARE(rebuilds.seen.size(), 3);
        QCOMPARE(rebuilds.seen[2].which, QStringLiteral("libs"));
    }

    void aFolderOfASimilarNameIsNotTheWorkingFolder()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        cRebuilds rebuilds(manager.get());
        // "work2" begins with "work", so comparing the paths by plain string prefix would take it
        // for the working folder.
        QVERIFY(cFileIO::CreateValidWorkingDirectory(Work() + "2"));
        QDir().mkpath(Work() + "2/SHOWS/SHOW0001");
        manager->WorkingDirModifiedSlot(Work() + "2/SHOWS");
        manager->DeviceVolumeChangedSlot(Work() + "2", false);
        QCOMPARE(rebuilds.seen.size(), 0);
        QVERIFY(manager->workingDirIsValid());
    }

    void volumeRemovalEmptiesTheLists()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        cRebuilds rebuilds(manager.get());
        // The volume is the parent of the working folder. The folder still exists on disk, so it
        // is the signal alone that makes it invalid.
        Q_EMIT mEnvironment->DeviceVolumeChangedSignal(mDir.path(), false);
        QCOMPARE(rebuilds.seen.size(), 3);
        for (const auto& rebuild : rebuilds.seen)
            QVERIFY(rebuild.clearOnly);
        QVERIFY(!manager->workingDirIsValid());
        // A trailing slash on the volume path makes no difference; the return brings three more
        // rebuilds, and the last one reads its folder again.
        Q_EMIT mEnvironment->DeviceVolumeChangedSignal(mDir.path() + "/", true);
        QCOMPARE(rebuilds.seen.size(), 6);
        QVERIFY(!rebuilds.seen[5].clearOnly);
        QVERIFY(manager->workingDirIsValid());
        // An empty path and an unrelated folder must both be ignored, so the count stays at six.
        Q_EMIT mEnvironment->DeviceVolumeChangedSignal(QString(), false);
        Q_EMIT mEnvironment->DeviceVolumeChangedSignal(Path("elsewhere"), false);
        QCOMPARE(rebuilds.seen.size(), 6);
    }

    void watchedTestsTheFolderAloneEvaluateAllFour()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        QVERIFY(QDir(Work() + "/SCENES").removeRecursively());
        manager->WorkingDirModifiedSlot(Work() + "/SHOWS");
        QVERIFY(manager->workingDirIsValid());
        // Evaluating also stores its result: the plain getter said true one line earlier and says
        // false afterwards.
        QVERIFY(!manager->evaluateWorkingDirIsValid());
        QVERIFY(!manager->workingDirIsValid());
    }

    void aDeletedWorkingFolderTurnsInvalid()
    {
        mEnvironment->SetWorkingShowDir(Work());
        auto manager = Make();
        QSignalSpy valid(manager.get(), &cQtWorkingFSManager::workingDirIsValidChanged);
        LogCapture log;
        QVERIFY(QDir(Work()).removeRecursively());
        // The change arrives through the watcher, so the flag turns only once events are
        // processed. By then the flag has signalled one change and the log holds one line.
        QTRY_VERIFY(!manager->workingDirIsValid());
        QCOMPARE(valid.count(), 1);
        QCOMPARE(log.count(QStringLiteral("WorkingDirModifiedSlot Working folder is gone or read-only: %1").arg(Work())), 1);
    }

    void aMissingFolderInTheSettingIsLogged()
    {
        mEnvironment->SetWorkingShowDir(Path("gone"));
        LogCapture log;
        auto manager = Make();
        // The missing path is kept as the setting gave it; it is just invalid and has nothing
        // watched.
        QCOMPARE(manager->workingDirString(), Path("gone"));
        QVERIFY(!manager->workingDirIsValid());
        QCOMPARE(log.count(QStringLiteral("setWorkingDirUrl Working folder does not exist: %1").arg(Path("gone"))), 1);
        QVERIFY(mFileIO->fileSystemWatcher()->directories().isEmpty());
    }

    void olderLayoutIsCopiedOnce()
    {
        auto manager = Make();
        const QString old = Path("old");
        WriteFile(old + "/SHOW0001/SHOW.DAT", "one");
        WriteFile(old + "/SHOW0002/SHOW.DAT", "two");
        WriteFile(old + "/SHOW0005/SHOW.DAT", "five");
        QDir().mkpath(old + "/SHOWS");
        // The result is the number of shows copied. The gap between SHOW0002 and SHOW0005 does not
        // end the copying.
        QCOMPARE(manager->copyShowsToShowsDirectory(QUrl::fromLocalFile(old)), 3);
        QCOMPARE(QFile(old + "/SHOWS/SHOW0002/SHOW.DAT").size(), 3);
        // SHOW0001 already has a copy, so the second run fails there. One message in total shows
        // that it stops at the first failure.
        QCOMPARE(manager->copyShowsToShowsDirectory(QUrl::fromLocalFile(old)), -1);
        QCOMPARE(mEnvironment->messages.size(), 1);
        QCOMPARE(mEnvironment->messages[0].first, QStringLiteral("Copy Error"));
        QCOMPARE(mEnvironment->messages[0].second, QStringLiteral("Failed to copy Show directory SHOW0001"));

        // SHOW0002's copy differs, SHOW0005 has none: both originals stay.
        WriteFile(old + "/SHOWS/SHOW0002/SHOW.DAT", "TWO");
        QVERIFY(QDir(old + "/SHOWS/SHOW0005").removeRecursively());
        LogCapture log;
        // An original is removed when its copy matches. "TWO" is as long as "two", so comparing
        // sizes would not be enough to keep SHOW0002.
        manager->removeOriginalShows(QUrl::fromLocalFile(old));
        QVERIFY(!QFileInfo::exists(old + "/SHOW0001"));
        QVERIFY(QFileInfo::exists(old + "/SHOW0002/SHOW.DAT"));
        QVERIFY(QFileInfo::exists(old + "/SHOW0005/SHOW.DAT"));
        QCOMPARE(log.count(QStringLiteral("removeOriginalShows Kept %1/SHOW0002: its copy differs").arg(old)), 1);
    }

    void olderLayoutNeedsBothFolders()
    {
        auto manager = Make();
        QDir().mkpath(Path("old"));
        QCOMPARE(manager->copyShowsToShowsDirectory(QUrl::fromLocalFile(Path("none"))), -1);
        QCOMPARE(manager->copyShowsToShowsDirectory(QUrl::fromLocalFile(Path("old"))), -1);
        QDir().mkpath(Path("old/SHOWS"));
        // Zero means both folders were readable but held no show; unlike the two failures with -1,
        // it adds no message.
        QCOMPARE(manager->copyShowsToShowsDirectory(QUrl::fromLocalFile(Path("old"))), 0);
        QCOMPARE(mEnvironment->messages,
            (QList<QPair<QString, QString>>({{"Copy Error", "Can not read source directory " + Path("none")},
                {"Copy Error", "Can not read destination directory " + Path("old/SHOWS")}})));
    }

    // Digits are gathered from the whole name and read as one number, so "A1B2" gives 12 and
    // leading zeros drop out. Zero stands both for a name without digits and for a number too
    // large for an int.
    void numbersFromNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("show") << "SHOW0003" << 3;
        QTest::newRow("scene") << "SCENE012.DAT" << 12;
        QTest::newRow("library") << "LIB511.DAT" << 511;
        QTest::newRow("no digits") << "SHOW" << 0;
        QTest::newRow("too large") << "SHOW99999999999" << 0;
        QTest::newRow("digits apart") << "A1B2" << 12;
    }
    void numbersFromNames()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(cQtWorkingFSManager::NumberFromName(name), number);
    }
};

// The guiless main supplies a QCoreApplication, whose event loop the watcher and the QTRY checks
// depend on.
QTEST_GUILESS_MAIN(tst_QtWorkingFSManager)
#include "tst_qtworkingfsmanager.moc"
