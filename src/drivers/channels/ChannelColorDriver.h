#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"
#include "drivers/values/QtValueDriverInterface.h"

#include <QMutex>

class cRecipientBase;
struct sNVColour;

// Binds the colour index (0-7, 8 = none) of an audio channel (kind 0) or a DCA
// (kind 1) on the name-and-colour destination. The colour goes out as a long-form
// message of 15 bytes: dest, dest, param, kind, channel, 0, 0, the colour word
// (little-endian), the set flag (0 for none) and three zeros.
class cChannelColorDriver : public cVoDriverBase
{
public:
    static constexpr ULONG kMessageLength = 15;
    static constexpr ULONG kWordAt = 7;
    static constexpr ULONG kSetFlagAt = 11;

    cChannelColorDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle);
    ~cChannelColorDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Re-reads the recipient's colour and reports it, also when it is the same; with
    // no colour record nothing happens.
    void Refresh();
    int Colour() const;

    UBYTE Channel() const { return mChannel; }
    UBYTE Kind() const { return mKind; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    virtual void OnColourChanged(int colour);
    // Stores an index 0 to 8 under the mutex; true when it changed. Any other index is
    // logged and refused: the console has no colour for it.
    bool StoreColour(int colour, const char* caller);
    // The recipient's index, or -1 when it has no colour record for the channel.
    int RecipientColour() const;

    QMutex mMutex;

private:
    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    UBYTE mKind;
    int mColour = 0;
    cRecipientBase* mRecipient = nullptr;
};

// The QML face: value is the colour index. valueChanged is emitted on the thread that
// changed the value, and after every refresh.
class cQtChannelColorDriver : public iQtValueDriverInterface, public cChannelColorDriver
{
    Q_OBJECT

public:
    cQtChannelColorDriver(
        UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle, QObject* parent);
    ~cQtChannelColorDriver() override;

    UWORD value() override;
    // An index above 8 is refused and logged.
    void setValue(UWORD index) override;
    const char* GetName() const override;

protected:
    void OnColourChanged(int colour) override;
};
