/*
 * Checks how the QML-facing library helper turns a processing tab, a page and a channel into a
 * library type, a list model, a row filter and a tab pair, and how it turns store, recall, rename
 * and delete calls into request bytes. Table-driven slots feed it plain integers and compare the
 * answer, while the request slots let a hub tick once and read the bytes from its link. Every test
 * row gets a new hub, manager, helper and set of channels, so selections and sent messages never
 * carry over from one row to the next.
 */
#include "LibraryTestHub.h"
#include "LogCapture.h"

#include "channels/strips/Channel.h"
#include "shows/LibraryManager.h"
#include "shows/QtLibraryManagerDriver.h"
#include "shows/TZLibraryQmlHelper.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using H = cTZLibraryQmlHelper;

// Page numbers as the helper receives them. The expected answers depend on these exact values, so
// they must match what the helper compares against.
constexpr int kProcessing = 0;
constexpr int kMeters = 2;
constexpr int kIOPatch = 6;

} // namespace

// QTest runs every private slot as a test, except init and cleanup, which wrap each run, and the
// slots ending in _data, which fill the table for the slot of the same name.
class tst_TZLibraryQmlHelper : public QObject
{
    Q_OBJECT

    std::unique_ptr<cLibraryTestHub> mHub;
    std::unique_ptr<cLibraryManager> mManager;
    // Not owned here: the manager is its QObject parent and deletes it, so this pointer is valid
    // only while mManager is alive.
    H* mHelper = nullptr;
    std::unique_ptr<cChannel> mInput;
    std::unique_ptr<cChannel> mAux;
    std::unique_ptr<cChannel> mFxReturn;
    std::unique_ptr<cChannel> mDca;

    // Turns the channel type in a data row into the matching fixture object. Rows can't hold the
    // pointer itself, because QTest runs the _data slot before init has created any channel. A
    // value such as -1 falls to the default and stands for "no channel".
    cChannel* ChannelOf(int uiType) const
    {
        switch (uiType) {
        case cChannel::INPUT: return mInput.get();
        case cChannel::AUX: return mAux.get();
        case cChannel::FX_RETURN: return mFxReturn.get();
        case cChannel::DCA: return mDca.get();
        default: return nullptr;
        }
    }

    // What the helper's request put on the wire, online, after one tick.
    QByteArray SentAfterTick()
    {
        // The tick comes first because requests are read from the link only after it. Anything
        // other than exactly one message gives an empty array, so a missing or doubled request
        // fails the caller's comparison. Callers that send several requests therefore clear the
        // link in between.
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        return sent.size() == 1 ? sent.first() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        // The hub is created before the manager and destroyed after it, so it exists for the
        // manager's whole lifetime.
        mHub = std::make_unique<cLibraryTestHub>();
        mManager = std::make_unique<cLibraryManager>(nullptr, nullptr);
        mHelper = new H(mManager.get());
        mManager->SetQmlHelper(mHelper);
        // The numbers differ between channels so that a request shows which one it was built from:
        // the input's 5 and the aux's 72 appear unchanged as the channel byte, while the FX return
        // built with 100 and 3 gives 2.
        mInput = std::make_unique<cChannel>(nullptr, 5, 6, cChannel::INPUT, QStringLiteral("Input"));
        mAux = std::make_unique<cChannel>(nullptr, 72, 1, cChannel::AUX, QStringLiteral("Aux"));
        mFxReturn = std::make_unique<cChannel>(nullptr, 100, 3, cChannel::FX_RETURN, QStringLiteral("FX Return"));
        mDca = std::make_unique<cChannel>(nullptr, 0, 1, cChannel::DCA, QStringLiteral("DCA"));
    }
    void cleanup()
    {
        mInput.reset();
        mAux.reset();
        mFxReturn.reset();
        mDca.reset();
        // Deletes the helper too, as the manager's child, which is why the raw pointer is cleared
        // right after and not deleted.
        mManager.reset();
        mHelper = nullptr;
        mHub.reset();
    }

