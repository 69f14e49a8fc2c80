#pragma once

#include "core/BrioTypes.h"

#include <QObject>

#include "channels/strips/Channel.h"

// A channel of a drag source list with a flag telling whether it is in use already.
class cChannelDragWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(bool inUse READ inUse WRITE setInUse NOTIFY inUseChanged)

public:
    explicit cChannelDragWrapper(QObject* parent);
    cChannelDragWrapper(cChannel* channel, bool inUse, QObject* parent);
    ~cChannelDragWrapper() override;

    cChannel* channel() const { return mChannel; }
    bool inUse() const { return mInUse; }
    // Both store and signal only on a change.
    void setChannel(cChannel* channel);
    void setInUse(bool inUse);

Q_SIGNALS:
    void channelChanged();
    void inUseChanged();

private:
    cChannel* mChannel = nullptr; // not owned
    bool mInUse = false;
};

// What the channel drop areas of the interface call to add a channel at a list
// position or to remove one; the short forms address bank 0.
class cChannelDragManagerInterface : public QObject
{
    Q_OBJECT

public:
    explicit cChannelDragManagerInterface(QObject* parent = nullptr);
    ~cChannelDragManagerInterface() override;

    Q_INVOKABLE virtual void addChannel(UBYTE ListIndex, UBYTE ChannelIndex, UBYTE BankIndex) = 0;
    Q_INVOKABLE void addChannel(UBYTE ListIndex, UBYTE ChannelIndex) { addChannel(ListIndex, ChannelIndex, 0); }
    Q_INVOKABLE virtual void removeChannel(UBYTE ListIndex, UBYTE BankIndex) = 0;
    Q_INVOKABLE void removeChannel(UBYTE ListIndex) { removeChannel(ListIndex, 0); }
};
