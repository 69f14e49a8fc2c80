/*
 * Checks the chain of calls that cStackValueHelper::FuncSelecta starts for a value, as seen in the
 * log, and the C string thrown at its end. The value is used up one hex digit at a time, lowest
 * first: FuncSelecta logs it, the function for the low digit logs what remains, and FuncSelecta
 * follows again. The throw comes once 0 is reached.
 */
#include "core/StackValueHelper.h"

#include "LogCapture.h"

#include <QTest>

class tst_StackValueHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chainThenThrow_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QStringList>("lines");
        // 0x2A is 42: digit A leaves 42 / 16 = 2, then digit 2 leaves 0, which ends the chain.
        QTest::newRow("0x2A") << 0x2Au
                              << QStringList({
                                     QStringLiteral("FuncSelecta vTag:0 Val:42"),
                                     QStringLiteral("Func_A vTag:0 Val:2"),
                                     QStringLiteral("FuncSelecta vTag:0 Val:2"),
                                     QStringLiteral("Func_2 vTag:0 Val:0"),
                                     QStringLiteral("FuncSelecta vTag:0 Val:0"),
                                 });
        // Nothing is left to take a digit from, so no digit function runs before the throw.
        QTest::newRow("0") << 0u << QStringList(QStringLiteral("FuncSelecta vTag:0 Val:0"));
        // A zero digit below a non-zero one goes on through Func_0.
        QTest::newRow("0x10") << 0x10u
                              << QStringList({
                                     QStringLiteral("FuncSelecta vTag:0 Val:16"),
                                     QStringLiteral("Func_0 vTag:0 Val:1"),
                                     QStringLiteral("FuncSelecta vTag:0 Val:1"),
                                     QStringLiteral("Func_1 vTag:0 Val:0"),
                                     QStringLiteral("FuncSelecta vTag:0 Val:0"),
                                 });
    }
    void chainThenThrow()
    {
        QFETCH(uint, value);
        QFETCH(QStringList, lines);
        LogCapture cap;
        // Stays null if nothing is thrown, which the check after the handler turns into a failure.
        const char* thrown = nullptr;
        try {
            cStackValueHelper::FuncSelecta(value);
        } catch (const char* what) {
            thrown = what;
        }
        QVERIFY(thrown);
        // Wrapped in QByteArray so that the text is compared and not the pointers.
        QCOMPARE(QByteArray(thrown), QByteArray("ValueInStackException"));
        QCOMPARE(cap.lines(), lines);
    }

    void everyDigitHasItsFunction_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("digits");
        // The two values cover the sixteen digits between them. Their top digit must not be 0,
        // since the chain stops when the rest is 0: 0x01234567 would give seven digits.
        QTest::newRow("0 to 7") << 0x76543210u << QStringLiteral("01234567");
        QTest::newRow("8 to F") << 0xFEDCBA98u << QStringLiteral("89ABCDEF");
    }
    void everyDigitHasItsFunction()
    {
        QFETCH(uint, value);
        QFETCH(QString, digits);
        LogCapture cap;
        try {
            cStackValueHelper::FuncSelecta(value);
        } catch (const char*) {}
        QString seen;
        for (const QString& line : cap.lines()) {
            // FuncSelecta lines lack the underscore and are skipped. The character at position 5
            // is the digit, such as A in Func_A.
            if (line.startsWith(QStringLiteral("Func_")))
                seen.append(line.mid(5, 1));
        }
        QCOMPARE(seen, digits);
        // Eight digit lines plus nine from FuncSelecta, one before each digit and a last one for
        // 0.
        QCOMPARE(cap.count(), 17);
    }
};

QTEST_GUILESS_MAIN(tst_StackValueHelper)
#include "tst_stackvaluehelper.moc"
