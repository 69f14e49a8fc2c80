/*
 * Exercises the library manager from the client's side: a client object sends store, rename,
 * overwrite, delete and recall requests, the responder under test answers them offline in place of
 * the console, and two recorders keep the notices and recalls that come back. Stores read the live
 * state and fill a user slot; recalls go the other way, as a registry message that the live state
 * then applies or refuses. Tests compare these messages with the slots and the live state. The
 * recorders are shared by the tests and cleared in init(), which also builds a new system, so no
 * test depends on another.
 */
#include "mirror/responders/LibraryManagerResponder.h"

#include "LogCapture.h"
#include "ParamMessages.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/library/FactoryPresets.h"
#include "state/records/GangSettings.h"
#include "state/library/Library.h"
#include "state/live/LiveState.h"

#include <QTest>

#include <cstring>

namespace {

using R = cLibraryManagerRecipient;
using ProcessingTest::cRecorder;

// The application's side: its requests go out with a sender, as a driver sends them.
class cLibraryClient : public cBrioObject
{
public:
    cLibraryClient()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    // The name goes in at byte 7, cut to the room the length leaves, and no zero byte is added:
    // "Com" in a 10-byte request and 17 characters in a 24-byte one both run to the very end of
    // the message. With a name given, length must be at least 7, or the subtraction wraps.
    void Send(UBYTE param, UBYTE b3, UBYTE b4, UWORD value, const char* name = nullptr, ULONG length = 7)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_LIBRARYMANAGER, param, b3, b4, value, length);
        if (name)
            std::memcpy(message.GetData() + 7, name, std::min<std::size_t>(std::strlen(name), length - 7));
        SendMessage(message);
    }
    // A name request: [7..23] the name and its zero byte.
    void SendNamed(UBYTE param, UBYTE b3, UBYTE b4, UWORD value, const char* name)
    {
        Send(param, b3, b4, value, name, 24);
    }
};

// strnlen stops at the field size, so a name that fills its field without a zero byte is read to
// the field's end and no further.
QByteArray Text(const UBYTE* bytes, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(bytes);
    return QByteArray(text, qsizetype(strnlen(text, size)));
}

bool SameChannelBlock(const void* a, const void* b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

} // namespace

class tst_LibraryManagerResponder : public QObject
{
    Q_OBJECT

    cTZBrio2System* mSystem = nullptr;
    R* mStore = nullptr;
    cRecorder mNotices; // parameter 31 and 30 notices
    cRecorder mRecalls; // destination 0 parameter 4

    sNVData& state() { return mSystem->GetLiveState()->State(); }

