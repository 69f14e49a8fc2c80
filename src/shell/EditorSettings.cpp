/*
 * Lets the user pick an offline console model from a menu and treats the pick as pending until it
 * is applied. The menu's current row holds the pick and the persistent settings hold the model in
 * force; the pending flag tells whether they differ. Applying goes through the show manager, and
 * the settings' change signal then brings row and flag back in line.
 */
#include "shell/EditorSettings.h"

#include "channels/menus/MenuModel.h"
#include "core/Logger.h"
#include "shell/PersistentLocalSettings.h"
#include "shows/ShowManager.h"

cEditorSettings::cEditorSettings(QObject* parent)
    : QObject(parent)
    , mOfflineBoxIdMenuModel(new cMenuModel(QStringLiteral("OfflineBoxIdMenuModel"),
          QList<cMenuModel::sItem> {
              {QStringLiteral("TZ-S"), 0, 1},
              {QStringLiteral("TZ-M"), 0, 2},
              {QStringLiteral("TZ-L"), 0, 3},
              {QStringLiteral("TZ-Rack"), 0, 7},
          },
          this))
{
    // Selects the stored model's row before the menu signal is connected, so this first selection
    // does not reach the slot.
    cancelPendingOfflineBoxId();
    connect(mOfflineBoxIdMenuModel, &cMenuItemInterfaceModel::currentIndexChanged, this,
        &cEditorSettings::offlineBoxIdSelectionChangedSlot);
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    connect(
        settings, &cPersistentLocalSettings::offlineBoxIDChanged, this, &cEditorSettings::cancelPendingOfflineBoxId);
    connect(settings, &cPersistentLocalSettings::offlineBoxIDChanged, this, &cEditorSettings::offlineUnitStringChanged);
    // Run by hand because the selection above was made before the connect.
    offlineBoxIdSelectionChangedSlot();
}

cEditorSettings::~cEditorSettings() = default;

QString cEditorSettings::offlineUnitString() const
{
    switch (cPersistentLocalSettings::Instance()->offlineBoxID()) {
    case 1: return QStringLiteral("TZ-S");
    case 2: return QStringLiteral("TZ-M");
    case 3: return QStringLiteral("TZ-L");
    case 7: return QStringLiteral("TZ-X");
    default: return QString();
    }
}

void cEditorSettings::SetPending(bool pending)
{
    // Signals only on a real change, so bindings are not woken by repeated calls.
    if (mChangeIsPendingOfflineBoxId == pending)
        return;
    mChangeIsPendingOfflineBoxId = pending;
    Q_EMIT changeIsPendingOfflineBoxIdChanged();
}

void cEditorSettings::cancelPendingOfflineBoxId()
{
    const int index = mOfflineBoxIdMenuModel->indexForValue(cPersistentLocalSettings::Instance()->offlineBoxID());
    // A model without a menu row falls back to the first row.
    mOfflineBoxIdMenuModel->setCurrentIndex(index < 0 ? 0 : index);
    SetPending(false);
}

void cEditorSettings::offlineBoxIdSelectionChangedSlot()
{
    const int index = mOfflineBoxIdMenuModel->currentIndex();
    iQtMenuItemInterface* item = mOfflineBoxIdMenuModel->itemAt(index);
    if (!item) {
        BRIO_LOG_ERROR("%s cMenuItem == nullptr for index:%d", "offlineBoxIdSelectionChangedSlot", index);
        return;
    }
    // With model 3 stored, picking the row of value 1 sets the flag, and going back to the row of
    // value 3 clears it without applying anything.
    SetPending(item->value() != cPersistentLocalSettings::Instance()->offlineBoxID());
}

void cEditorSettings::applyPendingOfflineBoxId()
{
    const int index = mOfflineBoxIdMenuModel->currentIndex();
    iQtMenuItemInterface* item = mOfflineBoxIdMenuModel->itemAt(index);
    if (!item) {
        BRIO_LOG_ERROR("%s cMenuItem == nullptr for index:%d", "applyPendingOfflineBoxId", index);
        return;
    }
    const int boxId = item->value();
    if (!mShowManager) {
        BRIO_LOG_ERROR("%s no show manager for box id:%d", "applyPendingOfflineBoxId", boxId);
        return;
    }
    // The archive must come first: once the model is switched, the current state is no longer that
    // of the old model.
    mShowManager->archiveCurrentState();
    mShowManager->setOfflineBoxId(UBYTE(boxId));
}
