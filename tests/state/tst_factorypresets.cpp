/*
 * Checks two built-in preset tables: 74 library records and 110 effect units, each fetched by
 * index. The library tests first pin the order and headers of the records, then read the payload
 * through the member that suits the record type: channel, permissions or input patch. The effect
 * tests compare stored parameters with the ranges that cFXParamTable gives for the same program
 * and slot. The last test packs two records into cLibrary images to show which version stamp the
 * reader accepts. Expected values are tied to fixed indices, so inserting or moving a record
 * shifts many of them at once.
 */
#include "state/library/FactoryPresets.h"

#include "LogCapture.h"
#include "state/library/FXParamTable.h"
#include "state/library/Library.h"

#include <QTest>

#include <bit>
#include <cstring>

namespace {

// Reads a fixed-size name field that may lack a terminator. strnlen stops at the first zero byte
// or at size, so a name as long as its field comes back whole and the read stays inside the field.
// QByteArray copies the bytes, so the result does not depend on the record.
QByteArray NameOf(const UBYTE* name, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(name);
    return QByteArray(text, qsizetype(strnlen(text, size)));
}

QByteArray NameOf(const sLibrary& r)
{
    return NameOf(r.name, sizeof r.name);
}

// Counts the set bits for permissions 0 to below - 1. Permission n is bit n % 32 of word n / 32,
// counted from the least significant bit. Permission 102, for example, is bit 6 of word 3, mask
// 0x00000040.
int GrantedCount(const sLibrary& r, int below)
{
    int count = 0;
    for (int n = 0; n < below; ++n)
        count += (r.payload.permissions[n / 32] >> (n % 32)) & 1;
    return count;
}

// Uses the bit layout of GrantedCount() for a single permission. The index is not checked here, so
// callers keep it within the eight words, 0 to 255.
bool Granted(const sLibrary& r, int permission)
{
    return (r.payload.permissions[permission / 32] >> (permission % 32)) & 1;
}

} // namespace

