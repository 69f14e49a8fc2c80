#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>


// The one place where shows, scenes, libraries, the archived current show and shared
// archives touch the file system. The static operations save whole files (the target
// is replaced only once everything is written), load, delete, remove folder trees, copy
// and compare folders, test and create the working-folder layout and give the per-user
// folders; each failure is logged once, with the operation's name first, and reported
// by the result. Paths are joined with "/".
//
// The instance (the hub's fileIO) owns the folder watcher the working-folder manager
// listens to and opens the platform's file browser on a file or folder: here through
// the desktop's URL handler, which can open a folder but not select an item in it.
class cFileIO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFileSystemWatcher* fileSystemWatcher READ fileSystemWatcher CONSTANT)
    Q_PROPERTY(QString revealFileString READ revealFileString CONSTANT)

public:
    enum eFileStatus {
        CANNOT_OPEN = -1,
        SUCCESS = 0,
        ALREADY_EXISTS = 1,
    };
    Q_ENUM(eFileStatus)

    // SaveToFile's further failures.
    static constexpr int kWriteFailed = -2;
    static constexpr int kCommitFailed = -3;

    // The working sub-folders and the archive folder, each with its leading "/".
    static const QString kShowsFolder;
    static const QString kScenesFolder;
    static const QString kLibraryFolder;
    static const QString kCurrentShowFolder;

    explicit cFileIO(QObject* parent = nullptr);
    ~cFileIO() override;

    // 0; -1 the file could not be opened, -2 the write failed, -3 the commit failed.
    // On a failure the previous content of the path is untouched.
    static int SaveToFile(const QByteArray& bytes, const QString& path);
    // At most maximumSize bytes (the whole file for 0); 0, or -1 (bytes unchanged).
    static int LoadFromFile(QByteArray& bytes, const QString& path, qint64 maximumSize = 0);
    // Both refuse an empty or relative path (-1): an empty one would name the
    // process's current folder.
    static int DeleteFile(const QString& path);
    // An already missing folder counts as removed.
    static int RemoveDirectory(const QString& path);
    // The plain, not hidden files of source into destination (made when missing);
    // an existing destination file fails the copy, so nothing is overwritten.
    // verify: 0 none, 1 names, 2 names and contents.
    static bool CopyDirectory(const QString& source, const QString& destination, int verify);
    static bool CompareFiles(const QString& first, const QString& second);
    static bool CompareDirectories(const QString& first, const QString& second, bool compareContents);
    static bool IsWritableDirectory(const QString& path);
    static bool IsReadableDirectory(const QString& path);
    // The folder and its LIBRARY, SCENES and SHOWS folders are all writable.
    static bool IsValidWorkingDirectory(const QString& path);
    static bool CreateValidWorkingDirectory(const QString& path);
    static QString AppLocalDataPath();
    static QString TempPath();
    // AppLocalDataPath + "/CurrentShow", made when missing.
    static QString CurrentShowPath();

    Q_INVOKABLE bool compareDirectoryName(const QUrl& Path, const QString& Name) const;
    Q_INVOKABLE QUrl getParentDirectory(const QUrl& Path) const;
    // The user's home folder, where the folder dialog starts without a working folder.
    Q_INVOKABLE QUrl homeDirectoryUrl() const;
    Q_INVOKABLE void revealInFileBrowser(const QString& path, bool justSelectDirectory);
    Q_INVOKABLE void revealInFileBrowser(const QString& path);

    QFileSystemWatcher* fileSystemWatcher() const { return mWatcher; }
    QString revealFileString() const { return QStringLiteral("Show in Explorer"); }

    // The file browser's arguments: "/select," first when the path is not an existing
    // folder or only its folder is to be shown selected, then the native path.
    static QStringList RevealArguments(const QString& path, bool justSelectDirectory);
    // Opens a folder for the user; the desktop's URL handler unless replaced (tests).
    using tFolderOpener = std::function<bool(const QUrl&)>;
    static void SetFolderOpener(tFolderOpener opener);

Q_SIGNALS:
    void volumeChanged(QString DevicePath, bool bIsMounted);

public Q_SLOTS:
    void DirectoryChangedSlot(const QString& Path);
    void FileChangedSlot(const QString& Path);

private:
    QFileSystemWatcher* mWatcher;
};
