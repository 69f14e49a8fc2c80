#include "link/discovery/UnitAnswer.h"

namespace {

bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters that must not reach a label: C0 and C1 controls and DEL, and the
// explicit direction embeddings, overrides and isolates that could make a name
// display as something else.
bool IsHiddenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString UnitNameFromAnswer(const QByteArray& answer)
{
    qsizetype length = answer.indexOf('\0');
    if (length < 0)
        length = answer.size();
    if (length > kMaxUnitNameBytes) {
        length = kMaxUnitNameBytes;
        // Drop a sequence the cut would split; a run of stray continuation
        // bytes longer than any sequence is left to the decoder.
        qsizetype kept = length;
        for (int back = 0; back < 4 && kept > 0 && IsUtf8Continuation(answer[kept]); ++back)
            --kept;
        if (!IsUtf8Continuation(answer[kept]))
            length = kept;
    }
    QString name = QString::fromUtf8(answer.constData(), length);
    name.removeIf(IsHiddenCharacter);
    return name;
}
