/*
 * Joins a console-bound value to a QML property. Console updates come in through the Set override
 * and QML writes through setValue; both store by cStdDriver::Set and signal after its mutex is
 * released, so a slot may call value().
 */
#include "drivers/values/QtWideValueDriver.h"

#include "drivers/DummyParent.h"

iQtWideValueInterface::iQtWideValueInterface(QObject* parent)
    : QObject(parent)
{}

iQtWideValueInterface::~iQtWideValueInterface() = default;

cQtWideValueDriver::cQtWideValueDriver(UBYTE param, eRegistryDest dest, eBrioObjectScanStyle scanStyle)
    : iQtWideValueInterface(QtWideValueDummyParent())
    , cStdDriver(param, dest, scanStyle)
{
    // Runs here and not in cStdDriver's constructor, so that Set resolves to this class's
    // override.
    Refresh(true);
}

cQtWideValueDriver::~cQtWideValueDriver() = default;

ULONG cQtWideValueDriver::value()
{
    return Get();
}

void cQtWideValueDriver::setValue(ULONG value)
{
    // The qualified call skips the Set override, which would emit valueChanged a second time.
    if (!cStdDriver::Set(value, false))
        return;
    RequestScanIfOnDemand();
    Q_EMIT valueChanged();
}

const char* cQtWideValueDriver::GetName() const
{
    return "cQtWideValueDriver";
}

bool cQtWideValueDriver::Set(ULONG value, bool force)
{
    const bool changed = cStdDriver::Set(value, force);
    if (changed)
        Q_EMIT valueChanged();
    return changed;
}
