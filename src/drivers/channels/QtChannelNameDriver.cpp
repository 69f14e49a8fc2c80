/*
 * Carries a name both ways between the interface and the console. An edit goes through
 * setChannelName into the base class's text, while an arriving name enters at OnTextChanged, is
 * parked in mArrivedName and is picked up by ShowArrivedName. Both ways drop a name equal to the
 * one shown.
 */
#include "drivers/channels/QtChannelNameDriver.h"

#include "core/Logger.h"
#include "drivers/DummyParent.h"

cQtChannelNameDriver::cQtChannelNameDriver(
    UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle)
    : QObject(ChannelNameDummyParent())
    , cStringDriverBase(param, dest, channel, kind, kNameLength, scanStyle)
{
    // Connected before Refresh and Init, so a name reported during either already has a receiver.
    // The default connection type queues the call when the signal comes from another thread.
    connect(this, &cQtChannelNameDriver::internalValueChanged, this, &cQtChannelNameDriver::ShowArrivedName);
    Refresh();
    Init();
}

cQtChannelNameDriver::~cQtChannelNameDriver() = default;

const char* cQtChannelNameDriver::GetName() const
{
    return "cQtChannelNameDriver";
}

void cQtChannelNameDriver::Subscribe()
{
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, mChannel);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mChannel);
    AddToInformList(DEST_NAMECOLOUR, PARAM_BASE_NAME_COLOUR, mChannel);
}

bool cQtChannelNameDriver::IsOwnMessage(const UBYTE* data) const
{
    const UBYTE dest = data[PARAM_BYTE_DEST];
    return (dest == DEST_REGISTRY || dest == DEST_NAMECOLOUR) && data[PARAM_BYTE_PARAM] == PARAM_BASE_NAME_COLOUR
        && data[PARAM_BYTE_CHANNEL] == mIndex;
}

unsigned cQtChannelNameDriver::Sanitise(std::string& text)
{
    unsigned replaced = 0;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The test works on bytes, not characters: an accented letter stored in UTF-8 as 0xC3 0xA9
        // becomes two dots and adds 2 to the result.
        if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
            c = '.';
            ++replaced;
        }
    }
    return replaced;
}

void cQtChannelNameDriver::OnTextChanged(const std::string& text)
{
    // The name is stored before the signal, so the slot cannot run ahead of it.
    mArrivedName.Put(QString::fromUtf8(text.data(), qsizetype(text.size())));
    Q_EMIT internalValueChanged();
}

void cQtChannelNameDriver::ShowArrivedName()
{
    setInternalValue(mArrivedName.Latest());
}

void cQtChannelNameDriver::setInternalValue(QString Name)
{
    if (Name == mChannelName)
        return;
    mChannelName = Name;
    Q_EMIT channelNameChanged();
}

void cQtChannelNameDriver::setChannelName(QString Name)
{
    if (Name == mChannelName)
        return;
    mChannelName = Name;
    const QByteArray utf8 = Name.toUtf8();
    // A non-zero result is only logged; the scan below is still requested.
    if (SetText(std::string(utf8.constData(), std::size_t(utf8.size())), false) != 0)
        BRIO_LOG_ERROR(
            "%s::%s(%s) invalid chars detected in string", GetName(), "setChannelName", Name.toLatin1().constData());
    if (ScanStyle() == BRIO_OBJ_SCAN_ON_REQUEST)
        RequestScan();
    Q_EMIT channelNameChanged();
}
