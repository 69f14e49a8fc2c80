#pragma once

#include "channels/menus/MenuModel.h"

#include <QObject>
#include <QString>

// The menu of consoles one connection offers: the fixed entries ("Offline" for the
// normal connection, then "Other...") followed by every console the application's
// finder heard for the query, with its address as the entry's subtext. The entry
// selected after a refresh follows the last session's settings.
class cUnitFinderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* model READ model CONSTANT)
    Q_PROPERTY(int offlineModeIndex READ offlineModeIndex CONSTANT)
    Q_PROPERTY(int otherIndex READ otherIndex CONSTANT)

public:
    // An empty offline label means no "Offline" entry.
    cUnitFinderModel(const QString& query, const QString& offlineLabel, QObject* parent);
    ~cUnitFinderModel() override;

    cMenuModel* model() const { return mMenu; }
    bool HasOfflineEntry() const { return !mOfflineLabel.isEmpty(); }
    int offlineModeIndex() const { return HasOfflineEntry() ? 0 : -1; }
    int otherIndex() const { return HasOfflineEntry() ? 1 : 0; }

    // The address text of an entry; empty for the fixed entries and, logged, for an
    // index outside the list.
    QString ipStringFromIndex(int index) const;
    // The console name of the entry with that address; empty when none has it.
    QString NameForAddress(const QString& address) const;

Q_SIGNALS:
    void unitsRefreshed();

public Q_SLOTS:
    void RefreshUnitNames();

private:
    cMenuModel* mMenu;
    const QString mQuery;
    const QString mOfflineLabel;
};
