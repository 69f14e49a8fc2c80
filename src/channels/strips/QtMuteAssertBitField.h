#pragma once

#include "core/BrioTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

class cChannel;
class cParamDriver;

// Which strips of a list (mute groups or DCAs) are muted now: bit i (mod 32) is set
// while the mute driver of the strip at position i is non-zero. QML tests a channel's
// assignment bits against it. bfChanged follows every update, also when no bit moved.
class cQtMuteAssertBitField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ULONG bf READ bf NOTIFY bfChanged)

public:
    // Positions whose strip has no mute driver keep their bit clear.
    cQtMuteAssertBitField(const QList<cChannel*>& channels, QObject* parent);
    ~cQtMuteAssertBitField() override;

    ULONG bf() const { return mBf; }

public Q_SLOTS:
    void UpdateMuteAssertBitField(int Index);

Q_SIGNALS:
    void bfChanged();

private:
    void SetBit(int index, bool on);

    ULONG mBf = 0;
    // The mute driver of each position, null where the strip has none (or once it is
    // gone, so a report still queued then changes nothing).
    QList<QPointer<cParamDriver>> mDrivers;
};
