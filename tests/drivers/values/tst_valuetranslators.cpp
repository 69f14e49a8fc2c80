/*
 * Checks the objects that stand between QML controls and drivers: the float translator, the driver
 * proxy, the PEQ width slider, the driver value translator and the surface options driver. A write
 * passes through a translator to its driver, whose change then comes back and decides what the
 * translator shows, so tests look at both ends. Where no hub is built, cQtDriverProxy plays the
 * driver: setValue is the control's side and is reported to the listener, SetValueFromOwner is the
 * other side and isn't. With a hub, a write leaves only at a tick.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/values/ParamDriver.h"
#include "drivers/values/QtDriverProxy.h"
#include "drivers/surface/QtSurfaceOptionsDriver.h"
#include "drivers/values/ValueTranslators.h"
#include "mirror/surface/SurfaceOptionsRecipient.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {
constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;

// Keeps what QML wrote to the proxies it listens to.
class cWriteLog : public iQtDriverProxyListener
{
public:
    void ProxyValueWritten(int index, UWORD value) override { writes.append({index, value}); }
    // Proxy index and value in order of arrival; repeats are kept, so tests can count them.
    QList<QPair<int, UWORD>> writes;
};
} // namespace

class tst_ValueTranslators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The interface is registered so that QML can resolve the type of the driver property. QML
        // can't create one; it is handed a driver from C++.
        qmlRegisterUncreatableType<iQtValueDriverInterface>("OvQml", 1, 0, "QtValueDriverInterface", "interface");
        qmlRegisterType<cQmlFloatTranslator>("OvQml", 1, 0, "QmlFloatTranslator");
    }

    // The driver gets min + float * (max - min), cut to a whole number: 0.5 over 1000 to 2000
    // gives 1500. The step acts as a number of divisions, so 4 over 0 to 100 allows multiples of
    // 25, and values between them go up: 30 becomes 50, while 75 stays.
    void floatWrites_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("step");
        QTest::addColumn<float>("written");
        QTest::addColumn<int>("driverValue");
        QTest::addColumn<float>("floatValue");
        QTest::newRow("truncates") << 0 << 100 << 0 << 0.505f << 50 << 0.505f;
        QTest::newRow("step raises") << 0 << 100 << 4 << 0.3f << 50 << 0.5f;
        QTest::newRow("step keeps a multiple") << 0 << 100 << 4 << 0.75f << 75 << 0.75f;
        QTest::newRow("above 1 clamped") << 0 << 100 << 0 << 1.5f << 100 << 1.0f;
        QTest::newRow("below 0 clamped") << 0 << 100 << 0 << -0.2f << 0 << 0.0f;
        // Driver values have 16 bits, so 70000 is held at 65535. In the next row, 0.25 over -50 to
        // 50 gives -25, which is held at 0.
        QTest::newRow("range past 16 bits") << 0 << 70000 << 0 << 1.0f << 65535 << 1.0f;
        QTest::newRow("negative minimum") << -50 << 50 << 0 << 0.25f << 0 << 0.25f;
        QTest::newRow("min equals max") << 20 << 20 << 0 << 0.7f << 20 << 0.7f;
        QTest::newRow("offset range") << 1000 << 2000 << 0 << 0.5f << 1500 << 0.5f;
    }
    // The driver reports the written value back, so the float ends as the driver's
    // value shows it (except over a range of nothing).
    void floatWrites()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, step);
        QFETCH(float, written);
        QFETCH(int, driverValue);
        QFETCH(float, floatValue);
        cWriteLog writes;
        cQtDriverProxy driver(0, &writes, nullptr);
        // No row writes 1, so each write changes the driver and its change signal comes back to
        // the translator.
        driver.SetValueFromOwner(1);
        cQmlFloatTranslator translator;
        translator.setMin(min);
        translator.setMax(max);
        translator.setStep(step);
        translator.setDriver(&driver);
        // Drops whatever the setup may have written, leaving just the write under test.
        writes.writes.clear();
        QSignalSpy changed(&translator, &cQmlFloatTranslator::floatValueChanged);
        translator.setFloatValue(written);
        QCOMPARE(writes.writes, (QList<QPair<int, UWORD>> {{0, UWORD(driverValue)}}));
        // The driver's answer replaces the written float: 0.505 writes 50 and reads back as 0.5,
        // and 1.0 over 0 to 70000 reads back as 65535 / 70000, about 0.936. With min equal to max
        // there is nothing to divide by, so the written 0.7 stays; the floatValue column counts
        // for that row alone.
        QCOMPARE(translator.floatValue(), min == max ? floatValue : float(driverValue - min) / float(max - min));
        QVERIFY(changed.count() >= 1);
    }

    // Centred means at most 0.005 away from 0.5, with both edges included: 0.495 and 0.505 are in,
    // 0.494 and 0.506 are out.
    void centred_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("centred");
        QTest::newRow("0.5") << 0.5f << true;
        QTest::newRow("0.495") << 0.495f << true;
        QTest::newRow("0.505") << 0.505f << true;
        QTest::newRow("0.494") << 0.494f << false;
        QTest::newRow("0.506") << 0.506f << false;
    }
    void centred()
    {
        QFETCH(float, value);
        QFETCH(bool, centred);
        cQmlFloatTranslator translator;
        translator.setFloatValue(value);
        QCOMPARE(translator.floatValue(), value);
        QCOMPARE(translator.isCentered(), centred);
    }

    void followsTheDriver()
    {
        cQtDriverProxy driver(0, nullptr, nullptr);
        driver.SetValueFromOwner(25);
        cQmlFloatTranslator translator;
        QSignalSpy changed(&translator, &cQmlFloatTranslator::floatValueChanged);
        // Taking a driver reads its value at once. The range is 0 to 100 until it is set, so 25
        // shows as 0.25.
        translator.setDriver(&driver);
        QCOMPARE(translator.floatValue(), 0.25f);
        driver.SetValueFromOwner(150); // outside the range: outside [0, 1]
        QCOMPARE(translator.floatValue(), 1.5f);
        // A new range recomputes the float without a change in the driver: 150 / 200 is 0.75.
        translator.setMax(200);
        QCOMPARE(translator.floatValue(), 0.75f);
        // One signal each for 0.25, 1.5 and 0.75.
        QCOMPARE(changed.count(), 3);

        // A range of nothing keeps the last float.
        translator.setMin(200);
        driver.SetValueFromOwner(10);
        QCOMPARE(translator.floatValue(), 0.75f);

        // Let go of the driver: its changes no longer arrive, and nothing is written.
        translator.setMin(0);
        translator.setDriver(nullptr);
        driver.SetValueFromOwner(40);
        // 0.05 is 10 / 200, worked out when the minimum went back to 0. The driver's 40 would have
        // shown as 0.2.
        QCOMPARE(translator.floatValue(), 0.05f);
        translator.setFloatValue(0.9f);
        QCOMPARE(translator.floatValue(), 0.9f);
        QCOMPARE(driver.value(), UWORD(40));
    }

    void notANumberIsRefused()
    {
        cQtDriverProxy driver(0, nullptr, nullptr);
        cQmlFloatTranslator translator;
        translator.setDriver(&driver);
        translator.setFloatValue(0.3f);
        LogCapture log;
        // NaN fails every ordering comparison, so limiting to 0 and 1 can't be relied on to stop
        // it. It must be refused before the float or the driver changes, with one log line.
        translator.setFloatValue(std::numeric_limits<float>::quiet_NaN());
        QCOMPARE(log.count(), 1);
        QCOMPARE(translator.floatValue(), 0.3f);
        QCOMPARE(driver.value(), UWORD(30));
    }

    // Created in QML and bound to a parameter driver: a move reaches the console at the
    // next tick, and the console's value comes back as a float.
    void qmlTranslatorOnAParameterDriver()
    {
        // Declared before the driver so that it outlives it; locals are destroyed in reverse
        // order, and the driver has to leave the hub's lists.
        cDriverTestHub hub;
        hub.FromConsole(DEST_MIXER, kLevel, 5, 0, 0x2000);
        cParamDriver driver(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("levelDriver"), &driver);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OvQml 1.0\n"
                          "QmlFloatTranslator { driver: levelDriver; min: 0; max: 0x8000; step: 0\n"
                          "  property bool centred: isCentered }\n",
            QUrl());
        // create() hands ownership to the caller. Declared after the engine and the driver, the
        // object is destroyed before both.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* translator = qobject_cast<cQmlFloatTranslator*>(object.get());
        QVERIFY(translator);
        QCOMPARE(translator->floatValue(), 0.25f);
        QVERIFY(!object->property("centred").toBool());
        QVERIFY(object->setProperty("floatValue", 0.5f));
        // The QML binding is worked out again only when the translator signals a change of
        // isCentered, so this checks that signal too.
        QVERIFY(object->property("centred").toBool());
        hub.Tick();
        // Half of 0x8000 is 0x4000, sent low byte first as 0x00, 0x40.
        QCOMPARE(hub.link.Sent(), QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0, 0x00, 0x40})});
        hub.FromConsole(DEST_MIXER, kLevel, 5, 0, 0x6000);
        QCOMPARE(translator->floatValue(), 0.75f);
    }

    void proxyTellsItsListenerOfEveryWrite()
    {
        cWriteLog writes;
        cQtDriverProxy proxy(7, &writes, nullptr);
        QSignalSpy changed(&proxy, &iQtValueDriverInterface::valueChanged);
        proxy.setValue(3);
        proxy.setValue(3);
        proxy.SetValueFromOwner(9);
        proxy.SetValueFromOwner(9);
        // The repeated 3 is reported again, though it changes nothing, and the owner's 9 isn't
        // reported at all. valueChanged works the other way round: once for 3 and once for 9.
        QCOMPARE(writes.writes, (QList<QPair<int, UWORD>> {{7, 3}, {7, 3}}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(proxy.value(), UWORD(9));

        cQtDriverProxy plain(0, nullptr, nullptr);
        QSignalSpy plainChanged(&plain, &iQtValueDriverInterface::valueChanged);
        plain.setValue(12);
        QCOMPARE(plain.value(), UWORD(12));
        QCOMPARE(plainChanged.count(), 1);
    }

    void peqWidthWithoutAWidthType()
    {
        cQtDriverProxy type(0, nullptr, nullptr);
        cWriteLog widthWrites;
        cQtDriverProxy width(1, &widthWrites, nullptr);
        type.SetValueFromOwner(2);
        width.SetValueFromOwner(500);
        QObject owner;
        // The third argument, 6, is the type that has no width: with it the slider shows 0
        // whatever the width holds. The slider belongs to owner, which is declared after the two
        // proxies and so is destroyed before them.
        auto* slider = new cQtPEQWidthSliderTranslator(&type, &width, 6, &owner);
        QCOMPARE(slider->value(), UWORD(500));
        QSignalSpy changed(slider, &cQtPEQWidthSliderTranslator::valueChanged);
        type.SetValueFromOwner(6);
        QCOMPARE(slider->value(), UWORD(0));
        // Moved while the band has no width: written anyway, 0 as 1.
        slider->setValue(0);
        slider->setValue(300);
        QCOMPARE(widthWrites.writes, (QList<QPair<int, UWORD>> {{1, 1}, {1, 300}}));
        // setValue(0) adds no signal, because the slider already showed 0.
        QCOMPARE(changed.count(), 3); // 500 to 0, 0 to 300 and back to 0
        QCOMPARE(slider->value(), UWORD(0)); // the width's change shows the type's rule again
        // Any type other than 6 shows the stored width again, here the 300 written while it was
        // hidden.
        type.SetValueFromOwner(1);
        QCOMPARE(slider->value(), UWORD(300));
    }

    void driverValueTranslation()
    {
        cWriteLog writes;
        cQtDriverProxy driver(0, &writes, nullptr);
        // Driver value 4 shows as 1, and another value such as 5 shows as 2. On the way back, 1
        // writes 4 and 2 writes 9.
        std::unique_ptr<cQtDriverValueTranslator> shown(new cQtDriverValueTranslator(&driver, 4, 9, 1, 2));
        QCOMPARE(shown->parent(), nullptr);
        driver.SetValueFromOwner(4);
        QCOMPARE(shown->value(), UWORD(1));
        driver.SetValueFromOwner(5);
        QCOMPARE(shown->value(), UWORD(2));
        shown->setValue(1);
        shown->setValue(2);
        QCOMPARE(writes.writes, (QList<QPair<int, UWORD>> {{0, 4}, {0, 9}}));

        // Without an other value, only the match is followed and written.
        driver.SetValueFromOwner(5);
        QCOMPARE(shown->value(), UWORD(2));
        // The new pair applies at once: the driver already holds 5, which now matches, so the
        // shown value goes from 2 to 1. The later 8 matches nothing and leaves the 1 in place.
        shown->SetDriverValues(5, 0);
        QCOMPARE(shown->value(), UWORD(1));
        driver.SetValueFromOwner(8);
        QCOMPARE(shown->value(), UWORD(1));
    }

    // The float is limited to 0 to 1, multiplied by 65535 and cut: 0.25 gives 16383.75, so 0x3FFF,
    // sent as FF 3F. What the driver holds is the limited float, not the cut number.
    void surfaceOptionsSendEveryWrite_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<float>("held");
        QTest::newRow("0.25") << 0.25f << Bytes({0xFF, 0x3F, 0, 0}) << 0.25f;
        QTest::newRow("0.5") << 0.5f << Bytes({0xFF, 0x7F, 0, 0}) << 0.5f;
        QTest::newRow("1.0") << 1.0f << Bytes({0xFF, 0xFF, 0, 0}) << 1.0f;
        QTest::newRow("above 1") << 7.0f << Bytes({0xFF, 0xFF, 0, 0}) << 1.0f;
        QTest::newRow("below 0") << -0.5f << Bytes({0, 0, 0, 0}) << 0.0f;
    }
    void surfaceOptionsSendEveryWrite()
    {
        QFETCH(float, value);
        QFETCH(QByteArray, bytes);
        QFETCH(float, held);
        cDriverTestHub hub;
        hub.Install<cSurfaceOptionsRecipient>(DEST_SURF_OPTS);
        cQtSurfaceOptionsDriver option(14);
        QSignalSpy changed(&option, &cQtSurfaceOptionsDriver::valueChanged);
        option.setValue(value);
        // The repeat isn't dropped: it is signalled again, and one tick sends both messages.
        option.setValue(value);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(option.value(), held);
        QVERIFY(hub.link.Sent().isEmpty());
        hub.Tick();
        const QByteArray message = Bytes({DEST_SURF_OPTS, DEST_SURF_OPTS, 14}) + bytes;
        QCOMPARE(hub.link.Sent(), QList<QByteArray>({message, message}));
        // The driver sends on parameter 14 but holds a key for 13.
        QVERIFY(option.HoldsKey({false, DEST_SURF_OPTS, 13, 0}));
    }

    void surfaceOptionRefusesNotANumber()
    {
        cDriverTestHub hub;
        hub.Install<cSurfaceOptionsRecipient>(DEST_SURF_OPTS);
        cQtSurfaceOptionsDriver option(12);
        option.setValue(0.5f);
        LogCapture log;
        option.setValue(std::numeric_limits<float>::quiet_NaN());
        hub.Tick();
        QCOMPARE(log.count(), 1);
        // The one message comes from the 0.5 written before; the refused NaN leaves no request of
        // its own.
        QCOMPARE(hub.link.Sent().count(), 1);
        QCOMPARE(option.value(), 0.5f);
    }
};

QTEST_GUILESS_MAIN(tst_ValueTranslators)
#include "tst_valuetranslators.moc"
