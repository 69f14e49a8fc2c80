#pragma once

#include "core/BrioTypes.h"
#include "state/sockets/RoutingTypes.h"

#include <QObject>

// A read-only QML view of one routing source reference: its index, its routing type
// and whether it names a source at all (type not 0).
class cQtNVRouting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UWORD index READ index NOTIFY indexChanged)
    Q_PROPERTY(UBYTE type READ type NOTIFY typeChanged)
    Q_PROPERTY(bool assigned READ assigned NOTIFY assignedChanged)

public:
    explicit cQtNVRouting(QObject* parent);
    cQtNVRouting(const sNVRouting& routing, QObject* parent);
    ~cQtNVRouting() override;

    UWORD index() const { return mIndex; }
    UBYTE type() const { return mType; }
    bool assigned() const { return mAssigned; }

    // Takes index and type from the reference (assigned = type not 0) and emits the
    // signal of each field that changed, on the calling thread.
    void Update(const sNVRouting& routing);

Q_SIGNALS:
    void indexChanged();
    void typeChanged();
    void assignedChanged();

private:
    UWORD mIndex = 0;
    UBYTE mType = 0;
    bool mAssigned = false;
};
