#pragma once

#include "ConsoleSimulator.h"

#include "core/protocol/BoxInfo.h"
#include "core/system/BrioSystem.h"
#include "link/TZBrio2System.h"
#include "mirror/BrioRecipient.h"
#include "mirror/RecipientTable.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <memory>
#include <vector>

// Everything handed to the console link, kept in order.
class cRecordingUnitLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override { sent.push_back(message); }
    std::vector<cBrioMessage> sent;
};

// The console system with the TZ-L start-up state as the global system, and a
// recording console link in place of the network. Destination 2 gets an informing
// stand-in when the tree has no scene manager recipient yet.
struct sHandshakeHub
{
    sHandshakeHub()
    {
        cScene startUp;
        LoadSceneFromResource(&startUp, QStringLiteral("TZL.DAT"));
        system = std::make_unique<cTZBrio2System>(startUp, new cBoxInfo);
        SetBrioSystem(system.get());
        SetUnitLink(&link);
        if (!system->IsRecipientPresent(DEST_SCENEMANAGER)) {
            const sRecipientTableEntry* entry = FindRecipientTableEntry(DEST_SCENEMANAGER);
            system->SetRecipient(
                DEST_SCENEMANAGER, new cBrioRecipient(system->GetLiveState(), entry->params, entry->indices));
        }
    }
    ~sHandshakeHub()
    {
        SetUnitLink(nullptr);
        SetBrioSystem(nullptr);
    }

    // Answers, through the dispatcher, every request sent since the last call.
    void Answer(const sConsoleBehaviour& behaviour = {})
    {
        while (answered < link.sent.size()) {
            const cBrioMessage request = link.sent[answered++];
            for (cBrioMessage& reply : cConsoleSimulator::HandshakeReplies(request, behaviour))
                system->SendLocalMessage(reply, nullptr);
        }
    }

    std::unique_ptr<cTZBrio2System> system;
    cRecordingUnitLink link;
    std::size_t answered = 0;
};
