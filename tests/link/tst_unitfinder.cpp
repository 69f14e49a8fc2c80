/*
 * Runs a cMultiUnitFinder over loopback against a responder that records the queries and sends
 * scripted answers, and checks which units are found, kept and lost. A test makes its finder with
 * MakeFinder(), adds queries, sets the answers and attaches the responder, then waits in the event
 * loop for a signal count or a number of queries. With one local address and one query a tick
 * sends one datagram, so the number of recorded queries serves as the clock for the ageing tests.
 */
#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/MultiUnitFinder.h"
#include "link/discovery/UnitAnswer.h"
#include "link/discovery/UnitFinder.h"

#include "DiscoveryResponder.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kQuery = QStringLiteral("TZ Find");
// Short ticks keep the suite quick; the tests count ticks, not time.
constexpr int kTestIntervalMs = 40;

const QHostAddress kLoopback(QHostAddress::LocalHost);

// Builds distinct names with a zero-padded number of three digits: Names("Late", 0, 16) runs from
// "Late 000" to "Late 015".
QList<QByteArray> Names(const QString& prefix, int first, int count)
{
    QList<QByteArray> names;
    for (int i = first; i < first + count; ++i)
        names.append(QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0')).toUtf8());
    return names;
}

// Takes the unit from the first argument of the recorded signal; index must be below spy.count().
sUnit UnitAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<sUnit>();
}

} // namespace

class tst_UnitFinder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cMultiUnitFinder> MakeFinder(QList<QHostAddress> localAddresses = {})
    {
        auto network = std::make_shared<cLoopbackDiscoveryNetwork>(mResponder->Port(), std::move(localAddresses));
        return std::make_unique<cMultiUnitFinder>(nullptr, network, kTestIntervalMs);
    }
    // Made new for each test, so query counts start at zero. The finders are locals of their tests
    // and are gone before cleanup() drops the responder.
    std::unique_ptr<cDiscoveryResponder> mResponder;

