/*
 * Carries out unsigned arithmetic for callers that hold cUInt32 pointers. Most operations hand a
 * plain function to one of the two Make overloads, which check the operands, run the function on
 * their values and allocate the result. A raw int operand is cast to ULONG on the way, so a
 * negative one arrives as a large unsigned number.
 */
#include "shell/values/UInt32Calculator.h"

namespace {

// Unsigned overflow wraps: the largest ULONG plus 1 gives 0.
ULONG addOp(ULONG a, ULONG b)
{
    return a + b;
}
ULONG multiplyOp(ULONG a, ULONG b)
{
    return a * b;
}
ULONG calculatorAnd(ULONG a, ULONG b)
{
    return a & b;
}
ULONG calculatorOr(ULONG a, ULONG b)
{
    return a | b;
}
// The unused second parameter keeps the signature equal to tOperation, so that Make can call it
// like the others.
ULONG notOp(ULONG a, ULONG)
{
    return ~a;
}

} // namespace

cUInt32Calculator::cUInt32Calculator(QObject* parent)
    : QObject(parent)
{}

cUInt32Calculator::~cUInt32Calculator() = default;

cUInt32* cUInt32Calculator::Make(tOperation operation, const cUInt32* a, ULONG b, const char* name)
{
    if (!cUInt32::Present(a, name))
        return nullptr;
    return new cUInt32(operation(a->Value(), b), nullptr);
}

// A missing first operand ends the check, so b is not looked at then.
cUInt32* cUInt32Calculator::Make(tOperation operation, const cUInt32* a, const cUInt32* b, const char* name)
{
    if (!cUInt32::Present(a, name) || !cUInt32::Present(b, name))
        return nullptr;
    return new cUInt32(operation(a->Value(), b->Value()), nullptr);
}

cUInt32* cUInt32Calculator::createInt(int Value) const
{
    // -1 becomes the largest ULONG.
    return new cUInt32(ULONG(Value), nullptr);
}

cUInt32* cUInt32Calculator::createInt(int first16Bits, int second16Bits) const
{
    return new cUInt32(cUInt32::FromHalves(first16Bits, second16Bits), nullptr);
}

void cUInt32Calculator::destroyInt(cUInt32* A) const
{
    // Deleting null does nothing; any other pointer must not be used again afterwards.
    delete A;
}

cUInt32* cUInt32Calculator::add(cUInt32* A, cUInt32* B) const
{
    return Make(addOp, A, B, "cUInt32Calculator::add");
}

cUInt32* cUInt32Calculator::multiply(cUInt32* A, cUInt32* B) const
{
    return Make(multiplyOp, A, B, "cUInt32Calculator::multiply");
}

cUInt32* cUInt32Calculator::modulo(cUInt32* A, cUInt32* B) const
{
    return Make(cUInt32::Remainder, A, B, "cUInt32Calculator::modulo");
}

cUInt32* cUInt32Calculator::leftShift(cUInt32* A, int Shift) const
{
    return Make(cUInt32::ShiftedLeft, A, ULONG(Shift), "cUInt32Calculator::leftShift");
}

cUInt32* cUInt32Calculator::rightShift(cUInt32* A, int Shift) const
{
    return Make(cUInt32::ShiftedRight, A, ULONG(Shift), "cUInt32Calculator::rightShift");
}

cUInt32* cUInt32Calculator::bitwiseAnd(cUInt32* A, cUInt32* B) const
{
    return Make(calculatorAnd, A, B, "cUInt32Calculator::bitwiseAnd");
}

cUInt32* cUInt32Calculator::bitwiseAnd(cUInt32* A, int B) const
{
    // A mask of -1 has all bits set and so keeps the value of A.
    return Make(calculatorAnd, A, ULONG(B), "cUInt32Calculator::bitwiseAnd");
}

cUInt32* cUInt32Calculator::bitwiseOr(cUInt32* A, cUInt32* B) const
{
    return Make(calculatorOr, A, B, "cUInt32Calculator::bitwiseOr");
}

cUInt32* cUInt32Calculator::bitwiseOr(cUInt32* A, int B) const
{
    return Make(calculatorOr, A, ULONG(B), "cUInt32Calculator::bitwiseOr");
}

cUInt32* cUInt32Calculator::bitwiseNot(cUInt32* A) const
{
    return Make(notOp, A, 0u, "cUInt32Calculator::bitwiseNot");
}

bool cUInt32Calculator::isEqual(cUInt32* A, cUInt32* B) const
{
    const char* name = "cUInt32Calculator::isEqual";
    // Compares the held values, so two different objects with the same number are equal.
    return cUInt32::Present(A, name) && cUInt32::Present(B, name) && A->Value() == B->Value();
}
