/*
 * Holds a colour for QML and passes QML writes to a listener before storing them, so color() still
 * returns the old colour during the callback.
 */
#include "drivers/values/QtColorProxy.h"

cQtColorProxy::cQtColorProxy(const QColor& colour, int id, quint64 tag, iColorProxyListener* listener, QObject* parent)
    : QObject(parent)
    , mId(id)
    , mTag(tag)
    , mColour(colour)
    , mListener(listener)
{}

cQtColorProxy::~cQtColorProxy() = default;

void cQtColorProxy::setColor(const QColor& colour)
{
    if (mListener)
        mListener->ColorProxyChanged(mId, mTag, colour);
    SetColourFromOwner(colour);
}

void cQtColorProxy::SetColourFromOwner(const QColor& colour)
{
    if (colour == mColour)
        return;
    mColour = colour;
    Q_EMIT colorChanged();
}
