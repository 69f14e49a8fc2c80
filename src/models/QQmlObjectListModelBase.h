/*
 * Gives object list models a moc-processed base that is not a template, since moc cannot handle
 * Q_OBJECT in a class template. A templated subclass overrides the pure virtual slots, and QML
 * calls reach it by virtual dispatch.
 */
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>

// The part of every object list model that QML sees: the count and the list API.
// QQmlObjectListModel<T> implements it for one item type.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit QQmlObjectListModelBase(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {}

public Q_SLOTS:
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject* item) const = 0;
    virtual int indexOf(QObject* item) const = 0;
    virtual int lastIndexOf(QObject* item) const = 0;
    virtual int roleForName(const QByteArray& name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject* item) = 0;
    virtual void prepend(QObject* item) = 0;
    virtual void insert(int idx, QObject* item) = 0;
    virtual void move(int idx, int pos) = 0;
    virtual void remove(QObject* item) = 0;
    // An integer argument picks this overload, even a literal 0: remove(0) means row 0, not a null
    // item.
    virtual void remove(int idx) = 0;
    virtual QObject* get(int idx) const = 0;
    virtual QObject* get(const QString& uid) const = 0;
    virtual QObject* getFirst() const = 0;
    virtual QObject* getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;

protected Q_SLOTS:
    // Takes no arguments, so item notify signals of any signature can connect; sender() tells
    // which item fired.
    virtual void onItemPropertyChanged() = 0;

Q_SIGNALS:
    // Row signals do not refresh bindings on count, so implementations must emit this whenever the
    // count changes.
    void countChanged();
};
