#include "state/SceneFilterRecord.h"

#include <QTest>

#include <cstring>

namespace {

sSceneFilter Empty()
{
    sSceneFilter f;
    std::memset(static_cast<void*>(&f), 0xA5, sizeof f);
    f.Clear();
    return f;
}

} // namespace

class tst_SceneFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelBits()
    {
        sSceneFilter f = Empty();
        QVERIFY(!f.HasAnyBit());
        f.SetChannelBit(121, SF_STEREO_LINK);
        f.SetChannelBit(0, 63);
        QVERIFY(f.ChannelHas(121, SF_STEREO_LINK));
        QCOMPARE(f.channels[121].high, 1u << (SF_STEREO_LINK - 32));
        QCOMPARE(f.channels[0].high, 0x80000000u);
        f.SetChannelBit(0, 63, false);
        QCOMPARE(f.channels[0].Bits(), std::uint64_t(0));
        // Outside the record: nothing set, nothing read.
        const sSceneFilter before = f;
        f.SetChannelBit(122, 0);
        f.SetChannelBit(3, 64);
        QVERIFY(!f.ChannelHas(122, 0));
        QVERIFY(!f.ChannelHas(3, 64));
        QCOMPARE(std::memcmp(&f, &before, sizeof f), 0);
    }

    void combining()
    {
        sSceneFilter a = Empty();
        sSceneFilter b = Empty();
        a.SetChannelBit(5, SF_PEQ);
        a.global = kSceneFilterGanging;
        b.SetChannelBit(5, SF_GEQ);
        b.dcas[31] = kSceneFilterDcaColour;
        QVERIFY(!a.SharesBitWith(b));

        sSceneFilter u = a;
        u.OrWith(b);
        QVERIFY(u.ChannelHas(5, SF_PEQ) && u.ChannelHas(5, SF_GEQ));
        QCOMPARE(u.global, kSceneFilterGanging);
        QCOMPARE(u.dcas[31], kSceneFilterDcaColour);
        QVERIFY(u.SharesBitWith(a) && u.SharesBitWith(b));

        u.RemoveBitsOf(a);
        QCOMPARE(std::memcmp(&u, &b, sizeof u), 0);
        u.RemoveBitsOf(b);
        QVERIFY(!u.HasAnyBit());
        u.keyAssignments[15] = 1;
        QVERIFY(u.HasAnyBit());
    }
};

QTEST_GUILESS_MAIN(tst_SceneFilter)
#include "tst_scenefilter.moc"
