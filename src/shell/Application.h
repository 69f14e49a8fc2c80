#pragma once

#include "core/threads/ActionTick.h"
#include "shell/QtWindowsEventFilter.h"
#include "shell/VolumeNotifier.h"

#include <QObject>
#include <QString>

class cDummyMeterSourceDriver;
class cMultiUnitFinder;
class cSyscallThread;

// The program's application object: owns the message-dispatch thread, the
// 20 ms action tick, the offline meter source and the console search ("TZ Find"),
// turns the platform's drive arrivals and removals into DeviceVolumeChangedSignal, and carries the
// program-wide error message that the main window shows as a popup.
//
// Made after the console system exists (the tick worker registers with it and
// posts its first tick at once) and destroyed before the system goes.
class cApplication : public QObject, public cActionTickParent, public iVolumeNoticeSink
{
    Q_OBJECT
public:
    static cApplication* Instance();
    static void DestroyInstance();
    // True while the application object exists (Instance() would not make it).
    static bool HasInstance();

    // Logs the message and emits errorMessage on the application object.
    static void ErrorMessage(const QString& titleText, const QString& messageText);

    void StartSyscallThread();
    void StartActionTick();
    // Starts or stops the offline meter source; it posts only while the
    // "OfflineMetering" setting is on.
    void SetDummyMetering(bool on);
    // Hands a written file to the platform's share facility; there is none here.
    Q_INVOKABLE void ShareFile(const QString& filePath);
    Q_INVOKABLE QString deviceName() const;

    // The program's name without its version.
    QString applicationName() const { return mApplicationName; }
    void setApplicationName(const QString& name) { mApplicationName = name; }

    void OnActionTick() override;
    void VolumeNotice(const sVolumeNotice& notice) override;

    cQtWindowsEventFilter& EventFilter() { return mEventFilter; }
    cActionTickController* ActionTick() const { return mActionTick; }
    cDummyMeterSourceDriver* DummyMeterSource() const { return mDummyMeterSource; }
    // The console discovery, a child of the application (also cMultiUnitFinder::Global).
    cMultiUnitFinder* UnitFinder() const { return mUnitFinder; }

Q_SIGNALS:
    void AppWillSuspendSignal();
    void AppWillEnterForegroundSignal();
    void DeviceVolumeChangedSignal(QString Volume, bool bIsMounted);
    void errorMessage(QString titleText, QString messageText);

public Q_SLOTS:
    void RefreshUnitFinder();
    void AppMayTerminateSlot();
    void AppWillSuspendSlot();
    void AppWillEnterForegroundSlot();

private:
    cApplication();
    ~cApplication() override;

    cSyscallThread* mSyscallThread = nullptr;
    cActionTickController* mActionTick = nullptr;
    cDummyMeterSourceDriver* mDummyMeterSource = nullptr;
    cMultiUnitFinder* mUnitFinder = nullptr;
    QString mApplicationName;
    cQtWindowsEventFilter mEventFilter;
};
