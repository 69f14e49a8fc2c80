#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"

#include <QObject>

// One option of the console's control surface (12 touch, 13 LED, 14 strip and
// 15 bar brightness, 16 bar balance) as a float from 0 to 1, sent on every write as
// the 32-bit value x * 65535 of a low-data parameter message. Written values are
// clamped to [0, 1]; the driver does not follow the console.
class cQtSurfaceOptionsDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit cQtSurfaceOptionsDriver(UBYTE option, QObject* parent = nullptr);
    ~cQtSurfaceOptionsDriver() override;

    const char* GetName() const override;
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    float value() const { return mValue; }
    void setValue(float value);

Q_SIGNALS:
    void valueChanged();

private:
    cDeferredMessageQueue mQueue;
    float mValue = 0.0f;
};
