#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"

#include <QMutex>
#include <QObject>

class cRecipientBase;

// One channel's membership in the DCAs (parameter 29 of the mixer) or the mute groups
// (parameter 27) as a bitfield, bit n for group n. QML reads the low 16 bits and
// toggles single groups; each changed group goes out at the next tick as
// (dest, dest, param, channel, group, 1 to join or 0 to leave, 0), lowest group first.
// The console has eight of each: other group indices are logged and ignored.
//
// Two copies: the one QML reads, written on the GUI thread only, and the target the
// tick reaches on the console. Console changes come to the GUI thread through a queued
// signal; a group the user changed and that has not gone out yet keeps the user's
// choice, and the tick sends only such groups, so a console change of another group
// arriving in between is neither undone nor hidden.
class cQtMuteGroupBfAssignDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value NOTIFY valueChanged)

public:
    static constexpr UBYTE kMuteGroupAssignParam = 27;
    static constexpr UBYTE kDcaAssignParam = 29;
    // DCAs and mute groups of the largest console.
    static constexpr unsigned kGroupCount = 8;

    cQtMuteGroupBfAssignDriver(UBYTE param, eRegistryDest dest, UBYTE channel, bool subscribeDcaPasteEvents);
    ~cQtMuteGroupBfAssignDriver() override;

    UWORD value() const { return UWORD(mBitfield & 0xFFFF); }
    ULONG Bitfield() const { return mBitfield; }
    Q_INVOKABLE void setAssignState(bool State, UBYTE GroupIndex);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;
    // Reads the channel's bitfield from the live state and hands it to the GUI thread;
    // the first read also takes it over at once, so a new driver never sends.
    void Refresh(bool initial);

    UBYTE Param() const { return mParam; }
    UBYTE Channel() const { return mChannel; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

public Q_SLOTS:
    bool setInternalBfAssign(ULONG BfAssign, bool firstTime);

Q_SIGNALS:
    void valueChanged();
    void internalBfAssignChanged(ULONG BfAssign, bool firstTime);

private:
    // False when the recipient holds no bitfield for the channel.
    bool StateBitfield(ULONG& bitfield) const;

    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    ULONG mBitfield = 0;
    cRecipientBase* mRecipient = nullptr; // not owned
    ULONG mPendingBitfield = 0;
    ULONG mPendingMask = 0; // the groups changed by the user and not sent yet
    QMutex mPendingMutex;
};
