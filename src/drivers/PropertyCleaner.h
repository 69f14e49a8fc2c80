#pragma once

#include <QObject>
#include <QVariant>

#include <map>

// Tracks the objects an owner keeps in pointer members published as properties,
// and deletes them when the owner goes: each property is cleared and its notify
// signal fired before the object is deleted. A child of its owner; the owner
// calls Clean from its destructor while holding the dispatch lock.
class cPropertyCleaner : public QObject
{
    Q_OBJECT

public:
    explicit cPropertyCleaner(QObject* owner);
    ~cPropertyCleaner() override;

    // Tracks the object now held in *member (a tracked object moves to the new member).
    void AddProperty(QObject** member);
    void Clean();

    virtual QObject* ObjectFromVariant(const QVariant& value);

    std::size_t TrackedCount() const { return mTracked.size(); }

private:
    std::map<QObject*, QObject**> mTracked;
};
