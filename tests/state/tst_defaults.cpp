/*
 * Checks the state that SetDefaults leaves behind for different modes and box ids. Each test
 * builds its own fixture, which copies a template into a live state, builds the channel type table
 * from it and then applies the defaults. The tests read the result through s(): one pins single
 * values for mode 1, one compares whole tables with the template, and one samples the send matrix
 * row by row.
 */
#include "state/live/LiveState.h"

#include "state/records/ChannelTable.h"
#include "state/live/TemplateState.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Both states are held by pointer, so they live on the heap and are freed with the fixture.
// References taken from s() are valid only as long as the fixture is.
struct sDefaultsFixture
{
    std::unique_ptr<sNVData> templ = std::make_unique<sNVData>();
    std::unique_ptr<cNVData> live = std::make_unique<cNVData>();

    sDefaultsFixture(UBYTE mode, UBYTE boxId)
    {
        BuildTemplateState(*templ, 3);
        // The order matters: the type table is built from the live mixerConfig, which holds the
        // template's values only after this copy, and SetDefaults runs last so that the tests see
        // its result.
        live->State() = *templ;
        BuildChannelTypeTable(live->State().mixerConfig, *live);
        live->SetDefaults(mode, boxId, *templ, nullptr);
    }
    const sNVData& s() const { return live->State(); }
};

QByteArray Name(const UBYTE* name)
{
    // A name may fill all 13 bytes without a NUL, so the length search has to be bounded.
    return QByteArray(reinterpret_cast<const char*>(name), int(strnlen(reinterpret_cast<const char*>(name), 13)));
}

} // namespace

class tst_Defaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modeOneSmallConsole();
    void otherModeMatchesTheTemplateRouting();
    void sendRows_data();
    void sendRows();
};

void tst_Defaults::modeOneSmallConsole()
{
    sDefaultsFixture f(1, 7);
    QCOMPARE(f.s().localSinks[11].type, UBYTE(17));
    QCOMPARE(f.s().localSinks[11].index, UWORD(4));
    // The neighbouring sink must stay unrouted, which shows that the change is confined to sink
    // 11.
    QCOMPARE(f.s().localSinks[10].type, UBYTE(0));
    QCOMPARE(Name(f.s().channels[47].name), QByteArray("TTS"));
    QCOMPARE(f.s().channels[47].colour.value, ULONG(0xFFFF00));
    QCOMPARE(f.s().channels[47].colour.index, UBYTE(1));
    QCOMPARE(f.s().mixerConfig.stereoAuxes, UBYTE(0x0C));
    QVERIFY(!f.s().MixIsStereo(kNVFirstMixChannel + 21));
    QCOMPARE(f.s().layerBanks[5].strips[8].type, ULONG(2)); // DCA 0 after eight empty strips
    QCOMPARE(f.s().channels[99].mixOption, UBYTE(1));
    QCOMPARE(f.s().softKeys[7].type, UBYTE(2));
    QCOMPARE(f.s().version[2], UBYTE(1));
}

void tst_Defaults::otherModeMatchesTheTemplateRouting()
{
    // Outside mode 1 the reset routing of the large console is the template's.
    sDefaultsFixture f(0, 3);
    // The live state began as a copy of the template, so a match means SetDefaults either left
    // these bytes alone or wrote the same ones.
    QVERIFY(std::memcmp(f.s().localSinks, f.templ->localSinks, sizeof f.templ->localSinks) == 0);
    QVERIFY(std::memcmp(f.s().usbSinks, f.templ->usbSinks, sizeof f.templ->usbSinks) == 0);
    QVERIFY(std::memcmp(f.s().ioPortSinks, f.templ->ioPortSinks, sizeof f.templ->ioPortSinks) == 0);
    QVERIFY(std::memcmp(f.s().layerBanks, f.templ->layerBanks, sizeof f.templ->layerBanks) == 0);
    QCOMPARE(Name(f.s().channels[40].name), QByteArray("ST1"));
    QVERIFY(f.s().InputIsStereoLeft(46));
}

void tst_Defaults::sendRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("mix");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("flags"); // pre-fader 1, assigned 2
    QTest::newRow("group") << 0 << 3 << 2 << 0x8000 << 0;
    // Flags 3 means pre-fader and assigned; in mode 1 the same send is only assigned. The main
    // send swaps level and assignment between the modes: 0 and assigned, or 0x8000 and unassigned.
    QTest::newRow("aux") << 0 << 3 << 16 << 0 << 3;
    QTest::newRow("aux mode 1") << 1 << 3 << 16 << 0 << 2;
    QTest::newRow("main") << 0 << 3 << 32 << 0 << 2;
    QTest::newRow("main mode 1") << 1 << 3 << 32 << 0x8000 << 0;
    QTest::newRow("matrix") << 0 << 80 << 43 << 0 << 2;
    QTest::newRow("FX send") << 0 << 3 << 35 << 0 << 2;
    // Channel 64 is the return fed by this FX send, so unlike channel 3 above it is left
    // unassigned.
    QTest::newRow("FX send of its own return") << 0 << 64 << 35 << 0 << 0;
    QTest::newRow("FX return to main") << 0 << 64 << 32 << 0x8000 << 2;
}

void tst_Defaults::sendRows()
{
    QFETCH(int, mode);
    QFETCH(int, channel);
    QFETCH(int, mix);
    sDefaultsFixture f(UBYTE(mode), 3);
    const sNVMixSend& send = f.s().sends[channel][mix];
    // QTEST fetches the expected value from the named column itself, which is why level and flags
    // have no QFETCH.
    QTEST(int(send.level), "level");
    // Masks out the other flag bits, so only pre-fader and assign are checked.
    QTEST(int(send.flags & (kNVSendPreFader | kNVSendAssigned)), "flags");
    QCOMPARE(send.pan, UWORD(37));
}

QTEST_APPLESS_MAIN(tst_Defaults)
#include "tst_defaults.moc"
