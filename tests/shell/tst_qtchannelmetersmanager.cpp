/*
 * Checks how the meter manager turns a meter level into a colour and how its drivers follow the
 * console. Colour texts, intensity names and the static colour calculation are tested against
 * fixed expectations; one more test feeds a band table in as console messages and expects the same
 * colours from the manager's drivers. Each test and data row gets a new console system, built
 * before any manager. Bands run from the highest level down, and a value belongs to the first band
 * whose level it exceeds.
 */
#include "ParamMessages.h"

#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "shell/QtChannelMetersManager.h"

#include <QPointer>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

// Level, colour and intensity of each band.
using tBands = std::array<std::array<int, 3>, cQtChannelMetersManager::kBands>;
// Lets QtTest use the table as a data column. The alias is needed because the commas in the
// template arguments would split the macro's argument.
Q_DECLARE_METATYPE(tBands)

namespace {

void ToBands(const tBands& table, cQtChannelMetersManager::sBand (&bands)[cQtChannelMetersManager::kBands])
{
    for (int i = 0; i < cQtChannelMetersManager::kBands; ++i)
        bands[i] = {UWORD(table[i][0]), UWORD(table[i][1]), UWORD(table[i][2])};
}

// A tolerance is needed because QColor rounds its channels; 0.002 is about half an 8-bit step
// (1/255 = 0.0039). Alpha must be exactly 1, so brightness may not be expressed as transparency.
bool SameColour(const QColor& actual, const QColor& expected)
{
    const double tolerance = 0.002;
    return actual.isValid() && std::abs(actual.redF() - expected.redF()) < tolerance
        && std::abs(actual.greenF() - expected.greenF()) < tolerance
        && std::abs(actual.blueF() - expected.blueF()) < tolerance && actual.alphaF() == 1.0;
}

QColor Scaled(const char* colour, double brightness)
{
    const QColor base(QString::fromLatin1(colour));
    return QColor::fromRgbF(float(base.redF() * brightness), float(base.greenF() * brightness),
        float(base.blueF() * brightness));
}

// Levels from the top band down, as the console ships them.
constexpr int kL0 = 0x8C00, kL1 = 0x8300, kL2 = 0x6C00, kL3 = 0x5800, kL4 = 0x4E00;
// From the top: fixed red, colour 3 with variable 2, two green bands with variable 1, and a last
// band whose intensity 9 is not a known one.
const tBands kMixed = {{{kL0, 1, 0}, {kL1, 3, 2}, {kL2, 5, 1}, {kL3, 5, 1}, {kL4, 7, 9}}};
// Bands 1 to 4 form one blue run, so 0x6800 gives 0.01 + 0.89 * 10240 / 16383, about 0.57.
const tBands kEven = {{{0x8000, 0, 0}, {0x7000, 7, 1}, {0x6000, 7, 1}, {0x5000, 7, 1}, {0x4000, 7, 1}}};

} // namespace

// The console system as the program builds it, with the meter points' recipient.
class tst_QtChannelMetersManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<cBrioSystem> mSystem;

