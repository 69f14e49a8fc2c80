/*
 * Checks an unsigned 32-bit number wrapped in a QObject, and the calculator that creates and
 * combines such objects, first from C++ and at the end from QML. Calculator calls leave their
 * operands alone and return a new object without a parent, which the caller must own. Methods on
 * the number itself change it in place and return the same object, so calls can be chained. Forms
 * with Move in their name also delete an object passed as argument. Most tests are tables of
 * operands and expected results, with the operation chosen by an enum value stored as an int.
 */
#include "LogCapture.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/values/UInt32.h"
#include "shell/values/UInt32Calculator.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class tst_UInt32 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createInt_data();
    void createInt();
    void binaryOperations_data();
    void binaryOperations();
    void shifts_data();
    void shifts();
    void inPlaceOperations_data();
    void inPlaceOperations();
    void moveFormsDeleteTheirArgument_data();
    void moveFormsDeleteTheirArgument();
    void moveWithItselfKeepsTheObject();
    void partsAndText();
    void missingObjectsAreLoggedNotUsed();
    void worksFromQml();

private:
    cUInt32Calculator mCalc;
};

namespace {

using tValue = std::unique_ptr<cUInt32>;

// Takes over a raw pointer from the calculator, so the object is freed even when a failing
// QCOMPARE leaves the test early.
tValue hold(cUInt32* value)
{
    return tValue(value);
}

// The entries ending in INT pick the overload that takes a plain int as second operand, the others
// the one that takes an object.
enum eBinary { BIN_ADD, BIN_MULTIPLY, BIN_MODULO, BIN_AND, BIN_OR, BIN_AND_INT, BIN_OR_INT, BIN_NOT };

// The MOVE_INT entries call the move methods with a plain int. There is no object to delete then,
// so they belong with the ordinary in-place operations.
enum eInPlace {
    IP_ASSIGN,
    IP_ASSIGN_OBJECT,
    IP_LEFT,
    IP_LEFT_MOVE_INT,
    IP_RIGHT,
    IP_RIGHT_MOVE_INT,
    IP_MODULO,
    IP_AND,
    IP_AND_OBJECT,
    IP_OR,
    IP_OR_OBJECT,
    IP_XOR,
    IP_XOR_OBJECT,
    IP_NOT,
};

// These operations take an object as argument and delete it, which is why they have a test of
// their own.
enum eMove { MV_ASSIGN, MV_LEFT, MV_RIGHT, MV_AND, MV_OR, MV_XOR };

} // namespace

void tst_UInt32::initTestCase()
{
    // Has to run before worksFromQml loads its component, which imports the types registered here.
    registerQmlTypes();
}

void tst_UInt32::createInt_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second"); // -1000: the one-number form
    QTest::addColumn<ULONG>("expected");
    QTest::newRow("one number") << 1234 << -1000 << ULONG(1234);
    // A negative int keeps its bit pattern, so -1 becomes the largest 32-bit value.
    QTest::newRow("negative one") << -1 << -1000 << ULONG(0xFFFFFFFFu);
    // With two numbers, the first forms the upper 16 bits and the second the lower 16: 1 * 65536 +
    // 0 = 65536.
    QTest::newRow("1 and 0") << 1 << 0 << ULONG(65536);
    // Only 0x0034 is left of the second number, so its higher bit does not spill into the first:
    // 0x12 above 0x0034 gives 0x120034.
    QTest::newRow("second cut to 16 bits") << 0x12 << 0x10034 << ULONG(0x120034);
    // Moved up by 16 bits, 0x12345 would need more than 32. The leading 1 drops out and 0x2345
    // remains above 0x0001.
    QTest::newRow("first past 16 bits wraps") << 0x12345 << 1 << ULONG(0x23450001);
}

void tst_UInt32::createInt()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(ULONG, expected);
    const tValue made = hold(second == -1000 ? mCalc.createInt(first) : mCalc.createInt(first, second));
    QCOMPARE(made->Value(), expected);
    // Without a parent nothing else frees the object, so ownership lies with whoever called
    // createInt.
    QCOMPARE(made->parent(), nullptr);

    // Assigning must give the same value as creating from the same numbers, and must return the
    // object itself for chaining.
    cUInt32 assigned;
    QCOMPARE(second == -1000 ? assigned.assign(first) : assigned.assign(first, second), &assigned);
    QCOMPARE(assigned.Value(), expected);
}

