#pragma once

#include "state/records/NVData.h"
#include "state/scenes/SceneRecallFilter.h"
#include "state/scenes/SceneRecallProtection.h"

// The steps of a filtered recall, in the order MergeSceneUnderFilter runs them. Each
// reads the scene and writes the live state; a field is copied unless its bit is set
// in the recall's filter.
namespace SceneRecall {

// Clears a 13-byte name and copies at most its first six characters.
void CopyShortName(UBYTE* to, const UBYTE* from);

void RecallStereo(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallLayerBanks(sNVData& live, const sNVData& scene, const sRecallFilter& f);
// Every channel but the PAFL channel: fields, sends, gang index; insert sends cleared.
void RecallChannels(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallDcas(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallMuteGroups(sNVData& live, const sNVData& scene, const sRecallFilter& f);
// Channel routings, FX inputs and sinks with the insert-send back-references, insert
// repair, and the preamps that no protected route uses.
void RecallRoutingAndPreamps(sNVData& live, const sNVData& scene, const sRecallFilter& f, cRecallProtection& p);
void RecallGlobalSettings(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallSoftControls(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallFxRecords(sNVData& live, const sNVData& scene, const sRecallFilter& f);
void RecallMonitorAmmGangs(sNVData& live, const sNVData& scene, const sRecallFilter& f);
// Members whose protected, gang-linked settings differ from their leader's leave the
// gang; the others take the leader's linked settings.
void RecheckGangs(sNVData& live, const sRecallFilter& f);

} // namespace SceneRecall
