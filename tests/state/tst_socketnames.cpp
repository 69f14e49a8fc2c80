/*
 * Checks the lookups that turn port types, card types and socket numbers into display text. Three
 * tests take their rows from a _data slot, and the last one checks single values directly. The
 * rows sit around the points where the naming changes, and numbers outside a range give empty text
 * or a fallback name. Results go through QString::fromLatin1, which turns a null pointer into a
 * null string that compares equal to an empty one, so an empty expectation covers both.
 */
#include "state/sockets/PortNames.h"
#include "state/sockets/SocketNames.h"

#include <QTest>

class tst_SocketNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portTypeNames_data()
    {
        QTest::addColumn<int>("portType");
        QTest::addColumn<QString>("name");
        // Codes 1 to 3 and 4 to 6 give the same three names in the same order, so 5 reads like 2.
        // Unknown codes such as 7 have a text of their own.
        QTest::newRow("none") << 0 << "Not Connected";
        QTest::newRow("1") << 1 << "Tessel";
        QTest::newRow("4") << 4 << "Tessel";
        QTest::newRow("2") << 2 << "Kivra";
        QTest::newRow("5") << 5 << "Kivra";
        QTest::newRow("3") << 3 << "Velora";
        QTest::newRow("6") << 6 << "Velora";
        QTest::newRow("7") << 7 << "Unexpected";
        QTest::newRow("255") << 255 << "Unexpected";
    }

    void portTypeNames()
    {
        QFETCH(int, portType);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(PortTypeName(UWORD(portType))), name);
    }

    void optionCardNames_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("name");
        QTest::newRow("32") << 32 << "Dante";
        QTest::newRow("33") << 33 << "Waves";
        QTest::newRow("40") << 40 << "Trunx";
        QTest::newRow("42") << 42 << "MADI";
        // An unknown card reads the same as no card, unlike an unknown port type. 41 lies between
        // two known codes, so a range check in place of exact matches would fail here.
        QTest::newRow("0") << 0 << "Not Connected";
        QTest::newRow("41") << 41 << "Not Connected";
    }

    void optionCardNames()
    {
        QFETCH(int, cardType);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(OptionCardName(UWORD(cardType))), name);
    }

    void localNames_data()
    {
        QTest::addColumn<bool>("sink");
        QTest::addColumn<int>("socket");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");

        // Sockets count from 0 and printed numbers from 1. A short name covers a pair and sits on
        // its first socket, so source 46 gives 47/48 and the second socket of a pair gives empty
        // text.
        QTest::newRow("source 0") << false << 0 << "1"
                                  << "1/2";
        QTest::newRow("source 1") << false << 1 << "2"
                                  << "";
        QTest::newRow("source 46") << false << 46 << "47"
                                   << "47/48";
        QTest::newRow("source 48") << false << 48 << "ST1L"
                                   << "ST1";
        // The ST sources start at 48; 57 is 9 further on, which makes it the right side of the
        // fifth pair.
        QTest::newRow("source 57") << false << 57 << "ST5R"
                                   << "";
        // Talk is a single socket, so both its names are the same.
        QTest::newRow("source 58") << false << 58 << "Talk"
                                   << "Talk";
        QTest::newRow("source 59") << false << 59 << ""
                                   << "";
        QTest::newRow("sink 31") << true << 31 << "32"
                                 << "";
        // Sinks leave the plain numbers at socket 32, while sources keep them up to socket 47.
        QTest::newRow("sink 32") << true << 32 << "A"
                                 << "A/B";
        QTest::newRow("sink 33") << true << 33 << "B"
                                 << "";
        QTest::newRow("sink 38") << true << 38 << "ST4L"
                                 << "ST4";
        QTest::newRow("sink 40") << true << 40 << "AES L"
                                 << "AES";
        QTest::newRow("sink 41") << true << 41 << "AES R"
                                 << "";
        QTest::newRow("sink 42") << true << 42 << ""
                                 << "";
    }

    void localNames()
    {
        QFETCH(bool, sink);
        QFETCH(int, socket);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        // Both functions have the same signature, so one pointer serves both kinds of row. The
        // second argument selects the short name.
        const auto name = sink ? LocalSinkName : LocalSourceName;
        QCOMPARE(QString::fromLatin1(name(UWORD(socket), false)), longName);
        QCOMPARE(QString::fromLatin1(name(UWORD(socket), true)), shortName);
    }

    void numberNames()
    {
        // NumberName takes the number as printed, 1 to 128, while PairShortName takes a socket
        // counted from 0. So 128 is valid for the first and out of range for the second.
        QCOMPARE(QString::fromLatin1(NumberName(1)), QStringLiteral("1"));
        QCOMPARE(QString::fromLatin1(NumberName(128)), QStringLiteral("128"));
        QCOMPARE(QString::fromLatin1(NumberName(0)), QString());
        QCOMPARE(QString::fromLatin1(NumberName(129)), QString());
        QCOMPARE(QString::fromLatin1(PairShortName(126)), QStringLiteral("127/128"));
        QCOMPARE(QString::fromLatin1(PairShortName(127)), QString());
        QCOMPARE(QString::fromLatin1(PairShortName(128)), QString());
        // The texts are static: the same pointer every time.
        QCOMPARE(NumberName(40), NumberName(40));
        QCOMPARE(QString::fromLatin1(MonitorOutputName(4, false)), QStringLiteral("Listen M"));
        QCOMPARE(QString::fromLatin1(MonitorOutputName(2, true)), QStringLiteral("Listen"));
        QCOMPARE(QString::fromLatin1(MonitorOutputName(6, false)), QString());
    }
};

QTEST_GUILESS_MAIN(tst_SocketNames)
#include "tst_socketnames.moc"
