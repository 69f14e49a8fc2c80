// Writes the seed corpora under <dir>/<harness>/ from the program's own writers:
// frames from the framer, the template images, a library record from cLibrary, a
// default socket-map reply, a few discovery answers, the built-in users and MIDI
// replies, scene-manager replies, a whole handshake and show files.
#include "core/protocol/BrioFraming.h"
#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "mirror/surface/MidiRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "shows/ShowManager.h"
#include "state/library/Library.h"
#include "state/scenes/SceneFilterRecord.h"
#include "state/sockets/SocketMaps.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <utility>
#include <string_view>

namespace {

// Set once in main from the command line, before the first Write. Write builds its paths from it,
// so a Write placed ahead of that assignment would put its seed under a path starting at "/".
QString gRoot;

// Makes the harness directory when it is absent, then replaces a seed of the same name, since
// WriteOnly truncates. A failed open or a short write is reported on stderr and the run goes on to
// the next seed.
void Write(const char* harness, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(gRoot + QLatin1Char('/') + QLatin1String(harness));
    QFile file(gRoot + QLatin1Char('/') + QLatin1String(harness) + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s/%s\n", harness, name);
}

// Copies the bytes, so the result stays valid after the message or record they came from is gone.
QByteArray Bytes(const UBYTE* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A short parameter message is 7 bytes, which the value at offset 5 fills exactly; the long form
// has 12 and leaves bytes 7 to 11 without a field of their own. Clear runs before the fields are
// set, so it can't undo any of them.
cBrioMessage Param(UBYTE dest, UBYTE id, UBYTE b3, UBYTE b4, UWORD value, bool longForm)
{
    cBrioMessage message(longForm ? 12 : 7, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = longForm;
    message[0] = message[1] = dest;
    message[2] = id;
    message[3] = b3;
    message[4] = b4;
    message.WriteUWORD(5, value);
    return message;
}

// The view takes its length from the payload and not from a terminator, so zero bytes inside a
// reply are kept and an empty payload gives a message without data.
cBrioMessage Typed(UBYTE type, const QByteArray& payload)
{
    cBrioMessage message(std::string_view(payload.constData(), std::size_t(payload.size())), type);
    message.mLongForm = 1;
    return message;
}

// The deframer's input: the stream cut into chunks of the given sizes.
QByteArray Chunked(const QByteArray& stream, std::initializer_list<int> sizes)
{
    // Each chunk goes out behind a one-byte length, and a zero byte announces that the rest
    // follows uncut. Twelve bytes with sizes {4, 4} become 4, four bytes, 4, four bytes, 0, four
    // bytes. Sizes must lie between 1 and 255: a larger one would not fit the length byte, and 0
    // would look like the marker for the rest. With no sizes the whole stream follows the zero.
    QByteArray out;
    qsizetype pos = 0;
    for (int size : sizes) {
        if (pos >= stream.size())
            break;
        const QByteArray chunk = stream.mid(pos, size);
        // The length comes from the chunk and not from the requested size, because mid returns
        // fewer bytes at the end of the stream.
        out.append(char(chunk.size()));
        out.append(chunk);
        pos += chunk.size();
    }
    // A stream used up by the sizes gets no zero marker.
    if (pos < stream.size()) {
        out.append(char(0));
        out.append(stream.mid(pos));
    }
    return out;
}

// One message-road record.
QByteArray Road(UBYTE flags, const cBrioMessage& message)
{
    // The record is [flags][type][length][bytes], where flag bit 3 says that the length takes two
    // bytes, low byte first. A payload of 4,103 bytes (0x1007) therefore sets the bit and writes
    // 07 10; one of 7 bytes writes just 07. The bit has to be settled before the flags are
    // written, and lengths above 65,535 don't fit.
    QByteArray out;
    const ULONG length = message.GetLength();
    if (length > 255)
        flags |= 8;
    out.append(char(flags));
    out.append(char(message.mType));
    out.append(char(length & 0xFF));
    if (flags & 8)
        out.append(char(length >> 8));
    out.append(Bytes(message.GetData(), length));
    return out;
}

// A parameter message of the given length, bytes 3 and 4 as given and the rest a
// printable pattern (names, lists and counts that are not all zero).
cBrioMessage LongParam(UBYTE dest, UBYTE id, UBYTE b3, UBYTE b4, ULONG length)
{
    // Needs a length of at least 5, because bytes 0 to 4 are overwritten whatever the length. The
    // pattern shows from byte 5 on, starting with 'F', and repeats after 26 letters.
    cBrioMessage message(length, Ov_MT_PARAM);
    for (ULONG i = 0; i < length; ++i)
        message[i] = UBYTE('A' + i % 26);
    message[0] = message[1] = dest;
    message[2] = id;
    message[3] = b3;
    message[4] = b4;
    message.mLongForm = 1;
    return message;
}

// Little-endian words and longs for the harness inputs.
QByteArray Word(unsigned value)
{
    // Keeps the low 16 bits only: 700 (0x02BC) becomes BC 02.
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

QByteArray Long(ULONG value)
{
    // Low word first, so 0x12345678 comes out as 78 56 34 12.
    return Word(value & 0xFFFF) + Word(value >> 16);
}

// A field record of the users and MIDI harnesses: parameter offset, length, bytes.
QByteArray Field(int offset, const QByteArray& bytes)
{
    // The length is a single byte, so a field can carry at most 255 bytes. The users harness adds
    // the offset, modulo 8, to its first parameter number.
    return QByteArray(1, char(offset)) + QByteArray(1, char(bytes.size())) + bytes;
}

// A handshake record with a word length.
QByteArray Step(int op, int arg, const QByteArray& bytes = QByteArray())
{
    // Bit 2 is set in every op because the two-byte length is always written, even for an empty
    // step. Step(2, 0, discovery) with ten bytes starts 06 00 0A 00. The bytes may not exceed
    // 65,535.
    return QByteArray(1, char(op | 4)) + QByteArray(1, char(arg)) + Word(unsigned(bytes.size())) + bytes;
}

QByteArray Resource(const char* name)
{
    // A resource that can't be opened gives an empty array, and its seed then holds only the bytes
    // put in front of it.
    QFile file(QStringLiteral(":/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Checked after the application object exists, since Qt takes argc by reference and may remove
    // options of its own.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    gRoot = QString::fromLocal8Bit(argv[1]);

    // Two default replies that differ only in the last argument of FillDefaultPortMaps. The
    // buffers have their full size first because the function writes straight into them. The first
    // one also serves the deframer, message-road and handshake seeds.
    QByteArray syncReply(int(kSocketMapSyncReplySize), '\0');
    FillDefaultPortMaps(reinterpret_cast<UBYTE*>(syncReply.data()), false);
    QByteArray syncReplyVk(int(kSocketMapSyncReplySize), '\0');
    FillDefaultPortMaps(reinterpret_cast<UBYTE*>(syncReplyVk.data()), true);

    // Deframer.
    const QByteArray shortFrame = FrameMessage(Param(DEST_MIXER, 3, 0, 0, 0x8000, false));
    const QByteArray longFrame = FrameMessage(Param(DEST_FADER, 1, 2, 0, 0x1234, true));
    const QByteArray keepAlive = FrameMessage(Typed(Ov_MT_KEEP_ALIVE, QByteArray()));
    const QByteArray mapFrame = FrameMessage(Typed(Ov_MT_SOCKET_MAPPER_SYNC_REPLY, syncReply));
    Write("deframer", "short-frame", Chunked(shortFrame, {}));
    // The six sizes cover the first 29 bytes and cut without regard to where frames begin or end;
    // what is left follows as one piece.
    Write("deframer", "frames-split", Chunked(shortFrame + longFrame + keepAlive + shortFrame, {1, 3, 7, 2, 11, 5}));
    Write("deframer", "socket-map-frame", Chunked(keepAlive + mapFrame, {6, 200, 255, 1}));
    // The explicit 8 keeps the zero bytes, at which a plain literal would stop. Both chunks
    // together hold just the junk, so the good frame starts right after the zero marker.
    Write("deframer", "junk-then-frame", Chunked(QByteArray("\x02\x00\x00\x00\x00\x00\x00\x0c", 8) + longFrame, {4, 4}));

    // Message road.
    Write("message_road", "params", Road(5, Param(DEST_MIXER, 3, 0, 0, 0x8000, false))
            + Road(7, Param(DEST_FADER, 1, 2, 0, 0x1234, true)) + Road(0, Param(DEST_MIXER_CONFIG, 1, 0, 0, 1, false)));
    Write("message_road", "socket-map-reply", Road(6, Typed(Ov_MT_SOCKET_MAPPER_SYNC_REPLY, syncReply)));
    Write("message_road", "online-mix", Road(4, Typed(Ov_MT_SYNC_REPLY, QByteArray(16, '\0')))
            + Road(6, Typed(Ov_MT_TIME_REPLY, QByteArray(8, '\x01'))) + Road(2, Param(DEST_ROUTER, 2, 1, 0, 3, true)));

    // Scene images (128 KiB each: two of the four).
    Write("scene_image", "tzl-setimage-crc", QByteArray(1, '\x01') + Resource("TZL.DAT"));
    Write("scene_image", "tzs-setimage-nocrc", QByteArray(1, '\x02') + Resource("TZS.DAT"));
    Write("scene_image", "short", QByteArray(1, '\x00') + Resource("TZM.DAT").left(4096));

    // Library records.
    sLibrary library {};
    // The record was zeroed above, so whatever the name field holds past the ten copied letters is
    // zero; memcpy brings no terminator.
    library.version[0] = 1;
    library.version[1] = 6;
    library.kind = 4;
    library.type = LIB_GATE;
    std::memcpy(library.name, "Vocal gate", 10);
    const cLibrary record(library);
    const QByteArray image = Bytes(record.Image(), cLibrary::kImageSize);
    Write("library_record", "gate-ctor-crc", QByteArray(1, '\x01') + image);
    Write("library_record", "gate-setimage-crc", QByteArray(1, '\x05') + image);
    Write("library_record", "gate-deserialise-nocrc", QByteArray(1, '\x02') + image);
    Write("library_record", "gate-static-longer", QByteArray(1, '\x07') + image + QByteArray(40, '\xff'));
    Write("library_record", "body-only", QByteArray(1, '\x02') + image.left(400));
    // These inputs have no mode byte in front, unlike those of library_record.
    Write("library_file", "gate", image);
    Write("library_file", "gate-longer", image + QByteArray(1, '\xff'));
    Write("library_file", "gate-shorter", image.left(511));

    // Socket-map replies.
    Write("socket_map_reply", "sync-reply", QByteArray(1, '\x00') + syncReply);
    // Mode 0x19 is reader 1, the sync reply, with bit 3 set and 1 in bits 4-5, so the harness sets
    // box id 1 + 1 = 2 before reading.
    Write("socket_map_reply", "sync-reply-vk-tzs", QByteArray(1, '\x19') + syncReplyVk);
    Write("socket_map_reply", "trunx-block", QByteArray(1, '\x02') + syncReply.mid(int(kSyncTrunxBlock), 4096));
    // Mode 0x43 is reader 3, the IO port block, with bit 6 passed on as true and bit 7 as false.
    // The trunx seed above uses reader 2 with bit 6 clear.
    Write("socket_map_reply", "io-block", QByteArray(1, '\x43') + syncReply.mid(int(kSyncIOBlock), 4096));
    // Reader 4 takes the bytes as source-map records into a table of its own and returns without
    // asking the mapper anything.
    Write("socket_map_reply", "source-records", QByteArray(1, '\x04') + syncReply.mid(int(kSyncTrunxBlock), 200));

    // Discovery answers.
    Write("discovery_answer", "plain", QByteArray("TZ-L Stage Left\0\0\0\0", 19));
    // The literal is split before FOH because F is a hex digit and would otherwise be read as part
    // of the escape.
    Write("discovery_answer", "utf8", QByteArray("Br\xc3\xbchne \xe2\x80\xae" "FOH"));
    // The four-byte character covers offsets 62 to 65, so a cut at 63, 64 or 65 bytes falls inside
    // it.
    Write("discovery_answer", "long", QByteArray(62, 'A') + QByteArray("\xf0\x9f\x8e\x9b tail"));

    // More message-road records: the port-card blocks, the drive host's records and
    // lists, the library directories and notices, gang data and copy/paste/reset.
    Write("message_road", "port-cards", Road(4, LongParam(DEST_OMNIPORTMANAGER, 12, 0, 0, 4103))
            + Road(5, LongParam(DEST_PORTBPLUS, 12, 1, 0, 4103)));
    QByteArray drives;
    for (UBYTE id : {14, 39, 16, 17, 22, 28, 29})
        drives += Road(4, LongParam(DEST_TZVDRIVE_HOST, id, 2, 0, 900));
    drives += Road(4, LongParam(DEST_TZDRIVE_STEREO, 35, 0, 0, 900)) + Road(4, LongParam(DEST_TZDRIVE_STEREO, 36, 3, 0, 900))
        + Road(4, LongParam(DEST_TZDRIVE_MULTITRACK, 33, 1, 0, 900));
    Write("message_road", "drives", drives);
    QByteArray libraries;
    // These lengths count the whole message, including the two destination bytes and the id. The
    // handshake tables further down start at byte 3 and are three shorter: 10,247 against 10,244.
    for (auto [id, length] : {std::pair<UBYTE, ULONG> {38, 10247}, {40, 1487}, {42, 2207}})
        libraries += Road(4, LongParam(DEST_LIBRARYMANAGER, id, 0, 0, length));
    libraries += Road(4, LongParam(DEST_LIBRARYMANAGER, 31, 4, 1, 600)) + Road(4, LongParam(DEST_LIBRARYMANAGER, 30, 4, 1, 7))
        + Road(4, LongParam(DEST_LIBRARYMANAGER, 32, 2, 0, 64)) + Road(4, LongParam(DEST_LIBRARYMANAGER, 34, 2, 0, 64));
    Write("message_road", "libraries", libraries);
    QByteArray gangs = Road(4, LongParam(DEST_REGISTRY, 8, 0, 0, 643)) + Road(4, LongParam(DEST_GANG_MANAGER, 12, 1, 0, 24));
    for (UBYTE id = 15; id <= 21; ++id)
        gangs += Road(4, LongParam(DEST_COPYPASTERESET, id, 1, 0, 16));
    Write("message_road", "gangs-copy-paste", gangs);

    // Users table replies: the built-in table, then field messages; a cut-off table.
    cBrioMessage users;
    cUserPermissionsRecipient::MakeUsersSyncReply(users);
    const QByteArray usersTable = Bytes(users.GetData(), users.GetLength());
    // Flag bit 0 selects an offline session. The length word must match the table, since the
    // harness looks for the first field record right behind that many bytes.
    Write("users_reply", "built-in-then-fields", QByteArray(1, '\x01') + Word(unsigned(usersTable.size())) + usersTable
            + Field(0, Long(3) + QByteArray("Monitor engineer", 16)) + Field(1, QByteArray("\x05\x00\x01\x00", 4))
            + Field(2, Long(4) + Long(0x12345678)) + Field(3, QByteArray("\x05\x00\x0a\x00", 4))
            + Field(5, QByteArray("\x02\x00\x2b\x01", 4)) + Field(6, Long(2) + QByteArray(32, '\xff'))
            + Field(6, Long(0) + QByteArray(32, '\x00')));
    // The length word and the bytes agree on 700, so no field records follow. For a reply shorter
    // than the table the harness expects the recipient's table to stay as it was.
    Write("users_reply", "cut-off", QByteArray(1, '\x00') + Word(700) + usersTable.left(700));

    // MIDI strip replies: a few strips with values, LEDs and names, then strip messages.
    cBrioMessage midi;
    cMidiRecipient::MakeMidiStripSyncReply(midi);
    // The strips get the values 0x00, 0x20, 0x40 and 0x60, and each sets a different flag. Records
    // and names sit in separate areas of the reply, names 13 bytes apart; "Strip name 12" fills
    // its slot with no terminator. The edits go into the message itself and so must come before it
    // is copied into midiReply.
    for (UBYTE s = 0; s < 4; ++s) {
        cMidiRecipient::sStrip strip;
        strip.value = UBYTE(0x20 * s);
        strip.flags[s] = 1;
        strip.ToReplyRecord(midi.GetData() + s * cMidiRecipient::kReplyRecordSize);
        std::memcpy(midi.GetData() + cMidiRecipient::kReplyNamesAt + s * 13, "Strip name 12", 13);
    }
    const QByteArray midiReply = Bytes(midi.GetData(), midi.GetLength());
    Write("midi_reply", "strips-then-messages", Word(unsigned(midiReply.size())) + midiReply
            + Field(0, QByteArray("\x02\x00\x40\x00", 4)) + Field(2, QByteArray("\x03\x00\x01\x00", 4))
            + Field(1, QByteArray("\x1f\x00\x01\x00", 4)));
    Write("midi_reply", "cut-off", Word(927) + midiReply.left(927));

    // Scene-manager messages: [session][param][bytes from 3 on].
    using tScenes = cSceneManagerRecipient;
    QByteArray cache;
    for (int i = 0; i < int(tScenes::kScenes); ++i) {
        QByteArray record(int(tScenes::sSceneCache::kSize), '\0');
        // Every third scene is valid, and of those the odd ones have a filter: 0 is valid without,
        // 3 valid with, 6 without. The others stay all zero.
        if (i % 3 == 0) {
            record[0] = char(tScenes::sSceneCache::kValid | (i % 2 ? tScenes::sSceneCache::kHasFilter : 0));
            const QByteArray name = QByteArray("Scene ") + QByteArray::number(i);
            // Replaces as many bytes as the name has, which keeps the record at kSize and the
            // records after it in their places.
            record.replace(1, name.size(), name);
        }
        cache += record;
    }
    // Fills message bytes 3 to 6, so the data joined to it starts at byte 7.
    const QByteArray noIndex(4, '\0');
    auto scenes = [&](char session, UBYTE param, const QByteArray& bytes) {
        return QByteArray(1, session) + QByteArray(1, char(param)) + bytes;
    };
    Write("scene_manager", "cache-reply", scenes(0, tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, noIndex + cache));
    Write("scene_manager", "cache-reply-offline", scenes(1, tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, noIndex + cache));
    Write("scene_manager", "status", scenes(0, tScenes::PARAM_SCENEMANAGER_STATUS_PULL_REPLY, noIndex + Word(5) + Word(0) + Word(6) + Word(7)));
    QByteArray cues;
    // Each cue takes eight bytes, 2,400 in all. Cue 8 is 0A 00 08 00 08 00 00 00; every seventh,
    // from 0 on, has FF FF in place of its third word.
    for (int i = 0; i < 300; ++i)
        cues += Long(ULONG(i) << 16 | 10) + Word(unsigned(i % 7 ? i : 0xFFFF)) + Word(0);
    Write("scene_manager", "cue-list", scenes(1, tScenes::PARAM_SCENEMANAGER_CUELIST, noIndex + cues));
    Write("scene_manager", "cue-number", scenes(1, tScenes::PARAM_SCENEMANAGER_CUE_NUMBER, Long(5) + Long(0x00030002)));
    Write("scene_manager", "cue-added", scenes(1, tScenes::PARAM_SCENEMANAGER_CUELIST_ADDED, Word(3) + Word(4) + Long(0x00010001)));
    Write("scene_manager", "scene-filter", scenes(2, tScenes::PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY,
            Long(7) + QByteArray(int(sSceneFilter::kPackedSize), '\x55')));
    Write("scene_manager", "show-recall", scenes(1, 2, noIndex + Resource("TZL.DAT")));
    Write("scene_manager", "stored-cut-off", scenes(0, tScenes::PARAM_SCENEMANAGER_STORED,
            QByteArray("\x04\x20\x00\x00", 4) + Resource("TZS.DAT").left(4096)));
    Write("scene_manager", "crossfade-deleted", scenes(0, tScenes::PARAM_SCENEMANAGER_CROSSFADE, QByteArray("\x04\x00\x10\x00", 4))
            + scenes(0, tScenes::PARAM_SCENEMANAGER_DELETED, QByteArray("\x04\x20\x00\x00", 4)));

    // The handshake: a whole normal session and an editor sync, each step answered.
    const QByteArray discovery("\x03\x01\x06\x02\x10\x20\x00\x00\x00\x00", 10);
    const QByteArray ticks = Step(1, 2);
    const QByteArray small(4, '\0');
    const QByteArray status = noIndex + Word(5) + Word(0) + Word(6) + Word(7);
    QByteArray session = Step(0, 0) + ticks + Step(2, 0, discovery);
    // The library directories: user, factory processing and factory FX (bytes from 3 on).
    const QByteArray userLibraries(10244, '\0'), procLibraries(1484, '\0'), fxLibraries(2204, '\0');
    // Each reply is the same kind of record, op 2 with argument 0, and doesn't say what it
    // answers; only its position does. Adding, dropping or moving one shifts all those after it.
    for (const QByteArray& reply : {usersTable, QByteArray(1, '\x01'), syncReply, midiReply, noIndex + cache, userLibraries,
             procLibraries, fxLibraries, small, small, small, small, status, QByteArray(16, '\0')})
        session += ticks + Step(2, 0, reply);
    Write("handshake", "normal-session", session + ticks + ticks);
    // Opens with op 0x10 where the normal session has 0, and gives six replies after the
    // discovery, without the socket maps, MIDI strips and status.
    QByteArray editor = Step(0x10, 0) + ticks + Step(2, 0, discovery);
    for (const QByteArray& reply : {usersTable, QByteArray(1, '\x01'), noIndex + cache, userLibraries, procLibraries, fxLibraries})
        editor += ticks + Step(2, 0, reply);
    Write("handshake", "editor-sync", editor + ticks + ticks);
    // The discovery answer is cut to its first two bytes. The op 3 steps carry a message type as
    // their argument, which the op 2 replies do not.
    Write("handshake", "refused-and-late", Step(0, 0) + ticks + Step(2, 0, QByteArray("\x03\x01", 2)) + ticks
            + Step(3, Ov_MT_DISCOVERY_REPLY, discovery) + Step(3, Ov_MT_FEATURE_SET_REPLY, QByteArray()) + Step(1, 0x80));

    // Show files: [mode][SHOW.DAT bytes], a whole one as the program writes it.
    QByteArray showFile(cShowManager::kShowFileSize, '\0');
    // The file keeps its size only as long as EncodeShowName returns exactly kShowNameBytes bytes;
    // otherwise everything behind the name would move.
    showFile.replace(0, cShowManager::kShowNameBytes, cShowManager::EncodeShowName(QStringLiteral("Sunday service")));
    Write("show_name", "whole-file-renamed", QByteArray(1, '\x03') + showFile);
    Write("show_name", "utf8-no-terminator", QByteArray(1, '\x01') + QByteArray("Caf\xc3\xa9 \xe2\x82\xac 1234567890"));
    Write("show_name", "short", QByteArray(1, '\x02') + QByteArray("Abc"));
    return 0;
}
