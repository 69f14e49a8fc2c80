/*
 * Builds the console system and makes it global. CreateProtocolSystem loads a start-up scene,
 * constructs the system from it, registers the default shows, and then connects the network link,
 * the offline data sources and the offline responders. The responders come last, once the system
 * and its recipients exist and the system is global.
 */
#include "link/ProtocolSystemFactory.h"

#include "core/protocol/BoxInfo.h"
#include "link/connection/NetworkConnection.h"
#include "link/handshake/OfflineSessionSources.h"
#include "link/TZBrio2System.h"
#include "mirror/responders/CopyPasteResetResponder.h"
#include "mirror/responders/GangManagerFilteredResponder.h"
#include "mirror/responders/InsertResponder.h"
#include "mirror/responders/LibraryManagerResponder.h"
#include "mirror/surface/MidiRecipient.h"
#include "mirror/responders/MixerConfigResponder.h"
#include "mirror/responders/MixerResponder.h"
#include "mirror/responders/NameAndColourResponder.h"
#include "mirror/responders/RTAResponder.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/responders/SceneManagerResponder.h"
#include "mirror/responders/SideChainResponders.h"
#include "mirror/responders/TZMessageResponder.h"
#include "mirror/responders/TapDelayResponders.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <memory>

namespace {

// The offline responders, in the order the console family adds them; built once the
// recipients exist, since each responder takes the recipient of its destination.
iEntryPointInterface* BuildResponderChain(cTZBrio2System& system)
{
    auto* root = new cTZMessageResponder;
    root->AddResponder(new cCompResponder);
    root->AddResponder(new cGateResponder);
    root->AddResponder(new cNameAndColourResponder);
    root->AddResponder(new cCopyPasteResetResponder);
    root->AddResponder(new cMixerConfigResponder);
    root->AddResponder(new cMixerResponder);
    // Receives the addresses of the system's own template scene and socket maps, which are good
    // only while the system exists.
    root->AddResponder(new cSceneManagerResponder(&system.TemplateScene(), &system.SocketMaps()));
    root->AddResponder(new cLibraryManagerResponder);
    root->AddResponder(new cFXResponder);
    root->AddResponder(new cMonitorResponder);
    root->AddResponder(new cInsertResponder);
    root->AddResponder(new cRTAResponder);
    root->AddFilteredResponder(new cGangManagerFilteredResponder);
    return root;
}

// Looks the scene manager up anew on each call; null when there is no global system or its
// recipient is of another type.
cSceneManagerRecipient* GlobalSceneManager()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}

// The offline session answers itself from the recipients of whichever system is
// the global one when it runs.
void ConnectOfflineSessionSources()
{
    sOfflineSessionSources sources;
    sources.makeUsersSyncReply = [](cBrioMessage& message) { cUserPermissionsRecipient::MakeUsersSyncReply(message); };
    sources.makeMidiStripSyncReply = &cMidiRecipient::MakeMidiStripSyncReply;
    // Captures nothing, so a system made global later is the one asked. The scene still belongs to
    // the manager, and null means there is no manager to ask.
    sources.showScene = []() -> const cScene* {
        cSceneManagerRecipient* scenes = GlobalSceneManager();
        return scenes ? &scenes->GetShowScene() : nullptr;
    };
    sources.defaultShowScene = [](UBYTE boxId) -> const cScene* {
        cSceneManagerRecipient* scenes = GlobalSceneManager();
        return scenes ? scenes->GetDefaultShowScene(boxId) : nullptr;
    };
    SetOfflineSessionSources(sources);
}

} // namespace

cBrioSystem* CreateProtocolSystem()
{
    // Freed when this function returns, so no pointer or reference to it may be kept beyond that.
    auto startUp = std::make_unique<cScene>();
    LoadSceneFromResource(startUp.get(), QStringLiteral("TZL.DAT"));
    // Comes after the load, because it works on the mixer configuration that the load fills in.
    BuildChannelTypeTable(startUp->State().mixerConfig, *startUp);

    auto* system = new cTZBrio2System(*startUp, new cQtBoxInfo(nullptr));
    // If the recipient is absent or of another type, the cast gives null and no default shows are
    // registered.
    if (auto* scenes = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER))) {
        // Each is read when a session first needs it (the offline start of its model).
        scenes->RegisterDefaultShowScene("TZX.DAT", 7);
        scenes->RegisterDefaultShowScene("TZS.DAT", 1);
        scenes->RegisterDefaultShowScene("TZM.DAT", 2);
        scenes->RegisterDefaultShowScene("TZL.DAT", 3);
    }
    SetUnitLinkFactory(&CreateNetworkUnitLink);
    SetBrioSystem(system);
    ConnectOfflineSessionSources();
    {
        // The argument below is evaluated inside this block, so the chain is both built and
        // installed under the system lock, which is released before the return.
        cBrioSystemLocker lock;
        system->SetResponderChain(BuildResponderChain(*system));
    }
    return system;
}
