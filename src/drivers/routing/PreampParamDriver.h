#pragma once

#include "core/system/VoDriverBase.h"

#include <QBasicMutex>
#include <QObject>

class cRecipientBase;

// Binds one preamp parameter (gain, phantom power, pad) of an input channel. The
// setting belongs to the socket that feeds the channel, so the parameter is addressed
// with the socket's index in the channel byte and its routing type in the mix byte.
// The driver reads the socket from the channel's source in the live state and moves
// its subscription and message whenever that source changes.
class cPreampParamDriver : public cVoDriverBase
{
public:
    cPreampParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE recallChannel, eBrioObjectScanStyle scanStyle);
    ~cPreampParamDriver() override;

    // Sends the value when it differs from what the recipient holds for the socket.
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;
    virtual void SetValue(UWORD value, bool initial);
    virtual UWORD GetValue();
    virtual void NotifySourceChanged(UBYTE socketIndex, UBYTE socketType) = 0;

    // Follows another channel with other recall keys.
    void Retarget(UBYTE channel, UBYTE recallChannel);
    void Refresh(bool initial);

    UBYTE Channel() const { return mChannel; }
    UBYTE SocketIndex() const { return mSocketIndex; }
    UBYTE SocketType() const { return mSocketType; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    void Prepare();
    // Re-reads the channel's source socket; true when index or type changed.
    bool UpdateSocket();
    void SendValue(UWORD value);
    ULONG RecipientValue() const;

    UBYTE mParam;
    UBYTE mDest;
    UBYTE mChannel;
    UBYTE mRecallChannel;
    UWORD mValue = 0;
    cRecipientBase* mRecipient = nullptr;
    UBYTE mSocketIndex = 0;
    UBYTE mSocketType = 0;

private:
    // The channel's source as the live state holds it; false (and logged) when it
    // has no byte-sized socket index.
    bool ReadSocket(UBYTE& index, UBYTE& type) const;
};

// The QML face: the value and the socket feeding the channel.
class cQtPreampParamDriver : public QObject, public cPreampParamDriver
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(UBYTE sourceIndex READ sourceIndex NOTIFY sourceIndexChanged)
    Q_PROPERTY(UBYTE sourceType READ sourceType NOTIFY sourceTypeChanged)

public:
    cQtPreampParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE recallChannel, eBrioObjectScanStyle scanStyle);
    ~cQtPreampParamDriver() override;

    UWORD value() { return GetValue(); }
    void setValue(UWORD value);
    UBYTE sourceIndex();
    UBYTE sourceType();

    const char* GetName() const override;
    void SetValue(UWORD value, bool initial) override;
    UWORD GetValue() override;
    void NotifySourceChanged(UBYTE socketIndex, UBYTE socketType) override;

Q_SIGNALS:
    void valueChanged();
    void sourceIndexChanged();
    void sourceTypeChanged();

private:
    UBYTE mSourceIndex = 0;
    UBYTE mSourceType = 0;
    QBasicMutex mMutex;
};
