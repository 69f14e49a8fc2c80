/*
 * Checks a bundle of drivers through which one sender feeds one mix. The bundle is empty until it
 * has both channels; a change of mix re-addresses the same driver objects, and the types of the
 * two channels decide which controls are offered. The earlier tests call the package directly. The
 * last one adds a dispatch thread and a QML view, and follows a value from an incoming message to
 * the view and from the view back to the sent bytes.
 */
#include "../drivers/DriverTestHub.h"

#include "channels/strips/Channel.h"
#include "channels/strips/MainLRChannel.h"
#include "channels/packages/RoutingDriverPackage.h"
#include "core/threads/SyscallThread.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"
#include "models/QQmlObjectListModel.h"
#include "state/records/ChannelTable.h"

#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;

// Returns the lowest channel index of the given type, or -1 when the scan finds none. init()
// builds channels on the result and then checks their indexes against 72.
int firstOfType(eChannelType type)
{
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        if (GetChannelType(c) == type)
            return int(c);
    }
    return -1;
}

// Counts every signal an object emits.
class cSignalCounter : public QObject
{
public:
    explicit cSignalCounter(QObject* source)
    {
        const QMetaObject* meta = source->metaObject();
        // Starting past QObject's own methods leaves out destroyed and objectNameChanged, while
        // signals inherited from classes between QObject and the source's class are still counted.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            auto* spy = new QSignalSpy(source, method);
            mSpies.emplace_back(method.name(), spy);
        }
    }
    ~cSignalCounter() override
    {
        for (auto& [name, spy] : mSpies)
            delete spy;
    }
    // The names of the signals emitted since the last call, each once per emission.
    QStringList Take()
    {
        QStringList out;
        for (auto& [name, spy] : mSpies) {
            for (int n = 0; n < spy->count(); ++n)
                out << QString::fromLatin1(name);
            spy->clear();
        }
        // Sorting makes the result independent of the order of emission and of declaration, so a
        // test can compare it with an alphabetical list.
        out.sort();
        return out;
    }

private:
    std::vector<std::pair<QByteArray, QSignalSpy*>> mSpies;
};

// Lets the dispatch thread work off what is queued.
void drain(cBrioSystem& system)
{
    // An empty queue shows that the last message was taken, not that its handling is over. Taking
    // the lock afterwards waits for a thread that is still working under it.
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    cBrioSystemLocker lock;
}

} // namespace

