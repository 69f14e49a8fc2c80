#pragma once

#include "core/BrioTypes.h"

#include <functional>
#include <memory>

class cBrioMessage;
class cScene;

// Where the offline session takes what a console would have sent: the users and
// MIDI-strip sync replies, and the show to recall. The console system's factory
// connects them to the users, MIDI and scene-manager recipients. Left unset, the
// replies are not posted, no show counts as loaded and the default show of a
// model is its template state from the resources.
struct sOfflineSessionSources
{
    std::function<void(cBrioMessage&)> makeUsersSyncReply;
    std::function<void(cBrioMessage&)> makeMidiStripSyncReply;
    // The show held in memory; null or not valid when none is loaded.
    std::function<const cScene*()> showScene;
    // The default show of a console model; null when there is none.
    std::function<const cScene*(UBYTE boxId)> defaultShowScene;
};

sOfflineSessionSources GetOfflineSessionSources();
void SetOfflineSessionSources(const sOfflineSessionSources& sources);

// The template state of a console model loaded from the resources (unknown ids
// get the TZ-L one); null (logged) when it does not load.
std::unique_ptr<cScene> LoadTemplateShowScene(UBYTE boxId);
