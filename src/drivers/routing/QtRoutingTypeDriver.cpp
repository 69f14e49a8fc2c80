/*
 * Passes route reports on to QML views by way of internal signals. The overrides of the base class
 * only emit; the slots update the view and then emit the public signals, so listeners are called
 * once the view is current.
 */
#include "drivers/routing/QtRoutingTypeDriver.h"

#include <QMetaType>

cQtRoutingTypeDriver::cQtRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type)
    : QObject(nullptr)
    , cRoutingTypeDriver(firstIndex, count, type)
{
    // A queued connection copies its arguments, which needs the type to be registered under the
    // name used in the signal.
    qRegisterMetaType<sNVRouting>("sNVRouting");
    // Automatic connections: direct on this thread, queued from the dispatch thread.
    connect(
        this, &cQtRoutingTypeDriver::internalSourceForDstSignal, this, &cQtRoutingTypeDriver::UpdateSourceForDstSlot);
    connect(this, &cQtRoutingTypeDriver::internalSourceUpdateFinishedSignal, this,
        &cQtRoutingTypeDriver::SourceUpdateFinishedSlot);
    // Counts in ULONG because the end can be 65536, which a UWORD index would never reach. The
    // views are children of the driver and are deleted with it.
    for (ULONG index = firstIndex; index < ULONG(firstIndex) + count; ++index)
        mSources.insert(UWORD(index), new cQtNVRouting(this));
    // Comes last: reports made before the connections and views exist would be lost.
    RefreshAll();
}

cQtRoutingTypeDriver::~cQtRoutingTypeDriver() = default;

const char* cQtRoutingTypeDriver::GetName() const
{
    return "cQtRoutingTypeDriver";
}

cQtNVRouting* cQtRoutingTypeDriver::sourceForDestinationIndex(UWORD Index) const
{
    return mSources.value(Index, nullptr);
}

void cQtRoutingTypeDriver::UpdateSourceForDst(sNVRouting source, sNVRouting destination)
{
    Q_EMIT internalSourceForDstSignal(source, destination);
}

void cQtRoutingTypeDriver::SourceUpdateFinished()
{
    Q_EMIT internalSourceUpdateFinishedSignal();
}

void cQtRoutingTypeDriver::UpdateSourceForDstSlot(sNVRouting Src, sNVRouting Dst)
{
    // A destination without a view still gets the public signal below.
    if (cQtNVRouting* entry = sourceForDestinationIndex(Dst.index))
        entry->Update(Src);
    Q_EMIT updateSourceForDstSignal(Src, Dst);
}

void cQtRoutingTypeDriver::SourceUpdateFinishedSlot()
{
    Q_EMIT sourceUpdateFinishedSignal();
}
