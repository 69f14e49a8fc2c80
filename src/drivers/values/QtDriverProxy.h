#pragma once

#include "drivers/values/QtValueDriverInterface.h"

// Told when QML writes a proxy's value.
class iQtDriverProxyListener
{
public:
    virtual ~iQtDriverProxyListener() = default;
    virtual void ProxyValueWritten(int index, UWORD value) = 0;
};

// A value driver with no console parameter behind it: a 16-bit value its owner
// sets and QML reads. A QML write tells the listener (index, value) first, in every
// case, then stores and notifies on a change.
class cQtDriverProxy : public iQtValueDriverInterface
{
    Q_OBJECT

public:
    cQtDriverProxy(int index, iQtDriverProxyListener* listener, QObject* parent);
    ~cQtDriverProxy() override;

    UWORD value() override;
    void setValue(UWORD value) override;
    // The owner's update: stores and notifies on a change; the listener is not told.
    void SetValueFromOwner(UWORD value);

    int Index() const { return mIndex; }

private:
    int mIndex;
    iQtDriverProxyListener* mListener;
    UWORD mValue = 0;
};
