/*
 * Holds a copy of one routing reference and signals only the fields that differ after an Update.
 */
#include "drivers/routing/QtNVRouting.h"

cQtNVRouting::cQtNVRouting(QObject* parent)
    : QObject(parent)
{}

cQtNVRouting::cQtNVRouting(const sNVRouting& routing, QObject* parent)
    : QObject(parent)
    , mIndex(routing.index)
    , mType(routing.type)
    , mAssigned(routing.type != ROUTING_TYPE_UNASSIGNED)
{}

cQtNVRouting::~cQtNVRouting() = default;

void cQtNVRouting::Update(const sNVRouting& routing)
{
    const bool assigned = routing.type != ROUTING_TYPE_UNASSIGNED;
    const bool indexChange = routing.index != mIndex;
    const bool typeChange = routing.type != mType;
    const bool assignedChange = assigned != mAssigned;
    // All three fields are stored before the first signal, so a slot never sees a new index with
    // an old type. A change from type 2 to type 3 at the same index emits typeChanged alone.
    mIndex = routing.index;
    mType = routing.type;
    mAssigned = assigned;
    if (indexChange)
        Q_EMIT indexChanged();
    if (typeChange)
        Q_EMIT typeChanged();
    if (assignedChange)
        Q_EMIT assignedChanged();
}
