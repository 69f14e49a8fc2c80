#pragma once

#include "drivers/values/StdDriver.h"

#include <QObject>

// What QML sees of every 32-bit value driver: one value with its notify signal.
class iQtWideValueInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ULONG value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit iQtWideValueInterface(QObject* parent = nullptr);
    ~iQtWideValueInterface() override;

    virtual ULONG value() = 0;
    virtual void setValue(ULONG value) = 0;

Q_SIGNALS:
    void valueChanged();
};

// The QML face of a cStdDriver. A change of value, from QML or from the console, emits
// valueChanged on the thread that made it; a change made by QML reaches the console at
// the next tick. Parented to "QtWideValueDummyParent"; its owner deletes it.
class cQtWideValueDriver : public iQtWideValueInterface, public cStdDriver
{
    Q_OBJECT

public:
    cQtWideValueDriver(UBYTE param, eRegistryDest dest, eBrioObjectScanStyle scanStyle);
    ~cQtWideValueDriver() override;

    ULONG value() override;
    // No range check is made.
    void setValue(ULONG value) override;

    const char* GetName() const override;
    Q_INVOKABLE ULONG min() override { return cStdDriver::min(); }
    Q_INVOKABLE ULONG max() override { return cStdDriver::max(); }
    bool Set(ULONG value, bool force) override;
};
