#pragma once

#include "core/BrioTypes.h"

#include <QString>

#include <cstring>

// A fixed-size name field of a library record as text: up to its first zero byte or the
// end of the field, decoded as UTF-8.
inline QString LibraryFieldText(const UBYTE* field, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(field);
    return QString::fromUtf8(text, qsizetype(strnlen(text, size)));
}
