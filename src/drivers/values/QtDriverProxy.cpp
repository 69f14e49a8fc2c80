/*
 * Holds a value for QML under an index and reports each QML write to the listener, even an
 * unchanged one, before storing it.
 */
#include "drivers/values/QtDriverProxy.h"

cQtDriverProxy::cQtDriverProxy(int index, iQtDriverProxyListener* listener, QObject* parent)
    : iQtValueDriverInterface(parent)
    , mIndex(index)
    , mListener(listener)
{}

cQtDriverProxy::~cQtDriverProxy() = default;

UWORD cQtDriverProxy::value()
{
    return mValue;
}

void cQtDriverProxy::setValue(UWORD value)
{
    if (mListener)
        mListener->ProxyValueWritten(mIndex, value);
    SetValueFromOwner(value);
}

void cQtDriverProxy::SetValueFromOwner(UWORD value)
{
    if (value == mValue)
        return;
    // Stored before the signal so that slots read the new value.
    mValue = value;
    Q_EMIT valueChanged();
}
