/*
 * Checks that a text holder signals only a real change of text, follows the channel or menu item
 * it was built on, and outlives the channel. The last case checks that a layer entry keeps one
 * list object for its whole life and holds channels without owning them. Objects are built on the
 * stack or under a local owner, so destruction runs in reverse order of declaration.
 */
#include "channels/strips/Channel.h"
#include "channels/CustomStripType.h"
#include "channels/menus/MenuItem.h"
#include "channels/StringContainer.h"

#include <QSignalSpy>
#include <QTest>

// The text holders strips and menus hand to QML, and the layer manager's entries.
class tst_StringContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setTextSignalsOnlyAChange();
    void channelContainerFollowsTheName();
    void menuItemContainerFollowsTheText();
    void sharedEmptyIsOneObject();
    void customStripTypeKeepsItsList();
};

void tst_StringContainer::setTextSignalsOnlyAChange()
{
    cStringContainer container(QStringLiteral("A"));
    QSignalSpy changed(&container, &cStringContainer::textChanged);
    container.setText(QStringLiteral("A"));
    // The comparison is case-sensitive: "A" again is no change, "a" is, so the two calls give one
    // signal.
    container.setText(QStringLiteral("a"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(container.text(), QStringLiteral("a"));
}

void tst_StringContainer::channelContainerFollowsTheName()
{
    QObject owner;
    auto* channel = new cChannel(&owner, 0, 1, cChannel::DCA, QStringLiteral("DCA"));
    cChannelStringContainer container(channel);
    // Before a name is set, the text is the channel's designator.
    QCOMPARE(container.text(), channel->designator());
    QVERIFY(!container.text().isEmpty());
    QSignalSpy changed(&container, &cStringContainer::textChanged);
    channel->setChannelName(QStringLiteral("Drums"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Drums"));
    // The channel goes first: the container keeps its text and nothing dangles.
    delete channel;
    QCOMPARE(container.text(), QStringLiteral("Drums"));
}

void tst_StringContainer::menuItemContainerFollowsTheText()
{
    cMenuItem item(QStringLiteral("Off"), 0, nullptr);
    cMenuItemStringContainer container(&item);
    QCOMPARE(container.text(), QStringLiteral("Off"));
    item.setButtonText(QStringLiteral("On"));
    QCOMPARE(container.text(), QStringLiteral("On"));
}

void tst_StringContainer::sharedEmptyIsOneObject()
{
    cStringContainer* empty = cStringContainer::SharedEmpty();
    QVERIFY(empty);
    QCOMPARE(cStringContainer::SharedEmpty(), empty);
    QVERIFY(empty->text().isEmpty());
    // With no parent, no QObject tree can delete the object that callers share.
    QCOMPARE(empty->parent(), nullptr);
}

void tst_StringContainer::customStripTypeKeepsItsList()
{
    QObject owner;
    auto* a = new cChannel(&owner, 0, 1, cChannel::DCA, QStringLiteral("DCA"));
    auto* b = new cChannel(&owner, 1, 2, cChannel::DCA, QStringLiteral("DCA"));
    // Declared after the owner, so the entry and its list go before the owner deletes the
    // channels.
    cCustomStripType entry(nullptr, cCustomStripType::LAYER_STRIP, 3, QStringLiteral("Layer"), {a, b});
    QCOMPARE(int(entry.typeId()), 2);
    QCOMPARE(entry.index(), 3);
    cCustomStripType::tChannelList* list = entry.channelList();
    QCOMPARE(list->parent(), &entry);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(list->toList(), (QList<cChannel*> {a, b}));

    QSignalSpy text(&entry, &cCustomStripType::buttonTextChanged);
    entry.setButtonText(QStringLiteral("Layer"));
    entry.setButtonText(QStringLiteral("Bank"));
    QCOMPARE(text.count(), 1);

    QSignalSpy listChanged(&entry, &cCustomStripType::channelListChanged);
    entry.setChannels({b});
    // setChannels() refills the same list object, so a pointer taken earlier stays valid and
    // channelListChanged need not fire.
    QCOMPARE(entry.channelList(), list);
    QCOMPARE(list->toList(), (QList<cChannel*> {b}));
    QCOMPARE(listChanged.count(), 0);
    // The list never deletes the channels.
    QCOMPARE(a->parent(), &owner);
    // With typeId() 2 for LAYER_STRIP above, the numbers are pinned: reordering the enum fails
    // here.
    QCOMPARE(int(cCustomStripType::CUSTOM_STRIP), 0);
    QCOMPARE(int(cCustomStripType::CHANNEL_BANK), 1);
}

QTEST_GUILESS_MAIN(tst_StringContainer)
#include "tst_stringcontainer.moc"
