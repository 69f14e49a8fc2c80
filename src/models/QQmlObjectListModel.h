#pragma once

#include "models/QQmlObjectListModelBase.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <utility>

// An ordered list of objects of the QObject type T, shown to QML as a list model.
// Role 256 "qtObject" is the item itself, role 257 + i is property i of T (so 257 is
// always "objectName"), and role 0 "display" exists when a display role name is given.
// Mapped notify signals of the items become dataChanged of their row. With a uid role
// name the items are also indexed by the text of that property.
//
// Ownership: an item that enters the list without a parent is adopted; on removal or
// clear the list schedules the deletion of exactly the items it parents. deleteAll()
// deletes every item whoever parents it, so it is only meant for lists whose items no
// other list shows.
template <typename T> class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = QByteArray(),
        const QByteArray& uidRole = QByteArray())
        : QQmlObjectListModelBase(parent)
        , mUidRoleName(uidRole)
        , mDisplayRoleName(displayRole)
        , mItemMetaObject(&T::staticMetaObject)
    {
        // The roles of T are read from its meta-object once; every list of T shares them.
        const sItemRoles& shared = ItemRoles();
        for (const QByteArray& name : shared.skippedNames) {
            qWarning() << "Can't have" << name << "as a role name in QQmlObjectListModel<"
                       << QByteArray(mItemMetaObject->className()) << ">";
        }
        mRoles = shared.roles;
        mRolePropertyIndex = shared.rolePropertyIndex;
        mSignalIndexToRole = shared.signalIndexToRole;
        if (!mDisplayRoleName.isEmpty()) {
            mRoles.insert(kDisplayRole, QByteArrayLiteral("display"));
            mDisplayPropertyIndex = mItemMetaObject->indexOfProperty(mDisplayRoleName.constData());
        }
        mWatchingItems = !mUidRoleName.isEmpty();
    }

    static constexpr int kDisplayRole = 0;
    static constexpr int kObjectRole = 256;
    static constexpr int kFirstPropertyRole = 257;

    // Qt model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: rows have no children.
        return parent.isValid() ? 0 : int(mItems.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        T* item = itemAtRow(index.row());
        if (!item)
            return QVariant();
        if (role == kObjectRole)
            return QVariant::fromValue(static_cast<QObject*>(item));
        // A property of T is read through its index, found once at construction.
        const int propertyIndex = role == kDisplayRole ? mDisplayPropertyIndex : mRolePropertyIndex.value(role, -1);
        if (propertyIndex >= 0)
            return mItemMetaObject->property(propertyIndex).read(item);
        const QByteArray name = roleName(role);
        if (name.isEmpty())
            return QVariant();
        return item->property(name.constData());
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        T* item = itemAtRow(index.row());
        const QByteArray name = roleName(role);
        if (!item || role == kObjectRole || name.isEmpty())
            return false;
        return item->setProperty(name.constData(), value);
    }

    QHash<int, QByteArray> roleNames() const override { return mRoles; }

    // Queries
    int size() const override { return mCount; }
    int count() const override { return mCount; }
    bool isEmpty() const override { return mItems.isEmpty(); }
    bool contains(QObject* item) const override { return mItems.contains(qobject_cast<T*>(item)); }
    int indexOf(QObject* item) const override { return int(mItems.indexOf(qobject_cast<T*>(item))); }
    int lastIndexOf(QObject* item) const override { return int(mItems.lastIndexOf(qobject_cast<T*>(item))); }

    int roleForName(const QByteArray& name) const override
    {
        for (auto it = mRoles.cbegin(); it != mRoles.cend(); ++it) {
            if (it.value() == name)
                return it.key();
        }
        return -1;
    }

    QObject* get(int idx) const override { return itemAtRow(idx); }
    QObject* get(const QString& uid) const override { return mIndexByUid.value(uid, nullptr); }
    QObject* getFirst() const override { return mItems.isEmpty() ? nullptr : mItems.first(); }
    QObject* getLast() const override { return mItems.isEmpty() ? nullptr : mItems.last(); }

    QVariantList toVarArray() const override
    {
        QVariantList list;
        list.reserve(mItems.size());
        for (T* item : mItems)
            list.append(QVariant::fromValue(item));
        return list;
    }

    // Typed access for the program's own code.
    T* at(int idx) const { return itemAtRow(idx); }
    const QList<T*>& toList() const { return mItems; }
    // The items from position on, at most length of them (all of them for a negative length).
    QList<T*> mid(int position, int length = -1) const { return mItems.mid(position, length); }

    // Changes
    void append(QObject* object) override
    {
        T* item = qobject_cast<T*>(object);
        if (!item)
            return;
        const int row = int(mItems.size());
        beginInsertRows(QModelIndex(), row, row);
        mItems.append(item);
        attachItem(item);
        endInsertRows();
        updateCount();
    }

    // Appends all items in order as one insertion.
    void append(const QList<T*>& items)
    {
        if (items.isEmpty())
            return;
        const int first = int(mItems.size());
        beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
        mItems.reserve(mItems.size() + items.size());
        mItems.append(items);
        for (T* item : items) {
            if (item)
                attachItem(item);
        }
        endInsertRows();
        updateCount();
    }

    void prepend(QObject* object) override
    {
        T* item = qobject_cast<T*>(object);
        if (!item)
            return;
        beginInsertRows(QModelIndex(), 0, 0);
        mItems.prepend(item);
        attachItem(item);
        endInsertRows();
        updateCount();
    }

    // idx 0 to count(); any other index inserts nothing.
    void insert(int idx, QObject* object) override
    {
        T* item = qobject_cast<T*>(object);
        if (!item || idx < 0 || idx > mItems.size())
            return;
        beginInsertRows(QModelIndex(), idx, idx);
        mItems.insert(idx, item);
        attachItem(item);
        endInsertRows();
        updateCount();
    }

    // Moves the item at idx in front of the item that is at row pos before the move
    // (pos == count() moves it to the end).
    void move(int idx, int pos) override
    {
        const int n = int(mItems.size());
        if (idx < 0 || idx >= n || pos < 0 || pos > n || pos == idx || pos == idx + 1)
            return;
        beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), pos);
        mItems.move(idx, pos < idx ? pos : pos - 1);
        endMoveRows();
    }

    void remove(QObject* object) override
    {
        T* item = qobject_cast<T*>(object);
        if (!item)
            return;
        const int row = int(mItems.indexOf(item));
        if (row >= 0)
            remove(row);
    }

    void remove(int idx) override
    {
        if (idx < 0 || idx >= mItems.size())
            return;
        beginRemoveRows(QModelIndex(), idx, idx);
        T* item = mItems.takeAt(idx);
        // An item listed twice stays attached while one of its rows remains.
        if (item && !mItems.contains(item))
            detachItem(item);
        endRemoveRows();
        updateCount();
    }

    void clear() override
    {
        if (mItems.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, int(mItems.size()) - 1);
        for (T* item : std::as_const(mItems)) {
            if (item)
                detachItem(item);
        }
        mItems.clear();
        endRemoveRows();
        updateCount();
    }

    // Removes every item, then deletes each one, whoever its parent is.
    void deleteAll()
    {
        if (mItems.isEmpty())
            return;
        QList<T*> former = mItems;
        clear();
        // Each item once, even when it was listed twice.
        std::sort(former.begin(), former.end());
        former.erase(std::unique(former.begin(), former.end()), former.end());
        for (T* item : std::as_const(former))
            delete item;
    }

