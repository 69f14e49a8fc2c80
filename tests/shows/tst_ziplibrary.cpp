// libzip is loaded when the first archive is made: a program that never shares a show
// never maps it, nor the libraries it brings.
#include "shows/files/ZipHelper.h"
#include "shows/files/ZipLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ZipLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsOnTheFirstArchive();
};

namespace {

bool ZipLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libzip.so");
}

} // namespace

void tst_ZipLibrary::loadsOnTheFirstArchive()
{
    QVERIFY(!ZipLibraryMapped());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("show")));
    cZipHelper::ZipDirectory(dir.filePath(QStringLiteral("show")), dir.filePath(QStringLiteral("show.zip")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("show.zip"))));
    QVERIFY(ZipLibraryMapped());
    std::string why;
    QVERIFY(ZipLibrary(&why) != nullptr);
    QVERIFY(why.empty());
}

QTEST_MAIN(tst_ZipLibrary)
#include "tst_ziplibrary.moc"
