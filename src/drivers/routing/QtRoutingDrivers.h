#pragma once

#include "drivers/values/QtValueDriverInterface.h"
#include "drivers/routing/RoutingDriver.h"

#include <QObject>

// The QML face of a routing driver: the destination's source as a property.
// Parented to "QtRoutingDriverDummyParent"; its owner deletes it.
class cQtRoutingDriver : public QObject, public cRoutingDriver
{
    Q_OBJECT
    Q_PROPERTY(sNVRouting source READ source NOTIFY sourceChanged)

public:
    cQtRoutingDriver(sNVRouting destination, eBrioObjectScanStyle scanStyle);
    ~cQtRoutingDriver() override;

    sNVRouting source() const { return Source(); }
    const char* GetName() const override;
    void NotifySourceChanged(sNVRouting source) override;

Q_SIGNALS:
    void sourceChanged();
};

// The QML face of a routed parameter driver: the parameter of the routed source as
// value, and the source itself. Without parent; its owner's cleaner deletes it.
class cQtRoutedParamDriver : public iQtValueDriverInterface, public cRoutedParamDriver
{
    Q_OBJECT
    Q_PROPERTY(sNVRouting source READ source NOTIFY sourceChanged)

public:
    cQtRoutedParamDriver(
        UBYTE param, UBYTE dest, sNVRouting destination, UBYTE recallChannel, eBrioObjectScanStyle scanStyle);
    ~cQtRoutedParamDriver() override;

    UWORD value() override { return GetValue(); }
    void setValue(UWORD value) override;
    sNVRouting source() const { return Source(); }

    const char* GetName() const override;
    bool SetValue(UWORD value, bool initial) override;
    void NotifySourceChanged(sNVRouting source) override;

Q_SIGNALS:
    void sourceChanged();
};