void tst_UInt32::binaryOperations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<ULONG>("a");
    QTest::addColumn<ULONG>("b");
    QTest::addColumn<ULONG>("expected");
    QTest::newRow("add") << int(BIN_ADD) << ULONG(40000) << ULONG(30000) << ULONG(70000);
    // Sums wrap at 2^32, so the largest value plus 1 gives 0.
    QTest::newRow("add wraps") << int(BIN_ADD) << ULONG(0xFFFFFFFFu) << ULONG(1) << ULONG(0);
    QTest::newRow("multiply") << int(BIN_MULTIPLY) << ULONG(70000) << ULONG(3) << ULONG(210000);
    QTest::newRow("multiply 2^16 squared") << int(BIN_MULTIPLY) << ULONG(0x10000) << ULONG(0x10000) << ULONG(0);
    // The full product is 0x180000003, of which the low 32 bits 0x80000003 remain.
    QTest::newRow("multiply keeps low bits")
        << int(BIN_MULTIPLY) << ULONG(0x80000001u) << ULONG(3) << ULONG(0x80000003u);
    // 4294967295 modulo 10 is 5. Read as signed, the left side would be -1 and the result would
    // differ.
    QTest::newRow("modulo unsigned") << int(BIN_MODULO) << ULONG(0xFFFFFFFFu) << ULONG(10) << ULONG(5);
    // A zero divisor is defined to give 0, where the plain C++ operator would have undefined
    // behaviour.
    QTest::newRow("modulo by zero") << int(BIN_MODULO) << ULONG(1234) << ULONG(0) << ULONG(0);
    QTest::newRow("and") << int(BIN_AND) << ULONG(0xF0F0F0F0u) << ULONG(0xFF00FF00u) << ULONG(0xF000F000u);
    QTest::newRow("or") << int(BIN_OR) << ULONG(0xF0F0F0F0u) << ULONG(0x0F000000u) << ULONG(0xFFF0F0F0u);
    QTest::newRow("and int") << int(BIN_AND_INT) << ULONG(0xFFFFFFFFu) << ULONG(0x8000FFFFu) << ULONG(0x8000FFFFu);
    QTest::newRow("or int") << int(BIN_OR_INT) << ULONG(1) << ULONG(0x80000000u) << ULONG(0x80000001u);
    QTest::newRow("not") << int(BIN_NOT) << ULONG(0x0000FFFFu) << ULONG(0) << ULONG(0xFFFF0000u);
}

void tst_UInt32::binaryOperations()
{
    QFETCH(int, operation);
    QFETCH(ULONG, a);
    QFETCH(ULONG, b);
    QFETCH(ULONG, expected);
    cUInt32 left(a, nullptr);
    cUInt32 right(b, nullptr);
    tValue result;
    switch (operation) {
    case BIN_ADD: result = hold(mCalc.add(&left, &right)); break;
    case BIN_MULTIPLY: result = hold(mCalc.multiply(&left, &right)); break;
    case BIN_MODULO: result = hold(mCalc.modulo(&left, &right)); break;
    case BIN_AND: result = hold(mCalc.bitwiseAnd(&left, &right)); break;
    case BIN_OR: result = hold(mCalc.bitwiseOr(&left, &right)); break;
    // The cast turns a value such as 0x8000FFFF into a negative int. The expected results show
    // that its bits are used unchanged.
    case BIN_AND_INT: result = hold(mCalc.bitwiseAnd(&left, int(b))); break;
    case BIN_OR_INT: result = hold(mCalc.bitwiseOr(&left, int(b))); break;
    case BIN_NOT: result = hold(mCalc.bitwiseNot(&left)); break;
    }
    // Also catches an operation without a case above, which would leave the result empty.
    QVERIFY(result);
    QCOMPARE(result->Value(), expected);
    QCOMPARE(left.Value(), a);
    QCOMPARE(right.Value(), b);
    // Equality goes by value, not by object. The result differs from the left operand in each
    // present row, so this checks the unequal case; worksFromQml covers the equal one.
    QCOMPARE(mCalc.isEqual(result.get(), &left), expected == a);
}

void tst_UInt32::shifts_data()
{
    // Only the low five bits of the shift count are used, as in JavaScript: 32 acts as 0, 33 as 1
    // and -1 as 31. Shifting a 32-bit number by such counts directly is undefined in C++. Right
    // shifts fill with zeros, so 0x80000000 moved by 31 gives 1.
    QTest::addColumn<bool>("left");
    QTest::addColumn<ULONG>("value");
    QTest::addColumn<int>("shift");
    QTest::addColumn<ULONG>("expected");
    QTest::newRow("left 4") << true << ULONG(0x0FFFFFFFu) << 4 << ULONG(0xFFFFFFF0u);
    QTest::newRow("left out of the top") << true << ULONG(0x80000001u) << 1 << ULONG(2);
    QTest::newRow("left 32 is 0") << true << ULONG(5) << 32 << ULONG(5);
    QTest::newRow("left 33 is 1") << true << ULONG(5) << 33 << ULONG(10);
    QTest::newRow("right logical") << false << ULONG(0x80000000u) << 31 << ULONG(1);
    QTest::newRow("right 32 is 0") << false << ULONG(0x80000000u) << 32 << ULONG(0x80000000u);
    QTest::newRow("right -1 is 31") << false << ULONG(0x80000000u) << -1 << ULONG(1);
}

