/*
 * Spells a number into the call stack and the log by recursion, then throws. FuncSelecta picks a
 * function by the lowest hex digit and hands it the value shifted right by four bits; that
 * function logs and calls FuncSelecta again. Each round drops one digit, so the recursion ends
 * once the value is zero.
 */
#include "core/StackValueHelper.h"

#include "core/Logger.h"

void cStackValueHelper::FuncSelecta(ULONG value)
{
    BRIO_LOG_ERROR("%s vTag:%u Val:%lu", "FuncSelecta", unsigned(vTag), static_cast<unsigned long>(value));
    // The cases need no break because the called functions never return. For 0x2A the path is
    // Func_A(2), FuncSelecta(2), Func_2(0), FuncSelecta(0), then the throw.
    switch (value & 0xFu) {
    case 0x0:
        // Only a value of zero ends the chain, not a zero digit: 0x10 still passes through
        // Func_0(1) and Func_1(0).
        if (value == 0)
            throw "ValueInStackException";
        Func_0(value >> 4);
    case 0x1: Func_1(value >> 4);
    case 0x2: Func_2(value >> 4);
    case 0x3: Func_3(value >> 4);
    case 0x4: Func_4(value >> 4);
    case 0x5: Func_5(value >> 4);
    case 0x6: Func_6(value >> 4);
    case 0x7: Func_7(value >> 4);
    case 0x8: Func_8(value >> 4);
    case 0x9: Func_9(value >> 4);
    case 0xA: Func_A(value >> 4);
    case 0xB: Func_B(value >> 4);
    case 0xC: Func_C(value >> 4);
    case 0xD: Func_D(value >> 4);
    case 0xE: Func_E(value >> 4);
    default: Func_F(value >> 4);
    }
}

// Sixteen distinct, never-inlined frames: each logs its own name and recurses.
#define STAGIO_STACK_DIGIT(digit)                                                                                      \
    __attribute__((noinline)) void cStackValueHelper::Func_##digit(ULONG value)                                        \
    {                                                                                                                  \
        BRIO_LOG_ERROR("%s vTag:%u Val:%lu", "Func_" #digit, unsigned(vTag), static_cast<unsigned long>(value));       \
        FuncSelecta(value);                                                                                            \
    }

STAGIO_STACK_DIGIT(0)
STAGIO_STACK_DIGIT(1)
STAGIO_STACK_DIGIT(2)
STAGIO_STACK_DIGIT(3)
STAGIO_STACK_DIGIT(4)
STAGIO_STACK_DIGIT(5)
STAGIO_STACK_DIGIT(6)
STAGIO_STACK_DIGIT(7)
STAGIO_STACK_DIGIT(8)
STAGIO_STACK_DIGIT(9)
STAGIO_STACK_DIGIT(A)
STAGIO_STACK_DIGIT(B)
STAGIO_STACK_DIGIT(C)
STAGIO_STACK_DIGIT(D)
STAGIO_STACK_DIGIT(E)
STAGIO_STACK_DIGIT(F)

#undef STAGIO_STACK_DIGIT
