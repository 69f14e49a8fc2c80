#pragma once

#include "channels/ChannelManager.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/protocol/ParamRequests.h"
#include "core/system/RecipientBase.h"
#include "core/threads/SyscallThread.h"
#include "link/ProtocolSystemFactory.h"
#include "state/live/LiveState.h"
#include "support/ParamMessages.h"
#include "support/Probe.h"

#include <QList>

#include <memory>

// The console system as the program builds it, offline (its responders answer local
// changes as the console would), with a channel manager on its box information.
class cOfflineChannels
{
public:
    cOfflineChannels()
        : mSystem(CreateProtocolSystem())
    {
        mSystem->SetOffline(true);
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
        mSender = std::make_unique<cProbe>();
        mManager = std::make_unique<cChannelManager>(mSystem->BoxInfo(), nullptr);
    }
    ~cOfflineChannels()
    {
        mManager.reset();
        mSender.reset();
        mDispatch.reset();
        delete mSystem;
    }

    cBrioSystem& System() { return *mSystem; }
    cChannelManager& Manager() { return *mManager; }
    sNVData& State() { return mSystem->GetLiveState()->State(); }

    // A change made here: stored, answered by the responders, shown to the drivers.
    void Send(UBYTE destination, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(destination, param, channel, mix, value);
        mSender->SendMessage(message);
    }
    // A mixer configuration write: its value is the four bytes after the parameter.
    void SendConfig(UBYTE param, ULONG value)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_MIXER_CONFIG, param, 0, 0, 0);
        message.WriteULONG(PARAM_BYTE_CHANNEL, value);
        mSender->SendMessage(message);
    }
    // One action tick: what drivers were asked to send goes out.
    void Tick() { mSystem->TickScan1(); }
    // As the console would report it.
    void Deliver(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }
    void NVUpdate(UBYTE type)
    {
        cBrioMessage message;
        BuildNVUpdateMessage(message, type);
        Deliver(message);
    }
    // What the scene manager tells its subscribers once a scene was recalled.
    void SceneRecalled()
    {
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        cBrioSystemLocker lock;
        mSystem->GetRecipient(DEST_SCENEMANAGER)->Inform(message, nullptr);
    }

    static QList<int> Indices(const QQmlObjectListModel<cChannel>* list)
    {
        QList<int> out;
        for (cChannel* channel : list->toList())
            out.append(channel ? channel->channelIndex() : -1);
        return out;
    }
    static QList<int> Range(int first, int count)
    {
        QList<int> out;
        for (int i = 0; i < count; ++i)
            out.append(first + i);
        return out;
    }

private:
    cBrioSystem* mSystem;
    std::unique_ptr<cSyscallThread> mDispatch;
    std::unique_ptr<cProbe> mSender;
    std::unique_ptr<cChannelManager> mManager;
};
