#include "link/ProtocolSystemFactory.h"

#include "core/BoxInfo.h"
#include "link/NetworkConnection.h"
#include "link/TZBrio2System.h"
#include "mirror/SceneManagerRecipient.h"
#include "mirror/TZMessageResponder.h"
#include "state/ChannelTable.h"
#include "state/Scene.h"
#include "state/SceneResource.h"

#include <memory>

cBrioSystem* CreateProtocolSystem()
{
    auto startUp = std::make_unique<cScene>();
    LoadSceneFromResource(startUp.get(), QStringLiteral("TZL.DAT"));
    BuildChannelTypeTable(startUp->State().mixerConfig, *startUp);

    auto* system = new cTZBrio2System(*startUp, new cQtBoxInfo(nullptr));
    if (auto* scenes = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER))) {
        scenes->LoadDefaultShowScene("TZX.DAT", 7);
        scenes->LoadDefaultShowScene("TZS.DAT", 1);
        scenes->LoadDefaultShowScene("TZM.DAT", 2);
        scenes->LoadDefaultShowScene("TZL.DAT", 3);
    }
    SetUnitLinkFactory(&CreateNetworkUnitLink);
    SetBrioSystem(system);
    {
        // The offline responders join the root as their destinations are built.
        cBrioSystemLocker lock;
        system->SetResponderChain(new cTZMessageResponder);
    }
    return system;
}
