#pragma once

#include "drivers/routing/QtNVRouting.h"
#include "drivers/routing/RoutingDriver.h"

#include <QHash>
#include <QObject>

// The QML face of a run of destinations of one routing type: one routing view per
// destination, kept on the driver's own thread. Reports from the dispatch thread
// reach the views queued, in the order they were made.
class cQtRoutingTypeDriver : public QObject, public cRoutingTypeDriver
{
    Q_OBJECT

public:
    cQtRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type);
    ~cQtRoutingTypeDriver() override;

    const char* GetName() const override;
    void UpdateSourceForDst(sNVRouting source, sNVRouting destination) override;
    void SourceUpdateFinished() override;

    // The view of a destination of the run; null outside it.
    Q_INVOKABLE cQtNVRouting* sourceForDestinationIndex(UWORD Index) const;

Q_SIGNALS:
    void sourceUpdateFinishedSignal();
    void updateSourceForDstSignal(sNVRouting Src, sNVRouting Dst);
    // Carry the reports to the driver's thread.
    void internalSourceForDstSignal(sNVRouting Src, sNVRouting Dst);
    void internalSourceUpdateFinishedSignal();

private Q_SLOTS:
    void UpdateSourceForDstSlot(sNVRouting Src, sNVRouting Dst);
    void SourceUpdateFinishedSlot();

private:
    QHash<UWORD, cQtNVRouting*> mSources;
};
