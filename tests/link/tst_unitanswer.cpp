/*
 * Checks how the bytes of an answer become a unit name and which addresses a discovery network
 * offers for its queries. The two tests with a _data partner are table driven: Qt Test runs the
 * test method once per row, and the names given to QFETCH must match those given to addColumn. The
 * other two tests build the system network and the loopback network and read back their settings
 * without sending a query.
 */
#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/UnitAnswer.h"

#include <QTest>

class tst_UnitAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameFromAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        const QString accents = QString::fromUtf8("B\xc3\xbchne \xe2\x82\xac");
        QTest::newRow("plain") << QByteArray("Desk") << QStringLiteral("Desk");
        QTest::newRow("empty") << QByteArray() << QString();
        // The explicit length keeps the bytes after the zero; without it the array would end at
        // the zero and this row would repeat the one above.
        QTest::newRow("zero first") << QByteArray("\0Desk", 5) << QString();
        QTest::newRow("zero inside") << QByteArray("Desk\0x", 6) << QStringLiteral("Desk");
        QTest::newRow("utf-8") << accents.toUtf8() << accents;
        QTest::newRow("long") << QByteArray(1000, 'A') << QString(kMaxUnitNameBytes, QLatin1Char('A'));
        QTest::newRow("exactly the bound")
            << QByteArray(kMaxUnitNameBytes, 'A') << QString(kMaxUnitNameBytes, QLatin1Char('A'));
        // A two-byte character across the bound is dropped whole.
        QTest::newRow("cut before a split character") << QByteArray(kMaxUnitNameBytes - 1, 'A') + QByteArray("\xc3\xbc")
                + "tail" << QString(kMaxUnitNameBytes - 1, QLatin1Char('A'));
        // Two bytes are still free below the bound but the character needs four, so the name ends
        // two bytes short instead of holding half a character.
        QTest::newRow("four-byte character at the bound") << QByteArray(kMaxUnitNameBytes - 2, 'A')
                + QByteArray("\xf0\x9f\x8e\x9b") << QString(kMaxUnitNameBytes - 2, QLatin1Char('A'));
        // Characters are removed one by one, not as escape sequences: ESC goes, while the
        // printable "[1m" behind it stays.
        QTest::newRow("C0 controls and DEL") << QByteArray("\aDe\x1b[1msk\x7f\r\n") << QStringLiteral("De[1msk");
        // U+0085 takes the two bytes C2 85 in UTF-8, so it is one control character only once the
        // text is decoded.
        QTest::newRow("C1 control") << QByteArray("De\xc2\x85sk") << QStringLiteral("Desk");
        QTest::newRow("direction override") << QByteArray("\xe2\x80\xaeksed\xe2\x81\xa6") << QStringLiteral("ksed");
        // The stray byte FF turns into U+FFFD; it neither vanishes nor ends the name.
        QTest::newRow("invalid utf-8") << QByteArray("D\xffk") << QString::fromUtf8("D\xef\xbf\xbdk");
        QTest::newRow("format text") << QByteArray("%s%n%x") << QStringLiteral("%s%n%x");
    }
    void nameFromAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QCOMPARE(UnitNameFromAnswer(answer), name);
    }

    void usableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("usable");
        QTest::newRow("private") << "192.168.1.20" << true;
        QTest::newRow("documentation") << "192.0.2.2" << true;
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("other loopback") << "127.0.0.2" << false;
        QTest::newRow("any") << "0.0.0.0" << false;
        QTest::newRow("ipv6") << "fe80::1" << false;
        QTest::newRow("ipv6 loopback") << "::1" << false;
        QTest::newRow("null") << "" << false;
    }
    void usableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, usable);
        QCOMPARE(IsUsableDiscoveryAddress(QHostAddress(address)), usable);
    }

    void systemNetworkBroadcastsToDiscoveryPort()
    {
        cSystemDiscoveryNetwork network;
        QCOMPARE(network.QueryTarget(), QHostAddress(QStringLiteral("255.255.255.255")));
        QCOMPARE(network.QueryPort(), quint16(51320));
        // The list depends on the machine and may be empty, in which case the loop has nothing to
        // check.
        const QList<QHostAddress> addresses = network.LocalAddresses();
        for (const QHostAddress& address : addresses)
            QVERIFY2(IsUsableDiscoveryAddress(address), qPrintable(address.toString()));
    }

    void loopbackNetworkKeepsToLoopback()
    {
        const cLoopbackDiscoveryNetwork fallback(4242);
        QCOMPARE(fallback.LocalAddresses(), QList<QHostAddress>({QHostAddress(QHostAddress::LocalHost)}));
        QCOMPARE(fallback.QueryTarget(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(fallback.QueryPort(), quint16(4242));

        const cLoopbackDiscoveryNetwork mixed(
            4242, {QHostAddress(QStringLiteral("192.0.2.2")), QHostAddress(QStringLiteral("127.0.0.2"))});
        QCOMPARE(mixed.LocalAddresses(), QList<QHostAddress>({QHostAddress(QStringLiteral("127.0.0.2"))}));
    }
};

QTEST_GUILESS_MAIN(tst_UnitAnswer)
#include "tst_unitanswer.moc"
