#include "core/BrioSystem.h"
#include "shows/ShowManager.h"
#include "state/LiveState.h"

#include "LogCapture.h"

#include <QTest>

#include <memory>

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
};

QTEST_GUILESS_MAIN(tst_ShowManager)
#include "tst_showmanager.moc"
