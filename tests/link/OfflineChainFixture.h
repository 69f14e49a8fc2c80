#pragma once

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/responders/CopyPasteResetResponder.h"
#include "mirror/responders/GangManagerFilteredResponder.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"

#include <QByteArray>
#include <QList>

#include <memory>

// The console system as the factory builds it, with a responder chain of its own
// that holds the copy/paste/reset responder and the gang manager's filtered
// responder, so the tests see exactly what these two answer.
class cOfflineChainFixture
{
public:
    cOfflineChainFixture()
        : mSystem(dynamic_cast<cTZBrio2System*>(CreateProtocolSystem()))
    {
        cBrioSystemLocker lock;
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cCopyPasteResetResponder);
        chain->AddFilteredResponder(new cGangManagerFilteredResponder);
        mSystem->SetResponderChain(chain);
    }
    ~cOfflineChainFixture() { delete mSystem; }
    cOfflineChainFixture(const cOfflineChainFixture&) = delete;
    cOfflineChainFixture& operator=(const cOfflineChainFixture&) = delete;

    cTZBrio2System& System() { return *mSystem; }
    sNVData& State() { return mSystem->GetLiveState()->State(); }
    cGangManagerRecipient& Gangs() { return *GangManagerOfSystem(); }

    // The lowest channel of a type, or -1.
    static int FirstOfType(eChannelType type, int from = 0)
    {
        for (int c = from; c < int(kNVChannelCount); ++c) {
            if (GetChannelType(unsigned(c)) == type)
                return c;
        }
        return -1;
    }

private:
    cTZBrio2System* mSystem;
};

// A local object: what it sends goes through the dispatcher with itself as sender,
// and it keeps every message it is told of in order, in a trail it may share.
class cLocalObject : public cBrioObject
{
public:
    explicit cLocalObject(QList<QByteArray>* trail = nullptr)
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mTrail(trail ? trail : &messages)
    {}
    void EntrypointMessage(cBrioMessage& message) override
    {
        mTrail->append(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    void Send(UBYTE destination, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
        message[PARAM_BYTE_DEST_AGAIN] = destination;
        message[PARAM_BYTE_DEST] = destination;
        message[PARAM_BYTE_PARAM] = param;
        message[PARAM_BYTE_CHANNEL] = channel;
        message[PARAM_BYTE_MIX] = mix;
        message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
        SendMessage(message);
    }
    QList<QByteArray> messages;

private:
    QList<QByteArray>* mTrail;
};
