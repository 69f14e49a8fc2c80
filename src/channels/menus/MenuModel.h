#pragma once

#include "channels/menus/MenuItemInterfaceModel.h"

// The menu the program's managers create and fill.
class cMenuModel : public cMenuItemInterfaceModel
{
    Q_OBJECT

public:
    struct sItem
    {
        QString buttonText;
        int type = 0;
        int value = 0;
    };
    struct sSubtextItem
    {
        QString buttonText;
        QString subtext;
        int type = 0;
        int value = 0;
    };

    cMenuModel(const QString& modelName, QObject* parent);
    // One entry per item, in order, appended as one insertion.
    cMenuModel(const QString& modelName, const QList<sItem>& items, QObject* parent);
    cMenuModel(const QString& modelName, const QList<sSubtextItem>& items, QObject* parent);
    ~cMenuModel() override;

    iQtMenuItemInterface* itemAt(int index) const override;
};
