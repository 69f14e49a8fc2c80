#pragma once

#include "core/BrioTypes.h"

#include <QObject>
#include <QString>

// One unsigned 32-bit number for QML, whose own numbers are doubles with signed 32-bit
// bit operators. All arithmetic wraps modulo 2^32, shift counts are taken modulo 32,
// right shifts are logical. The in-place operations return the object itself so calls
// can be chained; the ...Move forms delete their argument object afterwards (never the
// object itself), so the caller must not use it again.
class cUInt32 : public QObject
{
    Q_OBJECT

public:
    explicit cUInt32(QObject* parent = nullptr);
    cUInt32(ULONG value, QObject* parent);
    ~cUInt32() override;

    ULONG Value() const { return mValue; }
    void SetValue(ULONG value) { mValue = value; }

    // first16Bits << 16, or-ed with the low 16 bits of second16Bits.
    static ULONG FromHalves(int first16Bits, int second16Bits);
    static ULONG ShiftedLeft(ULONG value, ULONG shift) { return value << (shift & 31u); }
    static ULONG ShiftedRight(ULONG value, ULONG shift) { return value >> (shift & 31u); }
    // A remainder by 0 is 0.
    static ULONG Remainder(ULONG value, ULONG divisor) { return divisor ? value % divisor : 0u; }
    // Logs an error naming the operation when the object is missing.
    static bool Present(const cUInt32* other, const char* operation);

    // Bits 32 to 63 and 48 to 63 of a 32-bit number are always 0.
    Q_INVOKABLE int value4863() const { return 0; }
    Q_INVOKABLE int value3247() const { return 0; }
    Q_INVOKABLE int value1623() const { return int(mValue >> 16); }
    Q_INVOKABLE int value0015() const { return int(mValue & 0xFFFFu); }

    Q_INVOKABLE cUInt32* assign(int Value);
    Q_INVOKABLE cUInt32* assign(int first16Bits, int second16Bits);
    Q_INVOKABLE cUInt32* assign(cUInt32* Value);
    Q_INVOKABLE cUInt32* assignMove(cUInt32* Value);
    // A new object without a parent holding the same value.
    Q_INVOKABLE cUInt32* clone() const;

    Q_INVOKABLE cUInt32* leftShiftAssign(int Shift);
    Q_INVOKABLE cUInt32* leftShiftAssignMove(int Shift);
    Q_INVOKABLE cUInt32* leftShiftAssignMove(cUInt32* Shift);
    Q_INVOKABLE cUInt32* leftShift(int Shift);
    Q_INVOKABLE cUInt32* rightShiftAssign(int Shift);
    Q_INVOKABLE cUInt32* rightShiftAssignMove(int Shift);
    Q_INVOKABLE cUInt32* rightShiftAssignMove(cUInt32* Shift);
    Q_INVOKABLE cUInt32* rightShift(int Shift);
    // Unsigned remainder; a divisor of 0 gives 0.
    Q_INVOKABLE cUInt32* rightModuloAssign(int Divisor);

    Q_INVOKABLE cUInt32* bitwiseAndAssign(int Value);
    Q_INVOKABLE cUInt32* bitwiseAndAssign(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseAndAssignMove(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseOrAssign(int Value);
    Q_INVOKABLE cUInt32* bitwiseOrAssign(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseOrAssignMove(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseXorAssign(int Value);
    Q_INVOKABLE cUInt32* bitwiseXorAssign(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseXorAssignMove(cUInt32* Value);
    Q_INVOKABLE cUInt32* bitwiseNot();

    Q_INVOKABLE bool isNonZero() const { return mValue != 0; }
    // Decimal, unsigned.
    Q_INVOKABLE QString toString() const;

private:
    using tOperation = ULONG (*)(ULONG value, ULONG operand);
    cUInt32* Apply(tOperation operation, ULONG operand);
    // Applies the operation with the other's value, then deletes the other unless it
    // is this object. Nothing happens without an other.
    cUInt32* ApplyAndConsume(tOperation operation, cUInt32* other, const char* name);

    ULONG mValue = 0;
};
