/*
 * Wires the console family's recipients to one live state and routes the messages that need family
 * handling. The constructor copies the start-up scene into the live state, attaches state and maps
 * to the hub, and only then creates the recipients, which receive pointers to them. Incoming
 * parameter messages pass through EntrypointMessage, which updates the live state or a recipient,
 * informs listeners and hands over to the base hub; whole sync replies come through
 * SendUnhandledLocalMessage. In these paths payload lengths are checked before the contents are
 * used, and the destructor removes the recipients before the state goes.
 */
#include "link/TZBrio2System.h"

#include "core/protocol/BoxInfo.h"
#include "core/Logger.h"
#include "mirror/processing/AMMRecipient.h"
#include "mirror/BrioRecipient.h"
#include "mirror/meters/ChannelMetersManagerRecipient.h"
#include "mirror/processing/CompRecipient.h"
#include "mirror/scenes/CopyPasteResetRecipient.h"
#include "mirror/processing/DelayRecipient.h"
#include "mirror/meters/DiagnosticsRecipient.h"
#include "mirror/mixing/DigitalSocketRecipient.h"
#include "mirror/processing/FXRecipient.h"
#include "mirror/processing/FilterRecipient.h"
#include "mirror/processing/GEQRecipient.h"
#include "mirror/surface/GUIRecipient.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/processing/GateRecipient.h"
#include "mirror/processing/InsertRecipient.h"
#include "mirror/mixing/LayerRecipient.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/surface/MidiRecipient.h"
#include "mirror/mixing/MixerConfigRecipient.h"
#include "mirror/mixing/MixerRecipient.h"
#include "mirror/mixing/MonitorRecipient.h"
#include "mirror/mixing/NameAndColorRecipient.h"
#include "mirror/processing/PEQRecipient.h"
#include "mirror/mixing/PortCardRecipients.h"
#include "mirror/processing/PreampModelRecipient.h"
#include "mirror/processing/PreampRecipient.h"
#include "mirror/meters/RTARecipient.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "mirror/scenes/SceneFilterRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "mirror/surface/SoftKeyRecipient.h"
#include "mirror/surface/SoftRotaryRecipient.h"
#include "mirror/surface/SurfaceOptionsRecipient.h"
#include "mirror/surface/TZControlRecipient.h"
#include "mirror/tzdrive/TZDriveHost.h"
#include "mirror/tzdrive/TZDriveListRecipients.h"
#include "mirror/tzdrive/TZDriveUSB.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "state/library/LibraryRecord.h"
#include "state/live/LiveState.h"
#include "state/sockets/SocketMaps.h"

namespace {

// Both limits are inclusive: LibraryRecall accepts channel 121 and type 10 and refuses channel 122
// or type 11.
constexpr UBYTE kHighestLibraryChannel = 121;
constexpr UBYTE kHighestLibraryType = 10;
// Parameter numbers of the two notes ApplySocketMapReply sends to the router: the first for the
// trunx port, the second for the IO card and port.
constexpr UBYTE kRouterPortTypeNote = 19;
constexpr UBYTE kRouterIOPortNote = 20;

// The shortest payload each console message must carry before any of it is read.
constexpr ULONG kMidiStripReplyLength = 928;
// Matches the size of the user table, which is replaced as a whole by this reply.
constexpr ULONG kUsersReplyLength = 720;
// A recall carries at least the library record's body; the readers check their parts.
constexpr ULONG kLibraryRecallLength = kParamMessageLength + kLibraryBodySize;
constexpr ULONG kGangDataLength = 643;

// Logs the refusal itself, so a caller only has to return when this gives false. A message longer
// than needed passes.
bool LongEnough(const cBrioMessage& message, ULONG needed, const char* what)
{
    if (message.GetLength() >= needed)
        return true;
    BRIO_LOG_ERROR("%s - %s of %u bytes, %u needed: dropped", "cTZBrio2System", what, message.GetLength(), needed);
    return false;
}

// Builds a parameter message addressed to the router, with the destination in both of the first
// two bytes. RouterNote(19, 5, 1, 0, 0) starts with DEST_ROUTER, DEST_ROUTER, 19, 5, 1, 0, 0.
cBrioMessage RouterNote(UBYTE param, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6)
{
    cBrioMessage note(kParamMessageLength, Ov_MT_PARAM);
    const UBYTE bytes[kParamMessageLength] = {DEST_ROUTER, DEST_ROUTER, param, b3, b4, b5, b6};
    for (ULONG i = 0; i < kParamMessageLength; ++i)
        note[i] = bytes[i];
    return note;
}

} // namespace

