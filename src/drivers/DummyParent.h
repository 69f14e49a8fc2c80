#pragma once

#include <QObject>

// A named parent for QML-facing drivers that have no natural parent, one per
// driver class. Drivers are deleted by their owners while the protocol system
// exists; a parent that still has children when it goes reports them on the
// standard output.
class cDummyParent : public QObject
{
    Q_OBJECT

public:
    explicit cDummyParent(const QString& name);
    ~cDummyParent() override;
};

// The static parents, built before main and destroyed after it.
cDummyParent* QtCCDummyParent();
cDummyParent* QtNonLinearCCDummyParent();
cDummyParent* QtParamDummyParent();
cDummyParent* QtWideValueDummyParent();
cDummyParent* ChannelNameDummyParent();
cDummyParent* QtRoutingDriverDummyParent();
cDummyParent* QtStereoUSBDriverParent();
cDummyParent* QtMultiUSBDriverParent();
cDummyParent* QtNotifyDriverParent();
cDummyParent* MeteringDriverDummyParent();
cDummyParent* QtDevDriverParent();
