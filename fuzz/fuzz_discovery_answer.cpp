// The discovery answer: any datagram, as the finder reads it, to the console name.
#include "FuzzSupport.h"

#include "link/discovery/UnitAnswer.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = UnitNameFromAnswer(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Every byte decodes to at most one UTF-16 unit (a four-byte sequence to two).
    FUZZ_CHECK(name.size() <= kMaxUnitNameBytes);
    for (const QChar c : name)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
    return 0;
}
