/*
 * Keeps a menu's entries with its current row and finds the row that holds a given value, type,
 * text or channel. The searches run through findFirst(), and the calls that act on the current
 * entry go through CurrentMenuItem(), which copes with a row outside the list. The row is a bare
 * number beside the list, so insertItem() and removeItem() adjust it when entries shift. The
 * shorter add functions fill in defaults and end in the one that builds the entry and appends it.
 */
#include "channels/menus/MenuItemInterfaceModel.h"

#include "channels/menus/ChannelMenuItem.h"
#include "channels/menus/MenuItem.h"
#include "core/Logger.h"

#include <algorithm>

cMenuItemInterfaceModel::cMenuItemInterfaceModel(const QString& modelName, QObject* parent)
    : QObject(parent)
    , mItems(new tItemList(this))
    , mModelName(modelName)
{}

cMenuItemInterfaceModel::~cMenuItemInterfaceModel() = default;

iQtMenuItemInterface* cMenuItemInterfaceModel::itemAtCurrentIndex() const
{
    // Unlike CurrentMenuItem(), this writes no log entry for a row past the end.
    return mItems->at(mCurrentIndex);
}

bool cMenuItemInterfaceModel::setCurrentIndex(int index)
{
    if (mCurrentIndex == index)
        return false;
    mCurrentIndex = index;
    Q_EMIT currentIndexChanged();
    return true;
}

int cMenuItemInterfaceModel::findFirst(const std::function<bool(const iQtMenuItemInterface&)>& match) const
{
    // Null entries are skipped before match() gets a reference. The lowest matching row wins, so
    // with duplicates, say value 5 in rows 2 and 4, the answer is 2.
    const QList<iQtMenuItemInterface*>& list = mItems->toList();
    for (int row = 0; row < list.size(); ++row) {
        if (list.at(row) && match(*list.at(row)))
            return row;
    }
    return -1;
}

int cMenuItemInterfaceModel::indexForValue(int Value) const
{
    return findFirst([Value](const iQtMenuItemInterface& item) { return item.value() == Value; });
}

int cMenuItemInterfaceModel::indexForType(int Type) const
{
    return findFirst([Type](const iQtMenuItemInterface& item) { return item.type() == Type; });
}

int cMenuItemInterfaceModel::indexForValueAndType(int value, int type) const
{
    return findFirst(
        [value, type](const iQtMenuItemInterface& item) { return item.value() == value && item.type() == type; });
}

int cMenuItemInterfaceModel::indexForSubtext(const QString& subtext) const
{
    return findFirst([&subtext](const iQtMenuItemInterface& item) { return item.subtext() == subtext; });
}

int cMenuItemInterfaceModel::indexForButtonText(const QString& buttonText) const
{
    return findFirst([&buttonText](const iQtMenuItemInterface& item) { return item.buttonText() == buttonText; });
}

int cMenuItemInterfaceModel::indexForChannel(const cChannel* channel) const
{
    if (!channel)
        return -1;
    // The kind is tested before the cast; static_cast does no check of its own, so the order of
    // the two conditions must stay.
    return findFirst([channel](const iQtMenuItemInterface& item) {
        return item.itemKind() == MENU_ITEM_KIND_CHANNEL
            && static_cast<const cChannelMenuItem&>(item).channel() == channel;
    });
}

iQtMenuItemInterface* cMenuItemInterfaceModel::itemForValue(int value) const
{
    // Without a match the row passed on is -1, which lies outside the list.
    return mItems->at(indexForValue(value));
}

iQtMenuItemInterface* cMenuItemInterfaceModel::CurrentMenuItem() const
{
    // No selection and an empty list are normal states and give null quietly. A row past the end
    // of a filled list is logged as an error.
    if (mCurrentIndex < 0 || mItems->isEmpty())
        return nullptr;
    if (mCurrentIndex >= mItems->count()) {
        BRIO_LOG_ERROR("%s mCurrentIndex out of range (%d)", qUtf8Printable(mModelName), mCurrentIndex);
        return nullptr;
    }
    return mItems->at(mCurrentIndex);
}

int cMenuItemInterfaceModel::CurrentMenuItemValue() const
{
    iQtMenuItemInterface* item = CurrentMenuItem();
    // The result 0 can mean no current entry or an entry whose value is 0; callers that must tell
    // them apart use CurrentMenuItem().
    return item ? item->value() : 0;
}

cChannel* cMenuItemInterfaceModel::CurrentChannel() const
{
    iQtMenuItemInterface* item = CurrentMenuItem();
    if (!item || item->itemKind() != MENU_ITEM_KIND_CHANNEL)
        return nullptr;
    return static_cast<cChannelMenuItem*>(item)->channel();
}

void cMenuItemInterfaceModel::activateCurrent()
{
    if (iQtMenuItemInterface* item = CurrentMenuItem())
        item->activate();
}

