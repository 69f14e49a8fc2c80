/*
 * Turns library requests into parameter messages and console replies into Qt signals. The Send
 * methods have Request build the common header, add their operands and pass the message to Queue,
 * which asks for a scan; ActionTick then flushes what has gathered. Replies enter at
 * EntrypointMessage, which filters them and leaves the library ones to HandleLibraryMessage to
 * decode and emit. A show recall can queue a cache pull on that same outgoing path. The recipient
 * found at construction supplies the names of stored libraries, so it must have taken in a reply
 * before this driver handles it.
 */
#include "shows/QtLibraryManagerDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/protocol/ParamRequests.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "shows/LibraryText.h"
#include "state/library/Library.h"

#include <QByteArray>

namespace {

using tLibraryParam = cLibraryManagerRecipient::eLibraryManagerParam;

constexpr UBYTE kLibRecallStatusParam = 33;
constexpr UBYTE kLibReplySuccessBit = 0x01;
constexpr UBYTE kLibNameFirstPrintable = 0x20;
constexpr UBYTE kLibNameLastPrintable = 0x7E;

} // namespace

cQtLibraryManagerDriver::cQtLibraryManagerDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    // Looked up once and kept. It stays null without a system or when the recipient is of another
    // class; names then come out empty and no cache pull follows a show recall, while requests can
    // still be queued.
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
    // A library reply needs both its entry here and a case in HandleLibraryMessage. The scene
    // manager's show recall is matched in EntrypointMessage instead.
    AddToInformList(DEST_LIBRARYMANAGER, tLibraryParam::PARAM_LIBRARYMANAGER_STORED, 0);
    AddToInformList(DEST_LIBRARYMANAGER, tLibraryParam::PARAM_LIBRARYMANAGER_DELETED, 0);
    AddToInformList(DEST_LIBRARYMANAGER, kLibRecallStatusParam, 0);
    AddToInformList(DEST_LIBRARYMANAGER, tLibraryParam::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_LIBRARYMANAGER, tLibraryParam::PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY, 0);
}

cQtLibraryManagerDriver::~cQtLibraryManagerDriver() = default;

const char* cQtLibraryManagerDriver::GetName() const
{
    return "cQtLibraryManagerDriver";
}

UBYTE cQtLibraryManagerDriver::RecallParam(eLibraryType type, bool user)
{
    // Each user parameter directly follows its factory twin, so adding 1 selects it. Channel to
    // compressor types share one pair and rely on the enum keeping them contiguous; the zero for
    // other types is what SendLibraryRecall tests to refuse a request.
    const UBYTE userOffset = user ? 1 : 0;
    if (type >= LIB_INPUTCHANNEL && type <= LIB_COMP)
        return UBYTE(tLibraryParam::PARAM_LIBRARYMANAGER_RECALL_FACTORY_PROC + userOffset);
    switch (type) {
    case LIB_FX: return UBYTE(tLibraryParam::PARAM_LIBRARYMANAGER_RECALL_FACTORY_FX + userOffset);
    case LIB_USERPERMISSIONS: return UBYTE(tLibraryParam::PARAM_LIBRARYMANAGER_RECALL_FACTORY_USER + userOffset);
    case LIB_INPUTPATCH: return UBYTE(tLibraryParam::PARAM_LIBRARYMANAGER_RECALL_FACTORY_PATCH + userOffset);
    default: return 0;
    }
}

cBrioMessage cQtLibraryManagerDriver::Request(UBYTE param, ULONG length)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    // Clearing has to precede the header writes, which it would otherwise wipe out.
    message.Clear();
    message.mLongForm = length > kParamMessageLength ? 1 : 0;
    message[PARAM_BYTE_DEST_AGAIN] = DEST_LIBRARYMANAGER;
    message[PARAM_BYTE_DEST] = DEST_LIBRARYMANAGER;
    message[PARAM_BYTE_PARAM] = param;
    return message;
}

void cQtLibraryManagerDriver::CopyLibraryName(cBrioMessage& message, const QString& name)
{
    const QByteArray latin1 = name.toLatin1(); // characters outside Latin-1 become '?'
    for (int i = 0; i < kNameBytes; ++i) {
        // Positions past the end read as zero, so a short name takes the fill branch: "Kick" puts
        // four characters in bytes 7 to 10 and zeros in 11 to 22. With 20 characters the loop ends
        // after 16 and the last four are dropped.
        UBYTE byte = i < latin1.size() ? UBYTE(latin1[i]) : 0;
        if (byte == 0) {
            // A bounded copy stops at the first zero and fills the rest with zeros.
            for (int j = i; j < kNameBytes; ++j)
                message[kNameAt + ULONG(j)] = 0;
            break;
        }
        // Zero was handled above, so it ends the name and never turns into a dot. An "é" is 0xE9
        // in Latin-1 and becomes '.', whereas the '?' standing for a character outside Latin-1 is
        // printable and stays.
        if (byte < kLibNameFirstPrintable || byte > kLibNameLastPrintable)
            byte = '.';
        message[kNameAt + ULONG(i)] = byte;
    }
    // A full 16-character name leaves the loop without writing a zero, so the terminator is set
    // here. It is byte 23, the last of a named request, so the message must be at least 24 bytes
    // long.
    message[kNameAt + ULONG(kNameBytes)] = 0;
}

