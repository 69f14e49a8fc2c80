/*
 * Drives a scene through its two forms, the packed image and the unpacked state. SetImage takes an
 * image, checks it and unpacks it; UpdateImage goes the other way, and Redeserialise reads the
 * state again from the held image. Most tests start from a valid template image, change one thing
 * and compare both forms, the error text and the captured log. After a deliberate edit the
 * checksum has to be stored last, or it would hide the check under test. The closing tests cover
 * when memory is taken and when the filter answer comes from a cache.
 */
#include "state/scenes/Scene.h"

#include "LogCapture.h"
#include "state/records/NVPacking.h"
#include "state/live/TemplateState.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr UBYTE kTZL = 3;

// Gives each caller its own full-size image that passes the version, sentinel and checksum checks,
// so it can be damaged freely.
std::vector<UBYTE> TemplateImage()
{
    std::vector<UBYTE> image(kSceneImageSize);
    BuildTemplateImage(kTZL, tSceneImage(image.data(), image.size()));
    return image;
}

void StoreCRC(std::vector<UBYTE>& image)
{
    // The old checksum is still in the image while the new one is computed. That works because the
    // sum doesn't depend on the checksum's own word. Call this after the last edit.
    NVPacking::PutULONG(image.data() + kSceneCrcOffset, cScene::CalcSceneCRC(image.data(), image.size()));
}

bool SameState(const sNVData& a, const sNVData& b)
{
    // Compares raw memory instead of naming fields, so a field added to the state later is covered
    // without a change here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QByteArray Bytes(const UBYTE* p, std::size_t n)
{
    // The explicit length keeps zero bytes in the middle, which a plain C string conversion would
    // cut at.
    return QByteArray(reinterpret_cast<const char*>(p), qsizetype(n));
}

QString Hex(ULONG v)
{
    // Lower case without leading zeros, as the checksum error text prints it.
    return QString::number(v, 16);
}

} // namespace

