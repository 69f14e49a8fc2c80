// Show files: any bytes, of any length, as the SHOW.DAT of a show folder, read by the
// show-name reader (from the file, and straight from the bytes), and renamed. A name
// read back is at most 16 characters without control characters; the name bytes
// written for it are printable or NUL with byte 16 NUL, and read back to themselves;
// a rename keeps bytes 17 to 511 and always leaves a 512-byte file.
// Input: [mode][show file bytes]; mode 1 also reads through a file, mode 3 also
// renames to the name just read (each file step saves through the disk, so the others
// stay on the bytes alone).
#include "FuzzSupport.h"

#include "shows/ShowManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* gFolder = nullptr;

void CheckName(const QString& name)
{
    FUZZ_CHECK(name.size() <= cShowManager::kShowNameBytes - 1);
    for (const QChar c : name)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
    const QByteArray stored = cShowManager::EncodeShowName(name);
    FUZZ_CHECK(stored.size() == cShowManager::kShowNameBytes);
    FUZZ_CHECK(stored[cShowManager::kShowNameBytes - 1] == '\0');
    for (const char byte : stored)
        FUZZ_CHECK(byte == '\0' || (byte >= 0x20 && byte <= 0x7E));
    FUZZ_CHECK(cShowManager::EncodeShowName(cShowManager::DecodeShowName(stored)) == stored);
}

void WriteShowFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray ReadShowFile(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    gFolder = new QTemporaryDir();
    FUZZ_CHECK(gFolder->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool throughFile = data[0] == 1 || data[0] == 3;
    const bool rename = data[0] == 3;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString name = cShowManager::DecodeShowName(bytes);
    CheckName(name);
    if (!throughFile && !rename)
        return 0;

    const QString folder = gFolder->path();
    const QString path = folder + QStringLiteral("/SHOW.DAT");
    WriteShowFile(path, bytes);
    if (throughFile)
        FUZZ_CHECK(cShowManager::GetShowName(folder) == name);
    if (rename) {
        FUZZ_CHECK(cShowManager::RenameShowFile(name, folder) == 0);
        const QByteArray after = ReadShowFile(path);
        FUZZ_CHECK(after.size() == cShowManager::kShowFileSize);
        FUZZ_CHECK(after.left(cShowManager::kShowNameBytes) == cShowManager::EncodeShowName(name));
        QByteArray tail = bytes.left(cShowManager::kShowFileSize);
        tail.resize(cShowManager::kShowFileSize, '\0');
        FUZZ_CHECK(after.mid(cShowManager::kShowNameBytes) == tail.mid(cShowManager::kShowNameBytes));
    }
    return 0;
}