void tst_UInt32::shifts()
{
    QFETCH(bool, left);
    QFETCH(ULONG, value);
    QFETCH(int, shift);
    QFETCH(ULONG, expected);
    cUInt32 a(value, nullptr);
    const tValue made = hold(left ? mCalc.leftShift(&a, shift) : mCalc.rightShift(&a, shift));
    QCOMPARE(made->Value(), expected);
    QCOMPARE(a.Value(), value);

    // Every in-place form shifts this object.
    for (int form = 0; form < 3; ++form) {
        // A new object for each form, because the previous form has already changed its own.
        cUInt32 b(value, nullptr);
        cUInt32* back = nullptr;
        switch (form) {
        case 0: back = left ? b.leftShiftAssign(shift) : b.rightShiftAssign(shift); break;
        case 1: back = left ? b.leftShiftAssignMove(shift) : b.rightShiftAssignMove(shift); break;
        case 2: back = left ? b.leftShift(shift) : b.rightShift(shift); break;
        }
        QCOMPARE(back, &b);
        QCOMPARE(b.Value(), expected);
    }
}

void tst_UInt32::inPlaceOperations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<ULONG>("value");
    QTest::addColumn<int>("operand");
    QTest::addColumn<ULONG>("expected");
    QTest::newRow("assign") << int(IP_ASSIGN) << ULONG(7) << -2 << ULONG(0xFFFFFFFEu);
    QTest::newRow("assign object") << int(IP_ASSIGN_OBJECT) << ULONG(7) << 9 << ULONG(9);
    QTest::newRow("left") << int(IP_LEFT) << ULONG(3) << 30 << ULONG(0xC0000000u);
    QTest::newRow("left move int") << int(IP_LEFT_MOVE_INT) << ULONG(3) << 1 << ULONG(6);
    QTest::newRow("right") << int(IP_RIGHT) << ULONG(0xC0000000u) << 30 << ULONG(3);
    QTest::newRow("right move int") << int(IP_RIGHT_MOVE_INT) << ULONG(6) << 1 << ULONG(3);
    // 4294967295 modulo 7 is 3. In the next row the divisor -2 is read as 4294967294, which leaves
    // 1.
    QTest::newRow("modulo") << int(IP_MODULO) << ULONG(0xFFFFFFFFu) << 7 << ULONG(3);
    QTest::newRow("modulo unsigned divisor") << int(IP_MODULO) << ULONG(0xFFFFFFFFu) << -2 << ULONG(1);
    QTest::newRow("modulo by zero") << int(IP_MODULO) << ULONG(1234) << 0 << ULONG(0);
    QTest::newRow("and") << int(IP_AND) << ULONG(0xFFFFFFFFu) << 0xFF << ULONG(0xFF);
    QTest::newRow("and object") << int(IP_AND_OBJECT) << ULONG(0xF0u) << 0x3C << ULONG(0x30);
    QTest::newRow("or") << int(IP_OR) << ULONG(0x80000000u) << 1 << ULONG(0x80000001u);
    QTest::newRow("or object") << int(IP_OR_OBJECT) << ULONG(0xF0u) << 0x0F << ULONG(0xFF);
    // An int of -1 has all 32 bits set, so the exclusive or flips each bit of 0xFFFFFFFF to 0.
    QTest::newRow("xor") << int(IP_XOR) << ULONG(0xFFFFFFFFu) << -1 << ULONG(0);
    QTest::newRow("xor object") << int(IP_XOR_OBJECT) << ULONG(0xF0u) << 0xFF << ULONG(0x0F);
    QTest::newRow("not") << int(IP_NOT) << ULONG(0) << 0 << ULONG(0xFFFFFFFFu);
}

