#pragma once

#include <QObject>
#include <QString>

class cMenuModel;
class cShowManager;

// The chooser of the console model the offline editor simulates. The menu shows the
// models; a choice that differs from the stored model is pending until it is applied
// or cancelled. The stored model comes from the persistent settings.
class cEditorSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* offlineBoxIdMenuModel READ offlineBoxIdMenuModel CONSTANT)
    Q_PROPERTY(
        bool changeIsPendingOfflineBoxId READ changeIsPendingOfflineBoxId NOTIFY changeIsPendingOfflineBoxIdChanged)
    Q_PROPERTY(QString offlineUnitString READ offlineUnitString NOTIFY offlineUnitStringChanged)

public:
    explicit cEditorSettings(QObject* parent);
    ~cEditorSettings() override;

    cMenuModel* offlineBoxIdMenuModel() const { return mOfflineBoxIdMenuModel; }
    bool changeIsPendingOfflineBoxId() const { return mChangeIsPendingOfflineBoxId; }
    // The model name of the stored offline model ("TZ-S", "TZ-M", "TZ-L", "TZ-X").
    QString offlineUnitString() const;

    // The hub's show manager, not owned; null (the default) makes applying a logged no-op.
    void SetShowManager(cShowManager* showManager) { mShowManager = showManager; }
    cShowManager* ShowManager() const { return mShowManager; }

    // Archives the current state and switches the offline console to the chosen model.
    Q_INVOKABLE void applyPendingOfflineBoxId();

public Q_SLOTS:
    // The menu goes back to the stored model; nothing is pending afterwards.
    void cancelPendingOfflineBoxId();
    void offlineBoxIdSelectionChangedSlot();

Q_SIGNALS:
    void changeIsPendingOfflineBoxIdChanged();
    void offlineUnitStringChanged();

private:
    void SetPending(bool pending);

    cMenuModel* mOfflineBoxIdMenuModel;
    bool mChangeIsPendingOfflineBoxId = false;
    cShowManager* mShowManager = nullptr;
};
