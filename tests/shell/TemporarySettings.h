#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

// Names the application as the program does and points the settings store at a
// folder of its own for the life of the test.
class cTemporarySettings
{
public:
    cTemporarySettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.path());
    }

    QString Folder() const { return mFolder.path(); }
    static void Clear() { QSettings().clear(); }
    static void Store(const QString& key, const QVariant& value) { QSettings().setValue(key, value); }
    static bool Stored(const QString& key) { return QSettings().contains(key); }
    static QVariant Value(const QString& key) { return QSettings().value(key); }

private:
    QTemporaryDir mFolder;
};
