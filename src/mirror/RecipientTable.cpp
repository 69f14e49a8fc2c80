/*
 * Holds the fixed list of console destinations and finds rows in it. FindRecipientTableEntry runs
 * a binary search over RecipientTable, so a lookup in the 41 rows takes only a few comparisons but
 * depends wholly on their order. The table is constant, so a row pointer stays valid as long as
 * the table does.
 */
#include "mirror/RecipientTable.h"

#include "core/protocol/BrioProtocol.h"

#include <algorithm>

// A new row goes where its destination value puts it, and kRecipientTableSize grows with it. Too
// many rows do not compile, but too few do: the array then ends in zeroed rows of destination 0,
// which breaks the order the search needs. The last two figures are the dimensions a recipient
// gives its base class, such as 34 and 256 for cShowManagerRecipient.
const std::array<sRecipientTableEntry, kRecipientTableSize> RecipientTable = {{
    {DEST_REGISTRY, "cRegistryRecipient", 29, 300},
    {DEST_MIXER_CONFIG, "cMixerConfigRecipient", 15, 256},
    {DEST_SCENEMANAGER, "cSceneManagerRecipient", 51, 300},
    {DEST_SCENEFILTER, "cSceneFilterRecipient", 15, 300},
    {DEST_LIBRARYMANAGER, "cLibraryManagerRecipient", 43, 256},
    {DEST_SHOWMANAGER, "cShowManagerRecipient", 34, 256},
    {DEST_MIXER, "cMixerRecipient", 33, 256},
    {DEST_LAYER, "cLayerRecipient", 52, 256},
    {DEST_ROUTER, "cRoutingRecipient", 22, 256},
    {DEST_PREAMP, "cPreampRecipient", 24, 256},
    {DEST_PREMODEL, "cPreampModelRecipient", 23, 256},
    {DEST_HPF_LPF, "cHighLowPassFilterRecipient", 18, 256},
    {DEST_GATE, "cGateRecipient", 23, 256},
    {DEST_INSERT, "cInsertRecipient", 15, 256},
    {DEST_PEQ, "cPEQRecipient", 27, 256},
    {DEST_GEQ, "cGEQRecipient", 15, 256},
    {DEST_COMP, "cCompRecipient", 49, 256},
    {DEST_DELAY, "cDelayRecipient", 15, 256},
    {DEST_MONITOR, "cMonitorRecipient", 35, 256},
    {DEST_AMM, "cAMMRecipient", 28, 256},
    {DEST_FX, "cFXRecipient", 16, 256},
    {DEST_NAMECOLOUR, "cNameAndColorRecipient", 14, 256},
    {DEST_TZVDRIVE_USB, "cTZDriveUSB", 21, 256},
    {DEST_TZVDRIVE_HOST, "cTZDriveHost", 40, 256},
    {DEST_TZDRIVE_STEREO, "cTZDriveStereoRecipient", 40, 999},
    {DEST_TZDRIVE_MULTITRACK, "cTZDriveMultitrackRecipient", 40, 999},
    {DEST_MIDI, "cMidiRecipient", 25, 256},
    {DEST_SOFTKEY, "cSoftKeyRecipient", 21, 256},
    {DEST_SOFTROTARY, "cSoftRotaryRecipient", 17, 256},
    {DEST_USERS, "cUserPermissionsRecipient", 20, 256},
    {DEST_SURF_OPTS, "cSurfaceOptionsRecipient", 30, 256},
    {DEST_COPYPASTERESET, "cCopyPasteResetRecipient", 22, 256},
    {DEST_OMNIPORTMANAGER, "cOmniPortManagerRecipient", 14, 256},
    {DEST_DIAGNOSTICS, "cDiagnosticsRecipient", 15, 256},
    {DEST_CHANNEL_METERS_MANAGER, "cChannelMetersManagerRecipient", 16, 256},
    {DEST_PORTBPLUS, "cPortBPlusRecipient", 23, 256},
    {DEST_GUI, "cGUIRecipient", 49, 256},
    {DEST_GANG_MANAGER, "cGangManagerRecipient", 13, 256},
    {DEST_DIGITALSOCKET, "cDigitalSocketRecipient", 16, 256},
    {DEST_RTA, "cRTARecipient", 28, 256},
    {DEST_TZCONTROL_SETUP, "cTZControlRecipient", 14, 256},
}};

const sRecipientTableEntry* FindRecipientTableEntry(UBYTE destination)
{
    const auto it = std::lower_bound(RecipientTable.begin(), RecipientTable.end(), destination,
        [](const sRecipientTableEntry& entry, UBYTE d) { return entry.destination < d; });
    // For an absent destination the search stops at the next higher row or at the end, so the end
    // is ruled out before the row is read and compared.
    return it != RecipientTable.end() && it->destination == destination ? &*it : nullptr;
}
