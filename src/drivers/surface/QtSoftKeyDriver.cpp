/*
 * Gives the soft-key and soft-rotary bases their Qt face: the two hooks that
 * cSoftControlDriverBase leaves pure become signals here, and a single edit becomes a one-element
 * batch for its queue.
 */
#include "drivers/surface/QtSoftKeyDriver.h"

cQtSoftKeyDriver::cQtSoftKeyDriver(eBrioObjectScanStyle scanStyle)
    : QObject(nullptr)
    , cSoftControlDriverBase(scanStyle)
{
    // Must run here and not in the base constructor: it ends in the virtual AllAssignmentsChanged,
    // whose override is reachable only once this class is under construction.
    RefreshAllSoftKeys();
}

cQtSoftKeyDriver::~cQtSoftKeyDriver() = default;

void cQtSoftKeyDriver::QueueSoftKeyChange(const sNVSoftKey& assignment, int index)
{
    // Queue copies the entry into its vector, so this local may end with the call.
    const sSoftKeyChange change {assignment, index};
    Queue(&change, 1);
}

void cQtSoftKeyDriver::AssignmentChanged(UBYTE index, const sNVSoftKey& assignment)
{
    Q_EMIT SoftKeyChangedSignal(index, assignment);
}

void cQtSoftKeyDriver::AllAssignmentsChanged()
{
    Q_EMIT SoftKeyBufferChangedSignal();
}

cQtSoftRotaryDriver::cQtSoftRotaryDriver(eBrioObjectScanStyle scanStyle)
    : QObject(nullptr)
    , cSoftControlDriverBase(scanStyle)
{
    RefreshAllSoftRotaries();
}

cQtSoftRotaryDriver::~cQtSoftRotaryDriver() = default;

void cQtSoftRotaryDriver::QueueSoftRotaryChange(const sNVSoftRotary& assignment, int index)
{
    const sSoftRotaryChange change {assignment, index};
    Queue(&change, 1);
}

void cQtSoftRotaryDriver::AssignmentChanged(UBYTE index, const sNVSoftRotary& assignment)
{
    Q_EMIT SoftRotaryChangedSignal(index, assignment);
}

void cQtSoftRotaryDriver::AllAssignmentsChanged()
{
    Q_EMIT SoftRotaryBufferChangedSignal();
}