// QTest runs each private slot as a test. A slot with a partner named after it plus _data runs
// once for every row that the partner adds.
class tst_FactoryPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAndBounds()
    {
        QCOMPARE(LibPreset_GetFactoryPresetCount(), 74);
        QCOMPARE(LibPreset_GetFactoryFxPresetCount(), 110);
        // The last valid index is the count minus one. The count itself and -1 must both give
        // nullptr, so a caller can detect the end without knowing the count.
        QVERIFY(LibPreset_GetFactoryPreset(73));
        QCOMPARE(LibPreset_GetFactoryPreset(74), nullptr);
        QCOMPARE(LibPreset_GetFactoryPreset(-1), nullptr);
        QVERIFY(LibPreset_GetFactoryFxPreset(109));
        QCOMPARE(LibPreset_GetFactoryFxPreset(110), nullptr);
        QCOMPARE(LibPreset_GetFactoryFxPreset(-1), nullptr);
    }

    // The rows take the first and last index of each block of equal type, so a block that grows,
    // shrinks or moves fails at its edge. Gates, for instance, fill indices 2 to 5, and the
    // parametric equalisers start at 6.
    void processingRecords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("stamped"); // 1.2.0.0 kind 4, with a preamp; else 0.0.0.0 kind 0

        QTest::newRow("first preamp model") << 0 << 3 << QByteArray("No Model") << false;
        QTest::newRow("valve") << 1 << 3 << QByteArray("Valvetone") << false;
        QTest::newRow("first gate") << 2 << 4 << QByteArray("Slow") << true;
        QTest::newRow("last gate") << 5 << 4 << QByteArray("Drum") << true;
        QTest::newRow("first peq") << 6 << 5 << QByteArray("Kick Drum 1") << true;
        QTest::newRow("last peq") << 27 << 5 << QByteArray("Vocal Speech") << true;
        QTest::newRow("first geq") << 28 << 6 << QByteArray("Constant-Q") << false;
        QTest::newRow("last geq") << 31 << 6 << QByteArray("Hybrid") << false;
        QTest::newRow("first comp") << 32 << 7 << QByteArray("Manual Peak") << false;
        // The compressors are one block by type but two by stamp: 32 to 41 are unstamped, 42 to 46
        // stamped.
        QTest::newRow("last old comp") << 41 << 7 << QByteArray("Bus") << false;
        QTest::newRow("first new comp") << 42 << 7 << QByteArray("Pk - Gentle") << true;
        QTest::newRow("16-character name") << 45 << 7 << QByteArray("Pk - Bass Guitar") << true;
        QTest::newRow("last comp") << 46 << 7 << QByteArray("RMS - Vocal") << true;
        QTest::newRow("first input") << 47 << 1 << QByteArray("Vocal Speech") << true;
        QTest::newRow("last input") << 64 << 1 << QByteArray("Microphone Input") << true;
        QTest::newRow("first permissions") << 65 << 9 << QByteArray("Allow All") << false;
        QTest::newRow("last permissions") << 69 << 9 << QByteArray("Earlane") << false;
        QTest::newRow("first patch") << 70 << 10 << QByteArray("Local") << false;
        QTest::newRow("last patch") << 73 << 10 << QByteArray("I/O Port") << false;
    }
    void processingRecords()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(QByteArray, name);
        QFETCH(bool, stamped);
        const sLibrary* r = LibPreset_GetFactoryPreset(index);
        // QVERIFY leaves the slot when it fails, so the dereferences below are not reached with a
        // null pointer.
        QVERIFY(r);
        QCOMPARE(int(r->type), type);
        QCOMPARE(NameOf(*r), name);
        QCOMPARE(r->nameTerminator, UBYTE(0));
        QCOMPARE(r->marker, ULONG(0));
        QCOMPARE(r->headerLong8, ULONG(0));
        const UBYTE version[4] = {UBYTE(stamped ? 1 : 0), UBYTE(stamped ? 2 : 0), 0, 0};
        QVERIFY(std::memcmp(r->version, version, 4) == 0);
        QCOMPARE(r->kind, ULONG(stamped ? 4 : 0));
        // The channel member is read only for types that have a channel form. Permission and patch
        // records are read through other payload members.
        if (LibraryHasChannelForm(r->type))
            QCOMPARE(r->payload.channel.hasPreamp, stamped);
    }

    // Covers the indices between the sampled edges. With the count per type fixed, a record of the
    // wrong type inside a block is noticed too.
    void everyRecordIsWellFormed()
    {
        int perType[11] = {};
        for (int i = 0; i < 74; ++i) {
            const sLibrary* r = LibPreset_GetFactoryPreset(i);
            // Must come before the increment: the type is used as an index into perType, which has
            // room for 0 to 10 only.
            QVERIFY(r->type <= LIB_INPUTPATCH);
            ++perType[r->type];
            // The stamped indices form two runs. Between them lie the four graphic equalisers, 28
            // to 31, and the first ten compressors, 32 to 41.
            const bool stamped = (i >= 2 && i <= 27) || (i >= 42 && i <= 64);
            QCOMPARE(r->version[0], UBYTE(stamped ? 1 : 0));
            if (LibraryHasChannelForm(r->type))
                QCOMPARE(r->payload.channel.hasPreamp, stamped);
        }
        // The tables hold no record of these two types. Effect presets are reached through their
        // own accessor instead.
        QCOMPARE(perType[LIB_MIXCHANNEL], 0);
        QCOMPARE(perType[LIB_FX], 0);
        QCOMPARE(perType[LIB_PEQ], 22);
        QCOMPARE(perType[LIB_COMP], 15);
        QCOMPARE(perType[LIB_INPUTCHANNEL], 18);
    }

    // Works on copies, so the shared records stay unchanged for the other tests.
    void preampModelsDifferOnlyInTheModel()
    {
        sLibrary none = *LibPreset_GetFactoryPreset(0);
        sLibrary valve = *LibPreset_GetFactoryPreset(1);
        const sNVPreampModel zero {};
        QVERIFY(std::memcmp(&none.payload.channel.channel.preampModel, &zero, sizeof zero) == 0);
        QVERIFY(std::memcmp(&valve.payload.channel.channel.preampModel, &zero, sizeof zero) != 0);
        // Once the model and the name are made equal, comparing the whole records byte by byte
        // covers the remaining fields without listing them. A field added later is included
        // automatically.
        valve.payload.channel.channel.preampModel = none.payload.channel.channel.preampModel;
        std::memcpy(valve.name, none.name, sizeof none.name);
        QVERIFY(std::memcmp(&none, &valve, sizeof none) == 0);
    }

    void geqRecords()
    {
        // The four graphic equaliser records are stored in the order of their type value, so
        // record 28 + t must hold type t.
        for (int t = 0; t < 4; ++t) {
            const sNVChannel& c = LibPreset_GetFactoryPreset(28 + t)->payload.channel.channel;
            QCOMPARE(int(c.geqType), t);
            QCOMPARE(c.geqIn, UBYTE(1));
            for (UWORD gain : c.geqGains)
                QCOMPARE(gain, UWORD(0x8000));
        }
    }

    void compressorModels()
    {
        // Entry i belongs to record 32 + i. The models do not follow the record order: record 34
        // uses model 5, and record 35 goes back to 2. The last five entries are the stamped
        // compressors, where "RMS - Vocal" alone uses model 1.
        const int models[15] = {0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 0, 0, 0, 0, 1};
        for (int i = 0; i < 15; ++i)
            QCOMPARE(int(LibPreset_GetFactoryPreset(32 + i)->payload.channel.channel.comp.model), models[i]);
    }

    void inputChannels_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("channelName");
        QTest::addColumn<bool>("phantom");
        QTest::addColumn<bool>("gateIn");

        const char* names[18] = {"Vox", "Vox", "Vox", "String", "Keys", "Horn", "ElGuit", "AcGuit", "Tom", "Snare",
            "OH", "Kick", "HiHat", "Bass", "Bass", "DI", "Line", "Mic"};
        // These are record indices, not positions in names: subtract 47 to find the name. Index 54
        // is names[7], "AcGuit". Of the two "Bass" entries, 60 and 61, only the second has phantom
        // power.
        const QList<int> phantom = {54, 57, 59, 61, 62}; // acoustic guitar, overhead, hi-hat, acoustic bass, DI
        const QList<int> gate = {55, 58}; // tom, kick
        for (int i = 0; i < 18; ++i) {
            const int index = 47 + i;
            // The index serves as the row name because channel names repeat, "Vox" three times.
            QTest::addRow("%d", index) << index << QByteArray(names[i]) << phantom.contains(index)
                                       << gate.contains(index);
        }
    }
    void inputChannels()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, channelName);
        QFETCH(bool, phantom);
        QFETCH(bool, gateIn);
        const sLibraryChannel& form = LibPreset_GetFactoryPreset(index)->payload.channel;
        QCOMPARE(NameOf(form.channel.name, sizeof form.channel.name), channelName);
        QCOMPARE(form.preamp.phantom != 0, phantom);
        QCOMPARE(form.channel.gate.in != 0, gateIn);
        QCOMPARE(int(form.channel.comp.model), 1);
    }

    // Each row gives the eight raw words and, separately, the number of bits set below 124. The
    // count checks the words against a figure that a mistyped hex digit would usually break.
    void permissionWords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<uint>>("words");
        QTest::addColumn<int>("granted"); // among permissions 0 to 123

        // The low word ends in 1, so bits 1 to 3 are clear and 124 - 3 = 121 remain.
        QTest::newRow("Allow All") << 65
                                   << QList<uint> {0xFFFFFFF1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                          0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}
                                   << 121;
        QTest::newRow("Block All") << 66 << QList<uint> {0, 0, 0x00300000, 0x00000040, 0, 0, 0, 0} << 3;
        QTest::newRow("Standard") << 67
                                  << QList<uint> {0xE85D6401, 0xFFF037EA, 0xFFFFFFFF, 0xFEBCFFFF, 0xFFFFFFFF,
                                         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}
                                  << 91;
        QTest::newRow("Basic") << 68
                               << QList<uint> {0x00000001, 0, 0x787F000F, 0xFE807060, 0xFFFFFFFF, 0xFFFFFFFF,
                                      0xFFFFFFFF, 0xFFFFFFFF}
                               << 25;
        QTest::newRow("Earlane") << 69
                                 << QList<uint> {0x00000001, 0x00000600, 0x787FFFFF, 0xFE00B060, 0xFFFFFFFF, 0xFFFFFFFF,
                                        0xFFFFFFFF, 0xFFFFFFFF}
                                 << 38;
    }
    void permissionWords()
    {
        QFETCH(int, index);
        QFETCH(QList<uint>, words);
        QFETCH(int, granted);
        const sLibrary& r = *LibPreset_GetFactoryPreset(index);
        for (int w = 0; w < 8; ++w)
            QCOMPARE(uint(r.payload.permissions[w]), words[w]);
        QCOMPARE(GrantedCount(r, 124), granted);
        // From bit 124 on, a record holds one value throughout: zeros in "Block All", ones in the
        // other four. That covers the top four bits of word 3 and words 4 to 7, which is why the
        // count above stops at 124.
        const bool highBitsSet = index != 66;
        for (int n = 124; n < 256; ++n)
            QCOMPARE(Granted(r, n), highBitsSet);
    }

    // Ties single permission numbers to the words. In "Block All", 84 and 85 are bits 20 and 21 of
    // word 2, together 0x00300000.
    void permissionDetails()
    {
        const sLibrary& allow = *LibPreset_GetFactoryPreset(65);
        QVERIFY(!Granted(allow, 1) && !Granted(allow, 2) && !Granted(allow, 3) && Granted(allow, 0));
        const sLibrary& block = *LibPreset_GetFactoryPreset(66);
        QVERIFY(Granted(block, 84) && Granted(block, 85) && Granted(block, 102));
        const sLibrary& earlane = *LibPreset_GetFactoryPreset(69);
        // Both bits lie in word 3, 0xFE00B060. The digit B is binary 1011, so bit 15 (111) is set
        // and bit 14 (110) is clear.
        QVERIFY(Granted(earlane, 111));
        QVERIFY(!Granted(earlane, 110));
    }

    void inputPatches_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("firstRunType");
        QTest::addColumn<int>("firstRunCount");
        QTest::addColumn<bool>("usbPair"); // inputs 46 and 47 on USB ports 0 and 1

        QTest::newRow("Local") << 70 << 1 << 32 << true;
        QTest::newRow("Trunx") << 71 << 2 << 40 << true;
        QTest::newRow("USB") << 72 << 3 << 32 << false;
        QTest::newRow("I/O Port") << 73 << 4 << 40 << true;
    }
    // Rebuilds the expected patch for all 64 channels from three rules, tried in order, with zeros
    // where none applies. In "Local" the first run ends at channel 31, so channels 32 to 39 stay
    // at type 0, socket 0.
    void inputPatches()
    {
        QFETCH(int, index);
        QFETCH(int, firstRunType);
        QFETCH(int, firstRunCount);
        QFETCH(bool, usbPair);
        const sNVRouting* patch = LibPreset_GetFactoryPreset(index)->payload.inputPatch;
        for (int c = 0; c < 64; ++c) {
            int type = 0;
            int socket = 0;
            if (c < firstRunCount) {
                type = firstRunType;
                socket = c;
            } else if (c >= 40 && c <= 45) {
                type = 1;
                // Channels 40 to 45 take sockets 48 to 53 of type 1, so channel 42 expects socket
                // 50. This holds in all four patches, since no first run goes beyond channel 39.
                socket = 48 + c - 40;
            } else if (usbPair && (c == 46 || c == 47)) {
                type = 3;
                socket = c - 46;
            }
            QCOMPARE(int(patch[c].type), type);
            QCOMPARE(int(patch[c].index), socket);
            QCOMPARE(int(patch[c].flags), 0);
        }
    }

    // Kind has its own column because the effect type does not determine it: type 3 appears with
    // kind 2 at index 26 and with kind 1 at index 38.
    void fxRecords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");

        QTest::newRow("0") << 0 << QByteArray("Empty Rack") << 2 << 0;
        QTest::newRow("1") << 1 << QByteArray("ADT 2Trk Vox") << 2 << 9;
        QTest::newRow("26") << 26 << QByteArray("Hall Brass") << 2 << 3;
        QTest::newRow("33 longest name") << 33 << QByteArray("Hall Natural Small") << 2 << 3;
        QTest::newRow("36") << 36 << QByteArray("Hall Strings") << 1 << 2;
        QTest::newRow("38") << 38 << QByteArray("Hall Wide Small") << 1 << 3;
        QTest::newRow("42") << 42 << QByteArray("Plate Gold Dly'd") << 2 << 2;
        QTest::newRow("52") << 52 << QByteArray("Room Live Drums") << 1 << 5;
        QTest::newRow("57") << 57 << QByteArray("Slap Verb") << 2 << 2;
        QTest::newRow("59") << 59 << QByteArray("SymphonicStrings") << 2 << 12;
        QTest::newRow("61") << 61 << QByteArray("Lost Fundamental") << 2 << 13;
        QTest::newRow("71") << 71 << QByteArray("Gated Vocal") << 2 << 14;
        QTest::newRow("74") << 74 << QByteArray("Phaser Spatial") << 2 << 16;
        QTest::newRow("75") << 75 << QByteArray("Stereo Tap Vocal") << 2 << 35;
        QTest::newRow("85") << 85 << QByteArray("BBD Thick Guitar") << 2 << 34;
        QTest::newRow("86") << 86 << QByteArray("DynEQ flat") << 4 << 28;
        QTest::newRow("95") << 95 << QByteArray("DeEsser Medium") << 4 << 21;
        QTest::newRow("100") << 100 << QByteArray("Multi3Flat") << 3 << 30;
        QTest::newRow("106") << 106 << QByteArray("Vocal") << 3 << 29;
        QTest::newRow("109") << 109 << QByteArray("Echo Wall") << 3 << 36;
    }
    void fxRecords()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        QFETCH(int, type);
        const sNVFXUnit* fx = LibPreset_GetFactoryFxPreset(index);
        QVERIFY(fx);
        QCOMPARE(NameOf(fx->presetName, sizeof fx->presetName), name);
        QCOMPARE(int(fx->libraryKind), kind);
        QCOMPARE(int(fx->fxType), type);
        // Four effect types store other values in these two fields than the rest do. Record 86,
        // type 28, expects 0x8000 and 0, while record 1, type 9, expects 0x7C00 in both.
        const bool dynamics = type == 21 || type == 28 || type == 29 || type == 30;
        QCOMPARE(fx->fxParam14, UWORD(dynamics ? 0x8000 : 0x7C00));
        QCOMPARE(fx->fxParam13, UWORD(dynamics ? 0 : 0x7C00));
    }

    void fxParametersWithinTheirRanges()
    {
        // The empty rack has no settings to compare with a range, so it must be all zeros and the
        // loop below starts at 1.
        for (UWORD p : LibPreset_GetFactoryFxPreset(0)->params)
            QCOMPARE(p, UWORD(0));
        for (int i = 1; i < 110; ++i) {
            const sNVFXUnit& fx = *LibPreset_GetFactoryFxPreset(i);
            const auto type = eIFXDSPProgType(fx.fxType);
            for (UBYTE slot = 0; slot < kFXSlotCount; ++slot) {
                // A slot without a parameter has no meaningful range, so whatever the record
                // stores there is not judged.
                if (cFXParamTable::GetParameterDescriptor(type, slot).paramType == FX_PARAM_NULL)
                    continue;
                UWORD min = 0;
                UWORD max = 0;
                cFXParamTable::GetParameterRange(type, slot, min, max);
                QVERIFY2(fx.params[slot] >= min && fx.params[slot] <= max, qPrintable(QString::number(i)));
            }
        }
    }

    // The old records cannot travel as libraries: once packed, the reader refuses them.
    void oldStampFailsTheReaderOncePacked()
    {
        LogCapture cap;
        cLibrary packed(*LibPreset_GetFactoryPreset(0));
        cLibrary read;
        QVERIFY(!read.Deserialise(packed.Image(), cLibrary::kImageSize, true));
        QVERIFY(read.ErrorText().starts_with("Incompatible library version:0.0.0"));
        cLibrary stamped(*LibPreset_GetFactoryPreset(2));
        QVERIFY(read.Deserialise(stamped.Image(), cLibrary::kImageSize, true));
    }
};

QTEST_GUILESS_MAIN(tst_FactoryPresets)
#include "tst_factorypresets.moc"
