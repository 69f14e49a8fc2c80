/*
 * Builds a menu from a table of texts, types and values in one constructor call. The entries are
 * collected in a local list first and handed to appendItems() together, so the entry list sees a
 * single insertion.
 */
#include "channels/menus/MenuModel.h"

#include "channels/menus/MenuItem.h"

cMenuModel::cMenuModel(const QString& modelName, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{}

cMenuModel::cMenuModel(const QString& modelName, const QList<sItem>& items, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{
    QList<iQtMenuItemInterface*> entries;
    entries.reserve(items.size());
    // The parameter items hides the accessor of that name, hence this->items(), which gives the
    // new entries their parent.
    for (const sItem& item : items)
        entries.append(new cMenuItem(item.buttonText, QString(), item.type, item.value, this->items()));
    appendItems(entries);
}

cMenuModel::cMenuModel(const QString& modelName, const QList<sSubtextItem>& items, QObject* parent)
    : cMenuItemInterfaceModel(modelName, parent)
{
    QList<iQtMenuItemInterface*> entries;
    entries.reserve(items.size());
    for (const sSubtextItem& item : items)
        entries.append(new cMenuItem(item.buttonText, item.subtext, item.type, item.value, this->items()));
    appendItems(entries);
}

cMenuModel::~cMenuModel() = default;

iQtMenuItemInterface* cMenuModel::itemAt(int index) const
{
    return cMenuItemInterfaceModel::itemAt(index);
}
