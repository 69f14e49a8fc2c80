/*
 * Creates the drivers of a MIDI strip at the MIDI destination, plus a name driver at the name and
 * colour destination. Keys and their LEDs use separate parameters. The fader has a second driver
 * that feeds the value text, and its changes are passed on as the strip's signal.
 */
#include "channels/strips/MidiChannel.h"

#include "channels/strips/ChannelParams.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/channels/QtChannelNameDriver.h"

using namespace ChannelParams;

namespace {

// The caller owns the result; the strip deletes it in its destructor.
cParamDriver* NewMidiDriver(UBYTE param, UBYTE channel, eBrioObjectScanStyle scanStyle = BRIO_OBJ_SCAN_ON_REQUEST)
{
    return new cParamDriver(param, DEST_MIDI, channel, 0, 255, true, false, scanStyle);
}

} // namespace

cMidiChannel::cMidiChannel(QObject* parent, int channelIndex, int channelNumber)
    : cTZvChannel(parent, channelIndex, channelNumber, MIDI, QStringLiteral("MIDI"), 7)
{
    const auto ch = UBYTE(channelIndex);
    mFaderDriver = new cCCDriver(0, 255, kMidiFader, DEST_MIDI, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mMuteDriver = NewMidiDriver(kMidiMute, ch);
    mMuteLedDriver = NewMidiDriver(kMidiMuteLed, ch);
    mSelDriver = NewMidiDriver(kMidiSel, ch);
    mSelLedDriver = NewMidiDriver(kMidiSelLed, ch);
    mPaflDriver = NewMidiDriver(kMidiPafl, ch);
    mPaflLedDriver = NewMidiDriver(kMidiPaflLed, ch);
    // Same parameter as mFaderDriver, which is scanned on request; this second driver is created
    // with scanning set to never.
    mFaderValueDriver = NewMidiDriver(kMidiFader, ch, BRIO_OBJ_SCAN_NEVER);
    connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this, &cMidiChannel::faderValueStringChanged);
    mChannelNameDriver = new cQtChannelNameDriver(kName, DEST_NAMECOLOUR, ch, kKindMidi, BRIO_OBJ_SCAN_ON_REQUEST);
    connect(mChannelNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
}

cMidiChannel::~cMidiChannel()
{
    // Keeps the lock across all nine deletes.
    cBrioSystemLocker lock;
    delete mFaderDriver;
    delete mMuteDriver;
    delete mMuteLedDriver;
    delete mSelDriver;
    delete mSelLedDriver;
    delete mPaflDriver;
    delete mPaflLedDriver;
    delete mFaderValueDriver;
    delete mChannelNameDriver;
}

QString cMidiChannel::channelName() const
{
    // Trimmed on reading only: setChannelName passes the name on unchanged.
    return mChannelNameDriver ? mChannelNameDriver->channelName().trimmed() : QString();
}

void cMidiChannel::setChannelName(const QString& name)
{
    if (mChannelNameDriver)
        mChannelNameDriver->setChannelName(name);
}

QString cMidiChannel::faderValueString() const
{
    // Integer division halves the 0-255 range to 0-127: 255 and 254 both give 127, and 1 gives 0.
    return mFaderValueDriver ? QString::number(mFaderValueDriver->value() / 2) : QString();
}
