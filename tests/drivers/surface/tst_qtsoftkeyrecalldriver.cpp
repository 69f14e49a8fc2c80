#include "SoftKeyTestSupport.h"
#include "SystemTestHub.h"

#include "LogCapture.h"
#include "drivers/surface/QtSoftKeyRecallDriver.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QByteArray Press(int key, int state)
{
    return Bytes({DEST_SOFTKEY, DEST_SOFTKEY, 13, key, 0, 0, state});
}

} // namespace

// One on-screen soft key's driver on the console system as the program builds it;
// what the tick sends is recorded in place of the console.
class tst_QtSoftKeyRecallDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cQtSoftKeyRecallDriver> mDriver;

    void MakeDriver(UBYTE key)
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtSoftKeyRecallDriver>(key, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    void FromConsole(UBYTE key, UBYTE type, UBYTE byte5, UBYTE byte6)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_SOFTKEY, 12, key, type, UWORD(byte5 | byte6 << 8));
        mHub->FromConsole(message);
    }

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<sNVSoftKey>("sNVSoftKey"); }
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        MakeDriver(6);
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void everyWriteIsSentInOrder_data()
    {
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<QList<int>>("states");
        QTest::newRow("press and release") << QList<int> {1, 0} << QList<int> {1, 0};
        QTest::newRow("any value presses") << QList<int> {5} << QList<int> {1};
        QTest::newRow("a repeated press counts") << QList<int> {1, 1, 0} << QList<int> {1, 1, 0};
        QTest::newRow("nothing written") << QList<int> {} << QList<int> {};
    }
    // The writes before one tick leave at that tick as press messages of this key;
    // reading value gives 0 throughout.
    void everyWriteIsSentInOrder()
    {
        QFETCH(QList<int>, writes);
        QFETCH(QList<int>, states);
        for (int write : writes)
            mDriver->setValue(UWORD(write));
        QCOMPARE(mDriver->value(), UWORD(0));
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        QList<QByteArray> expected;
        for (int state : states)
            expected.append(Press(6, state));
        QCOMPARE(mHub->link.Sent(), expected);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().count(), states.count());
    }

    // The console's report of this key is announced only when it differs from the
    // copy; reports of other keys never reach the driver.
    void consoleReportsOfTheKey()
    {
        QSignalSpy changed(mDriver.get(), &cQtSoftKeyRecallDriver::softKeyChanged);
        const sNVSoftKey held = mHub->State().softKeys[6];
        FromConsole(6, held.type, held.type == 5 ? UBYTE(held.value) : held.subtype,
            held.type == 5 ? UBYTE(held.value >> 8) : UBYTE(held.value));
        QCOMPARE(changed.count(), 0);

        FromConsole(6, 5, 0x2C, 0x01);
        FromConsole(7, 1, 0, 3);
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.first().first().value<sNVSoftKey>() == SoftKey(5, 0, 300));
        FromConsole(6, 5, 0x2C, 0x01);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(mDriver->name(), QString());
    }

    // A scene recall or a whole-state update announces the state's assignment even
    // when it did not change.
    void recallsAnnounceTheAssignment_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::newRow("scene data recalled") << int(DEST_SCENEMANAGER) << 2;
        QTest::newRow("scene recalled") << int(DEST_SCENEMANAGER) << 3;
        QTest::newRow("whole state replaced") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE);
    }
    void recallsAnnounceTheAssignment()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        mHub->State().softKeys[6] = SoftKey(3, 0, 2);
        QSignalSpy changed(mDriver.get(), &cQtSoftKeyRecallDriver::softKeyChanged);
        cBrioMessage message = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), 1, 0, 0);
        mDriver->EntrypointMessage(message);
        mDriver->EntrypointMessage(message);
        QCOMPARE(changed.count(), 2);
        QVERIFY(changed.last().first().value<sNVSoftKey>() == SoftKey(3, 0, 2));
    }

    // A key the console does not have is refused at construction and sends nothing.
    void aKeyBeyond31SendsNothing()
    {
        LogCapture log;
        MakeDriver(32);
        mDriver->setValue(1);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(log.lines(),
            QStringList({"cQtSoftKeyRecallDriver Invalid Key:32, it will send nothing",
                "cQtSoftKeyRecallDriver::setValue Invalid Key:32, press dropped"}));
    }

    // The on-screen button presses and releases through QML.
    void pressedFromQml()
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("recall"), mDriver.get());
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "QtObject {\n"
                          "  property int shown: recall.value\n"
                          "  function press() { recall.value = 1; recall.value = 0 }\n"
                          "}\n",
            QUrl());
        std::unique_ptr<QObject> button(component.create());
        QVERIFY2(button, qPrintable(component.errorString()));
        QVERIFY(QMetaObject::invokeMethod(button.get(), "press"));
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), (QList<QByteArray> {Press(6, 1), Press(6, 0)}));
        QCOMPARE(button->property("shown").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QtSoftKeyRecallDriver)
#include "tst_qtsoftkeyrecalldriver.moc"
