#pragma once

#include "core/system/VoDriverBase.h"
#include "state/sockets/RoutingTypes.h"

#include <mutex>

class cRecipientBase;
class cRoutingRecipient;

// Follows one routing destination (a channel's source input, a side-chain input, an
// FX unit input, an output socket): knows the source routed to it, hears every change
// of it, and routes a new source there with a route message to the router.
class cRoutingDriver : public cVoDriverBase
{
public:
    cRoutingDriver(sNVRouting destination, eBrioObjectScanStyle scanStyle);
    ~cRoutingDriver() override;

    // Sends the source set last; the console answers with the route it made.
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Re-reads the source; signals it when it changed or initial is set. True then.
    virtual bool Refresh(bool initial);
    virtual void NotifySourceChanged(sNVRouting source);
    // Reads the source from the live state and stores it when its index or type
    // changed (the flags alone are no change). True on a change.
    virtual bool UpdateSource(sNVRouting& oldSource, sNVRouting& newSource);

    // Re-points the driver at another destination and re-reads its source.
    void SetDestination(sNVRouting destination);
    // Stores a source to be routed at the next tick; false when index and type are
    // those held already.
    bool SetSource(sNVRouting source);

    sNVRouting Source() const;
    sNVRouting Destination() const { return mDestination; }
    const cBrioMessage& RouteMessage() const { return mMessage; }

protected:
    void SubscribeAndPrepare();
    // The source the live state holds for the destination; all zero without a record.
    sNVRouting ReadSource() const;
    // True when the message is a route change of this driver's destination.
    bool IsOwnRoute(const UBYTE* data) const;

    sNVRouting mDestination;
    sNVRouting mSource;
    cRoutingRecipient* mRoutingRecipient = nullptr;
    mutable std::mutex mSourceMutex;
};

// A routing driver that also binds one parameter of the routed source: the channel
// byte is the source's index and the mix byte its type. A channel's preamp gain lives
// with the socket feeding the channel, so its driver follows the route and moves its
// subscription and message with it.
class cRoutedParamDriver : public cRoutingDriver
{
public:
    cRoutedParamDriver(
        UBYTE param, UBYTE dest, sNVRouting destination, UBYTE recallChannel, eBrioObjectScanStyle scanStyle);
    ~cRoutedParamDriver() override;

    // Sends the value when it differs from what the recipient holds for the source.
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;
    bool Refresh(bool initial) override;
    bool UpdateSource(sNVRouting& oldSource, sNVRouting& newSource) override;
    // Stores the value; true when it changed.
    virtual bool SetValue(UWORD value, bool initial);

    // Re-points at another destination and recall index.
    void SetRouting(sNVRouting destination, UBYTE recallChannel);
    UWORD GetValue() const;

    UBYTE Param() const { return mParam; }
    UBYTE Dest() const { return mDest; }
    UBYTE RecallChannel() const { return mRecallChannel; }
    const cBrioMessage& ValueMessage() const { return mValueMessage; }

protected:
    void Prepare();
    void SendValue(UWORD value);

    UBYTE mParam;
    UBYTE mDest;
    UBYTE mRecallChannel;
    cRecipientBase* mRecipient = nullptr;
    UWORD mValue = 0;
    cBrioMessage mValueMessage;
    mutable std::mutex mValueMutex;
};

// Watches a run of consecutive destinations of one routing type and reports each
// one's source. Never ticked, never sends.
class cRoutingTypeDriver : public cVoDriverBase
{
public:
    cRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type);
    ~cRoutingTypeDriver() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Reports the source of every destination of the run, then that it is done.
    virtual void RefreshAll();
    virtual void UpdateSourceForDst(sNVRouting source, sNVRouting destination) = 0;
    virtual void SourceUpdateFinished() = 0;

    sNVRouting GetSourceForDst(sNVRouting destination) const;
    UWORD FirstIndex() const { return mFirstIndex; }
    UWORD Count() const { return mCount; }
    UBYTE Type() const { return UBYTE(mType); }
    bool InRun(UWORD index) const { return index >= mFirstIndex && index < ULONG(mFirstIndex) + mCount; }

protected:
    UWORD mFirstIndex;
    UWORD mCount;
    ULONG mType;
    cRoutingRecipient* mRoutingRecipient = nullptr;
};