// The template scene is a second, separate copy of the start-up state, so later changes to the
// live state do not reach it.
cTZBrio2System::cTZBrio2System(const cScene& startUpState, cBoxInfo* boxInfo)
    : QObject(nullptr)
    , cBrioSystem(boxInfo)
    , mLiveState(std::make_unique<cNVData>())
    , mSocketMaps(std::make_unique<cSocketMapperObject>())
    , mTemplateScene(std::make_unique<cScene>(startUpState))
{
    // Assigns only the cScene part of the live state; whatever cNVData adds to it keeps the values
    // from its own constructor.
    static_cast<cScene&>(*mLiveState) = startUpState;
    AttachLiveState(mLiveState.get(), mLiveState.get());
    AttachSocketMaps(mSocketMaps.get());
    // The system is its own registry recipient, so a lookup of DEST_REGISTRY leads back to this
    // object.
    SetRecipient(DEST_REGISTRY, this);
    CreateRecipients();
}

void cTZBrio2System::CreateRecipients()
{
    // In the family's creation order; destinations not built yet keep the null recipient.
    cNVData* live = mLiveState.get();
    cSocketMapperObject* maps = mSocketMaps.get();
    // Kept in a local because the scene filter recipient created further down looks up scenes
    // through it.
    auto* sceneManager = new cSceneManagerRecipient(live);
    SetRecipient(DEST_SCENEMANAGER, sceneManager);
    SetRecipient(DEST_MIXER, new cMixerRecipient(live));
    SetRecipient(DEST_PREAMP, new cPreampRecipient(live, maps));
    SetRecipient(DEST_PEQ, new cPEQRecipient(live));
    SetRecipient(DEST_GATE, new cGateRecipient(live));
    SetRecipient(DEST_COMP, new cCompRecipient(live));
    SetRecipient(DEST_GEQ, new cGEQRecipient(live));
    SetRecipient(DEST_HPF_LPF, new cHighLowPassFilterRecipient(live));
    SetRecipient(DEST_NAMECOLOUR, new cNameAndColorRecipient(live));
    SetRecipient(DEST_ROUTER, new cRoutingRecipient(live, maps));
    // This recipient and the copy, paste and reset one also get the template scene, so the
    // template must outlive them as the live state does.
    SetRecipient(DEST_MIXER_CONFIG, new cMixerConfigRecipient(live, mTemplateScene.get()));
    SetRecipient(DEST_COPYPASTERESET, new cCopyPasteResetRecipient(live, mTemplateScene.get()));
    SetRecipient(DEST_USERS, new cUserPermissionsRecipient(live));
    // The lambda holds a raw pointer to the scene manager, which therefore has to exist whenever
    // the filter looks up a scene. Replacing that recipient later would leave the lambda with the
    // old pointer.
    SetRecipient(DEST_SCENEFILTER,
        new cSceneFilterRecipient(live, [sceneManager](UWORD scene) { return sceneManager->GetScene(scene); }));
    SetRecipient(DEST_GANG_MANAGER, new cGangManagerRecipient(live));
    SetRecipient(DEST_DIAGNOSTICS, new cDiagnosticsRecipient(live));
    SetRecipient(DEST_CHANNEL_METERS_MANAGER, new cChannelMetersManagerRecipient(live));
    SetRecipient(DEST_GUI, new cGUIRecipient(live));
    SetRecipient(DEST_LIBRARYMANAGER, new cLibraryManagerRecipient(live));
    SetRecipient(DEST_TZDRIVE_STEREO, new cTZDriveStereoRecipient(live));
    SetRecipient(DEST_TZDRIVE_MULTITRACK, new cTZDriveMultitrackRecipient(live));
    SetRecipient(DEST_TZVDRIVE_HOST, new cTZDriveHost(live));
    SetRecipient(DEST_MONITOR, new cMonitorRecipient(live));
    SetRecipient(DEST_FX, new cFXRecipient(live));
    SetRecipient(DEST_LAYER, new cLayerRecipient(live));
    SetRecipient(DEST_DELAY, new cDelayRecipient(live));
    SetRecipient(DEST_SOFTKEY, new cSoftKeyRecipient(live));
    SetRecipient(DEST_MIDI, new cMidiRecipient(live));
    SetRecipient(DEST_OMNIPORTMANAGER, new cOmniPortManagerRecipient(live, maps));
    SetRecipient(DEST_PORTBPLUS, new cPortBPlusRecipient(live, maps));
    SetRecipient(DEST_PREMODEL, new cPreampModelRecipient(live));
    SetRecipient(DEST_AMM, new cAMMRecipient(live));
    SetRecipient(DEST_INSERT, new cInsertRecipient(live, maps));
    SetRecipient(DEST_TZVDRIVE_USB, new cTZDriveUSB(live));
    SetRecipient(DEST_SHOWMANAGER, new cShowManagerRecipient(live));
    SetRecipient(DEST_DIGITALSOCKET, new cDigitalSocketRecipient(live, maps));
    SetRecipient(DEST_SURF_OPTS, new cSurfaceOptionsRecipient(live));
    SetRecipient(DEST_SOFTROTARY, new cSoftRotaryRecipient(live));
    SetRecipient(DEST_RTA, new cRTARecipient(live));
    SetRecipient(DEST_TZCONTROL_SETUP, new cTZControlRecipient(live));
}