void cQtLibraryManagerDriver::BuildLibraryCachePullRequest(cBrioMessage& message)
{
    BuildPullRequest(message, DEST_LIBRARYMANAGER, tLibraryParam::PARAM_LIBRARYMANAGER_LIBCACHE_PULL);
}

void cQtLibraryManagerDriver::Queue(const cBrioMessage& message)
{
    mQueue.Push(message, this);
    // The driver is scanned only on request; without this call the message would stay in the
    // queue.
    RequestScan();
}

void cQtLibraryManagerDriver::SendLibraryRecall(UWORD preset, UWORD channel, eLibraryType type, bool user)
{
    const UBYTE param = RecallParam(type, user);
    if (param == 0) {
        BRIO_LOG_ERROR("%s(%d,%d,%d,%d)", "SendLibraryRecall", int(preset), int(channel), int(type), user ? 1 : 0);
        return;
    }
    cBrioMessage message = Request(param, kParamMessageLength);
    // Only the low byte of the channel travels: 300 would go out as 44.
    message[PARAM_BYTE_CHANNEL] = UBYTE(channel & 0xFF);
    message[PARAM_BYTE_MIX] = kRequestFlag;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, preset);
    Queue(message);
}

void cQtLibraryManagerDriver::SendLibraryStore(UBYTE channel, eLibraryType type, const QString& name)
{
    cBrioMessage message = Request(tLibraryParam::PARAM_LIBRARYMANAGER_STORE_NEW, kNamedRequestLength);
    message[PARAM_BYTE_CHANNEL] = channel;
    // This byte carries the library type here, not kRequestFlag as in the indexed requests. No
    // slot is sent; the index is read from the STORED reply.
    message[PARAM_BYTE_MIX] = UBYTE(type);
    CopyLibraryName(message, name);
    Queue(message);
}

void cQtLibraryManagerDriver::SendLibraryOverwrite(UWORD index, UBYTE channel)
{
    cBrioMessage message = Request(tLibraryParam::PARAM_LIBRARYMANAGER_OVERWRITE, kParamMessageLength);
    message[PARAM_BYTE_CHANNEL] = channel;
    message[PARAM_BYTE_MIX] = kRequestFlag;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    Queue(message);
}

void cQtLibraryManagerDriver::SendLibraryRename(UWORD index, const QString& name)
{
    cBrioMessage message = Request(tLibraryParam::PARAM_LIBRARYMANAGER_RENAME, kNamedRequestLength);
    message[PARAM_BYTE_MIX] = kRequestFlag;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    CopyLibraryName(message, name);
    Queue(message);
}

void cQtLibraryManagerDriver::SendLibraryClear(UWORD index)
{
    cBrioMessage message = Request(tLibraryParam::PARAM_LIBRARYMANAGER_DELETE, kParamMessageLength);
    message[PARAM_BYTE_MIX] = kRequestFlag;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    Queue(message);
}

void cQtLibraryManagerDriver::ActionTick()
{
    mQueue.Flush();
}

QString cQtLibraryManagerDriver::UserLibraryName(UWORD index) const
{
    const cLibrary* library = mRecipient ? mRecipient->UserLibrary(index) : nullptr;
    if (!library)
        return {};
    // The size is that of the name array itself, which bounds the read to the record's field.
    return LibraryFieldText(library->Library().name, sizeof library->Library().name);
}

void cQtLibraryManagerDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length is checked before any byte is read, and HandleLibraryMessage relies on this for
    // its fixed offsets.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    if (dest == DEST_LIBRARYMANAGER) {
        HandleLibraryMessage(message);
        return;
    }
    if (dest == DEST_SCENEMANAGER && message[PARAM_BYTE_PARAM] == PARAM_BASE_SHOW_RECALL) {
        // Only a live console holds libraries this program does not know yet.
        if (mRecipient && mRecipient->StoresDirectories() && message.ReadULONG(PARAM_BYTE_CHANNEL) == 1) {
            cBrioMessage request;
            BuildLibraryCachePullRequest(request);
            Queue(request);
        }
    }
}

void cQtLibraryManagerDriver::HandleLibraryMessage(const cBrioMessage& message)
{
    // Only bit 0 counts, so 0x03 means success and 0x02 failure. Both values are decoded ahead of
    // the switch, but only the deleted and stored replies use them.
    const bool success = (message[PARAM_BYTE_MIX] & kLibReplySuccessBit) != 0;
    const UWORD index = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    switch (message[PARAM_BYTE_PARAM]) {
    case tLibraryParam::PARAM_LIBRARYMANAGER_DELETED: Q_EMIT LibraryClearSignal(index, success); break;
    case tLibraryParam::PARAM_LIBRARYMANAGER_STORED:
        // The name is read from the recipient at this moment, not from the message. A failed store
        // is signalled too, with whatever name the recipient gives for that index.
        Q_EMIT LibraryStoreDoneSignal(index, success, UserLibraryName(index));
        break;
    // The recall status has its own layout: a ULONG starting at the channel byte, where zero means
    // success, the reverse of the success bit.
    case kLibRecallStatusParam: Q_EMIT LibraryRecallStatusSignal(message.ReadULONG(PARAM_BYTE_CHANNEL) == 0); break;
    case tLibraryParam::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY: Q_EMIT LibraryCachePullReplySignal(); break;
    case tLibraryParam::PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY:
        Q_EMIT FactoryLibraryCachePullReplySignal();
        break;
    default: break;
    }
}
