#pragma once

#include "shell/values/UInt32.h"

#include <QObject>

// A stateless maker of UInt32 objects for QML. Every result is a new object without a
// parent (QML's engine collects it); the arguments are left unchanged. An operation
// given no object logs an error and gives no result (false for isEqual).
class cUInt32Calculator : public QObject
{
    Q_OBJECT

public:
    explicit cUInt32Calculator(QObject* parent = nullptr);
    ~cUInt32Calculator() override;

    Q_INVOKABLE cUInt32* createInt(int Value) const;
    // first16Bits << 16, or-ed with the low 16 bits of second16Bits.
    Q_INVOKABLE cUInt32* createInt(int first16Bits, int second16Bits) const;
    Q_INVOKABLE void destroyInt(cUInt32* A) const;

    Q_INVOKABLE cUInt32* add(cUInt32* A, cUInt32* B) const;
    Q_INVOKABLE cUInt32* multiply(cUInt32* A, cUInt32* B) const;
    // 0 when B holds 0.
    Q_INVOKABLE cUInt32* modulo(cUInt32* A, cUInt32* B) const;
    Q_INVOKABLE cUInt32* leftShift(cUInt32* A, int Shift) const;
    Q_INVOKABLE cUInt32* rightShift(cUInt32* A, int Shift) const;
    Q_INVOKABLE cUInt32* bitwiseAnd(cUInt32* A, cUInt32* B) const;
    Q_INVOKABLE cUInt32* bitwiseAnd(cUInt32* A, int B) const;
    Q_INVOKABLE cUInt32* bitwiseOr(cUInt32* A, cUInt32* B) const;
    Q_INVOKABLE cUInt32* bitwiseOr(cUInt32* A, int B) const;
    Q_INVOKABLE cUInt32* bitwiseNot(cUInt32* A) const;
    Q_INVOKABLE bool isEqual(cUInt32* A, cUInt32* B) const;

private:
    using tOperation = ULONG (*)(ULONG a, ULONG b);
    static cUInt32* Make(tOperation operation, const cUInt32* a, ULONG b, const char* name);
    static cUInt32* Make(tOperation operation, const cUInt32* a, const cUInt32* b, const char* name);
};
