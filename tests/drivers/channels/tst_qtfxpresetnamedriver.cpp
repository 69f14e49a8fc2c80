#include "LogCapture.h"
#include "ParamMessages.h"

#include "core/threads/SyscallThread.h"
#include "drivers/channels/QtFXPresetNameDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/responders/LibraryManagerResponder.h"
#include "state/library/FactoryPresets.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Lets the dispatch thread work off what is queued, then lets the queued signals in.
void drain(cBrioSystem& system)
{
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    {
        cBrioSystemLocker lock; // the dispatch in progress, if any, has finished
    }
    QCoreApplication::processEvents();
}

cBrioMessage Short(UBYTE dest, UBYTE param, UBYTE channel)
{
    return ProcessingTest::ParamMessage(dest, param, channel, 0, 0);
}

// The library page's side: its requests go out with a sender, from the GUI thread.
class cLibraryClient : public cBrioObject
{
public:
    cLibraryClient()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void RecallFactoryFx(UBYTE unit, UWORD index)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(
            DEST_LIBRARYMANAGER, cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_RECALL_FACTORY_FX, unit, 0, index);
        cBrioSystemLocker lock;
        SendMessage(message);
    }
};

QString FactoryFxName(int index)
{
    const char* name = reinterpret_cast<const char*>(LibPreset_GetFactoryFxPreset(index)->presetName);
    return QString::fromUtf8(name, qsizetype(strnlen(name, kNVFxPresetNameLength)));
}

} // namespace

