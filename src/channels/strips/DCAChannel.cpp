/*
 * Builds the console drivers behind a DCA strip and links their signals to the strip's own. The
 * level has two drivers on one parameter: one goes through the fader law lookup, the other
 * supplies the number that becomes the level text. Name and colour setters only write to their
 * drivers; changes come back through the signals connected in the constructor, so a listener that
 * misses those connections sees no update.
 */
#include "channels/strips/DCAChannel.h"

#include "channels/strips/AudioChannel.h"
#include "channels/strips/ChannelParams.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/channels/ChannelColorDriver.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"
#include "drivers/values/QtCommandParamDrivers.h"

using namespace ChannelParams;

cDCAChannel::cDCAChannel(QObject* parent, int channelIndex, int channelNumber)
    : cTZvChannel(parent, channelIndex, channelNumber, DCA, QStringLiteral("DCA"), 1)
{
    // The strip's own index addresses all six drivers, so DCA 3 with index 2 uses channel 2. The
    // cast keeps 8 bits, ample for 0 to 7.
    const auto ch = UBYTE(channelIndex);
    mFaderDriver = new cNonLinearCCDriver(
        &gFaderLawLookup, kDcaLevel, DEST_MIXER, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mFaderValueDriver = new cParamDriver(kDcaLevel, DEST_MIXER, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this, &cDCAChannel::faderValueStringChanged);
    mMuteDriver = new cParamDriver(kDcaMute, DEST_MIXER, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mPaflDriver = new cQtScanOnlyParamDriver(kDcaPafl, DEST_MONITOR, ch, 0, true, 0, BRIO_OBJ_SCAN_ON_REQUEST);
    mChannelNameDriver = new cQtChannelNameDriver(kName, DEST_NAMECOLOUR, ch, kKindDca, BRIO_OBJ_SCAN_ON_REQUEST);
    connect(mChannelNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
    mColorDriver = new cQtChannelColorDriver(kColour, DEST_NAMECOLOUR, ch, kKindDca, BRIO_OBJ_SCAN_ON_REQUEST, nullptr);
    connect(mColorDriver, &iQtValueDriverInterface::valueChanged, this, &cDCAChannel::UpdateCurrentColorIndex);
}

cDCAChannel::~cDCAChannel()
{
    // Declared first so that the lock is held across all six deletes; the base class destructors
    // run after its release.
    cBrioSystemLocker lock;
    delete mFaderDriver;
    delete mFaderValueDriver;
    delete mMuteDriver;
    delete mPaflDriver;
    delete mChannelNameDriver;
    delete mColorDriver;
}

QString cDCAChannel::channelName() const
{
    return mChannelNameDriver ? mChannelNameDriver->channelName() : QString();
}

void cDCAChannel::setChannelName(const QString& name)
{
    if (mChannelNameDriver)
        mChannelNameDriver->setChannelName(name);
}

bool cDCAChannel::canName() const
{
    return true;
}

bool cDCAChannel::canColor() const
{
    return true;
}

void cDCAChannel::setColorIndex(UWORD index)
{
    if (mColorDriver)
        mColorDriver->setValue(index);
}

void cDCAChannel::UpdateCurrentColorIndex()
{
    // setColorIndex does not come here directly: this runs on the colour driver's valueChanged.
    UpdateFromColorDriver(mColorDriver);
}

cParamDriver* cDCAChannel::GetMuteDriver() const
{
    return mMuteDriver;
}

QString cDCAChannel::faderValueString() const
{
    return mFaderValueDriver ? cAudioChannel::FaderLevelText(mFaderValueDriver->value()) : QString();
}
