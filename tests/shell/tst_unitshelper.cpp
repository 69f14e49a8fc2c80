/*
 * Checks how a unit helper turns raw control values into display text and converts between 16-bit
 * codes and plain numbers. The format tables work in pairs: a _data slot fills the rows, and the
 * slot of the same name runs once per row with a fresh helper, comparing the text and the lines
 * logged meanwhile. Further slots cover calls made from QML and the numeric conversions near the
 * ends of their ranges.
 */
#include "shell/registration/QmlRegistration.h"
#include "shell/values/UnitsHelper.h"

#include "LogCapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include <limits>

using U = cUnitsHelper;

class tst_UnitsHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Raw codes carry an offset: gains count 256 steps per dB from 0x8000, FX values 16 steps per
    // unit from 32768. The exponent sets the decimals for gains, but the distance rows pass the
    // speed of sound in it.
    void text_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("text");
        // The unit travels as an int, so the column needs no metatype for the enum; text() casts
        // it back.
        const auto row = [](const char* name, int value, U::eUnit unit, int exponent, const QString& text) {
            QTest::newRow(name) << value << int(unit) << exponent << text;
        };
        row("number", -42, U::NO_UNITS, 3, "-42");
        // Gains: floored to the decimals.
        row("0 dB", 0x8000, U::GAIN_OFFSET_DB, 1, "0.0 dB");
        row("+0.5 dB", 0x8080, U::GAIN_OFFSET_DB, 1, "0.5 dB");
        row("-0.5 dB", 0x7F80, U::GAIN_OFFSET_DB, 1, "-0.5 dB");
        // 48 steps below 0x8000 is -48/256 = -0.1875; flooring gives -0.2, truncation would give
        // -0.1.
        row("-0.1875 dB floors", 0x7FD0, U::GAIN_OFFSET_DB, 1, "-0.2 dB");
        row("minus infinity", 0, U::GAIN_OFFSET_DB, 1, "-Inf dB");
        row("negative exponent", 0x8000, U::GAIN_OFFSET_DB, -1, "INVALID");
        row("+0.5 dB no decimals", 0x8080, U::GAIN_OFFSET_DB, 0, "0 dB");
        row("-0.5 dB no decimals", 0x7F80, U::GAIN_OFFSET_DB, 0, "-1 dB");
        // The low 16 bits are zero but the value is not, so the infinity case must test the full
        // int; the conversion then sees 0 and gives (0 - 32768) / 256 = -128.
        row("zero low bits, not 0", 0x10000, U::GAIN_OFFSET_DB, 2, "-128.00 dB");
        row("force zero near 0", 0x7FD0, U::GAIN_OFFSET_DB_FORCE_ZERO, 1, "0.0 dB");
        row("force zero -0.25", 0x7FC0, U::GAIN_OFFSET_DB_FORCE_ZERO, 1, "-0.3 dB");
        row("no units", 0x8180, U::GAIN_OFFSET_DB_NO_UNITS, 1, "1.5");
        row("no units infinity", 0, U::GAIN_OFFSET_DB_NO_UNITS, 1, "-Inf dB");
        row("tz rounding toward zero", 0x7F80, U::GAIN_OFFSET_DB_TZ_ROUNDING, 0, "0 dB");
        row("tz rounding", 0x8180, U::GAIN_OFFSET_DB_TZ_ROUNDING, 0, "1 dB");
        row("tz rounding negative exponent", 0x8180, U::GAIN_OFFSET_DB_TZ_ROUNDING, -2, "INVALID");
        row("padded", 0x8000, U::PADDED_GAIN_OFFSET_DB_TZ_ROUNDING, 0, "-20 dB");
        // 1.5 dB is cut to 1 before the 20 dB pad comes off: 1 - 20 = -19. Padding first would
        // give -18.5 and then -18.
        row("padded after truncation", 0x8180, U::PADDED_GAIN_OFFSET_DB_TZ_ROUNDING, 0, "-19 dB");
        // Frequencies: the rounded value picks the form.
        row("4 Hz", 0, U::FREQ_HZ, 0, "4.0 Hz");
        row("999 Hz", 36700, U::FREQ_HZ, 0, "999 Hz");
        // To three digits 999.65 is 1000, so the kHz form has to be picked after rounding, or the
        // text would read 1000 Hz.
        row("999.65 Hz is 1.00 kHz", 36704, U::FREQ_HZ, 0, "1.00 kHz");
        row("12.3 kHz", 53414, U::FREQ_HZ, 0, "12.3 kHz");
        row("below 20 Hz off", 10698, U::FX_FREQ_L20HZ_OFF, 0, "Off");
        row("20 Hz", 10699, U::FX_FREQ_L20HZ_OFF, 0, "20.0 Hz");
        // Times.
        row("0 s", 0, U::TIME_SEC, 0, QStringLiteral("0.00 \u00b5s"));
        row("999 ms", 35746, U::TIME_SEC, 0, "999 ms");
        row("1.00 s", 35747, U::TIME_SEC, 0, "1.00 s");
        row("seconds only", 35747, U::TIME_SEC_ONLY, 3, "1.000 s");
        // 3723500 ms is 3723.5 s, rounded up to 3724 = 3600 + 2 * 60 + 4.
        row("hh:mm:ss", 3723500, U::TIME_HHMMSS, 0, "01:02:04");
        row("499 ms", 499, U::TIME_HHMMSS, 0, "00:00:00");
        row("500 ms", 500, U::TIME_HHMMSS, 0, "00:00:01");
        row("100 hours", 360000000, U::TIME_HHMMSS, 0, "100:00:00");
        row("delay 96 samples", 96, U::DELAY_TIME_MS, 2, "1.00 ms");
        row("delay 100 samples", 100, U::DELAY_TIME_MS, 2, "1.04 ms");
        row("samples", 480, U::DELAY_TIME_SAMPLES, 0, "480 S");
        row("quarter ms 100", 100, U::DELAY_TIME_QUARTER_MS, 2, "1.00 ms");
        row("quarter ms 120", 120, U::DELAY_TIME_QUARTER_MS, 2, "1.25 ms");
        row("metres", 9600, U::DISTANCE_METERS, 343, "34.30 m");
        // 9600 samples last 0.1 s, hence 34.3 m at 343 m/s; 34.3 * 3.28 = 112.504, while a factor
        // of 3.2808 would print 112.53.
        row("feet", 9600, U::DISTANCE_FEET, 343, "112.50 ft");
        row("celsius", 32768 + 25 * 256 + 128, U::TEMP_CELCIUS, 0, QStringLiteral("25.0\u00b0C"));
        // The input is 25.5 degrees, but the half is dropped before the conversion: 25 * 9 / 5 +
        // 32 = 77, where 25.5 would give 77.9.
        row("fahrenheit", 32768 + 25 * 256 + 128, U::TEMP_FARENHEIT, 0, QStringLiteral("77.0\u00b0F"));
        row("string array alone", 1, U::STRING_ARRAY, 0, "");
        // FX parameters.
        row("linear 5", 32768 + 5 * 16, U::FX_LINEAR_OFFSET, 0, "5");
        row("linear 5.0", 32768 + 5 * 16, U::FX_LINEAR_OFFSET, 1, "5.0");
        row("linear -8 toward zero", 32768 - 8, U::FX_LINEAR_OFFSET, 0, "0");
        row("linear -0.5", 32768 - 8, U::FX_LINEAR_OFFSET, 1, "-0.5");
        row("half dB 1", 32768 + 3 * 16, U::FX_LINEAR_OFFSET_HALFDB, 0, "1");
        row("half dB 1.5", 32768 + 3 * 16, U::FX_LINEAR_OFFSET_HALFDB, 1, "1.5");
        row("fx ms", 32768 + 7 * 16, U::FX_LINEAR_OFFSET_TIME_MS, 1, "7.0 ms");
        row("-40 dB off", 32768 - 40 * 256, U::FX_GAIN_M40DB_OFF, 1, "Off");
        // One step above the limit is -39.996 dB, which is no longer Off although flooring prints
        // it as -40.0.
        row("just above -40 dB", 32768 - 40 * 256 + 1, U::FX_GAIN_M40DB_OFF, 1, "-40.0 dB");
        row("zero low bits never off", 0x10000, U::FX_GAIN_M40DB_OFF, 1, "-128.0 dB");
        row("shelf", 32768, U::FX_DYNEQ_WIDTHS_SHELF, 0, "Shelf");
        row("shelf table entry 1", 32768 + 16, U::FX_DYNEQ_WIDTHS_SHELF, 0, "2.1 oct");
        row("width 0", 32768, U::FX_DYNEQ_WIDTHS, 0, "2.25 oct");
        row("width 32", 32768 + 32 * 16, U::FX_DYNEQ_WIDTHS, 0, "1/9 oct");
        // Index 32 is the last width, so 33 and -1 must give an empty text instead of reading
        // outside the table.
        row("width past the end", 32768 + 33 * 16, U::FX_DYNEQ_WIDTHS, 0, "");
        row("width below the start", 32768 - 16, U::FX_DYNEQ_WIDTHS, 0, "");
        row("ratio 52", 32768 + 52 * 16, U::FX_MULTI_B_COMP_RATIO, 0, "20 :1");
        row("ratio past the end", 32768 + 53 * 16, U::FX_MULTI_B_COMP_RATIO, 0, "");
        row("crossfade", 2500, U::SCENE_XFADE_TIME, 1, "2.5 s");
        // Values no control sends still give a text.
        row("int minimum, FX", std::numeric_limits<int>::min(), U::FX_LINEAR_OFFSET, 1, "-134219776.0");
        // The value is not cut to 16 bits: (2147483647 - 32768) / 256 = 8388479.99, of which the
        // whole degrees are kept.
        row("int maximum, temperature", std::numeric_limits<int>::max(), U::TEMP_CELCIUS, 0,
            QStringLiteral("8388479.0\u00b0C"));
        // Decimals stop at 340 however large the exponent: the 5 and 339 zeros.
        row("huge exponent", 0x8080, U::GAIN_OFFSET_DB, 400, "0.5" + QString(339, u'0') + " dB");
    }
    void text()
    {
        QFETCH(int, value);
        QFETCH(int, unit);
        QFETCH(int, exponent);
        QFETCH(QString, text);
        LogCapture log;
        U units(nullptr);
        QCOMPARE(units.getStringForValue(value, U::eUnit(unit), exponent), text);
        // Nothing may be logged, even for rows whose text is INVALID or empty.
        QCOMPARE(log.count(), 0);
    }

    void stringArray_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("logs");
        QTest::newRow("first") << 0 << "Low" << 0;
        QTest::newRow("third") << 2 << "High" << 0;
        QTest::newRow("past the end") << 3 << "" << 1;
        QTest::newRow("negative") << -1 << "" << 1;
    }
    void stringArray()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(int, logs);
        LogCapture log;
        U units(nullptr);
        QCOMPARE(units.getStringForValue(value, U::STRING_ARRAY, 0, {"Low", "Mid", "High"}), text);
        QCOMPARE(log.count(), logs);
        // Equal counts here and above mean that the range message is the sole line logged.
        QCOMPARE(log.count(QStringLiteral("STRING_ARRAY - Out of range")), logs);
    }

    void listFormOfOtherUnits()
    {
        U units(nullptr);
        QCOMPARE(units.getStringForValue(0x7FD0, U::GAIN_OFFSET_DB, 1, {"x"}),
            units.getStringForValue(0x7FD0, U::GAIN_OFFSET_DB, 1));
    }

    void unknownUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("count") << int(U::NUMBER_OF_UNIT_TYPES);
        QTest::newRow("past the count") << 99;
        QTest::newRow("negative") << -1;
    }
    void unknownUnit()
    {
        QFETCH(int, unit);
        LogCapture log;
        U units(nullptr);
        QCOMPARE(units.getStringForValue(0x8000, U::eUnit(unit), 1), QString());
        // Comparing the full list also proves that one line, and no other, was logged.
        QCOMPARE(log.lines(), QStringList {QStringLiteral("VoUnitsHelper unhandled unit: %1").arg(unit)});
    }

    // As a page calls it: the unit named in QML, both forms.
    void calledFromQml()
    {
        // Must run before the component is loaded: the import and the enum names resolve through
        // the registered types, while the calls go to the context object.
        registerQmlTypes();
        QQmlEngine engine;
        U units(nullptr);
        engine.rootContext()->setContextProperty("units", &units);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            import OvQml 1.0
            QtObject {
                property string gain: units.getStringForValue(0x7FD0, UnitsHelper.GAIN_OFFSET_DB, 1)
                property string choice: units.getStringForValue(2, UnitsHelper.STRING_ARRAY, 0, ["a", "b", "c"])
                property string fade: units.getStringForValue(2500, UnitsHelper.SCENE_XFADE_TIME, 1, [])
            })",
            QUrl("qrc:/units.qml"));
        // create() hands the object to the caller and returns null when the QML fails to load, so
        // that is checked before the properties are read.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("gain").toString(), QStringLiteral("-0.2 dB"));
        QCOMPARE(object->property("choice").toString(), QStringLiteral("c"));
        QCOMPARE(object->property("fade").toString(), QStringLiteral("2.5 s"));
    }

    void conversions()
    {
        U units(nullptr);
        QCOMPARE(units.fxToOffset(-1), UWORD(32752));
        // 2047 is the largest value that fits: 32768 + 2047 * 16 = 65520, and 2048 would need
        // 65536.
        QCOMPARE(units.fxToOffset(2047), UWORD(65520));
        QCOMPARE(units.fxToSigned(32752), SWORD(-1));
        // 32760 is half a unit below 32768; -8/16 is cut toward zero, giving 0 and not -1.
        QCOMPARE(units.fxToSigned(32760), SWORD(0));
        QCOMPARE(units.delayTimeToUWORD(0.001), UWORD(96));
        // Converting NaN or an out-of-range double to an integer is undefined in C++, so both have
        // to be caught before the cast; they give 0.
        QCOMPARE(units.delayTimeToUWORD(std::numeric_limits<double>::quiet_NaN()), UWORD(0));
        QCOMPARE(units.delayTimeToUWORD(1e300), UWORD(0));
        QCOMPARE(units.uwordToTime(0), 0.0);
        QCOMPARE(units.timeToUWORD(0), UWORD(0));
        // A time a hair above the one for code 35747 must still map to that code; rounding up
        // would give 35748.
        QCOMPARE(units.timeToUWORD(units.uwordToTime(35747) * 1.0000001), UWORD(35747));
    }
};

QTEST_GUILESS_MAIN(tst_UnitsHelper)
#include "tst_unitshelper.moc"
