#pragma once

#include "core/BrioTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class cFileIO;

// The user's working folder: held as text and URL, kept in the setting "WorkingShowDir",
// with its SHOWS, SCENES and LIBRARY folders watched. It tells the show, scene and
// library managers when to rebuild their lists of working files (or only to empty
// them, when the volume holding the folder went away), and converts the older layout
// with show folders directly in the chosen folder.
//
// Prefix tests on paths compare whole folder names: "/a/work" does not hold "/a/work2".
class cQtWorkingFSManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString workingDirString READ workingDirString NOTIFY workingDirStringChanged)
    Q_PROPERTY(QUrl workingDirUrl READ workingDirUrl WRITE setWorkingDirUrl NOTIFY workingDirUrlChanged)
    Q_PROPERTY(bool workingDirIsValid READ workingDirIsValid NOTIFY workingDirIsValidChanged)

public:
    // One entry of a manager's list of working files.
    struct sWorkingFSEntry
    {
        QString name; // shown to the user, read from inside the file or folder
        QString fileName; // inside its sub-folder, e.g. SHOW0003 or SCENE012.DAT
        UBYTE type = 0; // a library file's type; 0 for shows and scenes
        bool valid = false;
    };

    cQtWorkingFSManager(cFileIO* fileIO, QObject* parent);
    ~cQtWorkingFSManager() override;

    QString workingDirString() const { return mWorkingDir; }
    QUrl workingDirUrl() const { return mWorkingDirUrl; }
    void setWorkingDirUrl(const QUrl& url);
    bool workingDirIsValid() const { return mWorkingDirIsValid; }

    QString ShowsPath() const { return mShowsPath; }
    QString ScenesPath() const { return mScenesPath; }
    QString LibraryPath() const { return mLibraryPath; }

    // The digits of a name read as a decimal number; 0 when there are none or they do
    // not fit a signed 32-bit number. SHOW0003 gives 3.
    static int NumberFromName(const QString& name);
    // Ascending by name, ignoring case.
    static void SortByName(QList<sWorkingFSEntry>& entries);

    Q_INVOKABLE bool evaluateWorkingDirIsValid();
    Q_INVOKABLE bool isValidWorkingDirectory(const QUrl& Path) const;
    Q_INVOKABLE bool createValidWorkingDirectory(const QUrl& Path) const;
    // Show folders of the older layout copied into its SHOWS folder: their number,
    // 0 for none, -1 on a failure.
    Q_INVOKABLE int copyShowsToShowsDirectory(const QUrl& Path);
    // Removes the older layout's show folders whose copy under SHOWS is equal.
    Q_INVOKABLE void removeOriginalShows(const QUrl& Path);

Q_SIGNALS:
    void workingDirUrlChanged();
    void workingDirStringChanged();
    void workingDirIsValidChanged();
    void RebuildShowsAtPath(QString Path, bool ClearOnly);
    void RebuildScenesAtPath(QString Path, bool ClearOnly);
    void RebuildLibsAtPath(QString Path, bool ClearOnly);

public Q_SLOTS:
    void DeviceVolumeChangedSlot(const QString& Volume, bool bIsMounted);
    void WorkingDirModifiedSlot(const QString& Path);
    void PersistentSettingsChangedSlot();

private:
    void SetValid(bool valid);
    void SetWorkingDir(const QString& path);
    void EmitRebuilds(bool clearOnly);
    // Source and destination of a conversion, both readable; false after the message.
    static bool ConversionFolders(const QUrl& url, QString& source, QString& destination);
    static QStringList ShowFolders(const QString& path);

    bool mWorkingDirIsValid = false;
    QString mShowsPath;
    QString mLibraryPath;
    QString mScenesPath;
    QString mWorkingDir;
    QUrl mWorkingDirUrl;
    cFileIO* mFileIO = nullptr;
    QStringList mLibraryListing;
    QStringList mSceneListing;
    QStringList mShowListing;
};
