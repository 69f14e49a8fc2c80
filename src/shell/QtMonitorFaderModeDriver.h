#pragma once

#include "core/system/VoDriverBase.h"

#include <QMutex>
#include <QObject>
#include <QPointer>

class cConnectionManager;

// The master fader's mode for the setup page: mix master (false) or listen level
// (true). Offline the mode is part of the edited console state (bits 4-5 of the
// system settings' byte 10, 1 = listen level); with a console connected it is the
// local preference "MasterFaderListenMode". Recalls and NV updates re-read the
// state, and going on- or offline or changing the preference re-evaluates which
// source applies.
class cQtMonitorFaderModeDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool modeIsListenLevel READ modeIsListenLevel WRITE setModeIsListenLevel NOTIFY modeIsListenLevelChanged)

public:
    // Made on the GUI thread under the system lock.
    explicit cQtMonitorFaderModeDriver(QObject* connectionManager);
    ~cQtMonitorFaderModeDriver() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

    bool modeIsListenLevel();
    void setModeIsListenLevel(bool listenLevel);

    // Re-reads the state's field; signals when it changed or when forced.
    void UpdateFromState(bool force);

    // The field in the system settings' flag byte.
    static bool FieldIsListenLevel(UBYTE flags);
    static UBYTE WithField(UBYTE flags, bool listenLevel);

Q_SIGNALS:
    void EvaluateModeSignal();
    void modeIsListenLevelChanged();

public Q_SLOTS:
    void EvaluateModeSlot();

private:
    bool OfflineMode() const;
    void OtherBrioMessage(const cBrioMessage& message);
    static bool PreferenceIsListenLevel();

    QPointer<cConnectionManager> mConnectionManager;
    QMutex mMutex;
    bool mStateListenLevel = false;
    bool mModeIsListenLevel = false;
    bool mWriteToState = false;
};
