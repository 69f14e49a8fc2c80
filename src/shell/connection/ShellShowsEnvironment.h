#pragma once

#include "shows/ShowsEnvironment.h"

// The program's side of the shows layer's environment: the persistent setting
// "WorkingShowDir", the offline model "OfflineBoxID" and the settings reset, the application object's error popup,
// share hook and storage-volume notices, and the connection root's online test.
class cShellShowsEnvironment : public cShowsEnvironment
{
    Q_OBJECT

public:
    explicit cShellShowsEnvironment(QObject* parent = nullptr);
    ~cShellShowsEnvironment() override;

    QString WorkingShowDir() const override;
    void SetWorkingShowDir(const QString& path) override;
    int OfflineBoxID() const override;
    void SetOfflineBoxID(int id) override;
    void ErrorMessage(const QString& title, const QString& text) override;
    void ShareFile(const QString& path, const QString& title) override;
    bool IsOnlineConnected() const override;
};