// The preset name driver in the program's console system, offline, with its library
// manager recipient and responder; the console's messages are dispatched on the
// dispatch thread and the text arrives here, queued.
class tst_QtFXPresetNameDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        mSystem.reset(dynamic_cast<cTZBrio2System*>(CreateProtocolSystem()));
        QVERIFY(mSystem && mSystem->IsOffline());
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
    }
    void cleanupTestCase()
    {
        mDispatch.reset();
        mSystem.reset();
    }
    void init()
    {
        for (UBYTE unit = 0; unit < 8; ++unit)
            name(unit, "");
        name(2, "Short Hall");
        name(5, "Tape Echo");
    }
    void cleanup()
    {
        drain(*mSystem);
        cBrioSystemLocker lock;
        mDriver.reset();
    }

    void emptyNameIsShown()
    {
        make(3);
        QCOMPARE(mDriver->text(), QString());
        // The first read sets the text whatever it was; later equal names stay quiet.
        QSignalSpy changed(mDriver.get(), &cQtFXPresetNameDriver::textChanged);
        PostBrioMessage(Short(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0));
        drain(*mSystem);
        QCOMPARE(changed.count(), 0);
        mDriver->setInternalValue(QString(), true);
        QCOMPARE(changed.count(), 1);
    }

    // A factory FX library recalled into the unit shows its name; one recalled into
    // another unit leaves the text alone, and so does the same name again.
    void libraryRecallRefreshes()
    {
        make(2);
        QCOMPARE(mDriver->text(), QString("Short Hall"));
        QSignalSpy changed(mDriver.get(), &cQtFXPresetNameDriver::textChanged);
        cLibraryClient client;
        client.RecallFactoryFx(3, 109);
        drain(*mSystem);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(mDriver->text(), QString("Short Hall"));

        client.RecallFactoryFx(2, 109);
        QTRY_COMPARE(mDriver->text(), FactoryFxName(109));
        QVERIFY(!mDriver->text().isEmpty());
        QCOMPARE(changed.count(), 1);
        client.RecallFactoryFx(2, 109);
        drain(*mSystem);
        QCOMPARE(changed.count(), 1);
    }

    // Parameter 8 of destination 0 (a channel's data replaced) is no reason to read the
    // name again; 4, 5 and 19 are.
    void registryEvents_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("library recall") << int(PARAM_BASE_LIB_RECALL) << true;
        QTest::newRow("copy, paste or reset") << int(PARAM_BASE_COPY_PASTE_RESET) << true;
        QTest::newRow("whole state") << int(PARAM_BASE_NV_UPDATE) << true;
        QTest::newRow("channel data replaced") << int(PARAM_BASE_GANG) << false;
        QTest::newRow("name or colour") << int(PARAM_BASE_NAME_COLOUR) << false;
    }
    void registryEvents()
    {
        QFETCH(int, param);
        QFETCH(bool, refreshes);
        make(2);
        name(2, "Wide Plate");
        cBrioMessage message = Short(DEST_REGISTRY, UBYTE(param), 2);
        LogCapture logs;
        {
            cBrioSystemLocker lock;
            mDriver->EntrypointMessage(message);
        }
        QCoreApplication::processEvents();
        QCOMPARE(mDriver->text(), refreshes ? QString("Wide Plate") : QString("Short Hall"));
        QCOMPARE(logs.count(), 0);
    }

    // The console's stored-library notice names the FX record it carries.
    void storedNoticeRenamesTheUnit()
    {
        make(5);
        cBrioMessage notice;
        {
            cBrioSystemLocker lock;
            cLibrary library;
            QVERIFY(cLibraryManagerResponder::StoreLibraryFromChannel(&library, LIB_FX, 2, "Wide Plate"));
            library.SetValid(true);
            cLibraryManagerResponder::BuildLibraryStoredReply(notice, &library, 5, 7, true);
        }
        PostBrioMessage(notice);
        QTRY_COMPARE(mDriver->text(), QString("Wide Plate"));
    }

    void sceneRecallRefreshes()
    {
        make(2);
        cBrioMessage recall;
        {
            cBrioSystemLocker lock;
            cScene scene(*mSystem->GetLiveState());
            writeName(scene.State().fxUnits[2], "Hall Of Fame");
            scene.UpdateImage();
            recall = ProcessingTest::ParamMessage(
                DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0, kParamMessageLength + cScene::kImageSize);
            std::memcpy(recall.GetData() + kParamMessageLength, scene.Image(), cScene::kImageSize);
        }
        PostBrioMessage(recall);
        QTRY_COMPARE(mDriver->text(), QString("Hall Of Fame"));
    }

    // Disabled, the driver no longer hears notices or recalls into its unit; scene
    // recalls and whole-state updates still refresh it.
    void disabledFollowsOnlyWholeStateChanges()
    {
        make(2);
        {
            cBrioSystemLocker lock;
            mDriver->SetFxUnit(5, false);
        }
        QCoreApplication::processEvents();
        QCOMPARE(mDriver->FxUnit(), UBYTE(2));
        QVERIFY(!mDriver->IsEnabled());
        QVERIFY(mDriver->InformKeys().empty());
        cLibraryClient client;
        client.RecallFactoryFx(2, 109);
        PostBrioMessage(Short(DEST_LIBRARYMANAGER, cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_STORED, 2));
        drain(*mSystem);
        QCOMPARE(mDriver->text(), QString("Short Hall"));
        PostBrioMessage(Short(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0));
        QTRY_COMPARE(mDriver->text(), FactoryFxName(109));
    }

    void setFxUnitFollowsTheNewUnit()
    {
        make(2);
        {
            cBrioSystemLocker lock;
            mDriver->SetFxUnit(5, true);
        }
        QTRY_COMPARE(mDriver->text(), QString("Tape Echo"));
        cLibraryClient client;
        client.RecallFactoryFx(2, 109);
        drain(*mSystem);
        QCOMPARE(mDriver->text(), QString("Tape Echo"));
        client.RecallFactoryFx(5, 108);
        QTRY_COMPARE(mDriver->text(), FactoryFxName(108));
    }

    // A name that fills its field has no terminator: only the field is read.
    void fullFieldName()
    {
        {
            cBrioSystemLocker lock;
            sNVFXUnit& fx = mSystem->GetLiveState()->State().fxUnits[4];
            std::memset(fx.presetName, 'A', sizeof fx.presetName);
            fx.reserved = 'B';
        }
        make(4);
        QCOMPARE(mDriver->text(), QString(int(kNVFxPresetNameLength), 'A'));
    }

    void unitWithoutRecordShowsNothing()
    {
        LogCapture logs;
        make(16);
        QCOMPARE(mDriver->text(), QString());
        QCOMPARE(logs.lines(), QStringList({"GetNVValueForParam Unhandled Param:31"}));
    }

    void unexpectedDestination()
    {
        make(2);
        LogCapture logs;
        cBrioMessage message = Short(7, 12, 0);
        {
            cBrioSystemLocker lock;
            mDriver->EntrypointMessage(message);
        }
        QCOMPARE(logs.lines(), QStringList({"Unexpected destination:7"}));
    }

    // A deleted driver has left every list it joined.
    void deletedDriverHearsNothing()
    {
        make(2);
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        cLibraryClient client;
        client.RecallFactoryFx(2, 109);
        PostBrioMessage(Short(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0));
        PostBrioMessage(Short(DEST_LIBRARYMANAGER, cLibraryManagerRecipient::PARAM_LIBRARYMANAGER_STORED, 2));
        drain(*mSystem);
    }

private:
    void make(UBYTE unit)
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtFXPresetNameDriver>(unit);
    }
    static void writeName(sNVFXUnit& fx, const char* text)
    {
        std::memset(fx.presetName, 0, sizeof fx.presetName);
        std::memcpy(fx.presetName, text, std::strlen(text));
    }
    void name(UBYTE unit, const char* text)
    {
        cBrioSystemLocker lock;
        writeName(mSystem->GetLiveState()->State().fxUnits[unit], text);
    }

    std::unique_ptr<cTZBrio2System> mSystem;
    std::unique_ptr<cSyscallThread> mDispatch;
    std::unique_ptr<cQtFXPresetNameDriver> mDriver;
};

QTEST_MAIN(tst_QtFXPresetNameDriver)
#include "tst_qtfxpresetnamedriver.moc"
