/*
 * Checks how a recipient decodes parameter messages and passes messages on to its subscribers.
 * Subscribers sit in lists keyed by parameter and index, or by parameter alone for all channels;
 * InformList walks the list of the exact key first and the all-channel list after it, calling
 * EntrypointMessage on each entry except the sender. Probes count these calls and may write their
 * id to a shared trail, so the order of delivery can be compared as a list of numbers. A
 * LogCapture placed before the calls picks up the refusals.
 */
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/RecipientBase.h"

#include "LogCapture.h"

#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Records the order in which probes are informed, in one shared trail.
class cProbe : public cBrioObject
{
public:
    cProbe(int id, std::vector<int>* trail)
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mId(id)
        , mTrail(trail)
    {}
    void EntrypointMessage(cBrioMessage&) override
    {
        ++received;
        if (mTrail)
            mTrail->push_back(mId);
        // Runs after the count and the trail entry, so a probe that unsubscribes itself here is
        // still on record as informed.
        if (onInform)
            onInform();
    }
    int received = 0;
    std::function<void()> onInform;

private:
    int mId;
    // Belongs to the test and must outlive the deliveries; null when the test only counts.
    std::vector<int>* mTrail;
};

class cLowDataRecipient : public cRecipientBase
{
public:
    cLowDataRecipient()
        : cRecipientBase(nullptr, 20, 4)
    {}
    // Parameter 13 is the 0x0D in the message of decodesParamMessage, so this recipient reads that
    // message in the low-data layout.
    bool IsLowDataParam(UBYTE param) const override { return param == 13; }
};

// Builds a message of exactly the listed bytes; byte 2 is the parameter, and in the normal layout
// byte 3 is the channel.
cBrioMessage fromBytes(std::initializer_list<UBYTE> bytes, UBYTE type = Ov_MT_PARAM)
{
    cBrioMessage message(ULONG(bytes.size()), type);
    ULONG i = 0;
    for (UBYTE b : bytes)
        message[i++] = b;
    return message;
}

} // namespace

