#pragma once

#include "shows/ShowsEnvironment.h"

#include <QPair>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The shows layer's environment for tests, installed while it lives: the setting in a
// QSettings file of a temporary folder, every error message and share recorded, the
// online flag as the test sets it, the two notices raised by the test.
class cRecordingShowsEnvironment : public cShowsEnvironment
{
public:
    cRecordingShowsEnvironment()
        : mSettings(mFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
        Install(this);
    }
    ~cRecordingShowsEnvironment() override { Install(nullptr); }

    QString WorkingShowDir() const override { return mSettings.value(QStringLiteral("WorkingShowDir")).toString(); }
    void SetWorkingShowDir(const QString& path) override { mSettings.setValue(QStringLiteral("WorkingShowDir"), path); }
    void ErrorMessage(const QString& title, const QString& text) override { messages.append({title, text}); }
    void ShareFile(const QString& path, const QString&) override { shared.append(path); }
    bool IsOnlineConnected() const override { return online; }

    // As a settings reset after another program wrote the store.
    void ResetTo(const QString& folder)
    {
        mSettings.setValue(QStringLiteral("WorkingShowDir"), folder);
        Q_EMIT settingsReset();
    }

    QList<QPair<QString, QString>> messages;
    QStringList shared;
    bool online = false;

private:
    QTemporaryDir mFolder;
    mutable QSettings mSettings;
};