cTZBrio2System::~cTZBrio2System()
{
    // The recipients go before the state they read.
    DeleteRecipients();
    // The base class destructor runs after this class's members are destroyed, so the hub must let
    // go of the live state and the maps here.
    AttachLiveState(nullptr, nullptr);
    AttachSocketMaps(nullptr);
}

// Name and colour values are answered by their own recipient; requests for other parameters go to
// the base hub.
ULONG cTZBrio2System::GetNVValueForParam(UWORD index, UBYTE mix, UBYTE param, const void** data) const
{
    if (param == PARAM_BASE_NAME_COLOUR)
        return GetRecipient(DEST_NAMECOLOUR)->GetNVValueForParam(index, mix, param, data);
    return cBrioSystem::GetNVValueForParam(index, mix, param, data);
}

// The result says whether the message type is known, not whether its content was used: a reply
// dropped for its length still returns true, and only an unknown type gives false.
bool cTZBrio2System::SendUnhandledLocalMessage(cBrioMessage& message, cBrioObject* sender)
{
    cRecipientBase* registry = GetRecipient(DEST_REGISTRY);
    switch (message.mType) {
    case Ov_MT_SOCKET_MAPPER_SYNC_REPLY:
        registry->Inform(message, nullptr);
        ApplySocketMapReply(message);
        return true;
    case Ov_MT_MIDI_STRIP_SYNC_REPLY:
        if (!LongEnough(message, kMidiStripReplyLength, "MIDI strip reply"))
            return true;
        // The recipient takes the reply before the registry listeners hear of it, so a listener
        // that reads the recipient in response finds the new data.
        GetRecipient(DEST_MIDI)->EntrypointMessage(message, sender);
        registry->Inform(message, nullptr);
        return true;
    case Ov_MT_USERS_SYNC_REPLY:
        if (!LongEnough(message, kUsersReplyLength, "users reply"))
            return true;
        // The order matters to cQtUserPermissionDriver, which copies the recipient's table when it
        // is informed; informing first would make it copy the old one.
        GetRecipient(DEST_USERS)->EntrypointMessage(message, sender);
        registry->Inform(message, nullptr);
        return true;
    default:
        BRIO_LOG_ERROR(
            "cTZBrio2System::%s Unhandled Message.mType:%d", "SendUnhandledLocalMessage", int(message.mType));
        return false;
    }
}