class tst_Scene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templateIsValid()
    {
        const std::vector<UBYTE> image = TemplateImage();
        LogCapture cap;
        auto scene = std::make_unique<cScene>(image.data(), image.size());
        QVERIFY(scene->IsValid());
        QCOMPARE(scene->ErrorText(), std::string());
        QCOMPARE(scene->GetName(), std::string());
        QVERIFY(scene->CheckImageCRC());
        QCOMPARE(Bytes(scene->Image(), kSceneImageSize), Bytes(image.data(), image.size()));
        // A non-zero value from the template proves that the state was unpacked, not merely that
        // the image was stored.
        QCOMPARE(scene->State().channels[0].stereoWidth, SWORD(100));
        QCOMPARE(cap.count(), 0);
    }

    // Every refusal is logged and kept as the error text. The scene held another state
    // before, which must survive every refusal, a version refusal included.
    void refusedImages_data()
    {
        QTest::addColumn<int>("offset"); // where the bytes are written, -1 for none
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fixCRC"); // store a matching CRC after the change
        QTest::addColumn<bool>("checkCRC");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("error"); // empty: accepted; "crc": the checksum text
        QTest::addColumn<bool>("unpacked");

        const int whole = int(kSceneImageSize);
        // The first two rows make the same change. Only the checksum can notice it, so it is
        // refused with the check on and accepted with it off.
        QTest::newRow("flipped byte, CRC checked")
            << 1000 << QByteArray("\x5A") << false << true << whole << "crc" << false;
        QTest::newRow("flipped byte, no CRC check")
            << 1000 << QByteArray("\x5A") << false << false << whole << "" << true;
        // The checksum is made to match again, so the refusal can come from the sentinel alone.
        QTest::newRow("sentinel 14 zeroed")
            << 89900 << QByteArray(4, '\0') << true << true << whole << "Scene contains invalid sentinel" << false;
        // Low byte first, this reads 0xA5A5A601: the number 1 in the low byte is right but the
        // part above it is not, so the whole word has to be compared.
        QTest::newRow("sentinel 1 upper part") << 56 << QByteArray("\x01\xA6\xA5\xA5", 4) << true << true << whole
                                               << "Scene contains invalid sentinel" << false;
        QTest::newRow("version 1.7.0.0") << 12 << QByteArray("\x01\x07\x00\x00", 4) << true << true << whole
                                         << "Incompatible scene version:1.7.0" << false;
        QTest::newRow("version 2.0.0.0") << 12 << QByteArray("\x02\x00\x00\x00", 4) << true << true << whole
                                         << "Incompatible scene version:2.0.0" << false;
        QTest::newRow("version 1.6.9.9") << 12 << QByteArray("\x01\x06\x09\x09", 4) << true << true << whole << ""
                                         << true;
        // No byte is changed; SetImage is simply told that the image is one byte shorter than
        // 131072.
        QTest::newRow("truncated") << -1 << QByteArray() << false << true << whole - 1
                                   << "Scene image too short: 131071 bytes" << false;
    }

    void refusedImages()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fixCRC);
        QFETCH(bool, checkCRC);
        QFETCH(int, length);
        QFETCH(QString, error);
        QFETCH(bool, unpacked);

        std::vector<UBYTE> image = TemplateImage();
        auto scene = std::make_unique<cScene>(image.data(), image.size());
        // Makes the held name, and with it the state and image, differ from the template.
        // Otherwise a wrongly accepted image could pass for the old state.
        scene->Rename("Held before");
        const auto before = std::make_unique<sNVData>(scene->State());
        // A copy is needed because SetImage may overwrite what Image() points to.
        const std::vector<UBYTE> heldImage(scene->Image(), scene->Image() + kSceneImageSize);

        if (offset >= 0)
            std::memcpy(image.data() + offset, bytes.constData(), std::size_t(bytes.size()));
        // Has to follow the edit above, or the sum would describe the unedited image.
        if (fixCRC)
            StoreCRC(image);
        // This text depends on the template, so the table can't hold it. It quotes the checksum
        // stored in the image, not the computed one.
        if (error == QLatin1String("crc"))
            error = QStringLiteral("Scene contains invalid checksum: 0x")
                + Hex(NVPacking::GetULONG(image.data() + kSceneCrcOffset));

        LogCapture cap;
        scene->SetImage(image.data(), std::size_t(length), checkCRC);
        QCOMPARE(scene->IsValid(), error.isEmpty());
        QCOMPARE(QString::fromStdString(scene->ErrorText()), error);
        if (!error.isEmpty())
            QCOMPARE(cap.count("DeserialiseSceneAndCatchExceptions Msg:" + error), 1);
        if (unpacked) {
            QCOMPARE(Bytes(scene->State().version, 4), Bytes(image.data() + 12, 4));
            QCOMPARE(scene->GetName(), std::string()); // the image's name replaced the held one
        } else
            QVERIFY(SameState(scene->State(), *before));
        // The image is kept even when it was refused, unless it was not a whole one.
        const std::vector<UBYTE>& kept = std::size_t(length) < kSceneImageSize ? heldImage : image;
        QVERIFY(std::memcmp(scene->Image(), kept.data(), kSceneImageSize) == 0);
    }

    void sentinelLogsEachFailure()
    {
        std::vector<UBYTE> image = TemplateImage();
        NVPacking::PutULONG(image.data() + 89900, 0);
        LogCapture cap;
        QVERIFY(!cScene::CheckSentinel(image.data(), image.size()));
        QCOMPARE(cap.count("cScene::CheckSentinel"), 1);
        // 89900 is 0x15F2C, and the expected word is 0xA5A5A500 plus the sentinel number 14. The
        // text is compared only up to the address, which varies from run to run.
        QVERIFY(cap.lines().first().startsWith(
            "cScene::CheckSentinel Sentinel14 @00015F2C invalid  - Expected:A5A5A50E Found:00000000 addr:"));

        // Sentinel 14 is still broken, so two log lines prove that the check carries on after the
        // first failure.
        NVPacking::PutULONG(image.data() + 56, 0xA5A5A601);
        cap.clear();
        QVERIFY(!cScene::CheckSentinel(image.data(), image.size()));
        QCOMPARE(cap.count("cScene::CheckSentinel"), 2);
    }

    void checksumTests()
    {
        std::vector<UBYTE> image = TemplateImage();
        // Read before the byte is flipped. The log line then names the sum of the changed image as
        // expected and this older, stored one as found.
        const ULONG stored = NVPacking::GetULONG(image.data() + kSceneCrcOffset);
        QVERIFY(cScene::TestCheckSum(image.data(), image.size()));
        image[1000] ^= 0xFF;
        const ULONG computed = cScene::CalcSceneCRC(image.data(), image.size());

        LogCapture cap;
        QVERIFY(!cScene::TestCheckSum(image.data(), image.size()));
        QCOMPARE(cap.lines(),
            QStringList {QString::asprintf(
                "cScene::TestCheckSum Bad Checksum Expected:0x%08X Found:%08X", unsigned(computed), unsigned(stored))});

        cap.clear();
        // Null or a wrong length gives 0xFFFFFFFF instead of a sum; the buffer is not read.
        QCOMPARE(cScene::CalcSceneCRC(nullptr, kSceneImageSize), ULONG(0xFFFFFFFF));
        QCOMPARE(cap.lines(), QStringList {"CalcSceneCRC: pBuf is nullptr"});
        QCOMPARE(cScene::CalcSceneCRC(image.data(), kSceneImageSize - 1), ULONG(0xFFFFFFFF));
        QVERIFY(!cScene::TestCheckSum(image.data(), 100));
        QVERIFY(!cScene::TestSentinel(1, image.data(), 58, 56)); // the word would end past the buffer
        QVERIFY(!cScene::CheckSentinel(image.data(), 1000));
    }

    void setName_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("stored"); // up to the NUL
        QTest::addColumn<QByteArray>("query");
        // The name field has 32 bytes, one of them for the NUL, so 31 of the 40 characters are
        // stored. GetName returns 16 at most.
        const QByteArray forty = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
        QTest::newRow("40 characters") << forty << forty.left(31) << forty.left(16);
        QTest::newRow("tab") << QByteArray("Verse\t2") << QByteArray("Verse.2") << QByteArray("Verse.2");
        // Replacement works byte by byte: the accented letter takes two bytes in UTF-8 and 0x7F is
        // a third, hence three dots.
        QTest::newRow("bytes above 0x7E")
            << QByteArray("Caf\xC3\xA9\x7F") << QByteArray("Caf...") << QByteArray("Caf...");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("stops at NUL") << QByteArray("A\0B", 3) << QByteArray("A") << QByteArray("A");
    }

    void setName()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, query);
        auto scene = std::make_unique<cScene>();
        // Fills the field with letters first, so a shorter name that doesn't clear the rest leaves
        // visible remains.
        std::memset(scene->State().name, 0x41, kNVSceneNameLength);
        scene->SetName(std::string_view(text.constData(), std::size_t(text.size())));
        QByteArray expected = stored;
        // The rest of the field has to be zero right to its end, not just the byte after the name.
        expected.append(QByteArray(int(kNVSceneNameLength) - int(stored.size()), '\0'));
        QCOMPARE(Bytes(scene->State().name, kNVSceneNameLength), expected);
        QCOMPARE(QByteArray::fromStdString(scene->GetName()), query);
    }

    void renameTouchesOnlyNameAndCRC()
    {
        const std::vector<UBYTE> image = TemplateImage();
        auto scene = std::make_unique<cScene>(image.data(), image.size());
        scene->Rename("Chorus");
        for (std::size_t i = 0; i < kSceneImageSize; ++i) {
            // Bytes 20 to 51 are the 32-byte name field; from kSceneCrcOffset on lies the
            // checksum, which changes with it.
            const bool mayChange = (i >= 20 && i <= 51) || i >= kSceneCrcOffset;
            if (!mayChange && scene->Image()[i] != image[i])
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
        }
        QVERIFY(scene->CheckImageCRC());

        // Loading the renamed image into a fresh scene proves that the name is in the image itself
        // and not just in the state.
        auto reread = std::make_unique<cScene>(scene->Image(), kSceneImageSize);
        QVERIFY(reread->IsValid());
        QCOMPARE(reread->GetName(), std::string("Chorus"));
    }

    void updateImage()
    {
        const std::vector<UBYTE> image = TemplateImage();
        auto scene = std::make_unique<cScene>(image.data(), image.size());
        scene->State().channels[3].trim = 0x7000;

        scene->SetDataNotHeld(true);
        // While the data is marked as not held, the changed trim must not reach the image.
        scene->UpdateImage();
        QVERIFY(std::memcmp(scene->Image(), image.data(), kSceneImageSize) == 0);

        scene->SetDataNotHeld(false);
        scene->UpdateImage();
        QVERIFY(scene->IsValid());
        QVERIFY(scene->CheckImageCRC());
        // Spoils the state after it was packed, so the 0x7000 read back below can only have come
        // from the image.
        scene->State().channels[3].trim = 0;
        scene->Redeserialise();
        QVERIFY(scene->IsValid());
        QCOMPARE(scene->State().channels[3].trim, UWORD(0x7000));

        std::vector<UBYTE> out(kSceneImageSize);
        QVERIFY(scene->CopyImage(out.data(), out.size()));
        QVERIFY(std::memcmp(out.data(), scene->Image(), kSceneImageSize) == 0);
        LogCapture cap;
        QVERIFY(!scene->CopyImage(out.data(), out.size() - 1));
        QCOMPARE(cap.count(), 1);
    }

    // An empty scene reads as all zero and takes memory only for what is written. A
    // name alone is kept without a state, until the state is read or written; copying an
    // empty scene over a held one frees what it held, and so does Clear.
    void takesMemoryOnFirstUse()
    {
        cScene scene;
        const cScene& read = scene;
        QVERIFY(!scene.HoldsState());
        QVERIFY(!scene.HoldsImage());
        QCOMPARE(read.State().stateMarker, ULONG(0));
        // Channel 121 and the last image byte are read to show that an empty scene is readable
        // over its full extent, without taking memory.
        QCOMPARE(read.State().channels[121].trim, UWORD(0));
        QCOMPARE(read.Image()[kSceneImageSize - 1], UBYTE(0));
        QVERIFY(!scene.HasFilter());
        QCOMPARE(scene.GetName(), std::string());
        QVERIFY(!scene.HoldsState());

        scene.SetName("Intro");
        QVERIFY(!scene.HoldsState());
        QCOMPARE(scene.GetName(), std::string("Intro"));
        // Copying carries the pending name across without creating a state in either scene.
        const cScene copy(scene);
        QVERIFY(!copy.HoldsState());
        QCOMPARE(copy.GetName(), std::string("Intro"));
        // The name has to appear inside the state now, so even this read through a const reference
        // creates it. The image is still not needed and stays absent until UpdateImage.
        QCOMPARE(Bytes(read.State().name, 6), QByteArray("Intro", 6));
        QVERIFY(scene.HoldsState());
        QVERIFY(!scene.HoldsImage());
        QCOMPARE(read.State().stateMarker, ULONG(0));
        scene.UpdateImage();
        QVERIFY(scene.HoldsImage());
        QCOMPARE(Bytes(scene.Image() + kSceneNameOffset, 6), QByteArray("Intro", 6));

        scene = cScene();
        QVERIFY(!scene.HoldsState());
        QVERIFY(!scene.HoldsImage());
        QCOMPARE(scene.GetName(), std::string());

        // A refused image is kept as the image; the state is not taken for it.
        const std::vector<UBYTE> zeros(kSceneImageSize, 0);
        LogCapture cap;
        cScene refused(zeros.data(), zeros.size());
        QVERIFY(!refused.IsValid());
        QVERIFY(refused.HoldsImage());
        QVERIFY(!refused.HoldsState());

        const std::vector<UBYTE> image = TemplateImage();
        cScene held(image.data(), image.size());
        QVERIFY(held.HoldsState());
        held.Clear();
        QVERIFY(!held.IsValid());
        QVERIFY(!held.HoldsState());
        QVERIFY(!held.HoldsImage());
        QCOMPARE(held.State().stateMarker, ULONG(0));
    }

    void filterQuery()
    {
        auto scene = std::make_unique<cScene>();
        sSceneFilter copy {};
        QVERIFY(!scene->HasFilter());
        scene->State().sceneFilter.channels[121].high = 0x100;
        QVERIFY(scene->HasFilter());
        QVERIFY(scene->CopyFilter(copy));
        QCOMPARE(copy.channels[121].high, ULONG(0x100));
        // Refreshes the cached answer while the bit is still set. The bit is cleared next, so that
        // state and cache disagree.
        QVERIFY(scene->UpdateHasFilter());

        // Without the data, the answer is the cached one.
        scene->State().sceneFilter.channels[121].high = 0;
        scene->SetDataNotHeld(true);
        QVERIFY(scene->HasFilter());
        // With the data held again the state is asked, and the cleared bit shows at once.
        scene->SetDataNotHeld(false);
        QVERIFY(!scene->HasFilter());
        QVERIFY(!scene->UpdateHasFilter());
    }
};

QTEST_GUILESS_MAIN(tst_Scene)
#include "tst_scene.moc"
