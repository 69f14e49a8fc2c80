#pragma once

#include <QObject>
#include <QString>

class cScene;

// The show manager: stores and recalls shows in the working folders.
class cShowManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kArchiveShowName = "Current";

    explicit cShowManager(QObject* parent = nullptr);

    // Copies the live state into a new scene under the dispatch lock and stores it
    // as the show "Current" in the archive folder. False when there is no live
    // state or the show could not be written.
    bool archiveCurrentState();

    // The per-user folder that holds the archived show.
    static QString archiveFolder();

protected:
    // Writes one show folder; show files come with the show store.
    virtual bool StoreShow(const cScene& scene, const QString& folder, const QString& name);
};
