// Library files of any size: the bytes of a file through the library manager's file
// reader, straight and from a file on disk. Only a content of exactly one record that
// passes every check of the record reader, with a known library type, may come out
// valid, and then its image is the file's bytes; the reader of the file never keeps
// more than one record.
// Input: the file's bytes. One input in eight (the first byte's low three bits clear)
// also goes through a file on disk, which costs most of an input's time.
#include "FuzzSupport.h"

#include "shows/LibraryManager.h"
#include "state/library/Library.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

QString* gPath = nullptr;

void CheckLibrary(const cLibrary& library, const QByteArray& bytes)
{
    if (!library.IsValid())
        return;
    FUZZ_CHECK(bytes.size() == cLibraryManager::kLibraryFileSize);
    FUZZ_CHECK(library.Library().type <= kLibraryLastType);
    FUZZ_CHECK(std::memcmp(library.Image(), bytes.constData(), cLibrary::kImageSize) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    // A memory-backed folder where there is one, so that no input waits for a disk.
    const QString folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    gPath = new QString(folder + QStringLiteral("/fuzz_library_file_%1.DAT").arg(qint64(::getpid())));
    std::atexit([] { QFile::remove(*gPath); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    cLibrary straight;
    const bool valid = cLibraryManager::LibraryFromFileBytes(straight, bytes);
    FUZZ_CHECK(valid == straight.IsValid());
    CheckLibrary(straight, bytes);
    if (size == 0 || (data[0] & 7) != 0)
        return 0;

    QFile file(*gPath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();
    cLibrary fromFile;
    FUZZ_CHECK(cLibraryManager::InitLibraryFromPath(&fromFile, *gPath));
    FUZZ_CHECK(fromFile.IsValid() == valid);
    CheckLibrary(fromFile, bytes);
    const cLibraryManager::sLibraryFileInfo info = cLibraryManager::GetLibraryFileInfo(*gPath);
    FUZZ_CHECK((info.valid != 0) == valid);
    return 0;
}
