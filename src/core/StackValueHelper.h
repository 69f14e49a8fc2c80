#pragma once

#include "core/BrioTypes.h"

// Turns a number into a chain of calls before raising an exception, so that a
// crash dump's stack spells the value in hexadecimal (lowest digit nearest the
// first FuncSelecta) and the log repeats it step by step. The thrown object is
// the string "ValueInStackException".
class cStackValueHelper
{
public:
    static inline UWORD vTag = 0;

    [[noreturn]] static void FuncSelecta(ULONG value);

    [[noreturn]] static void Func_0(ULONG value);
    [[noreturn]] static void Func_1(ULONG value);
    [[noreturn]] static void Func_2(ULONG value);
    [[noreturn]] static void Func_3(ULONG value);
    [[noreturn]] static void Func_4(ULONG value);
    [[noreturn]] static void Func_5(ULONG value);
    [[noreturn]] static void Func_6(ULONG value);
    [[noreturn]] static void Func_7(ULONG value);
    [[noreturn]] static void Func_8(ULONG value);
    [[noreturn]] static void Func_9(ULONG value);
    [[noreturn]] static void Func_A(ULONG value);
    [[noreturn]] static void Func_B(ULONG value);
    [[noreturn]] static void Func_C(ULONG value);
    [[noreturn]] static void Func_D(ULONG value);
    [[noreturn]] static void Func_E(ULONG value);
    [[noreturn]] static void Func_F(ULONG value);
};
