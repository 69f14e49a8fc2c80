/*
 * Answers parameters 12, 13 and 14 with two direct NV-update calls on the system, then one local
 * message to the registry that names the same kind of update.
 */
#include "mirror/responders/MixerConfigResponder.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "mirror/BrioRecipient.h"

namespace {
constexpr UBYTE kFirstConfigParam = 12;
constexpr UBYTE kLastConfigParam = 14;
} // namespace

cMixerConfigResponder::cMixerConfigResponder()
    : cDestinationResponder(DEST_MIXER_CONFIG)
{}

void cMixerConfigResponder::EntrypointMessage(cBrioMessage& message)
{
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (!IsOffline() || param < kFirstConfigParam || param > kLastConfigParam)
        return;
    cBrioSystem* system = GetBrioSystem();
    system->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
    system->SendNVUpdate(NV_UPDATE_STAGE_REFRESH_AFTER, NV_UPDATE_MIXERCONFIG);
    PrepareParamMessage(mMessage, {DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0, 0});
    // The prepared message holds zeros from this byte on, so the kind must be written after
    // PrepareParamMessage, not before.
    mMessage.WriteULONG(PARAM_BYTE_CHANNEL, NV_UPDATE_MIXERCONFIG);
    SendLocalMessage(mMessage, nullptr);
}
