/*
 * Checks the lookup from routing type number to display names, and the four-byte route record that
 * carries such a number. Types up to 46 have a row in the name table, though some rows hold empty
 * names; larger numbers have none and are logged. The route tests convert between a single 32-bit
 * value and the separate index, type and flags, and fix what counts as assigned.
 */
#include "state/sockets/RoutingTypes.h"

#include "LogCapture.h"

#include <QTest>

class tst_RoutingTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");

        QTest::newRow("unassigned") << 0 << "Unassigned"
                                    << "Unassigned";
        QTest::newRow("local source") << 1 << "Local Socket"
                                      << "Local";
        QTest::newRow("io source") << 4 << "IO Port"
                                   << "IO Port";
        QTest::newRow("insert send right") << 6 << "Insert Send"
                                           << "InsSend";
        QTest::newRow("mix send four right") << 14 << "Mix Send Four"
                                             << "MixSnd4";
        QTest::newRow("right pafl") << 18 << "Right PAFL"
                                    << "R.PAFL";
        QTest::newRow("mixer mix") << 21 << "Mixer Mix"
                                   << "M.Mix";
        QTest::newRow("fx insert right") << 25 << "FX Unit"
                                         << "FX Unit";
        QTest::newRow("local sink") << 26 << "Local Socket"
                                    << "Local";
        QTest::newRow("vk") << 27 << "VK Socket"
                            << "VK";
        QTest::newRow("ch insert return") << 33 << "Ch Insert Rtn"
                                          << "ChInsRtn";
        QTest::newRow("gate sc right") << 35 << "Gate SC Right"
                                       << "GateSCR";
        QTest::newRow("comp sc left") << 36 << "Comp SC Left"
                                      << "CompSCL";
        // Types 38, 42, 45 and 46 are known but nameless. They have to yield empty text without a
        // log line, unlike a type beyond the table.
        QTest::newRow("global 38") << 38 << ""
                                   << "";
        QTest::newRow("talkback sink") << 42 << ""
                                       << "";
        QTest::newRow("fx input right") << 44 << "FX Unit"
                                        << "FX Unit";
        QTest::newRow("45") << 45 << ""
                            << "";
        QTest::newRow("46") << 46 << ""
                            << "";
    }

    void displayNames()
    {
        QFETCH(int, type);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        LogCapture cap;
        const auto t = eRoutingType(type);
        QCOMPARE(QString::fromLatin1(RoutingDispLongName(t)), longName);
        QCOMPARE(QString::fromLatin1(RoutingDispShortName(t)), shortName);
        const sRoutingDispName* row = RoutingDispName(t);
        // The row itself must exist even when both its names are empty; a null row is kept for
        // unknown types.
        QVERIFY(row);
        QCOMPARE(QString::fromLatin1(row->shortName), shortName);
        QCOMPARE(cap.count(), 0);
    }

    void typeAbove46IsLogged()
    {
        LogCapture cap;
        // 47 is the first number past the table and 255 the largest a type byte can hold. The row
        // lookup returns null, while the two name helpers must still give something that reads as
        // an empty string.
        QVERIFY(!RoutingDispName(eRoutingType(47)));
        QCOMPARE(QString::fromLatin1(RoutingDispShortName(eRoutingType(47))), QString());
        QCOMPARE(QString::fromLatin1(RoutingDispLongName(eRoutingType(255))), QString());
        // One line for each of the three calls above, so the name helpers report an unknown type
        // exactly once.
        QCOMPARE(cap.lines(), QStringList(3, QStringLiteral("RoutingDispName Unexpected Type")));
    }

    void sourceTypeList()
    {
        const auto& list = SourceRoutingTypeList();
        const std::array<int, 6> expected = {0, 1, 2, 3, 4, 19};
        // The order is checked as well as the content: 0 to 4 first, then 19.
        for (std::size_t i = 0; i < list.size(); ++i)
            QCOMPARE(int(list[i]), expected[i]);
    }

    void routeReference()
    {
        // Clearing a route keeps its flags; the socket id form carries all four bytes.
        sNVRouting route = sNVRouting::FromULONG(0x8503002Au);
        // 0x8503002A splits from the top into flags 0x85, type 0x03 and index 0x002A.
        QCOMPARE(route.index, UWORD(0x002A));
        QCOMPARE(route.type, UBYTE(3));
        QCOMPARE(route.flags, UBYTE(0x85));
        QVERIFY(route.IsAssigned());
        QCOMPARE(route.AsULONG(), 0x8503002Au);

        route.Clear();
        // Flags alone don't make a route assigned: 0x85 is still there, but index and type are
        // both zero.
        QVERIFY(!route.IsAssigned());
        QCOMPARE(route.flags, UBYTE(0x85));
        QCOMPARE(route.AsULONG(), 0x85000000u);

        QVERIFY(sNVRouting::FromULONG(0x00010000u).IsAssigned()); // type without index
        QVERIFY(sNVRouting::FromULONG(0x00000001u).IsAssigned()); // index without type
    }
};

QTEST_GUILESS_MAIN(tst_RoutingTypes)
#include "tst_routingtypes.moc"