class tst_RecipientBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesParamMessage_data()
    {
        QTest::addColumn<bool>("lowData");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mix");
        QTest::addColumn<quint32>("value");
        // Channel and mix are single bytes, and the value is the last two with the low byte first:
        // 0x34, 0x12 gives 0x1234 = 4660.
        QTest::newRow("normal") << false << 5 << 2 << quint32(4660);
        // In the low-data layout the four bytes after the parameter all belong to the value, low
        // byte first: 05 02 34 12 gives 0x12340205. Channel and mix have no bytes left and read as
        // 0.
        QTest::newRow("low data") << true << 0 << 0 << quint32(0x12340205);
    }
    void decodesParamMessage()
    {
        QFETCH(bool, lowData);
        QFETCH(int, channel);
        QFETCH(int, mix);
        QFETCH(quint32, value);
        cLowDataRecipient lowRecipient;
        cRecipientBase plainRecipient(nullptr, 20, 4);
        // Both recipients have the same dimensions, so the override of IsLowDataParam alone makes
        // the difference.
        cRecipientBase& recipient = lowData ? static_cast<cRecipientBase&>(lowRecipient) : plainRecipient;

        cBrioMessage message = fromBytes({0x08, 0x08, 0x0D, 0x05, 0x02, 0x34, 0x12});
        cRecipientBase::sParamChMixVal out;
        QVERIFY(recipient.DeserialiseParamChMixVal(out, message));
        QCOMPARE(int(out.param), 13);
        QCOMPARE(int(out.channel), channel);
        QCOMPARE(int(out.mix), mix);
        QCOMPARE(out.value, value);
    }

    void shortMessageIsNotDecoded()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        // One byte short of the seven that the decoder requires.
        cBrioMessage message = fromBytes({0x08, 0x08, 0x0D, 0x05, 0x02, 0x34});
        cRecipientBase::sParamChMixVal out;
        LogCapture log;
        QVERIFY(!recipient.DeserialiseParamChMixVal(out, message));
        QCOMPARE(log.lines(), QStringList {QStringLiteral("DeserialiseParamChMixVal Unexpected Length:6")});
    }

    void senderIsNeverInformed()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        cProbe a(1, nullptr), b(2, nullptr);
        recipient.AddToInformList(&a, 12, 3);
        recipient.AddToInformList(&b, 12, 3);
        // Gives the sender a second way to be reached, so the check covers both lists.
        recipient.AddToAllChannelInformList(&a, 12);
        cBrioMessage message = fromBytes({7, 7, 12, 3, 0, 0, 0x80});

        recipient.InformList(12, 3, message, &a);
        QCOMPARE(a.received, 0);
        QCOMPARE(b.received, 1);

        // Without a sender nobody is left out, and the counts add to those of the first walk: a
        // goes from 0 to 2, b from 1 to 2.
        recipient.InformList(12, 3, message, nullptr);
        QCOMPARE(a.received, 2); // per-channel and all-channel subscription
        QCOMPARE(b.received, 2);
    }

    void allChannelSubscribersComeAfterPerChannel()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        std::vector<int> trail;
        cProbe all(1, &trail), perChannel(2, &trail);
        // Subscribed first on purpose: the trail still has to start with the per-channel probe.
        recipient.AddToAllChannelInformList(&all, 12);
        recipient.AddToInformList(&perChannel, 12, 2);
        cBrioMessage message = fromBytes({7, 7, 12, 2, 0, 0, 0});

        // Index 2 reaches both probes and adds 2, 1; index 3 has the all-channel subscriber alone
        // and adds 1; parameter 13 has nobody.
        recipient.InformList(12, 2, message, nullptr);
        recipient.InformList(12, 3, message, nullptr);
        recipient.InformList(13, 2, message, nullptr);
        QCOMPARE(trail, (std::vector<int> {2, 1, 1}));
    }

    void doubleSubscriptionInformsTwice()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        cProbe a(1, nullptr);
        recipient.AddToInformList(&a, 12, 1);
        recipient.AddToInformList(&a, 12, 1);
        cBrioMessage message = fromBytes({7, 7, 12, 1, 0, 0, 0});
        recipient.InformList(12, 1, message, nullptr);
        QCOMPARE(a.received, 2);

        // A removal takes out one entry, not every entry of the object, so two subscriptions need
        // two removals and the third attempt fails.
        QVERIFY(recipient.RemoveFromInformList(&a, 12, 1));
        QCOMPARE(recipient.InformListSize(12, 1), std::size_t(1));
        recipient.InformList(12, 1, message, nullptr);
        QCOMPARE(a.received, 3);
        QVERIFY(recipient.RemoveFromInformList(&a, 12, 1));
        QVERIFY(!recipient.RemoveFromInformList(&a, 12, 1));
    }

    void baseInformPicksParamByte()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        cProbe onParam(1, nullptr), onZero(2, nullptr);
        recipient.AddToInformList(&onParam, 14, 0);
        recipient.AddToInformList(&onZero, 0, 0);
        // Inform looks under index 0 even though the channel byte here is 3, which is why onParam
        // subscribes at 14, 0.
        cBrioMessage param = fromBytes({7, 7, 14, 3, 0, 0, 0});
        // Byte 2 is 14 again, but a message of this type is looked up under parameter 0, so
        // onParam must stay at one call.
        cBrioMessage meters = fromBytes({14, 14, 14}, Ov_MT_INPUT_METERS);
        recipient.Inform(param, nullptr);
        recipient.Inform(meters, nullptr);
        QCOMPARE(onParam.received, 1);
        QCOMPARE(onZero.received, 1);
    }

    void tooManyParamsIsLoggedOnce()
    {
        LogCapture log;
        // The capture has to exist already, since the constructor itself writes the line.
        cRecipientBase recipient(nullptr, 300, 2);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Too many params 300")});
        cProbe a(1, nullptr);
        // 255 is the highest parameter a UBYTE can name, and it still works although 300 were
        // asked for.
        QVERIFY(recipient.AddToInformList(&a, 255, 1));
        cBrioMessage message = fromBytes({7, 7, 255, 1, 0, 0, 0});
        recipient.InformList(255, 1, message, nullptr);
        QCOMPARE(a.received, 1);
    }

    // Keys outside the dimensions keep no subscription, inform nobody and log.
    void outOfRangeKeysAreRefused_data()
    {
        QTest::addColumn<bool>("null");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("index");
        QTest::newRow("param") << false << 20 << 0;
        // Parameters run from 0 to 19 and indexes from 0 to 3; here the parameter is valid and the
        // index alone is one too high.
        QTest::newRow("last param, index") << false << 19 << 4;
        QTest::newRow("huge index") << false << 0 << 65535;
        // A null recipient has no valid key at all, so even 0, 0 is refused.
        QTest::newRow("null recipient") << true << 0 << 0;
        QTest::newRow("null recipient, large") << true << 255 << 1000;
    }
    void outOfRangeKeysAreRefused()
    {
        QFETCH(bool, null);
        QFETCH(int, param);
        QFETCH(int, index);
        cNullRecipient nullRecipient;
        cRecipientBase plain(nullptr, 20, 4);
        cRecipientBase& recipient = null ? static_cast<cRecipientBase&>(nullRecipient) : plain;
        QCOMPARE(recipient.IsValid(), !null);
        cProbe a(1, nullptr);
        cBrioMessage message = fromBytes({7, 7, UBYTE(param), UBYTE(index), 0, 0, 0});

        LogCapture log;
        QVERIFY(!recipient.AddToInformList(&a, UBYTE(param), UWORD(index)));
        QVERIFY(!recipient.RemoveFromInformList(&a, UBYTE(param), UWORD(index)));
        recipient.InformList(UBYTE(param), UWORD(index), message, nullptr);
        // One line each from adding, removing and informing; the size query below comes after this
        // count.
        QCOMPARE(log.count(QStringLiteral("out of range")), 3);
        QCOMPARE(a.received, 0);
        QCOMPARE(recipient.InformListSize(UBYTE(param), UWORD(index)), std::size_t(0));
    }

    void outOfRangeAllChannelParamIsRefused()
    {
        cNullRecipient nullRecipient;
        cRecipientBase plain(nullptr, 20, 4);
        cProbe a(1, nullptr);
        LogCapture log;
        for (cRecipientBase* recipient : {static_cast<cRecipientBase*>(&nullRecipient), &plain}) {
            QVERIFY(!recipient->AddToAllChannelInformList(&a, 20));
            QVERIFY(!recipient->RemoveFromAllChannelInformList(&a, 20));
        }
        // Two recipients with two refused calls each.
        QCOMPARE(log.count(QStringLiteral("out of range")), 4);
        // A valid parameter of a recipient whose index list is empty still has its all-channel list.
        cRecipientBase noIndexes(nullptr, 4, 0);
        QVERIFY(noIndexes.AddToAllChannelInformList(&a, 3));
    }

    void nullObjectIsRefused()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        LogCapture log;
        QVERIFY(!recipient.AddToInformList(nullptr, 1, 1));
        QVERIFY(!recipient.AddToAllChannelInformList(nullptr, 1));
        QVERIFY(!recipient.RemoveFromInformList(nullptr, 1, 1));
        QVERIFY(!recipient.RemoveFromAllChannelInformList(nullptr, 1));
        // The exact list shows that each call logs the null object once and nothing else, although
        // parameter and index are valid.
        QCOMPARE(log.lines(), QStringList(4, QStringLiteral("Null object")));
    }

    // An informed object may leave the lists during the walk, itself or others;
    // the walk goes on with those still subscribed, and the holes are closed afterwards.
    void unsubscribingDuringTheWalk()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        std::vector<int> trail;
        cProbe a(1, &trail), b(2, &trail), c(3, &trail), d(4, &trail);
        recipient.AddToInformList(&a, 5, 1);
        recipient.AddToInformList(&b, 5, 1);
        recipient.AddToInformList(&c, 5, 1);
        recipient.AddToAllChannelInformList(&d, 5);
        // Runs in the middle of the walk and removes the current entry, the next one and one from
        // the list that has yet to be walked.
        a.onInform = [&] {
            recipient.RemoveFromInformList(&a, 5, 1);
            recipient.RemoveFromInformList(&b, 5, 1);
            recipient.RemoveFromAllChannelInformList(&d, 5);
        };
        cBrioMessage message = fromBytes({7, 7, 5, 1, 0, 0, 0});
        recipient.InformList(5, 1, message, nullptr);
        // Probe 2 is skipped, 3 is still reached although entries before it have gone, and 4 has
        // left before its list's turn.
        QCOMPARE(trail, (std::vector<int> {1, 3}));
        QCOMPARE(recipient.InformListSize(5, 1), std::size_t(1));
        QCOMPARE(recipient.AllChannelInformListSize(5), std::size_t(0));

        trail.clear();
        // Probe 1 is no longer subscribed, so its callback does not run again and this walk
        // changes nothing.
        recipient.InformList(5, 1, message, nullptr);
        QCOMPARE(trail, (std::vector<int> {3}));
        // After compaction a new subscriber lands right behind the remaining one.
        recipient.AddToInformList(&b, 5, 1);
        trail.clear();
        recipient.InformList(5, 1, message, nullptr);
        QCOMPARE(trail, (std::vector<int> {3, 2}));
    }

    // Outside a walk a removal closes its gap at once: the others keep their order, a
    // list that grew keeps every subscriber, and removing one not there changes nothing.
    void unsubscribingOutsideAWalkKeepsTheOrder()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        std::vector<int> trail;
        // The lists hold pointers to the probes, so each probe gets its own allocation and keeps
        // its address while the vector grows.
        std::vector<std::unique_ptr<cProbe>> probes;
        for (int id = 1; id <= 9; ++id) {
            probes.push_back(std::make_unique<cProbe>(id, &trail));
            QVERIFY(recipient.AddToInformList(probes.back().get(), 5, 2));
        }
        // Takes id 2 from the middle and, in the next line, id 9 from the end, which leaves seven
        // of nine.
        QVERIFY(recipient.RemoveFromInformList(probes[1].get(), 5, 2));
        QVERIFY(recipient.RemoveFromInformList(probes[8].get(), 5, 2));
        QVERIFY(!recipient.RemoveFromInformList(probes[1].get(), 5, 2));
        // Probe 1 is subscribed at index 2, not 3, so the key has to match as well as the object.
        QVERIFY(!recipient.RemoveFromInformList(probes[0].get(), 5, 3));
        QCOMPARE(recipient.InformListSize(5, 2), std::size_t(7));
        QCOMPARE(recipient.InformListSize(5, 3), std::size_t(0));
        cBrioMessage message = fromBytes({7, 7, 5, 2, 0, 0, 0});
        recipient.InformList(5, 2, message, nullptr);
        QCOMPARE(trail, (std::vector<int> {1, 3, 4, 5, 6, 7, 8}));
    }

    void subscribingDuringTheWalkIsInformedInTheSameWalk()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        std::vector<int> trail;
        cProbe a(1, &trail), b(2, &trail);
        recipient.AddToInformList(&a, 5, 1);
        bool added = false;
        a.onInform = [&] {
            // The first call sets the flag and goes on to subscribe; a later call would return
            // here without adding more.
            if (std::exchange(added, true))
                return;
            for (int i = 0; i < 64; ++i) // enough to make the list grow its storage
                recipient.AddToInformList(&b, 5, 1);
        };
        // The walk has to look up length and storage afresh at each step: a length taken at the
        // start would miss the new entries, and a pointer into the old storage would dangle once
        // the list has grown.
        cBrioMessage message = fromBytes({7, 7, 5, 1, 0, 0, 0});
        recipient.InformList(5, 1, message, nullptr);
        // One call for each of the 64 subscriptions, all from the single walk above.
        QCOMPARE(b.received, 64);
    }

    void defaultsOfTheBase()
    {
        cRecipientBase recipient(nullptr, 20, 4);
        LogCapture log;
        // The base class stores no values: setting reports false, reading gives 0, and each logs
        // that a subclass must override it.
        QVERIFY(!recipient.SetNVValueForParam(1, 0, 0, 12, nullptr));
        QCOMPARE(recipient.GetNVValueForParam(0, 0, 12, nullptr), ULONG(0));
        QCOMPARE(log.lines(),
            (QStringList {QStringLiteral("Subclass needs to override cRecipientBase::SetNVValueForParam"),
                QStringLiteral("Subclass needs to override cRecipientBase::GetNVValueForParam")}));
        // One byte longer than the length passed below, so a write past the third byte would show
        // in the last one.
        UBYTE mask[4] = {0, 0, 0, 0};
        recipient.GetSyncParamMask(mask, 3, false);
        // The length is given because the expected bytes end in a zero, at which a plain C string
        // would stop after three.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(mask), 4), QByteArray("\xFF\xFF\xFF\x00", 4));
        QCOMPARE(recipient.GetName(), "cRecipientBase");
    }
};

QTEST_GUILESS_MAIN(tst_RecipientBase)
#include "tst_recipientbase.moc"