    void isTheManagersChild()
    {
        QCOMPARE(mHelper->parent(), mManager.get());
        QCOMPARE(mManager->qmlHelper(), mHelper);
        QCOMPARE(mHelper->TabMenuModel()->modelName(), QStringLiteral("ProcessingTabs"));
        QCOMPARE(mHelper->TabMenuModel()->items()->count(), 2);
        // A type of -1 means nothing has been selected yet; 0 can't serve for that, since it is
        // the answer for "no library".
        QCOMPARE(mHelper->lastUserLibSelection()->type(), -1);
    }

    void hasLibs_data()
    {
        // The ioPatch flag counts only on the patch page: the meters row sets it and still expects
        // false. On the processing page the answer depends on tab and channel, so tabs 2 and 6
        // have no library even for an input.
        QTest::addColumn<int>("procType");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("ioPatch");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("expected");
        QTest::newRow("input, channel tab") << 0 << kProcessing << false << int(cChannel::INPUT) << true;
        QTest::newRow("input, gate tab") << 1 << kProcessing << false << int(cChannel::INPUT) << true;
        QTest::newRow("input, insert tab") << 2 << kProcessing << false << int(cChannel::INPUT) << false;
        QTest::newRow("input, HPF tab") << 6 << kProcessing << false << int(cChannel::INPUT) << false;
        QTest::newRow("aux, PEQ tab") << 3 << kProcessing << false << int(cChannel::AUX) << true;
        QTest::newRow("FX return") << 0 << kProcessing << false << int(cChannel::FX_RETURN) << true;
        QTest::newRow("DCA") << 0 << kProcessing << false << int(cChannel::DCA) << false;
        QTest::newRow("no channel") << 0 << kProcessing << false << -1 << false;
        QTest::newRow("patch page, input page") << 0 << kIOPatch << true << int(cChannel::INPUT) << true;
        QTest::newRow("patch page, other page") << 0 << kIOPatch << false << int(cChannel::INPUT) << false;
        QTest::newRow("meters") << 0 << kMeters << true << int(cChannel::INPUT) << false;
    }
    void hasLibs()
    {
        QFETCH(int, procType);
        QFETCH(int, page);
        QFETCH(bool, ioPatch);
        QFETCH(int, channel);
        QFETCH(bool, expected);
        QCOMPARE(mHelper->hasLibs(procType, page, ioPatch, ChannelOf(channel)), expected);
    }

    void libraryTypeFor_data()
    {
        // Type 0 means no library. With alt set, the whole channel is meant and the tab no longer
        // decides: an input on tab 3 gives 5 normally but 1 with alt, and an aux on tab 1 gives 2.
        // An FX return has no whole-channel library, so alt turns its 8 into 0.
        QTest::addColumn<int>("procType");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("type");
        QTest::newRow("input, channel") << 0 << int(cChannel::INPUT) << false << 3;
        QTest::newRow("aux, channel") << 0 << int(cChannel::AUX) << false << 2;
        QTest::newRow("FX return, channel") << 0 << int(cChannel::FX_RETURN) << false << 8;
        QTest::newRow("DCA, channel") << 0 << int(cChannel::DCA) << false << 0;
        QTest::newRow("DCA, gate") << 1 << int(cChannel::DCA) << false << 4;
        QTest::newRow("input, PEQ") << 3 << int(cChannel::INPUT) << false << 5;
        QTest::newRow("aux, compressor") << 4 << int(cChannel::AUX) << false << 7;
        QTest::newRow("aux, GEQ") << 5 << int(cChannel::AUX) << false << 6;
        QTest::newRow("input, insert") << 2 << int(cChannel::INPUT) << false << 0;
        QTest::newRow("input, HPF") << 6 << int(cChannel::INPUT) << false << 0;
        QTest::newRow("input, whole channel") << 3 << int(cChannel::INPUT) << true << 1;
        QTest::newRow("aux, whole channel") << 1 << int(cChannel::AUX) << true << 2;
        QTest::newRow("FX return, whole channel") << 0 << int(cChannel::FX_RETURN) << true << 0;
        QTest::newRow("no channel") << 1 << -1 << false << 0;
    }
    void libraryTypeFor()
    {
        QFETCH(int, procType);
        QFETCH(int, channel);
        QFETCH(bool, alt);
        QFETCH(int, type);
        QCOMPARE(H::LibraryTypeFor(procType, ChannelOf(channel), alt), type);
        // On the processing page the member function must agree with the static one for every row,
        // including those without a channel.
        QCOMPARE(mHelper->libraryTypeFromProcessingType(procType, kProcessing, ChannelOf(channel), false, alt), type);
    }

