// Writes the seed corpora under <dir>/<harness>/ from the program's own writers:
// frames from the framer, the template images, a library record from cLibrary, a
// default socket-map reply and a few discovery answers.
#include "core/BrioFraming.h"
#include "core/BrioMessage.h"
#include "core/BrioProtocol.h"
#include "state/Library.h"
#include "state/SocketMaps.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

QString gRoot;

void Write(const char* harness, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(gRoot + QLatin1Char('/') + QLatin1String(harness));
    QFile file(gRoot + QLatin1Char('/') + QLatin1String(harness) + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s/%s\n", harness, name);
}

QByteArray Bytes(const UBYTE* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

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

cBrioMessage Typed(UBYTE type, const QByteArray& payload)
{
    cBrioMessage message(std::string_view(payload.constData(), std::size_t(payload.size())), type);
    message.mLongForm = 1;
    return message;
}

// The deframer's input: the stream cut into chunks of the given sizes.
QByteArray Chunked(const QByteArray& stream, std::initializer_list<int> sizes)
{
    QByteArray out;
    qsizetype pos = 0;
    for (int size : sizes) {
        if (pos >= stream.size())
            break;
        const QByteArray chunk = stream.mid(pos, size);
        out.append(char(chunk.size()));
        out.append(chunk);
        pos += chunk.size();
    }
    if (pos < stream.size()) {
        out.append(char(0));
        out.append(stream.mid(pos));
    }
    return out;
}

// One message-road record.
QByteArray Road(UBYTE flags, const cBrioMessage& message)
{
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

QByteArray Resource(const char* name)
{
    QFile file(QStringLiteral(":/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    gRoot = QString::fromLocal8Bit(argv[1]);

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
    Write("deframer", "frames-split", Chunked(shortFrame + longFrame + keepAlive + shortFrame, {1, 3, 7, 2, 11, 5}));
    Write("deframer", "socket-map-frame", Chunked(keepAlive + mapFrame, {6, 200, 255, 1}));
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

    // Socket-map replies.
    Write("socket_map_reply", "sync-reply", QByteArray(1, '\x00') + syncReply);
    Write("socket_map_reply", "sync-reply-vk-tzs", QByteArray(1, '\x19') + syncReplyVk);
    Write("socket_map_reply", "trunx-block", QByteArray(1, '\x02') + syncReply.mid(int(kSyncTrunxBlock), 4096));
    Write("socket_map_reply", "io-block", QByteArray(1, '\x43') + syncReply.mid(int(kSyncIOBlock), 4096));
    Write("socket_map_reply", "source-records", QByteArray(1, '\x04') + syncReply.mid(int(kSyncTrunxBlock), 200));

    // Discovery answers.
    Write("discovery_answer", "plain", QByteArray("TZ-L Stage Left\0\0\0\0", 19));
    Write("discovery_answer", "utf8", QByteArray("Br\xc3\xbchne \xe2\x80\xae" "FOH"));
    Write("discovery_answer", "long", QByteArray(62, 'A') + QByteArray("\xf0\x9f\x8e\x9b tail"));
    return 0;
}
