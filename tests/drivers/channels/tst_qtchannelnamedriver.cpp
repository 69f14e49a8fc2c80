/*
 * Follows a channel name from the user to the console and back. Setting a name shows it at once
 * and sends a cut and cleaned form at the next tick; the answer is stored in the hub's state and
 * then replaces the shown text. Names that arrive on the dispatch thread reach channelName() only
 * after this thread has run its events. Each test starts with channel 5 called "Vox", written
 * before the driver is built because the constructor reads it.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "drivers/DummyParent.h"
#include "drivers/channels/QtChannelNameDriver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>
#include <thread>

namespace {

// Names are written with this parameter and reported with the next one, so a written name and a
// console report are different messages.
constexpr UBYTE kNameWrite = 12;
constexpr UBYTE kNameReport = 7;

// Builds the 14 bytes expected on the link: a header of seven, then a text field of seven. The
// text is cut to six characters and filled up with zeros, so at least one zero always ends it.
// "Kick" is followed by three.
QByteArray NameMessage(UBYTE kind, UBYTE channel, const QByteArray& text)
{
    QByteArray out = Bytes({DEST_NAMECOLOUR, DEST_NAMECOLOUR, kNameWrite, kind, channel, 0, 0});
    QByteArray padded = text.left(6);
    padded.resize(7, '\0');
    return out + padded;
}

// A name as the console reports it: parameter 7, text from byte 7.
cBrioMessage ConsoleName(UBYTE kind, UBYTE channel, const char* text)
{
    cBrioMessage message = ProcessingTest::ParamMessage(DEST_NAMECOLOUR, kNameReport, kind, channel, 0, 20);
    // Copies the letters only, not the zero that ends the string.
    std::memcpy(message.GetData() + 7, text, std::strlen(text));
    return message;
}

} // namespace

// Channel names through the name-and-colour recipient and, offline, its stand-in
// that answers every written name as the console does.
class tst_QtChannelNameDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        std::strcpy(reinterpret_cast<char*>(mHub->State().channels[5].name), "Vox");
        cBrioSystemLocker lock;
        // The constructor takes the channel before the kind, here 5 and 0, while NameMessage and
        // ConsoleName take the kind first.
        mDriver = std::make_unique<cQtChannelNameDriver>(kNameWrite, DEST_NAMECOLOUR, 5, 0, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void readsTheNameAtConstruction()
    {
        QCOMPARE(mDriver->channelName(), QStringLiteral("Vox"));
        QCOMPARE(mDriver->parent(), ChannelNameDummyParent());
        // Seven header bytes and seven for the text, however short the name is.
        QCOMPARE(mDriver->PreparedMessage().GetLength(), ULONG(14));
        QVERIFY(mDriver->PreparedMessage().mLongForm);
    }

    void namesAreSentInSixBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("logged");
        QTest::newRow("short") << QStringLiteral("Kick") << QByteArray("Kick") << 0;
        QTest::newRow("exactly six") << QStringLiteral("Snare1") << QByteArray("Snare1") << 0;
        QTest::newRow("longer is cut") << QStringLiteral("Kick Drum") << QByteArray("Kick D") << 0;
        // The accented letter is two bytes in UTF-8, and each byte becomes a dot. The log gets one
        // line per name, not one per dot.
        QTest::newRow("non-ASCII letter") << QStringLiteral("Caf\u00e9") << QByteArray("Caf..") << 1;
        QTest::newRow("control byte") << QStringLiteral("A\tB") << QByteArray("A.B") << 1;
        // Bad input: an empty name clears it, 17 characters are cut, and a character
        // outside Latin-1 goes as one dot per byte of its UTF-8 form.
        QTest::newRow("empty") << QString() << QByteArray() << 0;
        QTest::newRow("17 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQ") << QByteArray("ABCDEF") << 0;
        // Three dots for the three bytes of the first character plus "uro" make exactly six, so
        // nothing is cut.
        QTest::newRow("outside Latin-1") << QStringLiteral("\u20acuro") << QByteArray("...uro") << 1;
    }
    void namesAreSentInSixBytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, sent);
        QFETCH(int, logged);
        LogCapture cap;
        QSignalSpy shown(mDriver.get(), &cQtChannelNameDriver::channelNameChanged);
        // Goes through the Qt property, so its name and its setter are tested as well.
        mDriver->setProperty("channelName", name);
        // The signal comes straight away, before anything has been sent.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(mDriver->channelName(), name); // the user's text, not the dots
        QCOMPARE(cap.count("cQtChannelNameDriver::setChannelName("), logged);
        QCOMPARE(cap.count("invalid chars detected in string"), logged);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {NameMessage(0, 5, sent)});
        // Offline the answer comes back as the console's name and is stored.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(mHub->State().channels[5].name)), sent);
        QCoreApplication::processEvents();
        // The text shown now is what the console holds: "Kick Drum" has become "Kick D".
        QCOMPARE(mDriver->channelName(), QString::fromLatin1(sent));
        mHub->link.Clear();
        // Forces another comparison. If the driver compared the user's full text instead of the
        // six-byte form, it would send again here.
        mDriver->RequestScan();
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty()); // the console holds what the driver would send
    }

    void theShownNameChangesNothing()
    {
        QSignalSpy shown(mDriver.get(), &cQtChannelNameDriver::channelNameChanged);
        // Setting the name already shown gives neither a signal nor a message.
        mDriver->setChannelName(QStringLiteral("Vox"));
        mHub->Tick();
        QCOMPARE(shown.count(), 0);
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void consoleNameReachesTheGuiThread()
    {
        LogCapture cap;
        QThread* gui = QThread::currentThread();
        QThread* seenOn = nullptr;
        connect(
            mDriver.get(), &cQtChannelNameDriver::channelNameChanged, this, [&] { seenOn = QThread::currentThread(); });
        std::thread dispatcher([this] {
            cBrioSystemLocker lock;
            // Kind and number together pick out a channel, so this message must not touch a driver
            // of kind 0 although the number 5 fits.
            cBrioMessage other = ConsoleName(1, 5, "DCA6"); // another kind, same number
            mHub->FromConsole(other);
            cBrioMessage own = ConsoleName(0, 5, "Snare");
            mHub->FromConsole(own);
        });
        dispatcher.join();
        QCOMPARE(mDriver->channelName(), QStringLiteral("Vox")); // not before the GUI thread runs
        QTRY_COMPARE(mDriver->channelName(), QStringLiteral("Snare"));
        QCOMPARE(seenOn, gui);
        // A name for another channel is passed over quietly and is not logged as an error.
        QCOMPARE(cap.count("Unexpected destination"), 0);
    }

    // Names that arrive together on the dispatch thread: the GUI thread shows the latest,
    // once.
    void namesArrivingTogetherShowTheLatest()
    {
        QSignalSpy shown(mDriver.get(), &cQtChannelNameDriver::channelNameChanged);
        std::thread dispatcher([this] {
            cBrioSystemLocker lock;
            for (const char* name : {"Kick", "Snare"}) {
                cBrioMessage own = ConsoleName(0, 5, name);
                mHub->FromConsole(own);
            }
        });
        dispatcher.join();
        QTRY_COMPARE(mDriver->channelName(), QStringLiteral("Snare"));
        // Runs whatever is still queued, so a second signal would be counted before the check
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(shown.count(), 1);
    }

    void driverWithoutANameRecordStaysEmpty()
    {
        LogCapture cap;
        cBrioSystemLocker lock;
        // Declared after the lock, so it is also destroyed while the lock is still held.
        cQtChannelNameDriver midi(kNameWrite, DEST_NAMECOLOUR, 40, 3, BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(midi.channelName(), QString());
        midi.setChannelName(QStringLiteral("Synth"));
        mHub->Tick();
        // There is no stored name to compare with, so the new name is shown but not sent.
        QVERIFY(mHub->link.Sent().isEmpty());
        cBrioMessage update;
        BuildNVUpdateMessage(update, NV_UPDATE_SCENE);
        mHub->FromConsole(update);
        // The update has no stored name to read, and must leave the user's text alone instead of
        // blanking it.
        QCOMPARE(midi.channelName(), QStringLiteral("Synth"));
    }

    void recallsRefreshButCopyPasteDoesNot()
    {
        // The state changes without a message, so "Vox" stays on show until something makes the
        // driver read the name again.
        std::strcpy(reinterpret_cast<char*>(mHub->State().channels[5].name), "Bass");
        for (UBYTE param : {PARAM_BASE_COPY_PASTE_RESET, PARAM_BASE_GANG}) {
            cBrioMessage message = ProcessingTest::ParamMessage(DEST_REGISTRY, param, 5, 0, 5);
            mDriver->EntrypointMessage(message);
        }
        QCoreApplication::processEvents();
        QCOMPARE(mDriver->channelName(), QStringLiteral("Vox"));
        cBrioMessage library = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 5, 0, 0);
        // A library recall does make it read the state, and the waiting "Bass" appears.
        mDriver->EntrypointMessage(library);
        QCoreApplication::processEvents();
        QCOMPARE(mDriver->channelName(), QStringLiteral("Bass"));
    }

private:
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cQtChannelNameDriver> mDriver;
};

// Queued calls need an event loop but no windows, so the application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(tst_QtChannelNameDriver)
#include "tst_qtchannelnamedriver.moc"
