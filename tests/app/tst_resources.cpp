// The program's resources as the program has them: every file at the root, QML and
// scripts with their extension, pictures and fonts without; every resource name that
// the QML files and the C++ sources use is there; each file is kept as it is or
// compressed with zlib, whichever is smaller.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QQmlFile>
#include <QRegularExpression>
#include <QResource>
#include <QTest>
#include <QUrl>

// Most checks are driven by rows that their "_data" partner collects from the source tree, so a
// QML file or picture added there is covered without a change here. What the scans do not reach is
// listed by hand.
class tst_Resources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesInUseAreThere_data();
    void namesInUseAreThere();
    void sourcesLieAtTheRoot_data();
    void sourcesLieAtTheRoot();
    void notFound_data();
    void notFound();
    void mainQmlByEitherPrefix();
    void fonts_data();
    void fonts();
    void storedCompressedOnlyWhenSmaller_data();
    void storedCompressedOnlyWhenSmaller();
};

namespace {

// The build has to define STAGIO_SOURCE_DIR as a string literal. The sources are read from that
// folder while the test runs, so the source tree must be there as well as the test program.
const QString kSourceDir = QStringLiteral(STAGIO_SOURCE_DIR);

// The paths found begin with kSourceDir, so they can be opened whatever the working directory is.
// A folder that does not exist gives an empty list, not an error.
QStringList filesBelow(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    QDirIterator it(kSourceDir + QLatin1Char('/') + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order; sorted, the rows come out the same on every run.
    files.sort();
    return files;
}

QStringList interfaceSources()
{
    return filesBelow(QStringLiteral("qml"), {QStringLiteral("*.qml"), QStringLiteral("*.js")});
}

QStringList pictureSources()
{
    return filesBelow(QStringLiteral("qml/images"), {QStringLiteral("*.svg"), QStringLiteral("*.png")});
}

// A file that cannot be opened gives the same empty array as an empty file. Two unreadable files
// would therefore compare equal, so callers first check that the resource exists or has content.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_Resources::namesInUseAreThere_data()
{
    QTest::addColumn<QString>("name");
    // A text literal that is a resource name as a whole: "qrc:/Name" or ":/Name".
    static const QRegularExpression literal(QStringLiteral("([\"'])(?:qrc:/|:/)([A-Za-z0-9_.\\-]+)\\1"));
    QStringList files = interfaceSources();
    files << filesBelow(QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    int found = 0;
    for (const QString& path : files) {
        const QStringList lines = QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QRegularExpressionMatchIterator matches = literal.globalMatch(lines.at(i));
            while (matches.hasNext()) {
                // Group 1 is the quote, which must close as it opened; group 2 is the name without
                // its prefix, so "qrc:/main.qml" gives main.qml. A text with a second slash or a
                // placeholder such as %1 does not match and makes no row.
                const QString name = matches.next().captured(2);
                // The row is named after the place of use, for example "qml/main.qml:12 Logo"; i
                // counts from 0, hence the + 1.
                const QString where = QStringLiteral("%1:%2 %3").arg(QDir(kSourceDir).relativeFilePath(path)).arg(i + 1).arg(name);
                QTest::newRow(qPrintable(where)) << name;
                ++found;
            }
        }
    }
    // A wrong folder or a pattern that no longer fits would leave nothing to test; this makes it a
    // failure.
    QVERIFY2(found > 0, "no resource names found in the sources");
}

void tst_Resources::namesInUseAreThere()
{
    QFETCH(QString, name);
    QVERIFY2(QFile::exists(QStringLiteral(":/") + name), qPrintable(name + QStringLiteral(" is not in the resources")));
    // QML reaches a resource by URL and C++ by path, so the same name is also looked up through
    // the conversion from "qrc:/Name" to ":/Name".
    QVERIFY(QFile::exists(QQmlFile::urlToLocalFileOrQrc(QUrl(QStringLiteral("qrc:/") + name))));
}

void tst_Resources::sourcesLieAtTheRoot_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("resource");
    for (const QString& path : interfaceSources())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << QStringLiteral(":/") + QFileInfo(path).fileName();
    // baseName() cuts at the first dot, so Logo.svg becomes ":/Logo". Folders are dropped too: two
    // pictures with the same base name would claim one resource, and the comparison of contents
    // fails for one of them unless they are identical.
    for (const QString& path : pictureSources())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << QStringLiteral(":/") + QFileInfo(path).baseName();
}

void tst_Resources::sourcesLieAtTheRoot()
{
    QFETCH(QString, source);
    QFETCH(QString, resource);
    QVERIFY2(QFile::exists(resource), qPrintable(resource));
    // QFile unpacks a compressed resource while reading, so this compares the original bytes
    // however the file is stored.
    QCOMPARE(contentOf(resource), contentOf(source));
}

void tst_Resources::notFound_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("picture with its extension") << ":/RadialBalanceMeter.svg";
    QTest::newRow("raster picture with its extension") << ":/Opto_Graph.png";
    QTest::newRow("font with its extension") << ":/opensans.ttf";
    QTest::newRow("picture in its source folder") << ":/images/Logo";
    QTest::newRow("QML file in its source folder") << ":/controls/StandardButton.qml";
    QTest::newRow("QML file without its extension") << ":/main";
    // Resource names are case-sensitive on every platform, even where the file system is not.
    QTest::newRow("other case") << ":/radialbalancemeter";
}

