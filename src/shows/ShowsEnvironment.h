#pragma once

#include <QObject>
#include <QString>

// What the show, scene and working-folder classes need of the program above them:
// the working-folder setting "WorkingShowDir" and its reset, the offline console
// model "OfflineBoxID" (1, 2, 3 or 7; others refused), the user's error popup,
// the platform's share facility, the normal connection's online test and the storage
// volume notices. The shell installs the program's own; until then a stand-in keeps
// the setting in memory, logs error messages, shares nothing and reports offline.
class cShowsEnvironment : public QObject
{
    Q_OBJECT

public:
    explicit cShowsEnvironment(QObject* parent = nullptr);
    ~cShowsEnvironment() override;

    // The installed environment, or the stand-in.
    static cShowsEnvironment* Instance();
    // Installs one (not owned); null, or the one installed going away, restores the stand-in.
    static void Install(cShowsEnvironment* environment);

    virtual QString WorkingShowDir() const;
    virtual void SetWorkingShowDir(const QString& path);
    virtual int OfflineBoxID() const;
    // An id other than 1, 2, 3 or 7 is logged and not stored; offlineBoxIDChanged
    // only when the stored id changes.
    virtual void SetOfflineBoxID(int id);
    // Logged "%s(%s,%s)" with "ErrorMessage", the title and the text, then shown.
    virtual void ErrorMessage(const QString& title, const QString& text);
    virtual void ShareFile(const QString& path, const QString& title);
    // True while the normal console connection is connected and not offline.
    virtual bool IsOnlineConnected() const;

Q_SIGNALS:
    // The settings were re-read from the store.
    void settingsReset();
    void offlineBoxIDChanged();
    // A storage volume (its root path) arrived (true) or went away (false).
    void DeviceVolumeChangedSignal(QString Volume, bool bIsMounted);

private:
    QString mWorkingShowDir;
    int mOfflineBoxID = 3;
};
