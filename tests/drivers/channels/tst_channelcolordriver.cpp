/*
 * Checks the driver that holds one channel's colour as an index, the helper that converts between
 * indices, RGB values and colour words, and the colour proxy with its listener. Before each test a
 * new console system gets a yellow channel 5, and only then is the driver built, since it reads
 * that state. Values set on the driver leave as records on a tick and are read back from the
 * recording link. Records the other way enter through FromConsole and show in the driver's value
 * and signal. The driver is built and destroyed under the system lock.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "drivers/channels/ChannelColorDriver.h"
#include "drivers/channels/NameAndColorHelper.h"
#include "drivers/values/QtColorProxy.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kColour = 13;
using tHelper = cNameAndColorHelper;

// A colour record as the console sends it: word, set flag.
cBrioMessage ColourMessage(UBYTE kind, UBYTE channel, ULONG word, UBYTE set)
{
    // Byte 3 carries the kind, byte 4 the channel, bytes 7 to 10 the word and byte 11 the set
    // flag, 15 bytes in all.
    cBrioMessage message = ProcessingTest::ParamMessage(DEST_NAMECOLOUR, kColour, kind, channel, 0, 15);
    message.WriteULONG(7, word);
    message[11] = set;
    return message;
}

class cListener : public iColorProxyListener
{
public:
    void ColorProxyChanged(int id, quint64 tag, const QColor& colour) override
    {
        // One string per call, such as "3 77 #ff0000", so a single comparison covers id, tag and
        // colour.
        calls.append(QStringLiteral("%1 %2 %3").arg(id).arg(tag).arg(colour.name()));
    }
    QStringList calls;
};

} // namespace

class tst_ChannelColorDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        // Red is the low byte of a word, so 0x00FFFF is red plus green. The driver reads it as
        // index 5, which only happens to equal the channel number.
        mHub->State().channels[5].colour = {0x00FFFF, 1, {}}; // yellow
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtChannelColorDriver>(
            kColour, DEST_NAMECOLOUR, 5, 0, BRIO_OBJ_SCAN_ON_REQUEST, nullptr);
    }
    void cleanup()
    {
        {
            // The inner scope releases the lock before the hub and its system are destroyed.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void colourWords_data()
    {
        QTest::addColumn<ULONG>("word");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("logged");
        QTest::newRow("red") << ULONG(0x0000FF) << 1 << 0;
        QTest::newRow("blue") << ULONG(0xFF0000) << 3 << 0;
        // This row and the next both end at index 8, but only the unknown word is logged;
        // 0x42424242 is the regular word for no colour.
        QTest::newRow("unknown word") << ULONG(0x123456) << 8 << 1;
        QTest::newRow("no colour") << ULONG(0x42424242) << 8 << 0;
    }
    void colourWords()
    {
        QFETCH(ULONG, word);
        QFETCH(int, index);
        QFETCH(int, logged);
        LogCapture cap;
        QCOMPARE(int(tHelper::ChannelColorIndexFromTZColor(word)), index);
        // The word is logged in decimal, 0x123456 as 1193046. The total count below catches lines
        // with any other text.
        QCOMPARE(cap.count(QStringLiteral("ChannelColorIndexFromTZColor TZColor:%1 not found").arg(word)), logged);
        QCOMPARE(cap.count(), logged);
    }

    void rgbAndWordsOfIndices()
    {
        LogCapture cap;
        UBYTE r = 1, g = 2, b = 3;
        // Index 9 is one past the last: the call fails and leaves r, g and b untouched.
        QVERIFY(!tHelper::GetChannelRGB(tHelper::eChannelColorIndex(9), r, g, b, false));
        QCOMPARE(cap.count("GetChannelRGB ChannelColor:9 too large"), 1);
        QCOMPARE((QList<int> {r, g, b}), (QList<int> {1, 2, 3}));
        QVERIFY(tHelper::GetChannelRGB(tHelper::CHANNEL_COLOR_NONE, r, g, b, false));
        // Decimal 42 for each component, not the 0x42 bytes of the no-colour word.
        QCOMPARE((QList<int> {r, g, b}), (QList<int> {42, 42, 42}));
        QVERIFY(tHelper::GetChannelRGB(tHelper::CHANNEL_COLOR_CYAN, r, g, b, true));
        QCOMPARE((QList<int> {r, g, b}), (QList<int> {0, 130, 180}));
        QCOMPARE(tHelper::GetTZColor(8), ULONG(0x42424242));
        // The word lookup does not fail on 9 as GetChannelRGB does; it answers 0x00FF00.
        QCOMPARE(tHelper::GetTZColor(9), ULONG(0x00FF00));
        QCOMPARE(tHelper::GetChannelColorCount(), 9);
    }

    void readsAndSendsTheColour()
    {
        QCOMPARE(mDriver->value(), UWORD(5));
        QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
        // Writing by name also proves the Qt property is writable. The signal comes at once, while
        // the record waits for the tick.
        mDriver->setProperty("value", 8);
        QCOMPARE(changed.count(), 1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(),
            QList<QByteArray> {Bytes({24, 24, kColour, 0, 5, 0, 0, 0x42, 0x42, 0x42, 0x42, 0, 0, 0, 0})});
        // The recipient took it: no colour now, and nothing more to send.
        QCOMPARE(mHub->State().channels[5].colour.index, UBYTE(0));
        mHub->link.Clear();
        mDriver->setValue(1);
        mHub->Tick();
        // The word travels low byte first, so red, 0x0000FF, starts with 0xFF; the 1 after it is
        // the set flag.
        QCOMPARE(
            mHub->link.Sent(), QList<QByteArray> {Bytes({24, 24, kColour, 0, 5, 0, 0, 0xFF, 0, 0, 0, 1, 0, 0, 0})});
        mHub->link.Clear();
        // A requested scan without a new value must not repeat the last record.
        mDriver->RequestScan();
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void indexAboveEightIsRefused()
    {
        LogCapture cap;
        QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
        mDriver->setValue(9);
        mDriver->setValue(0xFFFF);
        mHub->Tick();
        QCOMPARE(cap.count("setValue ChannelColor:9 too large"), 1);
        QCOMPARE(cap.count("setValue ChannelColor:65535 too large"), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(mDriver->value(), UWORD(5));
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void consoleColourForThisKindOnly()
    {
        QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
        cBrioMessage dca = ColourMessage(1, 5, 0x0000FF, 1); // DCA 6, same number
        mHub->FromConsole(dca);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(mDriver->value(), UWORD(5));
        cBrioMessage own = ColourMessage(0, 5, 0x0000FF, 1);
        mHub->FromConsole(own);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(mDriver->value(), UWORD(1));
        cBrioMessage cleared = ColourMessage(0, 5, 0x0000FF, 0); // the flag wins over the word
        mHub->FromConsole(cleared);
        QCOMPARE(mDriver->value(), UWORD(8));
    }

    void recallReportsEvenTheSameColour()
    {
        QSignalSpy changed(mDriver.get(), &iQtValueDriverInterface::valueChanged);
        cBrioMessage update;
        BuildNVUpdateMessage(update, NV_UPDATE_SCENE);
        mHub->FromConsole(update);
        // The state was not touched, so the signal comes from the update message alone and not
        // from a changed value.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(mDriver->value(), UWORD(5));
    }

    void noColourRecordChangesNothing()
    {
        LogCapture cap;
        // Declared before the driver, so the lock is still held when the driver is destroyed.
        cBrioSystemLocker lock;
        cQtChannelColorDriver group(kColour, DEST_NAMECOLOUR, 3, 2, BRIO_OBJ_SCAN_ON_REQUEST, nullptr);
        QSignalSpy changed(&group, &iQtValueDriverInterface::valueChanged);
        group.setValue(4);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        group.Refresh();
        QCOMPARE(changed.count(), 1); // the write only
        QCOMPARE(group.value(), UWORD(4));
    }

    void colourProxyTellsItsListener()
    {
        cListener listener;
        cQtColorProxy proxy(QColor(Qt::red), 3, 77, &listener, nullptr);
        QSignalSpy changed(&proxy, &cQtColorProxy::colorChanged);
        // Writing the colour it already has still calls the listener, but emits no colorChanged.
        proxy.setProperty("color", QColor(Qt::red));
        QCOMPARE(listener.calls, QStringList {QStringLiteral("3 77 #ff0000")});
        QCOMPARE(changed.count(), 0);
        proxy.setColor(QColor(Qt::blue));
        QCOMPARE(changed.count(), 1);
        proxy.SetColourFromOwner(QColor(Qt::green));
        // The owner's route signals only a real change, here the first green, and never calls the
        // listener: its two calls are the red and blue writes.
        proxy.SetColourFromOwner(QColor(Qt::green));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(listener.calls.size(), 2);
    }

private:
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cQtChannelColorDriver> mDriver;
};

QTEST_GUILESS_MAIN(tst_ChannelColorDriver)
#include "tst_channelcolordriver.moc"
