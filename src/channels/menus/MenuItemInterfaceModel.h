#pragma once

#include "channels/menus/MenuItemInterface.h"
#include "models/QQmlObjectListModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class cChannel;
class cChannelMenuItem;
class cMenuItem;

// A menu: a list of entries that QML shows, a current row (-1 for none) and a name.
// Entries carry the console value in `value` and the shown text in `buttonText`.
// Entries the menu creates are children of its entry list and die with it; an entry
// that another menu created may be shown here too and is never deleted by this menu.
class cMenuItemInterfaceModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<iQtMenuItemInterface>* items READ items CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString modelName READ modelName CONSTANT)
    Q_PROPERTY(iQtMenuItemInterface* itemAtCurrentIndex READ itemAtCurrentIndex NOTIFY currentIndexChanged)

public:
    using tItemList = QQmlObjectListModel<iQtMenuItemInterface>;
    // Strict weak order on two entries, true when the first goes before the second.
    using tLessThan = std::function<bool(const iQtMenuItemInterface*, const iQtMenuItemInterface*)>;

    cMenuItemInterfaceModel(const QString& modelName, QObject* parent);
    ~cMenuItemInterfaceModel() override;

    tItemList* items() const { return mItems; }
    int currentIndex() const { return mCurrentIndex; }
    QString modelName() const { return mModelName; }
    // The entry at the current row; null for a row outside the list.
    iQtMenuItemInterface* itemAtCurrentIndex() const;

    // Stores the row without a range test; true (and currentIndexChanged) when it differs.
    bool setCurrentIndex(int index);

    Q_INVOKABLE int indexForValue(int Value) const;
    Q_INVOKABLE int indexForType(int Type) const;
    int indexForValueAndType(int value, int type) const;
    int indexForSubtext(const QString& subtext) const;
    int indexForButtonText(const QString& buttonText) const;
    // The row of the channel entry of that channel; -1 for none.
    int indexForChannel(const cChannel* channel) const;
    iQtMenuItemInterface* itemForValue(int value) const;

    // The entry at the current row; null for none, logged when the row is past the end.
    iQtMenuItemInterface* CurrentMenuItem() const;
    int CurrentMenuItemValue() const;
    // The channel of the current entry when it is a channel entry, else null.
    cChannel* CurrentChannel() const;
    void activateCurrent();

    virtual iQtMenuItemInterface* itemAt(int index) const;

    cMenuItem* addMenuItem(const QString& buttonText, int type, int value);
    cMenuItem* addMenuItem(const QString& buttonText, const QString& subtext, int type, int value);
    cMenuItem* addMenuItem(
        const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value);
    cMenuItem* addMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type,
        int value, bool enabled);

    // A channel entry, a child of the entry list, appended.
    cChannelMenuItem* addChannelMenuItem(cChannel* channel, int type, int value);
    cChannelMenuItem* addChannelMenuItem(cChannel* channel);

    // Appends one entry; an entry without a parent becomes a child of the entry list.
    iQtMenuItemInterface* appendItem(iQtMenuItemInterface* item);
    // Appends the entries as one insertion.
    void appendItems(const QList<iQtMenuItemInterface*>& items);
    // Inserts at a row from 0 to the count; a current row at or after it moves down one.
    void insertItem(int position, iQtMenuItemInterface* item);
    // Inserts before the first entry that does not go before the new one.
    void insertSorted(iQtMenuItemInterface* item, const tLessThan& lessThan);
    // Removes the entry; the current row lands next to the removed one.
    void removeItem(iQtMenuItemInterface* item);
    // Entries for the numbers first .. first + count - 1 (text and value the number).
    void addNumberedItems(int first, int count);

    void setTypeOfAll(int type);
    void setTypeAt(int type, int row);
    void setSubtextAt(const QString& subtext, int row);
    void setEnabledAt(bool enabled, int row);

    // Called by fillers when they are done.
    void finishPopulate();

Q_SIGNALS:
    void currentIndexChanged();

private:
    int findFirst(const std::function<bool(const iQtMenuItemInterface&)>& match) const;

    tItemList* mItems;
    int mCurrentIndex = -1;
    const QString mModelName;
};
