#pragma once

#include <QObject>
#include <QString>

typedef struct zip zip_t;

// Packs a folder tree into a new zip archive. Entry names are the paths below the
// folder, "/" between levels, UTF-8 with the format's UTF-8 flag; a sub-folder's entry
// ends in "/" and comes right before its contents. Files keep their content and time;
// links, pipes, sockets and devices are left out (a link could reach anywhere, a pipe
// would never end). The archive is only ever written, never unpacked.
class cZipHelper : public QObject
{
    Q_OBJECT
public:
    explicit cZipHelper(QObject* parent = nullptr);

    // Makes the destination, which must not exist yet. Throws std::runtime_error with
    // what failed (also logged); an archive that failed part-way is still closed and
    // may be left on disk. An empty folder gives a valid archive without entries.
    static void ZipDirectory(const QString& source, const QString& destination);
    // The walk below root, from folder; throws as above.
    static void SpiderDirectory(const QString& root, const QString& folder, zip_t* archive);
};