void tst_Resources::notFound()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
}

void tst_Resources::mainQmlByEitherPrefix()
{
    const QString fromQml = QQmlFile::urlToLocalFileOrQrc(QUrl(QStringLiteral("qrc:/main.qml")));
    QCOMPARE(fromQml, QStringLiteral(":/main.qml"));
    const QByteArray content = contentOf(QStringLiteral(":/main.qml"));
    QVERIFY(!content.isEmpty());
    QCOMPARE(content, contentOf(kSourceDir + QStringLiteral("/qml/main.qml")));
    // qmldir has no extension that interfaceSources() looks for, so it is checked here by name.
    QVERIFY(QFile::exists(QStringLiteral(":/qmldir")));
}

// The family is the name inside the font file, which need not resemble the resource name, as
// digital7 shows.
void tst_Resources::fonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    QTest::newRow("opensans") << ":/opensans"
                              << "Open Sans";
    QTest::newRow("digital7") << ":/digital7"
                              << "DSEG7 Classic";
}

void tst_Resources::fonts()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    const int id = QFontDatabase::addApplicationFont(path);
    // addApplicationFont() gives -1 on failure; the families are asked for only with a valid id.
    QVERIFY2(id >= 0, qPrintable(path));
    QVERIFY2(QFontDatabase::applicationFontFamilies(id).contains(family),
        qPrintable(QFontDatabase::applicationFontFamilies(id).join(QLatin1Char(','))));
}

void tst_Resources::storedCompressedOnlyWhenSmaller_data()
{
    QTest::addColumn<QString>("resource");
    QStringList resources;
    for (const QString& path : interfaceSources())
        resources << QStringLiteral(":/") + QFileInfo(path).fileName();
    for (const QString& path : pictureSources())
        resources << QStringLiteral(":/") + QFileInfo(path).baseName();
    // The scans cover QML, scripts and pictures only; fonts, qmldir and the data files are added
    // by name.
    resources << QStringLiteral(":/opensans") << QStringLiteral(":/digital7") << QStringLiteral(":/qmldir")
              << QStringLiteral(":/TZS.DAT") << QStringLiteral(":/TZM.DAT") << QStringLiteral(":/TZL.DAT")
              << QStringLiteral(":/TZX.DAT");
    for (const QString& resource : resources)
        QTest::newRow(qPrintable(resource)) << resource;
}

void tst_Resources::storedCompressedOnlyWhenSmaller()
{
    QFETCH(QString, resource);
    const QResource stored(resource);
    QVERIFY(stored.isValid());
    const QByteArray data = stored.uncompressedData();
    QVERIFY(!data.isEmpty());
    switch (stored.compressionAlgorithm()) {
    case QResource::ZlibCompression:
        QVERIFY(stored.size() < data.size());
        break;
    // With 1000 bytes of data, zlib at level 9 must need at least 991 bytes (99100 > 99000); at
    // 990 the file should have been stored compressed. The result of qCompress() includes its
    // four-byte length header.
    case QResource::NoCompression:
        // Kept as it is: zlib would save less than one percent.
        QVERIFY2(qCompress(data, 9).size() * 100 > data.size() * 99,
            qPrintable(QStringLiteral("%1 bytes, %2 compressed").arg(data.size()).arg(qCompress(data, 9).size())));
        break;
    default:
        QFAIL("stored with another compression than zlib");
    }
}

// QFontDatabase needs a QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