    // A user library built from a live channel as the console would have stored it.
    void fillUserSlot(std::size_t index, eLibraryType type, UBYTE channel, const char* name)
    {
        // The content is stored first, then the slot is marked valid, and UpdateImage comes last
        // so that it works on the finished record. A failed QVERIFY here leaves this helper only;
        // the calling test runs on.
        cLibrary* library = mStore->UserLibrary(index);
        QVERIFY(cLibraryManagerResponder::StoreLibraryFromChannel(library, type, channel, name));
        library->SetValid(true);
        library->UpdateImage();
    }

private Q_SLOTS:
    // The responder must be in the chain before a request is sent, and the listeners must be in
    // place to hear the answer. Tests that do not call SetOffline rely on the offline check made
    // here.
    void init()
    {
        mSystem = dynamic_cast<cTZBrio2System*>(CreateProtocolSystem());
        QVERIFY(mSystem);
        {
            cBrioSystemLocker lock;
            auto* root = dynamic_cast<cTZMessageResponder*>(mSystem->ResponderChain());
            QVERIFY(root);
            QCOMPARE(root->AddResponder(new cLibraryManagerResponder), int(DEST_LIBRARYMANAGER));
        }
        mStore = dynamic_cast<R*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        QVERIFY(mStore);
        QVERIFY(mSystem->IsOffline());
        mNotices.messages.clear();
        mRecalls.messages.clear();
        mSystem->AddToInformListAt(&mNotices, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
        mSystem->AddToInformListAt(&mNotices, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0);
        mSystem->AddToAllChannelInformList(&mRecalls, DEST_REGISTRY, PARAM_BASE_LIB_RECALL);
    }
    // The recorders outlive the system, so they leave its lists while it still exists. mStore is
    // not cleared, as init() looks it up again.
    void cleanup()
    {
        mSystem->RemoveFromInformListAt(&mNotices, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
        mSystem->RemoveFromInformListAt(&mNotices, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0);
        mSystem->RemoveFromAllChannelInformList(&mRecalls, DEST_REGISTRY, PARAM_BASE_LIB_RECALL);
        delete mSystem;
        mSystem = nullptr;
    }

    void storeNewFillsTheFirstFreeSlot_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline") << true;
        QTest::newRow("online: the console answers") << false;
    }
    // Slots 0 and 1 are marked as taken, so the new library must land in slot 2. Online the
    // responder stays out of the way: no notice, and slot 2 is still free.
    void storeNewFillsTheFirstFreeSlot()
    {
        QFETCH(bool, offline);
        mStore->UserLibrary(0)->SetValid(true);
        mStore->UserLibrary(1)->SetValid(true);
        mSystem->SetOffline(offline);
        cLibraryClient client;
        client.SendNamed(R::PARAM_LIBRARYMANAGER_STORE_NEW, 5, LIB_INPUTCHANNEL, 0, "Lead Vox");
        const cLibrary* stored = mStore->UserLibrary(2);
        if (!offline) {
            QCOMPARE(mNotices.count(), 0);
            QVERIFY(!stored->IsValid());
            return;
        }
        QCOMPARE(mNotices.count(), 1);
        const QByteArray& notice = mNotices.messages.first();
        // 395 bytes are the 7-byte header and a 388-byte record. In the header, byte 2 is the
        // parameter, 31 for stored, byte 3 the channel, byte 4 the success flag, and the slot
        // number starts at byte 5.
        QCOMPARE(notice.size(), 395);
        QCOMPARE(int(notice[2]), 31);
        QCOMPARE(int(notice[3]), 5);
        QCOMPARE(int(notice[4]), 1);
        QCOMPARE(int(notice[5]), 2);
        QVERIFY(stored->IsValid());
        const sLibrary& r = stored->Library();
        QCOMPARE(r.type, LIB_INPUTCHANNEL);
        QCOMPARE(Text(r.name, 16), QByteArray("Lead Vox"));
        const UBYTE version[4] = {1, 6, 1, 1};
        QVERIFY(std::memcmp(r.version, version, 4) == 0);
        QCOMPARE(r.kind, ULONG(4));
        sNVChannel live = state().channels[5];
        sNVChannel read = r.payload.channel.channel;
        // Reserved bytes do not travel.
        std::memset(live.reserved1, 0, sizeof live.reserved1);
        std::memset(read.reserved1, 0, sizeof read.reserved1);
        QCOMPARE(Text(read.name, 13), Text(live.name, 13));
        QCOMPARE(read.comp.model, live.comp.model);
        QVERIFY(SameChannelBlock(&read.peq.bands, &live.peq.bands, sizeof live.peq.bands));
        // An input patched to a local socket brings that socket's preamp.
        const sNVRouting source = live.routing[NV_ROUTING_INPUT_SOURCE];
        // The preamp is not part of the channel: it is found through the type and index of the
        // channel's input source, and the library keeps its own copy beside the channel.
        const sNVPreamp* preamp = state().Preamp(eRoutingType(source.type), source.index);
        QVERIFY(preamp);
        QVERIFY(r.payload.channel.hasPreamp);
        QCOMPARE(r.payload.channel.preamp.gain, preamp->gain);
        QVERIFY(cLibrary::IsCRCValid(stored->Image(), cLibrary::kImageSize));
        QVERIFY(!mStore->UserLibrary(3)->IsValid());
    }

    // With every slot valid the request still gets its notice, marked as failed, and slot 0 must
    // keep its image. The slot number in that notice is 0, which is also a real slot, so the
    // success byte has to be read first.
    void storeNewWithAFullStore()
    {
        for (std::size_t i = 0; i < R::kUserLibraries; ++i)
            mStore->UserLibrary(i)->SetValid(true);
        const QByteArray before(reinterpret_cast<const char*>(mStore->UserLibrary(0)->Image()), 512);
        cLibraryClient client;
        client.SendNamed(R::PARAM_LIBRARYMANAGER_STORE_NEW, 5, LIB_GATE, 0, "Gate");
        QCOMPARE(mNotices.count(), 1);
        const QByteArray& notice = mNotices.messages.first();
        QCOMPARE(int(notice[4]), 0);
        QCOMPARE(int(notice[5]) | int(notice[6]), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(mStore->UserLibrary(0)->Image()), 512), before);
    }

