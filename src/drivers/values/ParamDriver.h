#pragma once

#include "drivers/values/ParamDriverBase.h"
#include "drivers/values/QtValueDriverInterface.h"

// The common QML parameter driver: the value of one console parameter as the
// property value. A change of value, from QML or from the console, emits
// valueChanged; a change made by QML reaches the console at the next tick.
// Parented to "QtParamDummyParent"; its owner deletes it.
class cParamDriver : public iQtValueDriverInterface, public cParamDriverBase
{
    Q_OBJECT

public:
    cParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel,
        bool filterMix, eBrioObjectScanStyle scanStyle);
    cParamDriver(UBYTE param, UBYTE dest, eBrioObjectScanStyle scanStyle);
    ~cParamDriver() override;

    UWORD value() override;
    void setValue(UWORD value) override;

    const char* GetName() const override;
    Q_INVOKABLE int min() override;
    Q_INVOKABLE int max() override;
    bool Set(UWORD value, bool initial) override;
};