protected:
    // Called for every item that enters the list.
    virtual void takeOwnership(T* item)
    {
        if (item->parent())
            return;
        qDebug() << "WARNING - QQmlObjectListModel taking ownership!";
        item->setParent(this);
    }

    void onItemPropertyChanged() override
    {
        QObject* source = sender();
        // Compare pointers only: a queued notification may outlive its sender.
        int row = -1;
        for (int i = 0; i < mItems.size(); ++i) {
            if (static_cast<QObject*>(mItems.at(i)) == source) {
                row = i;
                break;
            }
        }
        if (row < 0)
            return;
        T* item = mItems.at(row);
        const int role = mSignalIndexToRole.value(senderSignalIndex(), -1);
        if (role < 0)
            return;
        QList<int> roles {role};
        const QByteArray name = mRoles.value(role);
        if (!mDisplayRoleName.isEmpty() && name == mDisplayRoleName)
            roles.append(kDisplayRole);
        const QModelIndex modelIndex = index(row, 0);
        Q_EMIT dataChanged(modelIndex, modelIndex, roles);
        if (!mUidRoleName.isEmpty() && name == mUidRoleName)
            updateUid(item);
    }

private:
    // What every list of T derives from T's meta-object.
    struct sItemRoles
    {
        QHash<int, QByteArray> roles;       // without the display role
        QHash<int, int> signalIndexToRole;  // notify signal's method index -> role
        QHash<int, int> rolePropertyIndex;  // role -> property index of T
        QList<int> notifySignals;           // the keys of signalIndexToRole, in property order
        QList<QByteArray> skippedNames;     // reserved property names that get no role
        int handlerIndex = -1;              // onItemPropertyChanged()
    };

    static const sItemRoles& ItemRoles()
    {
        static const sItemRoles shared = [] {
            static const QSet<QByteArray> reserved = {"id", "index", "class", "model", "modelData"};
            sItemRoles made;
            made.handlerIndex
                = QQmlObjectListModelBase::staticMetaObject.indexOfMethod("onItemPropertyChanged()");
            made.roles.insert(kObjectRole, QByteArrayLiteral("qtObject"));
            const QMetaObject* meta = &T::staticMetaObject;
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const int role = kFirstPropertyRole + i;
                const QMetaProperty property = meta->property(i);
                const QByteArray name(property.name());
                if (reserved.contains(name)) {
                    made.skippedNames.append(name);
                    continue;
                }
                made.roles.insert(role, name);
                made.rolePropertyIndex.insert(role, i);
                if (property.hasNotifySignal()) {
                    const int signal = property.notifySignalIndex();
                    if (!made.signalIndexToRole.contains(signal))
                        made.notifySignals.append(signal);
                    made.signalIndexToRole.insert(signal, role); // the last property of a shared signal
                }
            }
            return made;
        }();
        return shared;
    }

    T* itemAtRow(int row) const { return (row >= 0 && row < mItems.size()) ? mItems.at(row) : nullptr; }

    QByteArray roleName(int role) const { return role == kDisplayRole ? mDisplayRoleName : mRoles.value(role); }

    void updateCount()
    {
        if (mCount != mItems.size()) {
            mCount = int(mItems.size());
            Q_EMIT countChanged();
        }
    }

    void updateUid(T* item)
    {
        const QString oldKey = mIndexByUid.key(item);
        if (!oldKey.isEmpty())
            mIndexByUid.remove(oldKey);
        const QString key = item->property(mUidRoleName.constData()).toString();
        if (!key.isEmpty())
            mIndexByUid.insert(key, item);
    }

    void attachItem(T* item)
    {
        takeOwnership(item);
        if (mWatchingItems)
            WatchItem(item);
        if (!mUidRoleName.isEmpty())
            updateUid(item);
    }

    // The item's notify signals reach onItemPropertyChanged. By method index: the
    // signals and the handler were checked once, when the roles were read.
    void WatchItem(T* item)
    {
        const sItemRoles& shared = ItemRoles();
        for (const int signal : shared.notifySignals) {
            QMetaObject::connect(item, signal, this, shared.handlerIndex,
                Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
        }
    }

    // Nobody hears dataChanged before somebody connects to it, so the items' signals
    // are only connected from then on (at once for a list indexed by uid, whose index
    // follows the items' changes); a list made and filled at start-up that no view
    // shows costs no connection per item.
    void StartWatchingItems()
    {
        if (mWatchingItems)
            return;
        mWatchingItems = true;
        for (T* item : std::as_const(mItems)) {
            if (item)
                WatchItem(item);
        }
    }

    void connectNotify(const QMetaMethod& signal) override
    {
        QQmlObjectListModelBase::connectNotify(signal);
        if (signal == QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged))
            StartWatchingItems();
    }

    void detachItem(T* item)
    {
        disconnect(this, nullptr, item, nullptr);
        disconnect(item, nullptr, this, nullptr);
        if (!mUidRoleName.isEmpty()) {
            const QString key = mIndexByUid.key(item);
            if (!key.isEmpty())
                mIndexByUid.remove(key);
        }
        if (item->parent() == this)
            item->deleteLater();
    }

    int mCount = 0;
    QByteArray mUidRoleName;
    QByteArray mDisplayRoleName;
    const QMetaObject* mItemMetaObject; // roles come from T, not from the run-time class
    QHash<int, QByteArray> mRoles;
    QHash<int, int> mSignalIndexToRole;
    QHash<int, int> mRolePropertyIndex; // role -> property index of T
    int mDisplayPropertyIndex = -1;
    bool mWatchingItems = false; // the items' notify signals are connected
    QList<T*> mItems;
    QHash<QString, T*> mIndexByUid;
};
