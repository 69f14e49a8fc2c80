/*
 * Sends parameter messages into a responder chain and checks who receives them and in what order:
 * the responder of the destination first, then the filtered responders in the order they were
 * added. The test responders append one character each to a shared trail string, so one string
 * comparison covers receiver, order and number of calls. A fresh system is set up before each test
 * and the trail is emptied with it. Messages enter either through a sending object or directly at
 * the chain's root.
 */
#include "core/system/BrioSystem.h"
#include "mirror/responders/DestinationResponder.h"
#include "mirror/responders/FilteredResponder.h"
#include "mirror/responders/TZMessageResponder.h"

#include "LogCapture.h"

#include <QTest>

#include <memory>

namespace {

class cCountingResponder : public cDestinationResponder
{
public:
    cCountingResponder(int destination, QString* trail)
        : cDestinationResponder(destination)
        , mTrail(trail)
    {}
    // Leaves a mark on deletion, so the trail also shows when the chain destroys a responder. The
    // string behind the pointer has to outlive the responder.
    ~cCountingResponder() override { *mTrail += u'x'; }
    void EntrypointMessage(cBrioMessage&) override { *mTrail += u'd'; }

private:
    QString* mTrail;
};

class cCountingFiltered : public cFilteredResponder
{
public:
    cCountingFiltered(bool localOnly, QString* trail, QChar mark)
        : cFilteredResponder(localOnly)
        , mTrail(trail)
        , mMark(mark)
    {}
    void EntrypointMessage(cBrioMessage&) override { *mTrail += mMark; }

private:
    QString* mTrail;
    QChar mMark;
};

cBrioMessage param(UBYTE dest, UBYTE id)
{
    cBrioMessage message(7, Ov_MT_PARAM);
    message.Clear();
    // The destination goes into bytes 0 and 1 and the id into byte 2; the other four bytes stay
    // zero from Clear().
    message[0] = message[1] = dest;
    message[2] = id;
    return message;
}

} // namespace

class tst_TZMessageResponder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        mTrail.clear();
    }
    void cleanup()
    {
        // The global pointer goes first, so it does not point at a destroyed system.
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void routesByDestinationThenOffersToFilteredInOrder()
    {
        auto* root = new cTZMessageResponder;
        mSystem->SetResponderChain(root);
        QCOMPARE(root->AddResponder(new cCountingResponder(DEST_MIXER, &mTrail)), int(DEST_MIXER));
        auto* first = new cCountingFiltered(false, &mTrail, u'1');
        auto* second = new cCountingFiltered(false, &mTrail, u'2');
        // One filter is narrow and one wide: id 14 matches both and gives "d12", while id 15
        // matches only the whole destination and gives "d2".
        first->MarkPair(DEST_MIXER, 14);
        second->MarkDestination(DEST_MIXER);
        root->AddFilteredResponder(first);
        root->AddFilteredResponder(second);

        cBrioObject sender(BRIO_OBJ_SCAN_NEVER);
        cBrioMessage message = param(DEST_MIXER, 14);
        sender.SendMessage(message); // a local object: recipient, console, then the chain
        QCOMPARE(mTrail, QStringLiteral("d12"));

        mTrail.clear();
        cBrioMessage other = param(DEST_MIXER, 15);
        sender.SendMessage(other);
        QCOMPARE(mTrail, QStringLiteral("d2"));

        mTrail.clear();
        mSystem->SendLocalMessage(message, nullptr); // from the console: never to the chain
        QCOMPARE(mTrail, QString());
    }

    void localOnlyFilteredRespondersWaitForOffline_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offline") << true << QStringLiteral("ab");
        QTest::newRow("online") << false << QStringLiteral("a");
    }
    void localOnlyFilteredRespondersWaitForOffline()
    {
        QFETCH(bool, offline);
        QFETCH(QString, expected);
        cTZMessageResponder root;
        auto* always = new cCountingFiltered(false, &mTrail, u'a');
        auto* localOnly = new cCountingFiltered(true, &mTrail, u'b');
        always->MarkAll();
        localOnly->MarkAll();
        root.AddFilteredResponder(always);
        root.AddFilteredResponder(localOnly);
        mSystem->SetOffline(offline);
        cBrioMessage message = param(DEST_GATE, 12);
        root.EntrypointMessage(message, nullptr);
        QCOMPARE(mTrail, expected);
        // A responder never answers its own messages.
        mTrail.clear();
        // With localOnly as the sender its mark is missing even in the offline row, where it
        // answered before, so both rows expect "a".
        root.EntrypointMessage(message, localOnly);
        QCOMPARE(mTrail, QStringLiteral("a"));
    }

    void replacedRespondersAreDeletedAndBadInputIgnored()
    {
        cTZMessageResponder root;
        root.AddResponder(new cCountingResponder(DEST_GATE, &mTrail));
        // The second responder takes the place of the first for the same destination, and the
        // single x is the first one being deleted.
        root.AddResponder(new cCountingResponder(DEST_GATE, &mTrail));
        QCOMPARE(mTrail, QStringLiteral("x"));

        LogCapture log;
        QCOMPARE(root.AddResponder(new cCountingResponder(200, &mTrail)), -1);
        QCOMPARE(log.count(QStringLiteral("AddResponder - Destination out of range 200")), 1);

        mTrail.clear();
        // Three bytes still hold the destination at index 1, so only the length can keep this
        // message from the responder, which would add a d. The next message has the full seven
        // bytes and differs by type alone.
        cBrioMessage shortMessage(3, Ov_MT_PARAM);
        shortMessage[1] = DEST_GATE;
        root.EntrypointMessage(shortMessage, nullptr);
        cBrioMessage otherType(7, Ov_MT_LED_STATE);
        otherType[1] = DEST_GATE;
        root.EntrypointMessage(otherType, nullptr);
        QCOMPARE(mTrail, QString());
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    QString mTrail;
};

QTEST_GUILESS_MAIN(tst_TZMessageResponder)
#include "tst_tzmessageresponder.moc"
