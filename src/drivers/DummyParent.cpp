/*
 * Keeps one static parent object for each kind of driver and hands out its address through a plain
 * function. A parent without children goes silently; otherwise it lists what is left before the
 * QObject destructor deletes it. Static initialisers in other translation units cannot rely on
 * these objects being built yet.
 */
#include "drivers/DummyParent.h"

#include <iostream>

// Has no parent of its own: a QObject parent would call delete on these static objects.
cDummyParent::cDummyParent(const QString& name)
    : QObject(nullptr)
{
    setObjectName(name);
}

cDummyParent::~cDummyParent()
{
    const QObjectList left = children();
    if (left.isEmpty())
        return;
    // The name can still be read here, since the QObject part is destroyed only after this body.
    // Including iostream above the static parents keeps std::cout usable until they are gone.
    std::cout << objectName().toStdString() << ' ' << static_cast<const void*>(this) << "::"
              << "~cDummyParent"
              << " - Child object should have already been deleted, children().count() = " << left.count()
              << std::endl;
    // Two children left give the lines "0)" and "1)", each with the child's address.
    for (qsizetype i = 0; i < left.count(); ++i)
        std::cout << i << ") " << static_cast<const void*>(left[i]) << std::endl;
    // The QObject part deletes them. At exit the protocol system has gone before
    // the static parents; drivers then find no system and leave no list.
}

namespace {
// One translation unit, so they are built in this order and destroyed in reverse.
cDummyParent gQtCCDummyParent {QStringLiteral("QtCCDummyParent")};
cDummyParent gQtNonLinearCCDummyParent {QStringLiteral("QtNonLinearCCDummyParent")};
cDummyParent gQtParamDummyParent {QStringLiteral("QtParamDummyParent")};
cDummyParent gQtWideValueDummyParent {QStringLiteral("QtWideValueDummyParent")};
cDummyParent gChannelNameDummyParent {QStringLiteral("ChannelNameDummyParent")};
cDummyParent gQtRoutingDriverDummyParent {QStringLiteral("QtRoutingDriverDummyParent")};
// The name given here is what the exit report prints, so a child left under
// QtStereoUSBDriverParent() is reported under QtStereoUSBDriver.
cDummyParent gQtStereoUSBDriver {QStringLiteral("QtStereoUSBDriver")};
cDummyParent gQtMultiUSBDriver {QStringLiteral("QtMultiUSBDriver")};
cDummyParent gQtNotifyDriver {QStringLiteral("QtNotifyDriver")};
cDummyParent gMeteringDriverDummyParent {QStringLiteral("MeteringDriverDummyParent")};
cDummyParent gQtDevDriver {QStringLiteral("QtDevDriver")};
} // namespace

// Returns the address of a static object, so the result is not null and callers must not delete
// it.
cDummyParent* QtCCDummyParent() { return &gQtCCDummyParent; }
cDummyParent* QtNonLinearCCDummyParent() { return &gQtNonLinearCCDummyParent; }
cDummyParent* QtParamDummyParent() { return &gQtParamDummyParent; }
cDummyParent* QtWideValueDummyParent() { return &gQtWideValueDummyParent; }
cDummyParent* ChannelNameDummyParent() { return &gChannelNameDummyParent; }
cDummyParent* QtRoutingDriverDummyParent() { return &gQtRoutingDriverDummyParent; }
cDummyParent* QtStereoUSBDriverParent() { return &gQtStereoUSBDriver; }
cDummyParent* QtMultiUSBDriverParent() { return &gQtMultiUSBDriver; }
cDummyParent* QtNotifyDriverParent() { return &gQtNotifyDriver; }
cDummyParent* MeteringDriverDummyParent() { return &gMeteringDriverDummyParent; }
cDummyParent* QtDevDriverParent() { return &gQtDevDriver; }