private Q_SLOTS:
    void init() { mResponder = std::make_unique<cDiscoveryResponder>(); }
    void cleanup() { mResponder.reset(); }

    // Each row after the first changes one field, so a comparison that skipped a field or ignored
    // case would fail in that row.
    void unitEquality_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "TZ Find"
                              << "127.0.0.1"
                              << "Desk" << true;
        QTest::newRow("query case") << "tz find"
                                    << "127.0.0.1"
                                    << "Desk" << false;
        QTest::newRow("other address") << "TZ Find"
                                       << "127.0.0.2"
                                       << "Desk" << false;
        QTest::newRow("name case") << "TZ Find"
                                   << "127.0.0.1"
                                   << "desk" << false;
    }
    void unitEquality()
    {
        QFETCH(QString, query);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(bool, equal);
        const sUnit base {kLoopback, QStringLiteral("Desk"), kQuery};
        const sUnit other {QHostAddress(address), name, query};
        QCOMPARE(base == other, equal);
        // The inequality operator is checked against the same flag, so the two operators cannot
        // drift apart.
        QCOMPARE(base != other, !equal);
    }

    // Each tick sends the 7-byte query once from every local address; a console
    // answering on all of them is one unit.
    void queriesFromEveryAddress_data()
    {
        QTest::addColumn<int>("addresses");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void queriesFromEveryAddress()
    {
        QFETCH(int, addresses);
        QList<QHostAddress> local;
        for (int i = 1; i <= addresses; ++i)
            local.append(QHostAddress(QStringLiteral("127.0.0.%1").arg(i)));
        auto finder = MakeFinder(local);
        QSignalSpy found(finder.get(), &cMultiUnitFinder::UnitFound);
        finder->AddFinder(kQuery);
        // Adding the same query again must not make a second finder, which would double the
        // queries of every tick.
        finder->AddFinder(kQuery);
        QCOMPARE(finder->FinderCount(kQuery), 1);
        mResponder->SetAnswers({"Desk"});
        mResponder->Attach(*finder);

        // The first query waits for the first tick.
        QCoreApplication::processEvents();
        // Pump() takes in what has already reached the responder; without it the empty list would
        // not show that nothing was sent.
        mResponder->Pump();
        QVERIFY(mResponder->queries.isEmpty());

        const int ticks = 4;
        // Waits for four full rounds, which is 4 queries with one address and 12 with three.
        QTRY_VERIFY(mResponder->queries.size() >= ticks * addresses);
        QList<QHostAddress> senders;
        for (const cDiscoveryResponder::sQuery& query : std::as_const(mResponder->queries)) {
            QCOMPARE(query.data, QByteArray("TZ Find"));
            QCOMPARE(query.data.size(), 7);
            if (!senders.contains(query.from))
                senders.append(query.from);
        }
        QCOMPARE(senders.size(), addresses);
        // The count must be made of whole rounds: with three addresses 12 or 15 passes and 13
        // fails.
        QCOMPARE(mResponder->queries.size() % addresses, 0);
        QCOMPARE(found.count(), 1);
        QCOMPARE(finder->Units().size(), 1);
    }

    void answerIsListedAndFoundByName()
    {
        auto finder = MakeFinder();
        QSignalSpy found(finder.get(), &cMultiUnitFinder::UnitFound);
        finder->AddFinder(kQuery);
        // The name ends at the zero byte, so this answer gives "Desk" and the trailing x is lost.
        mResponder->SetAnswers({QByteArray("Desk\0x", 6)});
        mResponder->Attach(*finder);
        QTRY_COMPARE(found.count(), 1);

        const sUnit desk {kLoopback, QStringLiteral("Desk"), kQuery};
        QCOMPARE(UnitAt(found, 0), desk);
        QCOMPARE(finder->Units(), QList<sUnit>({desk}));
        QCOMPARE(finder->UnitsForQuery(kQuery), QList<sUnit>({desk}));
        // Queries are matched with case, as names are in AddressOfUnit() below.
        QVERIFY(finder->UnitsForQuery(QStringLiteral("TZ FIND")).isEmpty());

        QCOMPARE(finder->AddressOfUnit(QStringLiteral("Desk")), std::optional<QHostAddress>(kLoopback));
        QCOMPARE(finder->AddressOfUnit(QStringLiteral("desk")), std::nullopt);
        QCOMPARE(finder->AddressOfUnit(QString()), std::nullopt);

        // The process-wide lookup goes through the registered finder only.
        QCOMPARE(FindUnitAddress(QStringLiteral("Desk")), std::nullopt);
        cMultiUnitFinder::SetGlobal(finder.get());
        QCOMPARE(FindUnitAddress(QStringLiteral("Desk")), std::optional<QHostAddress>(kLoopback));
        // The finder was registered as a plain pointer while the test kept ownership. Its
        // destruction therefore has to clear the registration, or FindUnitAddress() would follow a
        // dangling pointer.
        finder.reset();
        QCOMPARE(cMultiUnitFinder::Global(), nullptr);
        QCOMPARE(FindUnitAddress(QStringLiteral("Desk")), std::nullopt);
    }

    // The last answer came with query 3; the fifth tick after it drops the unit.
    void silenceDropsUnitAtFifthTick()
    {
        auto finder = MakeFinder();
        QSignalSpy found(finder.get(), &cMultiUnitFinder::UnitFound);
        finder->AddFinder(kQuery);
        mResponder->SetAnswersUntil(3, {"Desk"});
        mResponder->Attach(*finder);
        int lostAtQuery = 0;
        // The count is taken inside the slot, because later ticks can add queries before the
        // waiting test gets control back.
        connect(finder.get(), &cMultiUnitFinder::UnitLost, this, [&] {
            mResponder->Pump(); // the query of this tick is already out
            lostAtQuery = mResponder->queries.size();
        });
        QSignalSpy lost(finder.get(), &cMultiUnitFinder::UnitLost);
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(found.count(), 1);
        // With a life of five ticks the loss falls on query 3 + 5 = 8.
        QCOMPARE(lostAtQuery, 3 + kUnitLifeTicks);
        QCOMPARE(UnitAt(lost, 0).name, QStringLiteral("Desk"));
        QVERIFY(finder->Units().isEmpty());
    }

    // A console that changes its name is a new unit at once; the old name
    // ages out five ticks after its last answer.
    void renamedUnitIsNewAndOldAgesOut()
    {
        auto finder = MakeFinder();
        QSignalSpy found(finder.get(), &cMultiUnitFinder::UnitFound);
        QSignalSpy lost(finder.get(), &cMultiUnitFinder::UnitLost);
        finder->AddFinder(kQuery);
        // The script gets the number of the query, counted from 1: queries 1 and 2 are answered
        // with Desk, the later ones with Stage.
        mResponder->SetScript([](int n) { return QList<QByteArray>({n <= 2 ? "Desk" : "Stage"}); });
        mResponder->Attach(*finder);
        int lostAtQuery = 0;
        connect(finder.get(), &cMultiUnitFinder::UnitLost, this, [&] {
            mResponder->Pump();
            lostAtQuery = mResponder->queries.size();
        });
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(found.count(), 2);
        QCOMPARE(UnitAt(found, 1).name, QStringLiteral("Stage"));
        QCOMPARE(UnitAt(lost, 0).name, QStringLiteral("Desk"));
        // Desk was last heard at query 2 and goes at tick 2 + 5 = 7, while Stage is refreshed from
        // query 3 on and stays.
        QCOMPARE(lostAtQuery, 2 + kUnitLifeTicks);
        QCOMPARE(finder->Units().size(), 1);
        QCOMPARE(finder->Units().first().name, QStringLiteral("Stage"));
    }

    // 256 units fill a finder; later names get in only as entries age out.
    void holdsAtMost256Units()
    {
        auto finder = MakeFinder();
        finder->AddFinder(kQuery);
        const QList<QByteArray> units = Names(QStringLiteral("Unit"), 0, 256);
        const QList<QByteArray> late = Names(QStringLiteral("Late"), 0, 16);
        // Query 1 brings units 0 to 63, query 4 brings 192 to 255, and from query 5 on the first
        // 64 return together with the 16 late names. The first quarter is thus silent for four
        // ticks, one less than would drop it. The other three quarters were last heard at queries
        // 2, 3 and 4 and leave at ticks 7, 8 and 9.
        mResponder->SetScript([&](int n) {
            if (n <= 4)
                return units.mid(64 * (n - 1), 64); // fill in four ticks
            return units.mid(0, 64) + late; // keep the first quarter alive
        });
        mResponder->Attach(*finder);

        int lostCount = 0;
        int most = 0;
        // Late names are offered from query 5 on, but the first room appears at tick 7. Until then
        // the full finder has to turn them away.
        bool lateBeforeLoss = false;
        connect(finder.get(), &cMultiUnitFinder::UnitLost, this, [&] { ++lostCount; });
        connect(finder.get(), &cMultiUnitFinder::UnitFound, this, [&](const sUnit& unit) {
            most = qMax(most, int(finder->Units().size()));
            if (unit.name.startsWith(QLatin1String("Late")) && lostCount == 0)
                lateBeforeLoss = true;
        });
        QTRY_COMPARE_WITH_TIMEOUT(finder->Units().size(), qsizetype(64 + 16), 10000);
        QCOMPARE(most, 256);
        QVERIFY(!lateBeforeLoss);
        // Three quarters of the first 256 units, 192 in all, are lost; the refreshed quarter and
        // the late names remain.
        QCOMPARE(lostCount, 256 - 64);
        QCOMPARE(finder->UnitsForQuery(kQuery).size(), 64 + 16);
    }

    void removeAllFindersLosesUnitsLastFirst()
    {
        auto finder = MakeFinder();
        finder->AddFinder(kQuery);
        finder->AddFinder(QStringLiteral("Other"));
        QCOMPARE(finder->FinderCount(QStringLiteral("Other")), 1);
        mResponder->SetAnswers({"A", "B", "C"});
        mResponder->Attach(*finder);
        // Each name answers both queries: only the query tells the units apart.
        QTRY_COMPARE(finder->Units().size(), qsizetype(6));
        QCOMPARE(finder->UnitsForQuery(QStringLiteral("Other")).size(), 3);
        const QList<sUnit> before = finder->Units();

        QSignalSpy lost(finder.get(), &cMultiUnitFinder::UnitLost);
        finder->RemoveAllFinders();
        QCOMPARE(lost.count(), before.size());
        // The signals arrive in the reverse order of Units(): with six units the first loss is
        // before[5] and the last is before[0]. No event loop runs in between, so they are sent
        // from within RemoveAllFinders().
        for (int i = 0; i < lost.count(); ++i)
            QCOMPARE(UnitAt(lost, i), before.at(before.size() - 1 - i));
        QCOMPARE(finder->FinderCount(kQuery), 0);
        QVERIFY(finder->Units().isEmpty());

        // Nothing is sent any more.
        mResponder->Pump();
        // Queries sent before the removal are already counted here, so growth during the next four
        // tick intervals could come only from a timer still running.
        const int sent = mResponder->queries.size();
        QTest::qWait(4 * kTestIntervalMs);
        mResponder->Pump();
        QCOMPARE(mResponder->queries.size(), sent);
    }

    // Sends odd answers through the whole path from responder to signal, where tst_UnitAnswer
    // tests the name function alone. A datagram without bytes still counts as an answer and gives
    // a unit with an empty name.
    void hostileAnswersAreCutAndBounded_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero length") << QByteArray() << QString();
        QTest::newRow("zero first") << QByteArray("\0Desk", 5) << QString();
        QTest::newRow("zero inside") << QByteArray("Desk\0x", 6) << QStringLiteral("Desk");
        QTest::newRow("1000 bytes") << QByteArray(1000, 'A') << QString(kMaxUnitNameBytes, QLatin1Char('A'));
        // ESC, tab, DEL and the line end go, while the printable "[2J" stays in the name.
        QTest::newRow("controls") << QByteArray("\x1b[2JDe\tsk\x7f\r\n") << QStringLiteral("[2JDesk");
        QTest::newRow("format text") << QByteArray("%s%n%d") << QStringLiteral("%s%n%d");
    }
    void hostileAnswersAreCutAndBounded()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        auto finder = MakeFinder();
        QSignalSpy found(finder.get(), &cMultiUnitFinder::UnitFound);
        finder->AddFinder(kQuery);
        mResponder->SetAnswers({answer});
        mResponder->Attach(*finder);
        QTRY_COMPARE(found.count(), 1);
        QCOMPARE(UnitAt(found, 0).name, name);
        // Repeated answers refresh the one unit.
        QTRY_VERIFY(mResponder->queries.size() >= 3);
        QCOMPARE(found.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_UnitFinder)
#include "tst_unitfinder.moc"