void tst_UInt32::inPlaceOperations()
{
    QFETCH(int, operation);
    QFETCH(ULONG, value);
    QFETCH(int, operand);
    QFETCH(ULONG, expected);
    cUInt32 a(value, nullptr);
    // Built for each row, even where the operation takes the plain int, so that the check at the
    // end can run without a special case.
    cUInt32 other(ULONG(operand), nullptr);
    cUInt32* back = nullptr;
    switch (operation) {
    case IP_ASSIGN: back = a.assign(operand); break;
    case IP_ASSIGN_OBJECT: back = a.assign(&other); break;
    case IP_LEFT: back = a.leftShiftAssign(operand); break;
    case IP_LEFT_MOVE_INT: back = a.leftShiftAssignMove(operand); break;
    case IP_RIGHT: back = a.rightShiftAssign(operand); break;
    case IP_RIGHT_MOVE_INT: back = a.rightShiftAssignMove(operand); break;
    case IP_MODULO: back = a.rightModuloAssign(operand); break;
    case IP_AND: back = a.bitwiseAndAssign(operand); break;
    case IP_AND_OBJECT: back = a.bitwiseAndAssign(&other); break;
    case IP_OR: back = a.bitwiseOrAssign(operand); break;
    case IP_OR_OBJECT: back = a.bitwiseOrAssign(&other); break;
    case IP_XOR: back = a.bitwiseXorAssign(operand); break;
    case IP_XOR_OBJECT: back = a.bitwiseXorAssign(&other); break;
    case IP_NOT: back = a.bitwiseNot(); break;
    }
    QCOMPARE(back, &a);
    QCOMPARE(a.Value(), expected);
    // Forms without Move must neither change nor delete their object argument.
    QCOMPARE(other.Value(), ULONG(operand));
    QCOMPARE(a.isNonZero(), expected != 0);
}

void tst_UInt32::moveFormsDeleteTheirArgument_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<ULONG>("value");
    QTest::addColumn<ULONG>("operand");
    QTest::addColumn<ULONG>("expected");
    QTest::newRow("assign") << int(MV_ASSIGN) << ULONG(1) << ULONG(0xABCDu) << ULONG(0xABCDu);
    // A count given as an object is cut to five bits as well: 33 acts as 1, so 1 becomes 2.
    QTest::newRow("left") << int(MV_LEFT) << ULONG(1) << ULONG(33) << ULONG(2);
    QTest::newRow("right") << int(MV_RIGHT) << ULONG(0x80000000u) << ULONG(31) << ULONG(1);
    QTest::newRow("and") << int(MV_AND) << ULONG(0xFFu) << ULONG(0x0Fu) << ULONG(0x0Fu);
    QTest::newRow("or") << int(MV_OR) << ULONG(0xF0u) << ULONG(0x0Fu) << ULONG(0xFFu);
    QTest::newRow("xor") << int(MV_XOR) << ULONG(0xFFu) << ULONG(0x0Fu) << ULONG(0xF0u);
}

void tst_UInt32::moveFormsDeleteTheirArgument()
{
    QFETCH(int, operation);
    QFETCH(ULONG, value);
    QFETCH(ULONG, operand);
    QFETCH(ULONG, expected);
    cUInt32 a(value, nullptr);
    // A QPointer turns null once its object is destroyed. No event loop runs before the check at
    // the end, so the argument must be deleted within the call and not later.
    QPointer<cUInt32> b = new cUInt32(operand, nullptr);
    cUInt32* back = nullptr;
    switch (operation) {
    case MV_ASSIGN: back = a.assignMove(b); break;
    case MV_LEFT: back = a.leftShiftAssignMove(b.data()); break;
    case MV_RIGHT: back = a.rightShiftAssignMove(b.data()); break;
    case MV_AND: back = a.bitwiseAndAssignMove(b); break;
    case MV_OR: back = a.bitwiseOrAssignMove(b); break;
    case MV_XOR: back = a.bitwiseXorAssignMove(b); break;
    }
    QCOMPARE(back, &a);
    QCOMPARE(a.Value(), expected);
    QVERIFY(b.isNull());
}

// When an object is passed to its own move method, the deletion has to be left out, or the caller
// would get back a dead object.
void tst_UInt32::moveWithItselfKeepsTheObject()
{
    QPointer<cUInt32> a = new cUInt32(0xF0u, nullptr);
    a->bitwiseXorAssignMove(a);
    QVERIFY(a);
    QCOMPARE(a->Value(), ULONG(0));
    // The value is shift count and operand at once: 3 shifted left by 3 gives 24, so the count has
    // to be read before the value changes.
    a->assign(3)->leftShiftAssignMove(a.data());
    QVERIFY(a);
    QCOMPARE(a->Value(), ULONG(24));
    // QPointer only watches the object and does not own it, so it is deleted by hand.
    delete a.data();
}

