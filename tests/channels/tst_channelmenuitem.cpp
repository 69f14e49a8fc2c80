/*
 * Tests the objects that carry a channel through menus and drag operations: the menu entry showing
 * a channel's name, the menu that looks entries up by channel, the drag wrapper and the drag
 * manager interface. Channels are built directly, without a manager, and live on the stack ahead
 * of the objects that point at them. Change signals are counted with spies, and drag calls are
 * recorded as text by a small implementation of the interface.
 */
#include "channels/strips/AudioChannel.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MixChannel.h"
#include "channels/ChannelDrag.h"
#include "channels/menus/ChannelMenuItem.h"
#include "channels/menus/MenuModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records the calls the short forms make.
class cDragManager : public cChannelDragManagerInterface
{
public:
    using cChannelDragManagerInterface::addChannel;
    using cChannelDragManagerInterface::removeChannel;
    // Declaring this form hides the inherited addChannel overloads by name. The using declarations
    // above bring them back.
    void addChannel(UBYTE ListIndex, UBYTE ChannelIndex, UBYTE BankIndex) override
    {
        calls.append(QStringLiteral("add %1 %2 %3").arg(ListIndex).arg(ChannelIndex).arg(BankIndex));
    }
    void removeChannel(UBYTE ListIndex, UBYTE BankIndex) override
    {
        calls.append(QStringLiteral("remove %1 %2").arg(ListIndex).arg(BankIndex));
    }
    // Adds and removes share one list, so a test can check the order across both kinds of call.
    QStringList calls;
};

} // namespace

class tst_ChannelMenuItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFollowsTheChannelName()
    {
        cInputChannel channel(nullptr, 4, 5);
        cChannelMenuItem item(&channel, nullptr);
        QCOMPARE(item.itemKind(), int(MENU_ITEM_KIND_CHANNEL));
        // Until a name is set, the text is built from the channel itself, here the number 5 given
        // to the constructor and not the index 4.
        QCOMPARE(item.buttonText(), QStringLiteral("Ip5"));
        QSignalSpy text(&item, &iQtMenuItemInterface::buttonTextChanged);
        channel.setChannelName(QStringLiteral("Kick"));
        // The entry passes the name change on as its own signal, once, so bindings on buttonText
        // refresh.
        QCOMPARE(text.count(), 1);
        QCOMPARE(item.property("buttonText").toString(), QStringLiteral("Kick"));
        // An entry without a channel is allowed and has an empty text.
        QCOMPARE(cChannelMenuItem(nullptr, nullptr).buttonText(), QString());
    }

    void menuFindsChannelEntries()
    {
        cInputChannel input(nullptr, 2, 3);
        cMixChannel aux(nullptr, 88, 1);
        cMenuModel menu(QStringLiteral("Channels"), nullptr);
        QCOMPARE(menu.currentIndex(), -1);
        menu.addMenuItem(QStringLiteral("None"), 0, 255);
        // The arguments after the channel are type 0 and value 2, which is why the lookup for
        // value 2 below finds row 1.
        cChannelMenuItem* first = menu.addChannelMenuItem(&input, 0, 2);
        menu.addChannelMenuItem(&aux);
        QCOMPARE(first->parent(), menu.items());
        QCOMPARE(menu.indexForChannel(&aux), 2);
        // Row 0 has no channel either, but a null lookup must not match it.
        QCOMPARE(menu.indexForChannel(nullptr), -1);
        QCOMPARE(menu.indexForValue(2), 1);
        // Adding entries selects nothing, so the current index is still -1 and there is no current
        // channel.
        QVERIFY(!menu.CurrentChannel());
        menu.setCurrentIndex(0);
        QVERIFY(!menu.CurrentChannel()); // a plain entry has no channel
        QCOMPARE(menu.CurrentMenuItemValue(), 255);
        menu.setCurrentIndex(1);
        QCOMPARE(menu.CurrentChannel(), &input);
        // The menu has rows 0 to 2, so row 3 is one past the end and gives null.
        QVERIFY(!menu.itemAt(3));
    }

    void dragWrapperSignalsOnlyOnChange()
    {
        cInputChannel input(nullptr, 0, 1);
        cChannelDragWrapper wrapper(&input, true, nullptr);
        QCOMPARE(wrapper.property("channel").value<cChannel*>(), &input);
        QSignalSpy inUse(&wrapper, &cChannelDragWrapper::inUseChanged);
        // The wrapper was built as in use, so this write changes nothing and must stay silent.
        wrapper.setInUse(true);
        QCOMPARE(inUse.count(), 0);
        wrapper.setProperty("inUse", false);
        QCOMPARE(inUse.count(), 1);
        QVERIFY(!wrapper.inUse());
    }

    void dragManagerShortFormsUseBankZero()
    {
        cDragManager manager;
        // Called by name through the meta-object, as QML would do it. The number of arguments
        // picks the overload, and the two-argument form has to reach the override with bank 0
        // added.
        QVERIFY(QMetaObject::invokeMethod(&manager, "addChannel", Q_ARG(UBYTE, 1), Q_ARG(UBYTE, 7)));
        QVERIFY(QMetaObject::invokeMethod(&manager, "addChannel", Q_ARG(UBYTE, 2), Q_ARG(UBYTE, 8), Q_ARG(UBYTE, 3)));
        QVERIFY(QMetaObject::invokeMethod(&manager, "removeChannel", Q_ARG(UBYTE, 4)));
        // Both arguments are given, so this calls the override directly and bank 1 is kept.
        manager.removeChannel(5, 1);
        QCOMPARE(manager.calls,
            (QStringList {QStringLiteral("add 1 7 0"), QStringLiteral("add 2 8 3"), QStringLiteral("remove 4 0"),
                QStringLiteral("remove 5 1")}));
    }
};

QTEST_GUILESS_MAIN(tst_ChannelMenuItem)
#include "tst_channelmenuitem.moc"
