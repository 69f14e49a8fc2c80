#pragma once

#include "drivers/values/ControlDriverBases.h"

#include <QObject>

// The QML faces of the control drivers: the float value as a property. A float
// written by QML is kept exactly as written until the parameter value changes;
// the value sent is the clamped, rounded step. Parented to "QtCCDummyParent" and
// "QtNonLinearCCDummyParent"; their owners delete them.
class cCCDriver : public QObject, public cCCDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)

public:
    cCCDriver(UWORD min, UWORD max, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel,
        bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle);
    ~cCCDriver() override;

    float floatValue() const { return FloatValue(); }
    Q_INVOKABLE void setFloatValue(float Value);

    const char* GetName() const override;
    bool Set(UWORD value, bool initial) override;
    Q_INVOKABLE int min() override;
    Q_INVOKABLE int max() override;

Q_SIGNALS:
    void floatValueChanged();
};

class cNonLinearCCDriver : public QObject, public cNonLinearCCDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)

public:
    cNonLinearCCDriver(const cNonLinearLookup* lookup, UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix,
        UBYTE recallChannel, bool useChannel, bool filterMix, eBrioObjectScanStyle scanStyle);
    ~cNonLinearCCDriver() override;

    float floatValue() const { return FloatValue(); }
    void setFloatValue(float x);
    // The float value of the first law entry at or above a level in dB x 256.
    Q_INVOKABLE float getFloatValueForDBValue(int DBValue) const;
    Q_INVOKABLE UWORD getUWORDValueForFloatValue(float floatValue) const;

    const char* GetName() const override;
    bool Set(UWORD value, bool initial) override;

Q_SIGNALS:
    void floatValueChanged();
};
