/*
 * Rebuilds the whole console menu each time the finder reports a unit found or lost, and once
 * during construction so that the fixed entries exist from the start. The lookups by index and by
 * address read the menu as the last refresh left it, so an index kept across a refresh may name
 * another console.
 */
#include "shell/UnitFinderModel.h"

#include "channels/menus/MenuModel.h"
#include "core/Logger.h"
#include "link/discovery/MultiUnitFinder.h"
#include "shell/Application.h"
#include "shell/PersistentLocalSettings.h"

cUnitFinderModel::cUnitFinderModel(const QString& query, const QString& offlineLabel, QObject* parent)
    : QObject(parent)
    , mMenu(new cMenuModel(QStringLiteral("UnitNameModel"), this))
    , mQuery(query)
    , mOfflineLabel(offlineLabel)
{
    if (cMultiUnitFinder* finder = cApplication::Instance()->UnitFinder()) {
        connect(finder, &cMultiUnitFinder::UnitFound, this, &cUnitFinderModel::RefreshUnitNames);
        connect(finder, &cMultiUnitFinder::UnitLost, this, &cUnitFinderModel::RefreshUnitNames);
    }
    RefreshUnitNames();
}

cUnitFinderModel::~cUnitFinderModel() = default;

QString cUnitFinderModel::ipStringFromIndex(int index) const
{
    iQtMenuItemInterface* item = (index >= 0 && index < mMenu->items()->count()) ? mMenu->itemAt(index) : nullptr;
    if (!item) {
        BRIO_LOG_ERROR("Unit index %d out of range", index);
        return QString();
    }
    return item->subtext();
}

QString cUnitFinderModel::NameForAddress(const QString& address) const
{
    // The fixed entries have an empty subtext, so an empty address could match one of them and
    // return its label as a console name.
    if (address.isEmpty())
        return QString();
    const int index = mMenu->indexForSubtext(address);
    iQtMenuItemInterface* item = index >= 0 ? mMenu->itemAt(index) : nullptr;
    return item ? item->buttonText() : QString();
}

void cUnitFinderModel::RefreshUnitNames()
{
    cMultiUnitFinder* finder = cApplication::Instance()->UnitFinder();
    const QList<sUnit> units = finder ? finder->UnitsForQuery(mQuery) : QList<sUnit>();

    mMenu->setCurrentIndex(0);
    mMenu->items()->deleteAll();
    if (HasOfflineEntry())
        mMenu->addMenuItem(mOfflineLabel, QString(), 0, 0);
    mMenu->addMenuItem(QStringLiteral("Other..."), QString(), 0, 0);
    // 2 with the offline entry, 1 without: "Other..." sits at fixed - 1 and unit i at fixed + i.
    const int fixed = mMenu->items()->count();

    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    const QString lastHost = settings->lastConnectedHost()->value();
    const bool offlineChosen = settings->lastSessionWasOffline()->value() && HasOfflineEntry();
    int selected = 0;
    if (!offlineChosen && settings->lastSessionWasOther()->value())
        selected = fixed - 1;

    for (int i = 0; i < units.size(); ++i) {
        const QString address = units[i].address.toString();
        mMenu->addMenuItem(units[i].name, address, 0, 0);
        // A console heard at the last address takes precedence over "Other..."; if two share the
        // address, the later one is selected. After an offline session the selection stays at 0.
        if (!offlineChosen && address == lastHost)
            selected = fixed + i;
    }
    mMenu->setCurrentIndex(selected);
    Q_EMIT unitsRefreshed();
}
