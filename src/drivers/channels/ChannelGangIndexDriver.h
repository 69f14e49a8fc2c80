#pragma once

#include "core/system/VoDriverBase.h"

#include <QObject>

class cRecipientBase;

// The gang (0 to 7, 255 for none) an input channel belongs to, as the live state
// holds it. Read-only: re-read whenever gangs are applied, a scene or show is
// recalled or the state is replaced; it never sends. A second input of a stereo pair
// and the other channel kinds keep their last value.
class cChannelGangIndexDriver : public cVoDriverBase
{
public:
    static constexpr UBYTE kNoGang = 255;
    static constexpr UBYTE kGangCount = 8;

    explicit cChannelGangIndexDriver(UBYTE channel);
    ~cChannelGangIndexDriver() override;

    void EntrypointMessage(cBrioMessage& message) override;
    virtual void SetGangIndex(UBYTE gangIndex);

    // Reads the gang index of an input channel from the live state; an index that is
    // no gang (8 to 254) is logged and not taken.
    void Refresh();

    UBYTE Channel() const { return mChannel; }
    UBYTE GangIndex() const { return mGangIndex; }

protected:
    UBYTE mChannel;
    UBYTE mGangIndex = kNoGang;
    cRecipientBase* mGangRecipient = nullptr; // not owned
};

// The QML face: value is the gang index. Read on the dispatch thread, it reaches the
// GUI thread through a queued signal; only the slot writes the copy QML reads.
class cQtChannelGangIndexDriver : public QObject, public cChannelGangIndexDriver
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value NOTIFY valueChanged)

public:
    cQtChannelGangIndexDriver(UBYTE channel, QObject* parent);
    ~cQtChannelGangIndexDriver() override;

    UWORD value() const { return mGangIndex; }
    void SetGangIndex(UBYTE gangIndex) override;

public Q_SLOTS:
    void UpdateGangIndexSlot(UBYTE GangIndex);

Q_SIGNALS:
    void valueChanged();
    void GangIndexInternalChangedSignal(UBYTE GangIndex);
};
