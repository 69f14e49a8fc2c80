/*
 * Finds tracked objects by reading the owner's properties, so that each is cleared, announced and
 * deleted in that order.
 */
#include "drivers/PropertyCleaner.h"

#include <QMetaProperty>

cPropertyCleaner::cPropertyCleaner(QObject* owner)
    : QObject(owner)
{}

cPropertyCleaner::~cPropertyCleaner() = default;

void cPropertyCleaner::AddProperty(QObject** member)
{
    if (!member || !*member)
        return;
    mTracked[*member] = member;
}

QObject* cPropertyCleaner::ObjectFromVariant(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QObject*>())
        return value.value<QObject*>();
    const QMetaType type = value.metaType();
    // Lets through pointers to QObject subclasses, which the exact comparison above misses;
    // numbers, strings and the like give null.
    if (!(type.flags() & QMetaType::PointerToQObject))
        return nullptr;
    QObject* object = nullptr;
    if (!QMetaType::convert(type, value.constData(), QMetaType::fromType<QObject*>(), &object))
        return nullptr;
    return object;
}

void cPropertyCleaner::Clean()
{
    QObject* owner = parent();
    if (owner) {
        // Called from the owner's destructor, this is the meta-object of the class being
        // destroyed; properties of classes derived from it are not seen.
        const QMetaObject* meta = owner->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QObject* object = ObjectFromVariant(property.read(owner));
            if (!object)
                continue;
            const auto it = mTracked.find(object);
            if (it == mTracked.end())
                continue;
            QObject** member = it->second;
            // Forgotten before the delete, so the last loop cannot delete it twice.
            mTracked.erase(it);
            *member = nullptr;
            // The member is already null, so a binding that reads the property again gets null and
            // not the dying object.
            if (property.hasNotifySignal())
                property.notifySignal().invoke(owner, Qt::DirectConnection);
            delete object;
        }
    }
    // Objects that no property showed, or all of them when there is no owner, go without a signal.
    for (auto& [object, member] : mTracked) {
        *member = nullptr;
        delete object;
    }
    mTracked.clear();
}
