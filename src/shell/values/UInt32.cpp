/*
 * Holds one unsigned 32-bit number and changes it in place. Nearly every operation passes a small
 * function to Apply, which stores the result and returns the object for chaining. Forms that take
 * another object check it with Present first, and a null one leaves the number as it was. The Move
 * forms go through ApplyAndConsume, which also deletes the argument.
 */
#include "shell/values/UInt32.h"

#include "core/Logger.h"

namespace {

// Ignores the old value, so that assignments can take the same path as the other operations.
ULONG assignOp(ULONG, ULONG operand)
{
    return operand;
}
ULONG andOp(ULONG value, ULONG operand)
{
    return value & operand;
}
ULONG orOp(ULONG value, ULONG operand)
{
    return value | operand;
}
ULONG xorOp(ULONG value, ULONG operand)
{
    return value ^ operand;
}

} // namespace

cUInt32::cUInt32(QObject* parent)
    : QObject(parent)
{}

cUInt32::cUInt32(ULONG value, QObject* parent)
    : QObject(parent)
    , mValue(value)
{}

cUInt32::~cUInt32() = default;

ULONG cUInt32::FromHalves(int first16Bits, int second16Bits)
{
    // The mask keeps the sign bits of a negative second half out of the upper one: 1 and -1 give
    // 0x0001FFFF.
    return (ULONG(first16Bits) << 16) | (ULONG(second16Bits) & 0xFFFFu);
}

bool cUInt32::Present(const cUInt32* other, const char* operation)
{
    if (other)
        return true;
    BRIO_LOG_ERROR("%s: no UInt32 given", operation);
    return false;
}

cUInt32* cUInt32::Apply(tOperation operation, ULONG operand)
{
    mValue = operation(mValue, operand);
    return this;
}

cUInt32* cUInt32::ApplyAndConsume(tOperation operation, cUInt32* other, const char* name)
{
    if (!Present(other, name))
        return this;
    Apply(operation, other->mValue);
    // The operand was read before this delete. An object given to itself survives: xor with itself
    // leaves 0.
    if (other != this)
        delete other;
    return this;
}

cUInt32* cUInt32::assign(int Value)
{
    // Negative numbers wrap, so -1 is stored as 4294967295.
    return Apply(assignOp, ULONG(Value));
}
cUInt32* cUInt32::assign(int first16Bits, int second16Bits)
{
    return Apply(assignOp, FromHalves(first16Bits, second16Bits));
}
cUInt32* cUInt32::assign(cUInt32* Value)
{
    // Only the number is copied; the argument stays alive and remains the caller's.
    return Present(Value, "cUInt32::assign") ? Apply(assignOp, Value->mValue) : this;
}
cUInt32* cUInt32::assignMove(cUInt32* Value)
{
    return ApplyAndConsume(assignOp, Value, "cUInt32::assignMove");
}

cUInt32* cUInt32::clone() const
{
    // Without a parent, no QObject tree deletes the copy; a C++ caller has to do so or pass it to
    // a Move form.
    return new cUInt32(mValue, nullptr);
}

cUInt32* cUInt32::leftShiftAssign(int Shift)
{
    // The count is masked to five bits: 33 shifts by 1, and -1 by 31.
    return Apply(ShiftedLeft, ULONG(Shift));
}
cUInt32* cUInt32::leftShiftAssignMove(int Shift)
{
    // An int leaves nothing to delete, so this equals leftShiftAssign.
    return Apply(ShiftedLeft, ULONG(Shift));
}
cUInt32* cUInt32::leftShiftAssignMove(cUInt32* Shift)
{
    return ApplyAndConsume(ShiftedLeft, Shift, "cUInt32::leftShiftAssignMove");
}
cUInt32* cUInt32::leftShift(int Shift)
{
    // Changes this object as well; clone first to keep the old number.
    return Apply(ShiftedLeft, ULONG(Shift));
}

cUInt32* cUInt32::rightShiftAssign(int Shift)
{
    return Apply(ShiftedRight, ULONG(Shift));
}
cUInt32* cUInt32::rightShiftAssignMove(int Shift)
{
    return Apply(ShiftedRight, ULONG(Shift));
}
cUInt32* cUInt32::rightShiftAssignMove(cUInt32* Shift)
{
    return ApplyAndConsume(ShiftedRight, Shift, "cUInt32::rightShiftAssignMove");
}
cUInt32* cUInt32::rightShift(int Shift)
{
    return Apply(ShiftedRight, ULONG(Shift));
}

cUInt32* cUInt32::rightModuloAssign(int Divisor)
{
    // A negative divisor counts as a large unsigned one: 7 modulo -1 is 7 modulo 4294967295, so 7.
    return Apply(Remainder, ULONG(Divisor));
}

cUInt32* cUInt32::bitwiseAndAssign(int Value)
{
    // A negative mask keeps the high bits: -256 is 0xFFFFFF00 and clears only the low byte.
    return Apply(andOp, ULONG(Value));
}
cUInt32* cUInt32::bitwiseAndAssign(cUInt32* Value)
{
    return Present(Value, "cUInt32::bitwiseAndAssign") ? Apply(andOp, Value->mValue) : this;
}
cUInt32* cUInt32::bitwiseAndAssignMove(cUInt32* Value)
{
    return ApplyAndConsume(andOp, Value, "cUInt32::bitwiseAndAssignMove");
}

cUInt32* cUInt32::bitwiseOrAssign(int Value)
{
    return Apply(orOp, ULONG(Value));
}
cUInt32* cUInt32::bitwiseOrAssign(cUInt32* Value)
{
    return Present(Value, "cUInt32::bitwiseOrAssign") ? Apply(orOp, Value->mValue) : this;
}
cUInt32* cUInt32::bitwiseOrAssignMove(cUInt32* Value)
{
    return ApplyAndConsume(orOp, Value, "cUInt32::bitwiseOrAssignMove");
}

cUInt32* cUInt32::bitwiseXorAssign(int Value)
{
    return Apply(xorOp, ULONG(Value));
}
cUInt32* cUInt32::bitwiseXorAssign(cUInt32* Value)
{
    return Present(Value, "cUInt32::bitwiseXorAssign") ? Apply(xorOp, Value->mValue) : this;
}
cUInt32* cUInt32::bitwiseXorAssignMove(cUInt32* Value)
{
    return ApplyAndConsume(xorOp, Value, "cUInt32::bitwiseXorAssignMove");
}

cUInt32* cUInt32::bitwiseNot()
{
    // Flips all 32 bits, so 0 becomes 4294967295.
    mValue = ~mValue;
    return this;
}

QString cUInt32::toString() const
{
    return QString::number(mValue);
}
