/*
 * Exercises four drivers that each condense one flag of a mix's sends into 1 or 0 and send a
 * mix-wide command when written. Tests set the send flags directly in the hub's state, build the
 * four drivers together and compare their values in the order on, off, pre, post. Flags set
 * beforehand are picked up during construction; later changes need a console message or a SetMix
 * call to be noticed. A write alone leaves the values as they are, and they move once the
 * resulting reports have been dispatched by a Tick.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "drivers/routing/QtAllOnOffDriver.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// The mix number of the first mix channel of a type under the template's configuration.
UBYTE FirstMix(eChannelType type)
{
    // Mixes occupy the channels from 72 up and a mix number is the offset from there: an FX send
    // first found at channel 107 is mix 35.
    for (unsigned c = 72; c < kNVChannelCount; ++c) {
        if (GetChannelType(c) == type)
            return UBYTE(c - 72);
    }
    // 0xFF stands for a type without a channel. The setup checks for it, because the tests use the
    // result as an index into the sends.
    return 0xFF;
}

// Sets the assign bit of every send to the mix that has an assign switch.
void AssignAll(sNVData& state, UBYTE mix, bool on)
{
    // Whether a send has an assign switch depends on both the channel's type and the mix's type.
    // Sends without one keep their flag.
    const ULONG mixType = GetChannelType(72u + mix);
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        if (ChannelSendFlags(GetChannelType(c), mixType) & CH_SEND_ASSIGN) {
            UBYTE& flags = state.sends[c][mix].flags;
            flags = UBYTE(on ? (flags | kNVSendAssigned) : (flags & ~kNVSendAssigned));
        }
    }
}

void PreAll(sNVData& state, UBYTE mix, bool pre)
{
    // Unlike the assign helper, this sets the flag on every channel's send, even where the mix has
    // no pre/post choice. The group test relies on that.
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        UBYTE& flags = state.sends[c][mix].flags;
        flags = UBYTE(pre ? (flags | kNVSendPreFader) : (flags & ~kNVSendPreFader));
    }
}

struct sDrivers
{
    explicit sDrivers(UBYTE mix)
    {
        cBrioSystemLocker lock;
        allOn = std::make_unique<cQtAllOnOffDriver>(mix, true);
        allOff = std::make_unique<cQtAllOnOffDriver>(mix, false);
        allPre = std::make_unique<cQtAllPrePostDriver>(mix, true);
        allPost = std::make_unique<cQtAllPrePostDriver>(mix, false);
    }
    // The drivers are reset by hand because members are destroyed after the destructor's body,
    // when the local lock has already been released.
    ~sDrivers()
    {
        cBrioSystemLocker lock;
        allOn.reset();
        allOff.reset();
        allPre.reset();
        allPost.reset();
    }
    QList<int> Values() const { return {allOn->value(), allOff->value(), allPre->value(), allPost->value()}; }
    std::unique_ptr<cQtAllOnOffDriver> allOn;
    std::unique_ptr<cQtAllOnOffDriver> allOff;
    std::unique_ptr<cQtAllPrePostDriver> allPre;
    std::unique_ptr<cQtAllPrePostDriver> allPost;
};

} // namespace

// The all-on/off and all-pre/post buttons of a mix against the live state, and offline
// against the mixer's stand-in, which turns each mix-wide command into per-send reports.
class tst_QtAllOnOffDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        kAux1 = FirstMix(CH_TYPE_AUX);
        kGroup1 = FirstMix(CH_TYPE_GROUP);
        kFxSend1 = FirstMix(CH_TYPE_FX_SEND);
        QCOMPARE(kFxSend1, UBYTE(35));
        QVERIFY(kAux1 != 0xFF && kGroup1 != 0xFF);
        // An FX send's own return lies 29 above its mix number, so mix 35 belongs to channel 64.
        // The type check catches a template in which that no longer holds.
        kFxReturn1 = kFxSend1 + 29u;
        QCOMPARE(GetChannelType(kFxReturn1), CH_TYPE_FX_RET);
    }
    void cleanup() { mHub.reset(); }

    void aggregatesOfTheState()
    {
        AssignAll(mHub->State(), kAux1, true);
        PreAll(mHub->State(), kAux1, true);
        sDrivers d(kAux1);
        QCOMPARE(d.Values(), (QList<int> {1, 0, 1, 0}));
        QSignalSpy on(d.allOn.get(), &iQtValueDriverInterface::valueChanged);
        QSignalSpy off(d.allOff.get(), &iQtValueDriverInterface::valueChanged);
        QSignalSpy pre(d.allPre.get(), &iQtValueDriverInterface::valueChanged);
        cBrioMessage unassign = ProcessingTest::ParamMessage(DEST_MIXER, 13, 0, kAux1, 0);
        mHub->FromConsole(unassign); // input 1 off aux 1
        // One unassigned send is enough to end "all on", but "all off" needs every send off, so it
        // stays 0 and gives no signal.
        QCOMPARE(d.Values(), (QList<int> {0, 0, 1, 0}));
        QCOMPARE(on.count(), 1);
        QCOMPARE(off.count(), 0);
        QCOMPARE(pre.count(), 0); // the pre drivers watch the pre bit only
        cBrioMessage post = ProcessingTest::ParamMessage(DEST_MIXER, 15, 3, kAux1, 0);
        mHub->FromConsole(post);
        // Input 4 going post ends "all pre" without making "all post" true, since the other sends
        // are still pre.
        QCOMPARE(d.Values(), (QList<int> {0, 0, 0, 0}));
        QCOMPARE(pre.count(), 1);
    }

    void fxSendLeavesItsOwnReturnOut()
    {
        AssignAll(mHub->State(), kFxSend1, true);
        // With the return's own send cleared and the rest assigned, "all on" must still read 1, or
        // it could not be reached while that send is off.
        mHub->State().sends[kFxReturn1][kFxSend1].flags &= UBYTE(~kNVSendAssigned);
        sDrivers d(kFxSend1);
        QCOMPARE(d.allOn->value(), UWORD(1));
        AssignAll(mHub->State(), kFxSend1, false);
        // The flags were changed without a message, so setting the same mix again is what makes
        // the drivers recount them.
        d.allOn->SetMix(kFxSend1);
        d.allOff->SetMix(kFxSend1);
        QCOMPARE(d.allOn->value(), UWORD(0));
        QCOMPARE(d.allOff->value(), UWORD(1)); // the own return counts for all off
    }

    void pressSendsTheCommandWhateverTheState()
    {
        sDrivers d(kAux1);
        // The written value is irrelevant: 0 and 1 both count as a press and give the same
        // command.
        for (UWORD written : {0, 1}) {
            const QList<int> before = d.Values();
            d.allOff->setValue(written);
            QCOMPARE(d.Values(), before); // nothing changes until the console reports
            mHub->Tick();
        }
        d.allPre->setValue(0);
        d.allPost->setValue(1);
        mHub->Tick();
        // The value byte comes from which button was pressed. Writing 0 to "all pre" still sends
        // 1, and writing 1 to "all post" still sends 0.
        QCOMPARE(mHub->link.Sent(),
            (QList<QByteArray> {Bytes({7, 7, 31, 0, kAux1, 1, 0}), Bytes({7, 7, 31, 0, kAux1, 1, 0}),
                Bytes({7, 7, 32, 0, kAux1, 1, 0}), Bytes({7, 7, 32, 0, kAux1, 0, 0})}));
    }

    void setMixSignalsOnlyADifference()
    {
        AssignAll(mHub->State(), kAux1, true);
        AssignAll(mHub->State(), UBYTE(kAux1 + 1), true);
        AssignAll(mHub->State(), UBYTE(kAux1 + 2), false);
        sDrivers d(kAux1);
        QSignalSpy on(d.allOn.get(), &iQtValueDriverInterface::valueChanged);
        // Both mixes are fully assigned, so the value is 1 before and after and no signal is due.
        // The next mix has nothing assigned, which takes it to 0.
        d.allOn->SetMix(UBYTE(kAux1 + 1));
        QCOMPARE(on.count(), 0);
        d.allOn->SetMix(UBYTE(kAux1 + 2));
        QCOMPARE(on.count(), 1);
        // The prepared message must move to the new mix too, or the next press would act on the
        // old one.
        QCOMPARE(d.allOn->PreparedMessage()[PARAM_BYTE_MIX], UBYTE(kAux1 + 2));
    }

    void groupHasNoPrePostSends()
    {
        PreAll(mHub->State(), kGroup1, true);
        sDrivers d(kGroup1);
        // Every send carries the pre flag here, yet both values are 0: a mix with no sends to
        // count is neither all pre nor all post.
        QCOMPARE(d.allPre->value(), UWORD(0));
        QCOMPARE(d.allPost->value(), UWORD(0));
    }

    void offlinePressFlipsBothOnce()
    {
        AssignAll(mHub->State(), kAux1, false);
        sDrivers d(kAux1);
        QCOMPARE(d.Values().mid(0, 2), (QList<int> {0, 1}));
        int onSeen = 0;
        int offSeen = 0;
        connect(d.allOn.get(), &iQtValueDriverInterface::valueChanged, this, [&] { ++onSeen; });
        connect(d.allOff.get(), &iQtValueDriverInterface::valueChanged, this, [&] { ++offSeen; });
        d.allOn->setValue(1);
        // Tick runs on a second thread, and the join ensures it has finished before the counts are
        // read. Zero therefore means the signals are waiting in the event queue, not that the
        // reports are still to come.
        std::thread dispatcher([this] { mHub->Tick(); });
        dispatcher.join();
        QCOMPARE(onSeen + offSeen, 0); // queued to the GUI thread
        QTRY_COMPARE(onSeen, 1);
        QTRY_COMPARE(offSeen, 1);
        QCOMPARE(d.Values().mid(0, 2), (QList<int> {1, 0}));
        QCOMPARE(mHub->State().sends[0][kAux1].flags & kNVSendAssigned, int(kNVSendAssigned));
    }

    void badInputIsLoggedAndIgnored()
    {
        LogCapture cap;
        sDrivers d(kAux1);
        const QList<int> before = d.Values();
        cBrioMessage gate = ProcessingTest::ParamMessage(DEST_GATE, 13, 0, 0, 0);
        d.allOn->EntrypointMessage(gate);
        // Four bytes are too few for a parameter message, so the length has to be checked before
        // its fields are read.
        cBrioMessage shortMessage(4, Ov_MT_PARAM);
        d.allOn->EntrypointMessage(shortMessage);
        d.allOff->SetMix(60); // no such mix
        // The capture also spans the construction of the drivers, so each expected line is counted
        // by its text instead of comparing the whole log.
        QCOMPARE(cap.count("Unexpected destination:15"), 1);
        QCOMPARE(cap.count("cQtAllOnOffDriver Unexpected Length:4"), 1);
        QCOMPARE(cap.count("cQtAllOnOffDriver Mix:60 out of range"), 1);
        QCOMPARE(d.allOff->value(), UWORD(0));
        QCOMPARE(d.allOn->value(), UWORD(before.at(0)));
    }

private:
    std::unique_ptr<cSystemTestHub> mHub;
    UBYTE kAux1 = 0;
    UBYTE kGroup1 = 0;
    UBYTE kFxSend1 = 0;
    unsigned kFxReturn1 = 0;
};

// A core application suffices: the queued signals need an event loop but no GUI.
QTEST_GUILESS_MAIN(tst_QtAllOnOffDriver)
#include "tst_qtallonoffdriver.moc"
