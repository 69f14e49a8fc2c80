/*
 * Guards the template scene files kept in the source tree. One test generates them again into a
 * temporary folder and compares them byte for byte, and one checks how the writer fails. The
 * table-driven test loads each committed file as a scene and checks its raw bytes, checksum and
 * decoded state. A deliberate change to the generated state therefore needs the committed files
 * written again.
 */
#include "state/live/TemplateState.h"

#include "LogCapture.h"
#include "state/scenes/Scene.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QByteArray CommittedFile(const char* name)
{
    // QFINDTESTDATA returns an empty path when the file is not found. That and a failed open both
    // give an empty array, so callers check emptiness or size before they use the bytes.
    const QString path = QFINDTESTDATA(QStringLiteral("../../qml/templates/") + QLatin1String(name));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The pointer borrows the array's storage, so the array must outlive its use and stay unchanged.
const UBYTE* Data(const QByteArray& bytes)
{
    return reinterpret_cast<const UBYTE*>(bytes.constData());
}

} // namespace

class tst_Templates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The committed files are what the generator writes today.
    void committedFilesMatchAFreshRun()
    {
        // The folder and its files are removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteTemplateStates(dir.path()));
        for (const sTemplateStateFile& t : kTemplateStateFiles) {
            QFile fresh(dir.filePath(QLatin1String(t.fileName)));
            QVERIFY(fresh.open(QIODevice::ReadOnly));
            const QByteArray committed = CommittedFile(t.fileName);
            QVERIFY2(!committed.isEmpty(), t.fileName);
            QVERIFY2(fresh.readAll() == committed, t.fileName);
        }
    }

    void writeRefusesAMissingFolder()
    {
        QTemporaryDir dir;
        LogCapture cap;
        // The subfolder is never created. Four log lines mean that the writer goes on after the
        // first failure instead of stopping there.
        QVERIFY(!WriteTemplateStates(dir.filePath(QStringLiteral("missing"))));
        QCOMPARE(cap.count("WriteTemplateStates: cannot write"), 4);
    }

    void templateFacts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("inputs"); // channels patched to local sockets 0 up
        QTest::newRow("TZ-S") << "TZS.DAT" << 16;
        QTest::newRow("TZ-M") << "TZM.DAT" << 24;
        QTest::newRow("TZ-L") << "TZL.DAT" << 32;
        QTest::newRow("TZ-X") << "TZX.DAT" << 16;
    }

    void templateFacts()
    {
        QFETCH(QString, file);
        QFETCH(int, inputs);
        const QByteArray image = CommittedFile(qPrintable(file));
        // A file that was not found has size 0 and ends the test here, before the fixed offsets
        // below are read.
        QCOMPARE(image.size(), qsizetype(kSceneImageSize));

        const QByteArray header = QByteArray::fromHex("B500FEFFFFFFFFFFFFFFFFFF0106000004000000");
        QCOMPARE(image.left(20), header);
        QCOMPARE(image.mid(20, 32), QByteArray(32, '\xFF'));
        QCOMPARE(image.mid(60, 10), QByteArray::fromHex("00040400000800030101"));
        // char may be signed, so each byte is cast before the comparison: as a signed char, 0xFF
        // would be -1 and not match.
        QVERIFY(std::all_of(image.begin() + kSceneTrailingFill, image.begin() + kSceneCrcOffset,
            [](char b) { return UBYTE(b) == 0xFF; }));
        LogCapture cap;
        // The raw image is checked before a scene is built from it, which separates a damaged file
        // from a loading problem. The capture spans both, and nothing may be logged.
        QVERIFY(cScene::CheckSentinel(Data(image), kSceneImageSize));
        QVERIFY(cScene::TestCheckSum(Data(image), kSceneImageSize));

        auto scene = std::make_unique<cScene>(Data(image), kSceneImageSize);
        QVERIFY(scene->IsValid());
        QCOMPARE(scene->GetName(), std::string());
        QCOMPARE(cap.count(), 0);

        const sNVData& s = scene->State();
        const sNVChannel& c = s.channels[0];
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(c.routing[NV_ROUTING_INPUT_SOURCE], (sNVRouting {0, ROUTING_TYPE_SOURCE_LOCAL, 0}));
        QVERIFY(c.insert.in);
        QCOMPARE(c.stereoWidth, SWORD(100));
        for (const sNVPEQBand& band : c.peq.bands) {
            QCOMPARE(band.gain, UWORD(0x8000));
            QCOMPARE(band.width, UBYTE(0x10));
        }
        QVERIFY(std::all_of(std::begin(c.geqGains), std::end(c.geqGains), [](UWORD g) { return g == 0x8000; }));
        QCOMPARE(c.geqIn, UBYTE(1));
        QCOMPARE(c.comp.model, UBYTE(COMP_TYPE_MANUAL_RMS));
        QCOMPARE(c.gangIndex, kNVNoGang);
        QCOMPARE(c.trim, UWORD(0x8000));
        QCOMPARE(c.sendSource, UBYTE(3));
        QCOMPARE(c.mixSetting, UBYTE(37));
        QCOMPARE(c.flags, UBYTE(0));

        // The model's local inputs are patched to the first channels, the rest not.
        QCOMPARE(s.channels[inputs - 1].routing[NV_ROUTING_INPUT_SOURCE],
            (sNVRouting {UWORD(inputs - 1), ROUTING_TYPE_SOURCE_LOCAL, 0}));
        // With 24 inputs, channel 23 uses local socket 23 and channel 24 is the first one left
        // unassigned.
        QCOMPARE(s.channels[inputs].routing[NV_ROUTING_INPUT_SOURCE].type, UBYTE(ROUTING_TYPE_UNASSIGNED));
    }
};

QTEST_GUILESS_MAIN(tst_Templates)
#include "tst_templates.moc"