private Q_SLOTS:
    void init() { mSystem.reset(CreateProtocolSystem()); }
    // Runs after each test and data row. The global system is reset as well, so that nothing is
    // left referring to the destroyed one.
    void cleanup()
    {
        mSystem.reset();
        SetBrioSystem(nullptr);
    }

    void colourTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contrast");
        QTest::newRow("white") << 0 << "#cccccc" << "White" << "black";
        QTest::newRow("red") << 1 << "#ff0000" << "Red" << "black";
        QTest::newRow("orange") << 2 << "#ff6600" << "Orange" << "black";
        QTest::newRow("orange/yellow keeps its break") << 3 << "#d29f00" << "Orange/<br>Yellow" << "black";
        QTest::newRow("yellow") << 4 << "#cccc00" << "Yellow" << "black";
        QTest::newRow("green") << 5 << "#00d200" << "Green" << "black";
        QTest::newRow("green/blue") << 6 << "#009963" << "Green/<br>Blue" << "black";
        QTest::newRow("blue") << 7 << "#0000ff" << "Blue" << "white";
        QTest::newRow("blue/red") << 8 << "#8000ff" << "Blue/<br>Red" << "white";
        QTest::newRow("off") << 9 << "#000000" << "Off" << "#7f7f7f";
        // Past the last index, colour and name fall back to Off, but the contrast is black and not
        // the grey of index 9.
        QTest::newRow("past the table") << 10 << "#000000" << "Off" << "black";
        QTest::newRow("largest") << 65535 << "#000000" << "Off" << "black";
    }
    void colourTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, colour);
        QFETCH(QString, name);
        QFETCH(QString, contrast);
        cQtChannelMetersManager meters;
        QCOMPARE(meters.getColorStringFromMeterColour(UWORD(index)), colour);
        QCOMPARE(meters.getColorNameFromMeterColour(UWORD(index)), name);
        QCOMPARE(meters.getContrastingTextColorStringFromMeterColour(UWORD(index)), contrast);
    }

    void intensityNames()
    {
        cQtChannelMetersManager meters;
        QCOMPARE(meters.getIntensityNameFromMeterIntensity(0), QStringLiteral("Fixed"));
        QCOMPARE(meters.getIntensityNameFromMeterIntensity(1), QStringLiteral("Variable 1"));
        QCOMPARE(meters.getIntensityNameFromMeterIntensity(2), QStringLiteral("Variable 2"));
        QCOMPARE(meters.getIntensityNameFromMeterIntensity(3), QString());
        QCOMPARE(meters.maxColour(), 9);
    }

    void meterColour_data()
    {
        QTest::addColumn<tBands>("bands");
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("fixed is half bright") << kMixed << 0x9000 << Scaled("#ff0000", 0.5);
        // 0x8400 is 33792, so the brightness is 13824 / 17408, about 0.79. The ramp runs from
        // 19968 at -50 dB to 37376 at +18 dB, which makes 256 codes per dB.
        QTest::newRow("variable 2 ramps from -50 dB")
            << kMixed << 0x8400 << Scaled("#d29f00", (0x8400 - 19968) / 17408.0);
        // Bands 2 and 3 share green: one ramp from below band 1 down to above band 4.
        QTest::newRow("variable 1, upper band of a run")
            << kMixed << 0x7000 << Scaled("#00d200", 0.01 + 0.89 * (0x7000 - (kL4 + 1)) / double(kL1 - 1 - (kL4 + 1)));
        // The run spans 19969 to 33535, so 0x5900 (22784) gives 0.01 + 0.89 * 2815 / 13566, about
        // 0.195, whereas 0x7000 in band 2 gives about 0.58 on the same ramp.
        QTest::newRow("variable 1, lower band of a run")
            << kMixed << 0x5900 << Scaled("#00d200", 0.01 + 0.89 * (0x5900 - (kL4 + 1)) / double(kL1 - 1 - (kL4 + 1)));
        QTest::newRow("unknown intensity is dark") << kMixed << 0x4F00 << QColor(0, 0, 0);
        // A band counts only when the value is above its level, so a value equal to the last level
        // is in no band and stays dark.
        QTest::newRow("at the lowest level: no band") << kMixed << kL4 << QColor(0, 0, 0);
        QTest::newRow("no signal") << kMixed << 0 << QColor(0, 0, 0);
        // A run down to the last band ends at that band's own level.
        QTest::newRow("variable 1 down to the last band")
            << kEven << 0x6800 << Scaled("#0000ff", 0.01 + 0.89 * (0x6800 - 0x4000) / double(0x7FFF - 0x4000));
        // With no band above it, the run ends at 37376; at the bottom it stops one code above band
        // 2. 0x7800 gives 0.01 + 0.89 * 6143 / 12799, about 0.44.
        QTest::newRow("variable 1 from the top")
            << tBands {{{0x8000, 4, 1}, {0x7000, 4, 1}, {0x6000, 0, 0}, {0x5000, 0, 0}, {0x4000, 0, 0}}} << 0x7800
            << Scaled("#cccc00", 0.01 + 0.89 * (0x7800 - 0x6001) / double(37376 - 0x6001));
        QTest::newRow("colours past 9 are off")
            << tBands {{{0x8000, 40, 0}, {0x7000, 4, 1}, {0x6000, 0, 0}, {0x5000, 0, 0}, {0x4000, 0, 0}}} << 0x9000
            << QColor(0, 0, 0);
        // Outside its ramp a colour is never brighter than itself nor darker than black.
        QTest::newRow("variable 2 above +18 dB")
            << tBands {{{0x8000, 1, 2}, {0x7000, 4, 1}, {0x6000, 0, 0}, {0x5000, 0, 0}, {0x4000, 0, 0}}} << 0xFFFF
            << QColor(255, 0, 0);
        QTest::newRow("variable 2 below -50 dB")
            << tBands {{{0x4000, 1, 2}, {0x3000, 4, 1}, {0x2000, 0, 0}, {0x1000, 0, 0}, {0, 0, 0}}} << 0x4100
            << QColor(0, 0, 0);
        // Top (0x8002 - 1) and bottom (0x8000 + 1) of the run are both 0x8001, so its width is 0
        // and cannot be divided by. The full 0.01 + 0.89 is expected.
        QTest::newRow("variable 1 run one code wide")
            << tBands {{{0x8002, 0, 0}, {0x8000, 1, 1}, {0x8000, 2, 0}, {0x5000, 0, 0}, {0x4000, 0, 0}}} << 0x8001
            << Scaled("#ff0000", 0.90);
    }
    void meterColour()
    {
        QFETCH(tBands, bands);
        QFETCH(int, value);
        QFETCH(QColor, expected);
        cQtChannelMetersManager::sBand table[cQtChannelMetersManager::kBands];
        ToBands(bands, table);
        const QColor actual = cQtChannelMetersManager::MeterColour(table, UWORD(value));
        QVERIFY2(SameColour(actual, expected),
            qPrintable(actual.name(QColor::HexArgb) + " is not " + expected.name(QColor::HexArgb)));
    }

    // The fifteen drivers follow the console's meter points; the colour comes from them.
    void driversFollowTheConsole()
    {
        cBrioSystem& system = *mSystem;
        QPointer<cParamDriver> sample;
        {
            cQtChannelMetersManager meters;
            QList<QQmlObjectListModel<cParamDriver>*> lists
                = {meters.levelDrivers(), meters.colourDrivers(), meters.intensityDrivers()};
            for (int list = 0; list < lists.size(); ++list) {
                QCOMPARE(lists[list]->count(), 5);
                for (int band = 0; band < 5; ++band) {
                    cParamDriver* driver = lists[list]->at(band);
                    // Parameters 12, 13 and 14 carry level, colour and intensity; the channel
                    // field carries the band.
                    QCOMPARE(driver->Param(), UBYTE(12 + list));
                    QCOMPARE(driver->Dest(), UBYTE(DEST_CHANNEL_METERS_MANAGER));
                    QCOMPARE(driver->Channel(), UBYTE(band));
                    QCOMPARE(driver->Mix(), UBYTE(0));
                    QCOMPARE(driver->RecallChannel(), UBYTE(255));
                    QVERIFY(driver->UseChannel());
                    QVERIFY(!driver->FilterMix());
                    QCOMPARE(driver->ScanStyle(), BRIO_OBJ_SCAN_ON_REQUEST);
                    ProcessingTest::Receive(
                        system, DEST_CHANNEL_METERS_MANAGER, UBYTE(12 + list), UBYTE(band), 0, UWORD(kMixed[band][list]));
                    QVERIFY2(int(driver->value()) == kMixed[band][list],
                        qPrintable(QString("list %1 band %2: %3").arg(list).arg(band).arg(driver->value())));
                }
            }
            // Has to wait for the end of the loops, when all fifteen values have arrived. The
            // results equal those of the kMixed rows in the table test.
            QVERIFY(SameColour(meters.getMeterColour(0x9000), Scaled("#ff0000", 0.5)));
            QVERIFY(SameColour(meters.getMeterColour(0x5900),
                Scaled("#00d200", 0.01 + 0.89 * (0x5900 - (kL4 + 1)) / double(kL1 - 1 - (kL4 + 1)))));
            sample = meters.colourDrivers()->at(2);
        }
        // The drivers die with the manager at the end of the block. The message sent next has the
        // address of the driver watched here (colour, band 2), which no longer exists to receive
        // it.
        QVERIFY(sample.isNull());
        // Nobody is told any more.
        ProcessingTest::Receive(system, DEST_CHANNEL_METERS_MANAGER, 13, 2, 0, 4);
    }
};

QTEST_GUILESS_MAIN(tst_QtChannelMetersManager)
#include "tst_qtchannelmetersmanager.moc"