    // Several rows sit on both sides of a limit: FX unit 7 against 8, names of 16 characters
    // against 17. Name and request length are set separately, which allows a request of 7 bytes
    // that has no name and still succeeds.
    void storeNewRequests_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("length"); // of the request
        QTest::addColumn<bool>("success");
        QTest::newRow("FX unit 3") << 3 << int(LIB_FX) << QByteArray("Wide Plate") << 24 << true;
        QTest::newRow("FX unit 7") << 7 << int(LIB_FX) << QByteArray("Wide Plate") << 24 << true;
        QTest::newRow("FX unit 8") << 8 << int(LIB_FX) << QByteArray("Wide Plate") << 24 << false;
        QTest::newRow("FX name of 17 characters") << 3 << int(LIB_FX) << QByteArray("ABCDEFGHIJKLMNOPQ") << 24 << false;
        QTest::newRow("permissions") << 0 << int(LIB_USERPERMISSIONS) << QByteArray("Crew") << 24 << true;
        QTest::newRow("input patch") << 0 << int(LIB_INPUTPATCH) << QByteArray("Patch") << 24 << true;
        QTest::newRow("channel without a type") << 122 << int(LIB_PEQ) << QByteArray("EQ") << 24 << false;
        QTest::newRow("type 0") << 0 << 0 << QByteArray("Nothing") << 24 << false;
        QTest::newRow("type 11") << 0 << 11 << QByteArray("Nothing") << 24 << false;
        QTest::newRow("16 characters") << 0 << int(LIB_COMP) << QByteArray("ABCDEFGHIJKLMNOP") << 24 << true;
        QTest::newRow("17 characters, no zero byte")
            << 0 << int(LIB_COMP) << QByteArray("ABCDEFGHIJKLMNOPQ") << 24 << false;
        QTest::newRow("name cut by a short request") << 0 << int(LIB_COMP) << QByteArray("Com") << 10 << true;
        QTest::newRow("request without a name") << 0 << int(LIB_COMP) << QByteArray() << 7 << true;
    }
    // Sends one request into a store without valid libraries, so a success must appear in slot 0
    // and a refusal must leave it invalid. Both outcomes give exactly one notice.
    void storeNewRequests()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(QByteArray, name);
        QFETCH(int, length);
        QFETCH(bool, success);
        // Channel numbers here go up to 122, past the FX units, so from 16 on unit 0 is copied
        // just to have a valid index.
        const sNVFXUnit fxBefore = state().fxUnits[channel < 16 ? channel : 0];
        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_STORE_NEW, UBYTE(channel), UBYTE(type), 0, name.constData(), ULONG(length));
        QCOMPARE(mNotices.count(), 1);
        QCOMPARE(int(mNotices.messages.first()[4]), success ? 1 : 0);
        const cLibrary* stored = mStore->UserLibrary(0);
        QCOMPARE(stored->IsValid(), success);
        if (!success) {
            // An accepted FX store renames the unit before copying it, so a refusal has to come
            // before that step or the unit would keep the refused name.
            if (channel < 16)
                QVERIFY(std::memcmp(&state().fxUnits[channel], &fxBefore, sizeof fxBefore) == 0);
            return;
        }
        QCOMPARE(Text(stored->Library().name, 16), name.left(16));
        if (type == LIB_FX) {
            // The FX unit is named first, then copied into the library.
            QCOMPARE(Text(state().fxUnits[channel].presetName, 19), name);
            QCOMPARE(Text(stored->Library().payload.fx.presetName, 19), name);
            QCOMPARE(stored->Library().payload.fx.fxType, fxBefore.fxType);
        }
        // The patch gathers the input source of channels 0 to 63, not of the requested channel
        // alone.
        if (type == LIB_INPUTPATCH) {
            for (int c = 0; c < 64; ++c)
                QCOMPARE(stored->Library().payload.inputPatch[c].index,
                    state().channels[c].routing[NV_ROUTING_INPUT_SOURCE].index);
        }
    }

    void rename_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("success");
        QTest::newRow("valid library") << true << 4 << true;
        QTest::newRow("deleted library") << false << 4 << false;
        // Slot numbers are two bytes wide. 512 is 0x0200, so reading the low byte alone would
        // address slot 0.
        QTest::newRow("index 512") << true << 512 << false;
    }
    // Slot 4 is filled as valid and then possibly marked deleted, which leaves its old name
    // readable. In that case the rename must be refused, the name must stay, and the slot must not
    // become valid again.
    void rename()
    {
        QFETCH(bool, valid);
        QFETCH(int, index);
        QFETCH(bool, success);
        fillUserSlot(4, LIB_GEQ, 2, "Old Name");
        mStore->UserLibrary(4)->SetValid(valid);
        LogCapture log;
        cLibraryClient client;
        client.SendNamed(R::PARAM_LIBRARYMANAGER_RENAME, 0, 1, UWORD(index), "New Name");
        QCOMPARE(mNotices.count(), 1);
        QCOMPARE(int(mNotices.messages.first()[4]), success ? 1 : 0);
        QCOMPARE(Text(mStore->UserLibrary(4)->Library().name, 16), QByteArray(success ? "New Name" : "Old Name"));
        QCOMPARE(mStore->UserLibrary(4)->IsValid(), valid);
        if (!valid)
            QCOMPARE(log.count(QStringLiteral("- Invalid library")), 1);
    }

    // Renaming an FX library in the store changes the library, not the FX unit 0 that a
    // stored notice with channel 0 would name.
    void renameFxLibraryLeavesTheFxUnitsAlone()
    {
        // A library holds an FX name twice, in the record and inside the FX payload, and a rename
        // must change both. The source is unit 2, while the rename request carries 0 in its
        // channel byte.
        fillUserSlot(9, LIB_FX, 2, "Short Hall");
        const QByteArray unit0 = Text(state().fxUnits[0].presetName, 19);
        cLibraryClient client;
        client.SendNamed(R::PARAM_LIBRARYMANAGER_RENAME, 0, 1, 9, "Renamed Hall");
        const sLibrary& r = mStore->UserLibrary(9)->Library();
        QCOMPARE(Text(r.name, 16), QByteArray("Renamed Hall"));
        QCOMPARE(Text(r.payload.fx.presetName, 19), QByteArray("Renamed Hall"));
        QCOMPARE(Text(state().fxUnits[0].presetName, 19), unit0);
    }

    // Slot 6 starts as the PEQ of channel 3 and is overwritten from channel 8, whose gain is set
    // to 0x9100 beforehand. Finding that gain under the old name and type shows that the content
    // was replaced and the labels kept.
    void overwriteKeepsTypeAndName()
    {
        fillUserSlot(6, LIB_PEQ, 3, "Keep Me");
        state().channels[8].peq.bands[2].gain = 0x9100;
        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_OVERWRITE, 8, 1, 6);
        QCOMPARE(mNotices.count(), 1);
        QCOMPARE(int(mNotices.messages.first()[4]), 1);
        const sLibrary& r = mStore->UserLibrary(6)->Library();
        QCOMPARE(r.type, LIB_PEQ);
        QCOMPARE(Text(r.name, 16), QByteArray("Keep Me"));
        QCOMPARE(r.payload.channel.channel.peq.bands[2].gain, UWORD(0x9100));

        mNotices.messages.clear();
        client.Send(R::PARAM_LIBRARYMANAGER_OVERWRITE, 8, 1, 512);
        QCOMPARE(mNotices.count(), 1);
        QCOMPARE(int(mNotices.messages.first()[4]), 0);
    }

    void deleteClearsTheSlot_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("flag");
        QTest::newRow("slot 3") << 3 << 1;
        QTest::newRow("index 600") << 600 << 0;
    }
    // The flag is the expected success byte and, inverted, the expected validity of slot 3:
    // deleting index 600 reports 0 and leaves slot 3 valid. The notice is a bare 7-byte header,
    // without the record a stored notice carries.
    void deleteClearsTheSlot()
    {
        QFETCH(int, index);
        QFETCH(int, flag);
        fillUserSlot(3, LIB_GATE, 0, "Gate");
        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_DELETE, 0, 1, UWORD(index));
        QCOMPARE(mNotices.count(), 1);
        const QByteArray& notice = mNotices.messages.first();
        QCOMPARE(notice.size(), 7);
        QCOMPARE(int(notice[2]), 30);
        QCOMPARE(int(notice[4]), flag);
        QCOMPARE(mStore->UserLibrary(3)->IsValid(), flag == 0);
    }

    void peqRecall_data()
    {
        QTest::addColumn<bool>("withHpf");
        QTest::newRow("recall settings without HPF") << false;
        QTest::newRow("with HPF") << true;
    }
    // Channel 10 supplies the library, channel 12 recalls it and channel 13 shares a gang with 12.
    // Three marked values show the reach of the recall: the PEQ gain arrives in both rows, the HPF
    // frequency only with its setting, the gate threshold in neither.
    void peqRecall()
    {
        QFETCH(bool, withHpf);
        sNVData& s = state();
        s.channels[10].peq.bands[0].gain = 0x9200;
        s.channels[10].hpf.frequency = 0x6000;
        s.channels[10].gate.threshold = 0x5000;
        fillUserSlot(11, LIB_PEQ, 10, "Bright");
        // Channel 12 and 13 are in gang 0, which links the PEQ.
        s.gangs[0].value = 0;
        s.gangs[0].SetLink(GANG_LINK_PEQ, true);
        s.channels[12].gangIndex = 0;
        s.channels[13].gangIndex = 0;
        mSystem->SendNVUpdate(2, 1); // the gang table follows the state
        const sNVChannel before = s.channels[12];
        const sNVChannel memberBefore = s.channels[13];
        s.librarySettings.flags = withHpf ? R::kRecallHpf : 0;

        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_RECALL_USER_PROC, 12, 1, 11);
        // One recall message is heard although channel 13 changes too: the member follows through
        // the gang and not through a second recall.
        QCOMPARE(mRecalls.count(), 1);
        QCOMPARE(mRecalls.messages.first().size(), 395);
        QCOMPARE(s.channels[12].peq.bands[0].gain, UWORD(0x9200));
        QCOMPARE(s.channels[12].hpf.frequency, withHpf ? UWORD(0x6000) : before.hpf.frequency);
        QCOMPARE(s.channels[12].gate.threshold, before.gate.threshold);
        QCOMPARE(Text(s.channels[12].name, 13), Text(before.name, 13));
        // The gang member follows the PEQ.
        QCOMPARE(s.channels[13].peq.bands[0].gain, UWORD(0x9200));
        QCOMPARE(s.channels[13].gate.threshold, memberBefore.gate.threshold);
    }

    void inputChannelRecallAndThePreamp_data()
    {
        QTest::addColumn<bool>("recallPreamp");
        QTest::newRow("preamp setting clear") << false;
        QTest::newRow("preamp setting set") << true;
    }
    // The preamp is changed for the store and put back afterwards, so library and live state
    // differ when the recall comes. Only with the preamp setting may the stored gain 0x8800 reach
    // the live preamp.
    void inputChannelRecallAndThePreamp()
    {
        QFETCH(bool, recallPreamp);
        sNVData& s = state();
        const sNVRouting source = s.channels[20].routing[NV_ROUTING_INPUT_SOURCE];
        sNVPreamp* livePreamp = s.Preamp(eRoutingType(source.type), source.index);
        QVERIFY(livePreamp);
        const sNVPreamp original = *livePreamp;
        cLibrary* library = mStore->UserLibrary(0);
        *livePreamp = {0x8800, 1, 1};
        fillUserSlot(0, LIB_INPUTCHANNEL, 20, "Mic");
        *livePreamp = original;
        s.librarySettings.flags = recallPreamp ? R::kRecallPreamp : 0;

        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_RECALL_USER_PROC, 20, 1, 0);
        QVERIFY(library->IsValid());
        QCOMPARE(mRecalls.count(), 1);
        const QByteArray& recall = mRecalls.messages.first();
        // The record follows the 7-byte header. Its bytes 24 and 25 hold the gain, low byte first:
        // 0x00 and 0x88 give 0x8800. Byte 364 is 1 when the record carries a preamp and 0 when it
        // does not.
        const UBYTE* record = reinterpret_cast<const UBYTE*>(recall.constData()) + 7;
        const UWORD carriedGain = UWORD(record[24] | (record[25] << 8));
        if (recallPreamp) {
            QCOMPARE(livePreamp->gain, UWORD(0x8800));
            QCOMPARE(livePreamp->phantom, UBYTE(1));
            QCOMPARE(carriedGain, UWORD(0x8800));
            QCOMPARE(int(record[364]), 1);
        } else {
            QCOMPARE(livePreamp->gain, original.gain);
            QCOMPARE(livePreamp->phantom, original.phantom);
            // The record carries no preamp: its bytes are not written.
            QCOMPARE(carriedGain, UWORD(0));
            QCOMPARE(int(record[364]), 0);
        }
    }

    // A deleted slot still holds its old data; it is not applied.
    void invalidLibraryIsNotRecalled()
    {
        fillUserSlot(2, LIB_PEQ, 10, "Stale");
        // Written straight into the slot after the store, so a recall that ignored the valid mark
        // would put 0x9900 into channel 4.
        mStore->UserLibrary(2)->Library().payload.channel.channel.peq.bands[1].gain = 0x9900;
        mStore->UserLibrary(2)->SetValid(false);
        const UWORD before = state().channels[4].peq.bands[1].gain;
        LogCapture log;
        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_RECALL_USER_PROC, 4, 1, 2);
        QCOMPARE(log.count(QStringLiteral("HandleRecallMessage Calling invalid library!")), 1);
        QCOMPARE(mRecalls.count(), 0);
        QCOMPARE(state().channels[4].peq.bands[1].gain, before);
    }

    // The columns for recalls and for their effect are separate because a recall can be sent and
    // still change nothing. A preset index past the end, such as 110 for FX, stops the message
    // itself, while an unsuitable target gives one message without effect.
    void factoryRecalls_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("target"); // -1: the first mix with a GEQ
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("recalls");
        QTest::addColumn<bool>("applied");
        QTest::newRow("I/O Port patch") << 21 << 0 << 73 << 1 << true;
        QTest::newRow("patch index 74") << 21 << 0 << 74 << 0 << false;
        QTest::newRow("Echo Wall into FX unit 2") << 15 << 2 << 109 << 1 << true;
        QTest::newRow("FX index 110") << 15 << 2 << 110 << 0 << false;
        // Sent, and refused by the live state's own bounds.
        QTest::newRow("FX unit 16") << 15 << 16 << 109 << 1 << false;
        QTest::newRow("GEQ Hybrid into a mix") << 12 << -1 << 31 << 1 << true;
        QTest::newRow("GEQ into an input, which has none") << 12 << 30 << 31 << 1 << false;
        QTest::newRow("user permissions") << 18 << 1 << 65 << 0 << false;
    }
    void factoryRecalls()
    {
        QFETCH(int, param);
        QFETCH(int, target);
        QFETCH(int, index);
        QFETCH(int, recalls);
        QFETCH(bool, applied);
        if (target < 0) {
            // The loop has no body: it walks from channel 72 and stops at the first type with a
            // GEQ, leaving that channel in target for the request and the checks below. 122 means
            // none was found.
            for (target = 72; target < 122 && !ChannelTypeHasFlag(GetChannelType(target), CH_FLAG_GEQ); ++target) {}
            QVERIFY(target < 122);
        }
        const sNVData before = state();
        LogCapture log;
        cLibraryClient client;
        client.Send(UBYTE(param), UBYTE(target), 0, UWORD(index));
        const sNVData& s = state();
        QCOMPARE(mRecalls.count(), recalls);
        if (!applied) {
            QVERIFY(std::memcmp(&before, &s, sizeof before) == 0);
        } else if (param == 21) {
            for (int c = 0; c < 40; ++c) {
                QCOMPARE(int(s.channels[c].routing[NV_ROUTING_INPUT_SOURCE].type), 4);
                QCOMPARE(int(s.channels[c].routing[NV_ROUTING_INPUT_SOURCE].index), c);
            }
        } else if (param == 15) {
            QVERIFY(std::memcmp(&s.fxUnits[target], LibPreset_GetFactoryFxPreset(index), sizeof(sNVFXUnit)) == 0);
        } else {
            QCOMPARE(int(s.channels[target].geqType), 3);
        }
        // The user permissions preset is not recalled: the request leaves one log line and sends
        // nothing.
        if (param == 18)
            QCOMPARE(log.count(QStringLiteral("LIB_USERPERMISSIONS Unhandled")), 1);
    }

    // Recall, delete and rename are tried while online, where the console answers and the
    // responder must neither reply nor touch the state.
    void onlineTheResponderIsSilent()
    {
        mSystem->SetOffline(false);
        const sNVData before = state();
        cLibraryClient client;
        client.Send(R::PARAM_LIBRARYMANAGER_RECALL_FACTORY_PATCH, 0, 0, 73);
        client.Send(R::PARAM_LIBRARYMANAGER_DELETE, 0, 1, 0);
        client.SendNamed(R::PARAM_LIBRARYMANAGER_RENAME, 0, 1, 0, "X");
        QCOMPARE(mRecalls.count(), 0);
        QCOMPARE(mNotices.count(), 0);
        QVERIFY(std::memcmp(&before, &state(), sizeof before) == 0);
    }

    // Checks the stored notice byte by byte without sending it. Slot 300 is 0x012C, so both bytes
    // of the number are needed to read it back.
    void storedReplyLayout()
    {
        cLibrary library(*LibPreset_GetFactoryPreset(2));
        cBrioMessage reply;
        cLibraryManagerResponder::BuildLibraryStoredReply(reply, &library, 6, 300, true);
        QCOMPARE(reply.GetLength(), ULONG(395));
        QVERIFY(reply.mLongForm);
        QCOMPARE(int(reply[0]), 4);
        QCOMPARE(int(reply[1]), 4);
        QCOMPARE(int(reply[2]), 31);
        QCOMPARE(int(reply[3]), 6);
        QCOMPARE(int(reply[4]), 1);
        QCOMPARE(reply.ReadUWORD(5), UWORD(300));
        UBYTE body[388] = {}; // no fill, no CRC
        QVERIFY(cLibrary::Serialise(library.Library(), body, sizeof body));
        QVERIFY(std::memcmp(reply.GetData() + 7, body, sizeof body) == 0);
        // The reply still holds the record of the first call, so zeros from byte 7 on show that a
        // failed notice does not pass on old data.
        cLibraryManagerResponder::BuildLibraryStoredReply(reply, &library, 6, 300, false);
        for (ULONG i = 7; i < reply.GetLength(); ++i)
            QCOMPARE(int(reply[i]), 0);
    }
};

QTEST_GUILESS_MAIN(tst_LibraryManagerResponder)
#include "tst_librarymanagerresponder.moc"
