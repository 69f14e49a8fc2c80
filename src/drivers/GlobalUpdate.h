#pragma once

#include <QObject>

class QTimer;

// The one refresh tick of the whole interface: a 40 ms timer whose every timeout
// emits Update() on the GUI thread. Meter drivers and drawn items connect to it
// instead of running timers of their own, so they all refresh together.
class cGlobalUpdate : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 40;

    // The single instance, made without a parent on the first call, which comes from
    // the GUI thread (no lock); it lives until the process ends.
    static cGlobalUpdate* Instance();

    QTimer* Timer() const { return mTimer; }

Q_SIGNALS:
    void Update();

public Q_SLOTS:
    void UpdateTimer();

private:
    cGlobalUpdate();
    ~cGlobalUpdate() override;

    QTimer* mTimer = nullptr;
};
