#include "link/ProtocolSystemFactory.h"

#include "core/BoxInfo.h"
#include "link/TZBrio2System.h"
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
    SetBrioSystem(system);
    return system;
}