iQtMenuItemInterface* cMenuItemInterfaceModel::itemAt(int index) const
{
    return mItems->at(index);
}

cMenuItem* cMenuItemInterfaceModel::addMenuItem(const QString& buttonText, int type, int value)
{
    return addMenuItem(buttonText, QString(), QString(), type, value, true);
}

cMenuItem* cMenuItemInterfaceModel::addMenuItem(const QString& buttonText, const QString& subtext, int type, int value)
{
    return addMenuItem(buttonText, subtext, QString(), type, value, true);
}

cMenuItem* cMenuItemInterfaceModel::addMenuItem(
    const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value)
{
    return addMenuItem(buttonText, subtext, imageSource, type, value, true);
}

cMenuItem* cMenuItemInterfaceModel::addMenuItem(
    const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value, bool enabled)
{
    auto* item = new cMenuItem(buttonText, subtext, imageSource, type, value, enabled, mItems);
    mItems->append(item);
    return item;
}

cChannelMenuItem* cMenuItemInterfaceModel::addChannelMenuItem(cChannel* channel, int type, int value)
{
    auto* item = new cChannelMenuItem(channel, type, value, mItems);
    mItems->append(item);
    return item;
}

cChannelMenuItem* cMenuItemInterfaceModel::addChannelMenuItem(cChannel* channel)
{
    return addChannelMenuItem(channel, 0, 0);
}

iQtMenuItemInterface* cMenuItemInterfaceModel::appendItem(iQtMenuItemInterface* item)
{
    if (item)
        mItems->append(item);
    return item;
}

void cMenuItemInterfaceModel::appendItems(const QList<iQtMenuItemInterface*>& items)
{
    mItems->append(items);
}

void cMenuItemInterfaceModel::insertItem(int position, iQtMenuItemInterface* item)
{
    if (!item || position < 0 || position > mItems->count())
        return;
    // The list grows first, so the row set next exists when currentIndexChanged goes out. With
    // current row 2, an insert at 1 gives 3 and an insert at 3 leaves 2. A current row of -1
    // stays, since position is at least 0.
    mItems->insert(position, item);
    if (mCurrentIndex >= position)
        setCurrentIndex(mCurrentIndex + 1);
}

void cMenuItemInterfaceModel::insertSorted(iQtMenuItemInterface* item, const tLessThan& lessThan)
{
    if (!item || !lessThan)
        return;
    // The binary search needs a list already sorted by the same lessThan. An entry equal to
    // existing ones goes in before them.
    const QList<iQtMenuItemInterface*>& list = mItems->toList();
    const auto at = std::lower_bound(list.cbegin(), list.cend(), item, lessThan);
    mItems->insert(int(at - list.cbegin()), item);
}

void cMenuItemInterfaceModel::removeItem(iQtMenuItemInterface* item)
{
    const int row = mItems->indexOf(item);
    if (!item || row < 0)
        return;
    // The new row is worked out for the list as it will be after the removal. Removing row 3 while
    // the current row is 1 gives 2; removing row 3 while it is 5 gives 3, the entry that followed.
    // Removing the last remaining entry gives -1.
    int index;
    if (mItems->count() == 1)
        index = -1;
    else if (row == 0)
        index = 0;
    else if (mCurrentIndex <= row)
        index = row - 1;
    else
        index = row;
    // The row changes before the entry goes, so a current row at the end of the list does not
    // point past it once the list is shorter.
    setCurrentIndex(index);
    mItems->remove(row);
}

void cMenuItemInterfaceModel::addNumberedItems(int first, int count)
{
    QList<iQtMenuItemInterface*> items;
    // A negative count would be an invalid reserve; it is raised to 0 here, and the loop below
    // then adds nothing. First 4 with count 3 gives 4, 5 and 6.
    items.reserve(qMax(count, 0));
    for (int number = first; number < first + count; ++number)
        items.append(new cMenuItem(QString::number(number), QString(), 0, number, mItems));
    appendItems(items);
}

void cMenuItemInterfaceModel::setTypeOfAll(int type)
{
    // The loop walks its own copy of the list, so a slot on typeChanged that adds or removes rows
    // does not disturb the iteration.
    const QList<iQtMenuItemInterface*> items = mItems->toList();
    for (iQtMenuItemInterface* item : items) {
        if (item)
            item->setType(type);
    }
}

void cMenuItemInterfaceModel::setTypeAt(int type, int row)
{
    if (iQtMenuItemInterface* item = mItems->at(row))
        item->setType(type);
}

void cMenuItemInterfaceModel::setSubtextAt(const QString& subtext, int row)
{
    if (iQtMenuItemInterface* item = mItems->at(row))
        item->setSubtext(subtext);
}

void cMenuItemInterfaceModel::setEnabledAt(bool enabled, int row)
{
    if (iQtMenuItemInterface* item = mItems->at(row))
        item->setEnabled(enabled);
}

void cMenuItemInterfaceModel::finishPopulate() {}
