/*
 * Checks how cMidiRecipient takes strip state from a full sync reply and from single parameter
 * messages, and what it then reports through GetNVValueForParam. init() gives each test a fresh
 * cMirrorTestSystem with the recipient installed at DEST_MIDI, so strip values do not carry over.
 * Probes on the inform list count notifications, and LogCapture counts the expected log lines.
 */
#include "mirror/surface/MidiRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>

class tst_MidiRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Set again by each init() from Install; nothing here deletes it.
    cMidiRecipient* mMidi = nullptr;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mMidi = mSystem->Install<cMidiRecipient>(DEST_MIDI);
    }
    void cleanup() { mSystem.reset(); }

    void syncReplyFillsStripsAndNames()
    {
        cBrioMessage reply;
        cMidiRecipient::MakeMidiStripSyncReply(reply);
        // 928 bytes are 32 strip records of 16 bytes (512) followed by 32 names of 13 bytes (416).
        QCOMPARE(int(reply.mType), int(Ov_MT_MIDI_STRIP_SYNC_REPLY));
        QCOMPARE(reply.GetLength(), ULONG(928));
        reply[12] = 0x7F;
        reply[13] = 0x02; // flag 1: the mute LED
        // Byte 13 of the record of strip 31, the last one. 0x0D has bits 0, 2 and 3 set, bit 1
        // clear.
        reply[31 * 16 + 13] = 0x0D;
        const char name[] = "Synth Pad";
        std::memcpy(reply.GetData() + 512 + 13, name, sizeof name);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_MIDI, 16, 0);
        mMidi->EntrypointMessage(reply, nullptr);
        // A sync reply changes the values without informing listeners.
        QCOMPARE(probe.received, 0);
        QCOMPARE(mMidi->GetNVValueForParam(0, 0, 16, nullptr), ULONG(0x7F));
        QCOMPARE(mMidi->GetNVValueForParam(0, 0, 18, nullptr), ULONG(1));
        QCOMPARE(mMidi->GetNVValueForParam(0, 0, 17, nullptr), ULONG(0));
        QCOMPARE(mMidi->GetNVValueForParam(31, 0, 17, nullptr), ULONG(1));
        QCOMPARE(mMidi->GetNVValueForParam(31, 0, 19, nullptr), ULONG(1));
        // Ten bytes were written at the name of strip 1, but six characters are kept and the other
        // seven read as zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(mMidi->StripName(1)), 13),
            QByteArray("Synth ") + QByteArray(7, '\0'));

        UBYTE record[16];
        mMidi->Strip(31)->ToReplyRecord(record);
        QCOMPARE(int(record[13]), 0x0D);
        QCOMPARE(int(record[12]), 0);
    }

    void shortSyncReplyIsDropped()
    {
        cBrioMessage reply;
        cMidiRecipient::MakeMidiStripSyncReply(reply);
        reply[12] = 9;
        // One byte short is enough to drop the whole reply, so the fader byte set above must not
        // arrive.
        reply.SetLength(927);
        LogCapture cap;
        mMidi->EntrypointMessage(reply, nullptr);
        QCOMPARE(cap.count("sync reply of 927 bytes, 928 needed: dropped"), 1);
        QCOMPARE(mMidi->GetNVValueForParam(0, 0, 16, nullptr), ULONG(0));
    }

    void params_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("strip");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("read");
        // A fader keeps the low byte: 0x1234 reads back as 0x34.
        QTest::newRow("fader") << 16 << 4 << 0x1234u << 0x34u;
        // An LED is on for a nonzero word, even when its low byte is zero, and reads back as 1.
        QTest::newRow("select LED") << 17 << 4 << 0x0100u << 1u;
        QTest::newRow("mute LED, high byte") << 18 << 4 << 0x0100u << 1u;
        QTest::newRow("PAFL LED") << 19 << 31 << 5u << 1u;
        // The three key parameters inform listeners but hold no value, so they read as all ones.
        QTest::newRow("select") << 20 << 4 << 1u << 0xFFFFFFFFu;
        QTest::newRow("mute") << 21 << 4 << 1u << 0xFFFFFFFFu;
        QTest::newRow("PAFL") << 22 << 4 << 1u << 0xFFFFFFFFu;
        // Strips run from 0 to 31; 32 still reaches the probe but reads as 0.
        QTest::newRow("strip 32 is informed only") << 16 << 32 << 9u << 0u;
    }
    void params()
    {
        QFETCH(int, param);
        QFETCH(int, strip);
        QFETCH(uint, value);
        QFETCH(uint, read);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_MIDI, UBYTE(param), UWORD(strip));
        ProcessingTest::Receive(*mSystem, DEST_MIDI, UBYTE(param), UBYTE(strip), 0, UWORD(value));
        QCOMPARE(probe.received, 1);
        QCOMPARE(mMidi->GetNVValueForParam(UWORD(strip), 0, UBYTE(param), nullptr), ULONG(read));
    }

    void otherParamsIgnored()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_MIDI, 23, 0);
        ProcessingTest::Receive(*mSystem, DEST_MIDI, 23, 0, 0, 1);
        QCOMPARE(probe.received, 0);
        LogCapture cap;
        QCOMPARE(mMidi->GetNVValueForParam(2, 3, 23, nullptr), ULONG(0));
        QCOMPARE(cap.count("GetNVValueForParam Channel:2, Mix:3, Unhandled Param:23"), 1);
    }
};

QTEST_GUILESS_MAIN(tst_MidiRecipient)
#include "tst_midirecipient.moc"
