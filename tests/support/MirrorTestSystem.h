#pragma once

#include "core/system/BrioSystem.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "state/scenes/SceneResource.h"
#include "state/sockets/SocketMapper.h"

#include <memory>

// A hub for recipient tests: the live state starts as a template state (TZ-L unless
// told otherwise), the socket maps follow the template's model, the channel table is
// built from it, the system sits in entry 0 and is the global system while it lives.
// Recipients are put in with Install and owned by the system.
class cMirrorTestSystem : public cBrioSystem
{
public:
    explicit cMirrorTestSystem(const char* templateName = "TZL.DAT", UBYTE boxId = 3)
        : cBrioSystem(nullptr)
        , mLive(std::make_unique<cNVData>())
        , mMaps(std::make_unique<cSocketMapperObject>())
    {
        LoadSceneFromResource(mLive.get(), QString::fromLatin1(templateName));
        AttachLiveState(mLive.get(), mLive.get());
        AttachSocketMaps(mMaps.get());
        SetRecipient(DEST_REGISTRY, this);
        SetBoxInfo(boxId, 1, 6, 1, 0, 0);
        BuildChannelTypeTable(mLive->State().mixerConfig, *mLive);
        SetBrioSystem(this);
    }
    ~cMirrorTestSystem() override
    {
        SetBrioSystem(nullptr);
        DeleteRecipients();
    }

    template <class tRecipient, class... tArgs> tRecipient* Install(UBYTE destination, tArgs&&... args)
    {
        auto* recipient = new tRecipient(mLive.get(), std::forward<tArgs>(args)...);
        SetRecipient(destination, recipient);
        return recipient;
    }

    // As the console would send it: queued as a received message and dispatched.
    void Receive(const cBrioMessage& message)
    {
        PostBrioMessage(message);
        ProcessMessages();
    }

    cNVData& Live() { return *mLive; }
    sNVData& State() { return mLive->State(); }
    cSocketMapperObject& Maps() { return *mMaps; }

private:
    std::unique_ptr<cNVData> mLive;
    std::unique_ptr<cSocketMapperObject> mMaps;
};
