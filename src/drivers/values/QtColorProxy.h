#pragma once

#include <QColor>
#include <QObject>

// Told when QML writes the colour of a proxy.
class iColorProxyListener
{
public:
    virtual ~iColorProxyListener() = default;
    virtual void ColorProxyChanged(int id, quint64 tag, const QColor& colour) = 0;
};

// One colour held for QML, with the owner's id and tag handed back to its listener.
// GUI thread only.
class cQtColorProxy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    cQtColorProxy(const QColor& colour, int id, quint64 tag, iColorProxyListener* listener, QObject* parent);
    ~cQtColorProxy() override;

    QColor color() const { return mColour; }
    // The QML write: the listener hears of it first, changed or not; colorChanged
    // only when the colour differs.
    void setColor(const QColor& colour);
    // The owner's update: colorChanged only when the colour differs; the listener is
    // not told.
    void SetColourFromOwner(const QColor& colour);

    int Id() const { return mId; }
    quint64 Tag() const { return mTag; }

Q_SIGNALS:
    void colorChanged();

private:
    int mId;
    quint64 mTag;
    QColor mColour;
    iColorProxyListener* mListener; // not owned
};