    void fxReturnGetsAnFxTree()
    {
        cChannel* fx = mFxReturn.get();
        QCOMPARE(mHelper->libraryTypeFromProcessingType(0, kProcessing, fx, false, false), 8);
        // Type 8 has no flat list; its entries come from the tree models below, so a caller has to
        // ask for both kinds and use the one that isn't null.
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(0, kProcessing, fx, false, false), nullptr);
        QCOMPARE(mHelper->typeModelForProcessingTypeAndChannel(0, kProcessing, fx, false, false),
            mManager->factoryLibraryFxModel()->model());
        // The last argument picks the user tree over the factory tree. In this call it is the
        // fifth argument, whereas the flat-model lookup takes alt in fifth place and the user flag
        // in sixth.
        QCOMPARE(mHelper->typeModelForProcessingTypeAndChannel(0, kProcessing, fx, false, true),
            mManager->userLibraryFxModel()->model());
        // A tree needs both the FX return and its first tab; another tab, or an input on the same
        // tab, gives null.
        QCOMPARE(mHelper->typeModelForProcessingTypeAndChannel(1, kProcessing, fx, false, false), nullptr);
        QCOMPARE(mHelper->typeModelForProcessingTypeAndChannel(0, kProcessing, mInput.get(), false, false), nullptr);
    }

    void modelsComeFromTheManager()
    {
        cChannel* input = mInput.get();
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(1, kProcessing, input, false, false, true),
            mManager->ModelForLibraryType(LIB_GATE, true));
        // Leaving out the sixth argument must act the same as passing false.
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(1, kProcessing, input, false, false),
            mManager->ModelForLibraryType(LIB_GATE, false));
        // The patch page needs no channel, so null is valid here; the ioPatch flag alone decides
        // between the input patch model and null.
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(0, kIOPatch, nullptr, true, false),
            mManager->ModelForLibraryType(LIB_INPUTPATCH, false));
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(0, kIOPatch, nullptr, false, false), nullptr);
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(2, kProcessing, input, false, false), nullptr);
        QCOMPARE(mHelper->modelForProcessingTypePageAndChannel(1, kProcessing, mDca.get(), false, false), nullptr);
        // The lookup without a page goes by type alone and finds the gate model for a DCA, while
        // the page-aware lookup just above returns null for the same tab and channel.
        QCOMPARE(mHelper->modelForProcessingTypeAndChannel(1, mDca.get(), false),
            mManager->ModelForLibraryType(LIB_GATE, false));
        QCOMPARE(mHelper->libraryTypeFromProcessingType(0, kIOPatch, nullptr, true, false), 10);
    }

    void filterType_data()
    {
        QTest::addColumn<int>("procType");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("filter");
        // The PEQ filter applies to tab 3 for inputs and DCAs but not for an aux. Alt wins over
        // the tab, so an aux on tab 4 gets the channel filter, and an aux on tab 0 gets it even
        // without alt. Off the processing page, or with no channel, there is no filter, whatever
        // the tab.
        QTest::newRow("input PEQ") << 3 << kProcessing << int(cChannel::INPUT) << false << int(H::LFPEQFilter);
        QTest::newRow("aux PEQ") << 3 << kProcessing << int(cChannel::AUX) << false << int(H::LFNullFilter);
        QTest::newRow("DCA PEQ") << 3 << kProcessing << int(cChannel::DCA) << false << int(H::LFPEQFilter);
        QTest::newRow("input whole") << 1 << kProcessing << int(cChannel::INPUT) << true << int(H::LFChannelFilter);
        QTest::newRow("aux whole") << 4 << kProcessing << int(cChannel::AUX) << true << int(H::LFChannelFilter);
        QTest::newRow("aux channel tab") << 0 << kProcessing << int(cChannel::AUX) << false << int(H::LFChannelFilter);
        QTest::newRow("input gate") << 1 << kProcessing << int(cChannel::INPUT) << false << int(H::LFNullFilter);
        QTest::newRow("patch page") << 3 << kIOPatch << int(cChannel::INPUT) << false << int(H::LFNullFilter);
        QTest::newRow("no channel") << 3 << kProcessing << -1 << false << int(H::LFNullFilter);
    }
    void filterType()
    {
        QFETCH(int, procType);
        QFETCH(int, page);
        QFETCH(int, channel);
        QFETCH(bool, alt);
        QFETCH(int, filter);
        QCOMPARE(int(mHelper->filterTypeForTypePageAndChannel(procType, page, ChannelOf(channel), false, alt)), filter);
    }

    void tabs_data()
    {
        QTest::addColumn<int>("procType");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("tabs"); // empty: no tab model
        QTest::newRow("input channel tab") << 0 << int(cChannel::INPUT) << QStringList {"Input Channel", "Preamp Model"};
        QTest::newRow("input gate tab") << 1 << int(cChannel::INPUT) << QStringList {"Input Channel", "Gate"};
        QTest::newRow("aux PEQ tab") << 3 << int(cChannel::AUX) << QStringList {"Mix Channel", "Parametric EQ"};
        // An aux has no pair here because tab 0 and the whole channel both lead to type 2, so two
        // tabs would show the same library. For an input they differ, 3 against 1.
        QTest::newRow("aux channel tab") << 0 << int(cChannel::AUX) << QStringList {};
        QTest::newRow("FX return") << 0 << int(cChannel::FX_RETURN) << QStringList {};
        QTest::newRow("DCA gate") << 1 << int(cChannel::DCA) << QStringList {};
        QTest::newRow("input insert") << 2 << int(cChannel::INPUT) << QStringList {};
    }
    void tabs()
    {
        QFETCH(int, procType);
        QFETCH(int, channel);
        QFETCH(QStringList, tabs);
        cMenuModel* model = mHelper->tabModel(kProcessing, procType, ChannelOf(channel), false);
        if (tabs.isEmpty()) {
            QCOMPARE(model, nullptr);
            return;
        }
        // The helper hands out its one shared menu model and relabels it on each call, so the
        // texts reflect only the latest request.
        QCOMPARE(model, mHelper->TabMenuModel());
        QCOMPARE(model->itemAt(0)->buttonText(), tabs[0]);
        QCOMPARE(model->itemAt(1)->buttonText(), tabs[1]);
        QCOMPARE(mHelper->tabModel(kMeters, procType, ChannelOf(channel), false), nullptr);
    }

    void requestsCarryTheChannelByte_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("libType");
        QTest::addColumn<int>("byte");
        QTest::newRow("FX from the third FX return") << int(cChannel::FX_RETURN) << int(LIB_FX) << 2;
        QTest::newRow("input patch") << int(cChannel::INPUT) << int(LIB_INPUTPATCH) << 0;
        QTest::newRow("gate of input 5") << int(cChannel::INPUT) << int(LIB_GATE) << 5;
        QTest::newRow("aux") << int(cChannel::AUX) << int(LIB_MIXCHANNEL) << 72;
    }
    void requestsCarryTheChannelByte()
    {
        QFETCH(int, channel);
        QFETCH(int, libType);
        QFETCH(int, byte);
        mHub->SetSession(false, false);
        QVERIFY(mHelper->storeLibraryFromChannel(ChannelOf(channel), libType, QStringLiteral("Mine")));
        QByteArray sent = SentAfterTick();
        // The request starts with 4, 4 and the operation (25 for store), followed by the channel
        // byte and library type. The name begins at offset 7 and ends with a zero byte; the
        // explicit length of 5 keeps that zero in the expected value.
        QCOMPARE(sent.left(5), Bytes({4, 4, 25, byte, libType}));
        QCOMPARE(sent.mid(7, 5), QByteArray("Mine\0", 5));
        mHub->link.Clear();
        QVERIFY(mHelper->overwriteLibraryFromChannel(ChannelOf(channel), libType, 44));
        // The slot number follows the 1 as two bytes, low byte first, so 44 becomes 44, 0.
        QCOMPARE(SentAfterTick(), Bytes({4, 4, 27, byte, 1, 44, 0}));
        mHub->link.Clear();
        mHelper->recallLibraryForChannel(9, libType, ChannelOf(channel), true);
        // The operation byte of a recall varies with the library type and the user flag, so the
        // expected value is taken from the driver rather than written as a number.
        QCOMPARE(SentAfterTick().left(4), Bytes({4, 4, int(cQtLibraryManagerDriver::RecallParam(eLibraryType(libType), true)), byte}));
    }

    void renameAndDeleteGoToTheDriver()
    {
        mHub->SetSession(false, false);
        QVERIFY(mHelper->renameLibrary(3, QStringLiteral("Pad")));
        // Rename and delete have no channel, so that byte is 0. Only the first ten bytes are
        // compared, up to the end of the name.
        QCOMPARE(SentAfterTick().left(10), Bytes({4, 4, 24, 0, 1, 3, 0, 'P', 'a', 'd'}));
        mHub->link.Clear();
        QVERIFY(mHelper->deleteLibrary(511));
        // 511 is 0x01FF, which needs both bytes of the slot number: 0xFF first, then 0x01. A slot
        // cut to one byte would show up here.
        QCOMPARE(SentAfterTick(), Bytes({4, 4, 29, 0, 1, 0xFF, 0x01}));
    }

    void recallWithoutAChannelSendsNothing()
    {
        mHub->SetSession(false, false);
        // Must exist before the call, since it has to catch the line logged during it.
        LogCapture log;
        mHelper->recallLibraryForChannel(1, LIB_GATE, nullptr, false);
        QCOMPARE(log.lines(), QStringList {"Channel == nullptr"});
        // Ticking gives a wrongly queued request the chance to reach the link; without it the
        // empty check would prove little.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void smallQuestions()
    {
        QVERIFY(mHelper->hasChannelInputOption(kProcessing, mInput.get()));
        QVERIFY(!mHelper->hasChannelInputOption(kProcessing, mAux.get()));
        QVERIFY(!mHelper->hasChannelInputOption(kMeters, mInput.get()));
        QVERIFY(!mHelper->hasChannelInputOption(kProcessing, nullptr));
        QVERIFY(mHelper->isLibTypePEQ(5));
        QVERIFY(!mHelper->isLibTypePEQ(4));
    }

    void selectionsAreRememberedAndReset()
    {
        QSignalSpy isUser(mHelper, &H::lastSelectedLibIsUserChanged);
        QSignalSpy index(mHelper->lastUserLibSelection(), &cLibSelection::indexChanged);
        mHelper->setlastSelectedLib(true, 8, 2, 17);
        QVERIFY(mHelper->lastSelectedLibIsUser());
        QCOMPARE(mHelper->lastUserLibSelection()->type(), 8);
        QCOMPARE(mHelper->lastUserLibSelection()->subType(), 2);
        QCOMPARE(mHelper->lastUserLibSelection()->index(), 17);
        // Storing a user selection leaves the factory one untouched, as each list keeps its own
        // type, subtype and index.
        QCOMPARE(mHelper->lastFactoryLibSelection()->index(), -1);
        // Repeating the same values must not signal again, so both counts stay at 1 after two
        // identical calls.
        mHelper->setlastSelectedLib(true, 8, 2, 17);
        QCOMPARE(isUser.count(), 1);
        QCOMPARE(index.count(), 1);
        // Also switches the current list to factory, which is why the flag reads false after the
        // reset that follows.
        mHelper->setlastSelectedLib(false, 4, 0, 3);
        QCOMPARE(mHelper->lastFactoryLibSelection()->type(), 4);
        mHelper->resetlastSelectedLib();
        QVERIFY(!mHelper->lastSelectedLibIsUser());
        mHelper->setlastSelectedLib(true, 8, 2, 17);
        mHelper->resetlastSelectedLib();
        QVERIFY(mHelper->lastSelectedLibIsUser()); // a reset keeps the list
        // Filled again so that ResetSlot has a user selection to clear, next to the factory one
        // set earlier. Unlike the reset above, it also returns the flag to false.
        mHelper->setlastSelectedLib(true, 8, 2, 17);
        mHelper->ResetSlot();
        for (cLibSelection* selection : {mHelper->lastUserLibSelection(), mHelper->lastFactoryLibSelection()}) {
            QCOMPARE(selection->type(), -1);
            QCOMPARE(selection->subType(), -1);
            QCOMPARE(selection->index(), -1);
        }
        QVERIFY(!mHelper->lastSelectedLibIsUser());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_TZLibraryQmlHelper)
#include "tst_tzlibraryqmlhelper.moc"