// Replaces the socket maps from a sync reply and then tells the router about the port and card
// types found in it, as two ordinary parameter messages.
void cTZBrio2System::ApplySocketMapReply(cBrioMessage& message)
{
    // A reply of the wrong length is refused whole: the maps stay as they were.
    if (!mSocketMaps->ApplySocketMapSyncReply(message.GetData(), message.GetLength()))
        return;
    const UBYTE* p = message.GetData();
    const UBYTE trunxType = p[kSyncTrunxPortType];
    // Flags are reduced to 0 or 1, so a reply byte of 128 reaches the router as 1.
    const UBYTE trunxVk = p[kSyncTrunxVkFlag] ? 1 : 0;
    const UBYTE cardPresent = p[kSyncIOCardPresent] ? 1 : 0;
    const UBYTE cardType = p[kSyncIOCardType];
    const UBYTE ioType = p[kSyncIOPortType];
    const UBYTE ioVk = p[kSyncIOVkFlag] ? 1 : 0;
    cRecipientBase* router = GetRecipient(DEST_ROUTER);
    // The notes follow the map update, so the router handles them with the new maps in place. The
    // first fills bytes 3 and 4 only; the second uses all of bytes 3 to 6.
    cBrioMessage portNote = RouterNote(kRouterPortTypeNote, trunxType, trunxVk, 0, 0);
    router->EntrypointMessage(portNote, nullptr);
    cBrioMessage ioNote = RouterNote(kRouterIOPortNote, cardPresent, cardType, ioType, ioVk);
    router->EntrypointMessage(ioNote, nullptr);
}

// Does the family's part of a parameter message and then passes it to the base hub. A case that
// ends in break continues to the base; gang data that is too short returns instead and goes no
// further.
void cTZBrio2System::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    // The code below indexes the parameter header, so other message types and shorter messages go
    // straight to the base.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength) {
        cBrioSystem::EntrypointMessage(message, sender);
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_LIB_RECALL: LibraryRecall(message, sender); break;
    case PARAM_BASE_COPY_PASTE_RESET:
        // A message of scene type is not applied to the live state here, but listeners are
        // informed of it all the same.
        if (message[PARAM_BYTE_CHANNEL] != CPR_TYPE_SCENE)
            mLiveState->EntrypointMessage(message);
        Inform(message, sender);
        break;
    case PARAM_BASE_NAME_COLOUR:
        GetRecipient(DEST_NAMECOLOUR)->EntrypointMessage(message, sender);
        // Informs after the recipient has the new name or colour, using the mix byte as the list
        // index.
        InformList(PARAM_BASE_NAME_COLOUR, message[PARAM_BYTE_MIX], message, sender);
        break;
    case PARAM_BASE_GANG:
        if (!LongEnough(message, kGangDataLength, "gang data"))
            return;
        GetRecipient(DEST_GANG_MANAGER)->EntrypointMessage(message, sender);
        Inform(message, sender);
        break;
    case PARAM_BASE_NV_UPDATE: mLiveState->ClearInvalidAmmChannels(); break;
    default: break;
    }
    cBrioSystem::EntrypointMessage(message, sender);
}

// Checks the library's address, then the length, then stores the body and informs the listeners.
// User permissions go to the users recipient, where the channel byte is the user id; the other
// types are unpacked into the live state.
void cTZBrio2System::LibraryRecall(cBrioMessage& message, cBrioObject* sender)
{
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    const UBYTE type = message[PARAM_BYTE_MIX];
    if (channel > kHighestLibraryChannel || type > kHighestLibraryType) {
        BRIO_LOG_ERROR("PARAM_BASE_LIB_RECALL - Invalid Lib Params Ch:%d LibType:%d", int(channel), int(type));
        return;
    }
    // This check also protects the subtractions below: the lengths are unsigned, and a message
    // shorter than the header would wrap round to a huge body length.
    if (!LongEnough(message, kLibraryRecallLength, "library recall"))
        return;
    if (type == LIB_USERPERMISSIONS) {
        cUserPermissionsRecipient::RecallUserPermissions(
            dynamic_cast<cUserPermissionsRecipient*>(GetRecipient(DEST_USERS)), message.GetData() + kParamMessageLength,
            message.GetLength() - kParamMessageLength, channel);
    } else {
        mLiveState->DeserialiseLibrary(message.GetData() + kParamMessageLength,
            message.GetLength() - kParamMessageLength, channel, eLibraryType(type));
    }
    // Comes last because a listener may fetch the recalled data at once, as
    // cQtUserPermissionDriver does for a user's record.
    Inform(message, sender);
}

// Only a failed recall is reported; a successful one emits nothing. A null text is turned into an
// empty string.
void cTZBrio2System::RecallSceneResult(bool ok, const char* text)
{
    if (!ok)
        Q_EMIT sceneRecallFailedSignal(text ? QString::fromUtf8(text) : QString());
}