class tst_RoutingDriverPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mAux = std::make_unique<cChannel>(nullptr, firstOfType(CH_TYPE_AUX), 1, cChannel::AUX, "Aux");
        mGroup = std::make_unique<cChannel>(nullptr, firstOfType(CH_TYPE_GROUP), 1, cChannel::GROUP, "Group");
        mMatrix = std::make_unique<cChannel>(nullptr, firstOfType(CH_TYPE_MATRIX), 1, cChannel::MATRIX, "Matrix");
        mInput = std::make_unique<cChannel>(nullptr, 3, 4, cChannel::INPUT, "Input");
        mMain = std::make_unique<cMainLRChannel>(nullptr);
        // The tests get a mix number as channel index less 72, so index 75 would be mix 3; an
        // index below 72 would wrap round in UBYTE.
        QVERIFY(mAux->channelIndex() >= 72 && mGroup->channelIndex() >= 72 && mMatrix->channelIndex() >= 72);
    }
    void cleanup() { mHub.reset(); }

    void emptyUntilItHasBothChannels()
    {
        // First a mix without a sender, then a sender without a mix, so SetChannels() must not
        // pair the new sender with the earlier mix.
        cRoutingDriverPackage package(nullptr, mAux.get(), nullptr);
        package.SetChannels(mInput.get(), nullptr);
        QVERIFY(!package.levelDriver() && !package.levelCCDriver() && !package.channel() && !package.mix());
        QVERIFY(!package.hasAssign() && !package.hasLevel() && !package.hasPrePost());
    }

    void newMixRetargetsTheSameDrivers()
    {
        const UBYTE auxNumber = UBYTE(mAux->channelIndex() - 72);
        const UBYTE groupNumber = UBYTE(mGroup->channelIndex() - 72);
        cRoutingDriverPackage package(mInput.get(), mAux.get(), nullptr);
        // drivers and params run in parallel: entry i of one belongs to entry i of the other. The
        // first two drivers share kLevel.
        const QList<cParamDriverBase*> drivers {package.levelCCDriver(), package.levelDriver(), package.assignDriver(),
            package.preDriver(), package.panDriver()};
        const QList<UBYTE> params {kLevel, kLevel, PARAM_MIXER_SEND_ASSIGN, PARAM_MIXER_SEND_PRE, PARAM_MIXER_SEND_PAN};
        for (int i = 0; i < drivers.size(); ++i) {
            QVERIFY(drivers[i]);
            QCOMPARE(drivers[i]->Param(), params[i]);
            QCOMPARE(drivers[i]->Channel(), UBYTE(3));
            QCOMPARE(drivers[i]->Mix(), auxNumber);
            QCOMPARE(drivers[i]->RecallChannel(), auxNumber);
            QVERIFY(drivers[i]->FilterMix());
            QCOMPARE(drivers[i]->ScanStyle(), BRIO_OBJ_SCAN_ON_REQUEST);
        }
        QVERIFY(package.hasAssign() && package.hasLevel() && package.hasPrePost());

        cSignalCounter signals(&package);
        package.SetChannels(mInput.get(), mAux.get());
        QCOMPARE(signals.Take(), QStringList {});

        package.SetChannels(mInput.get(), mGroup.get());
        // Going from aux to group drops level and pre/post but keeps assign, so hasAssignChanged
        // is absent. No driver signal appears either, because the driver objects stay.
        QCOMPARE(signals.Take(), QStringList({"hasLevelChanged", "hasPrePostChanged", "mixChanged"}));
        const QList<cParamDriverBase*> after {package.levelCCDriver(), package.levelDriver(), package.assignDriver(),
            package.preDriver(), package.panDriver()};
        QCOMPARE(after, drivers);
        // The level and pre drivers follow to the new mix too, although hasLevel and hasPrePost
        // are false for a group.
        for (cParamDriverBase* driver : after) {
            QCOMPARE(driver->Mix(), groupNumber);
            QCOMPARE(driver->RecallChannel(), groupNumber);
        }
        QCOMPARE(package.mix(), mGroup.get());
    }

    // The rows raise the flags step by step: none for matrix to main, assign for a group, level as
    // well for the main mix, and pre/post on top for an aux.
    void flagsFollowTheChannelTypes_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("mix");
        QTest::addColumn<bool>("assign");
        QTest::addColumn<bool>("level");
        QTest::addColumn<bool>("prePost");
        QTest::newRow("input to group") << "input"
                                        << "group" << true << false << false;
        QTest::newRow("input to main") << "input"
                                       << "main" << true << true << false;
        QTest::newRow("input to aux") << "input"
                                      << "aux" << true << true << true;
        QTest::newRow("matrix to main") << "matrix"
                                        << "main" << false << false << false;
    }
    void flagsFollowTheChannelTypes()
    {
        QFETCH(QString, sender);
        QFETCH(QString, mix);
        QFETCH(bool, assign);
        QFETCH(bool, level);
        QFETCH(bool, prePost);
        // Rows name their channels because the data function runs before init() has made them.
        const QHash<QString, cChannel*> channels {{"input", mInput.get()}, {"group", mGroup.get()}, {"aux", mAux.get()},
            {"main", mMain.get()}, {"matrix", mMatrix.get()}};
        cRoutingDriverPackage package(channels[sender], channels[mix], nullptr);
        QCOMPARE(package.hasAssign(), assign);
        QCOMPARE(package.hasLevel(), level);
        QCOMPARE(package.hasPrePost(), prePost);
    }

    void destructionDeletesTheDrivers()
    {
        auto package = std::make_unique<cRoutingDriverPackage>(mInput.get(), mAux.get(), nullptr);
        QPointer<cParamDriver> level = package->levelDriver();
        QPointer<cNonLinearCCDriver> fader = package->levelCCDriver();
        // The signal has to come once while the package is being destroyed, which tells a listener
        // to let go of the driver.
        QSignalSpy cleared(package.get(), &cRoutingDriverPackage::levelDriverChanged);
        package.reset();
        QVERIFY(level.isNull());
        QVERIFY(fader.isNull());
        QCOMPARE(cleared.count(), 1);
    }

    // Two packages in a list model behind an offscreen view; the console's messages
    // are dispatched on the dispatch thread and reach the view queued.
    void listModelInAView()
    {
        const UBYTE auxNumber = UBYTE(mAux->channelIndex() - 72);
        mHub->FromConsole(DEST_MIXER, kLevel, 3, auxNumber, 0x6000);
        // No package below sends to the main mix, so 0x5000 turning up in the view would mean that
        // a value was read from the wrong mix.
        mHub->FromConsole(DEST_MIXER, kLevel, 3, UBYTE(cMainLRChannel::kChannelIndex - 72), 0x5000);
        auto dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();

        QQmlObjectListModel<cRoutingDriverPackage> sends;
        sends.append(new cRoutingDriverPackage(mInput.get(), mAux.get(), &sends));
        sends.append(new cRoutingDriverPackage(mInput.get(), mGroup.get(), &sends));
        {
            QQuickView view;
            view.rootContext()->setContextProperty(QStringLiteral("sends"), &sends);
            QQmlComponent component(view.engine());
            // A row without a level shows a dash and does not touch levelDriver. The two functions
            // let the test read and write a row by its number.
            component.setData("import QtQuick\n"
                              "Column {\n"
                              "  function textAt(i) { return sendsView.itemAt(i).text }\n"
                              "  function move(i, v) { sendsView.itemAt(i).move(v) }\n"
                              "  Repeater {\n"
                              "    id: sendsView\n"
                              "    model: sends\n"
                              "    Text {\n"
                              "      text: hasLevel ? qtObject.levelDriver.value : '-'\n"
                              "      function move(v) { qtObject.levelDriver.value = v }\n"
                              "    }\n"
                              "  }\n"
                              "}\n",
                QUrl());
            std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create(view.rootContext())));
            QVERIFY2(root, qPrintable(component.errorString()));
            root->setParentItem(view.contentItem());
            view.show();
            const auto textAt = [&](int row) {
                QVariant text;
                QMetaObject::invokeMethod(root.get(), "textAt", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, row));
                return text.toString();
            };
            // The value that came in before the packages existed is already there: 0x6000 shows as
            // 24576.
            QCOMPARE(textAt(0), QString::number(0x6000));
            QCOMPARE(textAt(1), QString("-"));

            PostBrioMessage(ProcessingTest::ParamMessage(DEST_MIXER, kLevel, 3, auxNumber, 0x7000));
            // The message is handled on the other thread and its change arrives through this
            // thread's event loop, which the macro keeps running while it waits.
            QTRY_COMPARE(textAt(0), QString::number(0x7000));

            QMetaObject::invokeMethod(root.get(), "move", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0x1234));
            mHub->PostTicks();
            drain(*mHub);
            // The view's 0x1234 goes out low byte first as 0x34, 0x12. It is the sole message, so
            // the console's 0x7000 was not sent back.
            QCOMPARE(mHub->link.Sent(),
                QList<QByteArray> {Bytes({DEST_MIXER, DEST_MIXER, kLevel, 3, auxNumber, 0x34, 0x12})});
            root.reset();
        }
        // The thread ends before the packages are removed, and the removal takes place under the
        // system lock.
        dispatch.reset();
        cBrioSystemLocker lock;
        sends.clear();
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cChannel> mAux;
    std::unique_ptr<cChannel> mGroup;
    std::unique_ptr<cChannel> mMatrix;
    std::unique_ptr<cChannel> mInput;
    std::unique_ptr<cMainLRChannel> mMain;
};

QTEST_MAIN(tst_RoutingDriverPackage)
#include "tst_routingdriverpackage.moc"