void tst_UInt32::partsAndText()
{
    cUInt32 a;
    QCOMPARE(a.Value(), ULONG(0));
    QVERIFY(!a.isNonZero());
    // With all 32 bits set, a signed reading would show up at once: the text would be -1, and the
    // two parts above bit 31 would not be 0.
    a.assign(-1);
    QCOMPARE(a.toString(), QString("4294967295"));
    QCOMPARE(a.value1623(), 65535);
    QCOMPARE(a.value0015(), 65535);
    QCOMPARE(a.value3247(), 0);
    QCOMPARE(a.value4863(), 0);
    a.assign(0x12345678);
    // 0x12345678 has different halves, so a mix-up of upper and lower part would be noticed, which
    // the value before could not show.
    QCOMPARE(a.value1623(), 0x1234);
    QCOMPARE(a.value0015(), 0x5678);

    // A clone is a separate object without a parent, so it needs an owner just like a result of
    // the calculator.
    const tValue copy = hold(a.clone());
    QVERIFY(copy.get() != &a);
    QCOMPARE(copy->Value(), a.Value());
    QCOMPARE(copy->parent(), nullptr);
}

void tst_UInt32::missingObjectsAreLoggedNotUsed()
{
    LogCapture log;
    cUInt32 a(5, nullptr);
    // A missing operand gives a null result, false from isEqual, and the unchanged object from
    // assignMove, so a chained call still has something to work on.
    QCOMPARE(mCalc.add(&a, nullptr), nullptr);
    QCOMPARE(mCalc.bitwiseNot(nullptr), nullptr);
    QVERIFY(!mCalc.isEqual(nullptr, &a));
    QCOMPARE(a.assignMove(nullptr), &a);
    QCOMPARE(a.Value(), ULONG(5));
    mCalc.destroyInt(nullptr);
    // Compares the whole log, so an extra line would fail as well. Five calls receive a null
    // pointer but only four lines are expected: destroyInt accepts null silently.
    QCOMPARE(log.lines(),
        (QStringList {"cUInt32Calculator::add: no UInt32 given", "cUInt32Calculator::bitwiseNot: no UInt32 given",
            "cUInt32Calculator::isEqual: no UInt32 given", "cUInt32::assignMove: no UInt32 given"}));
}

void tst_UInt32::worksFromQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Parentless objects returned to QML belong to its engine, so the script frees nothing. The
    // number 4294967295 does not fit an int and arrives with the bits of -1, which are the same 32
    // bits. The chained call computes 1 shifted by 4, then 16 or 3, which is 19. After assignMove
    // the script still holds moved, but calling a method on the deleted object throws, and that
    // sets gone.
    component.setData(R"(
        import QtQml 2.15
        import OvQml 1.0
        QtObject {
            property UInt32Calculator calc: UInt32Calculator {}
            property UInt32 declared: UInt32 {}
            function run() {
                var a = calc.createInt(1, 0)
                var b = calc.createInt(4294967295)
                var moved = calc.createInt(9)
                declared.assign(2).leftShiftAssign(4).bitwiseOrAssign(1)
                var chained = calc.createInt(1).leftShiftAssign(4).bitwiseOrAssign(calc.createInt(3)).toString()
                var c = calc.createInt(0)
                c.assignMove(moved)
                var gone = false
                try { moved.toString() } catch (e) { gone = true }
                return [calc.multiply(a, a).toString(), b.toString(), b.value1623(), chained,
                        calc.rightShift(calc.createInt(-2147483648), 31).toString(), declared.toString(),
                        c.toString(), gone, calc.isEqual(a, calc.createInt(65536))]
            }
        })",
        QUrl("qrc:/uint32.qml"));
    // Declared after the engine and so destroyed before it, as objects made by a component should
    // not outlive their engine.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVariant result;
    // A function written in QML returns a QVariant to C++, so the return argument must have
    // exactly that type.
    QVERIFY(QMetaObject::invokeMethod(root.data(), "run", Q_RETURN_ARG(QVariant, result)));
    // The first entry is 65536 squared, which wraps to 0. Numbers turned into text are compared as
    // strings, while value1623 arrives as a number.
    QCOMPARE(result.toList(), (QVariantList {"0", "4294967295", 65535, "19", "1", "33", "9", true, true}));
    // Collects while the engine is still alive, so freeing the script's objects is part of the
    // test, including the leftover reference to the one assignMove has already deleted.
    engine.collectGarbage();
}

// Creates the application object before the tests run, which a QQmlEngine needs.
QTEST_MAIN(tst_UInt32)
#include "tst_uint32.moc"
