/*
 * Binds a set of drivers to one routing destination, or to a stereo pair, and derives from the
 * current source what the UI may show for it. Bind creates or retargets the routing and preamp
 * drivers and then runs SourceChangedSlot, which also runs when the gain driver reports a new
 * source or a watched port parameter changes. That slot reads the source from the gain driver, so
 * it does nothing before the first Bind. Driver creation and deletion happen under
 * cBrioSystemLocker, and the change signals are emitted after that scope has ended. The remaining
 * functions turn routing types and socket indexes into display text.
 */
#include "processing/ChannelSourceDriverHolder.h"

#include "channels/strips/Channel.h"
#include "core/Logger.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "state/sockets/SocketMapper.h"

namespace {

const cSocketMapperObject* SourceHolderMapper()
{
    // Null when there is no system or its socket maps are of another class; callers must handle
    // both.
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<const cSocketMapperObject*>(system->GetSocketMaps()) : nullptr;
}

// Local sockets, Trunx sockets and I/O ports may have a preamp.
bool SourceTypeMayHavePreamp(UBYTE type)
{
    return type == ROUTING_TYPE_SOURCE_LOCAL || type == ROUTING_TYPE_SOURCE_TRUNX
        || type == ROUTING_TYPE_SOURCE_IOPORT;
}

} // namespace

cChannelSourceDriverHolder::cChannelSourceDriverHolder(QObject* parent)
    : QObject(parent)
    , mCleaner(new cDriverCleaner(this))
{
    {
        cBrioSystemLocker lock;
        // These two watch port settings, not the source: a change there makes the slot ask the
        // mapper again although the source is the same.
        mOmniPortWatch = new cQtParamOnlyDriver(kPortWatchParam, DEST_OMNIPORTMANAGER, BRIO_OBJ_SCAN_NEVER);
        mPortBPlusWatch = new cQtParamOnlyDriver(kPortWatchParam, DEST_PORTBPLUS, BRIO_OBJ_SCAN_NEVER);
        mCleaner->AddProperty(reinterpret_cast<QObject**>(&mOmniPortWatch));
        mCleaner->AddProperty(reinterpret_cast<QObject**>(&mPortBPlusWatch));
    }
    connect(mOmniPortWatch, &iQtValueDriverInterface::valueChanged, this,
        &cChannelSourceDriverHolder::SourceChangedSlot);
    connect(mPortBPlusWatch, &iQtValueDriverInterface::valueChanged, this,
        &cChannelSourceDriverHolder::SourceChangedSlot);
}

cChannelSourceDriverHolder::~cChannelSourceDriverHolder()
{
    cBrioSystemLocker lock;
    // The routing drivers are plain members that BindRouting creates without telling mCleaner, so
    // they are deleted here, under the same lock as the rest.
    delete mLeftRoutingDriver;
    mLeftRoutingDriver = nullptr;
    delete mRightRoutingDriver;
    mRightRoutingDriver = nullptr;
    mCleaner->Clean();
}

void cChannelSourceDriverHolder::SetDestination(ULONG destination, cChannel* channel)
{
    // The 0 is never used as a destination, because Bind skips the right side when stereo is
    // false.
    Bind(destination, 0, false, channel);
}

void cChannelSourceDriverHolder::SetDestination(ULONG left, ULONG right, cChannel* channel)
{
    Bind(left, right, true, channel);
}

void cChannelSourceDriverHolder::BindRouting(cRoutingDriver*& driver, ULONG destination)
{
    // The pointer is passed by reference so that a first call stores the new driver in the member;
    // later calls only retarget it. The caller holds the system lock.
    if (driver)
        driver->SetDestination(sNVRouting::FromULONG(destination));
    else
        driver = new cRoutingDriver(sNVRouting::FromULONG(destination), BRIO_OBJ_SCAN_ON_REQUEST);
}

void cChannelSourceDriverHolder::Bind(ULONG left, ULONG right, bool stereo, cChannel* channel)
{
    mStereo = stereo;
    mDestination = left;
    // The preamp drivers follow the left destination only, in stereo too.
    const sNVRouting destination = sNVRouting::FromULONG(left);
    const UBYTE recall = channel ? UBYTE(channel->channelIndex()) : UBYTE(cChannel::kNoChannel);
    // These note under the lock which drivers were made, so that the signals can wait until it is
    // released.
    bool phantomMade = false;
    bool padMade = false;
    bool gainMade = false;
    {
        cBrioSystemLocker lock;
        BindRouting(mLeftRoutingDriver, left);
        if (stereo)
            BindRouting(mRightRoutingDriver, right);
        phantomMade = mCleaner->CreateRoutedParamDriver(
            mPhantomPwrDriver, kPhantomParam, DEST_PREAMP, destination, recall, BRIO_OBJ_SCAN_ON_REQUEST);
        padMade = mCleaner->CreateRoutedParamDriver(
            mPadDriver, kPadParam, DEST_PREAMP, destination, recall, BRIO_OBJ_SCAN_ON_REQUEST);
        gainMade = mCleaner->CreateRoutedParamDriver(
            mGainDriver, kGainParam, DEST_PREAMP, destination, recall, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    if (phantomMade)
        Q_EMIT phantomPwrDriverChanged();
    if (padMade)
        Q_EMIT padDriverChanged();
    if (gainMade) {
        Q_EMIT gainDriverChanged();
        // Connected only when the driver is new. Qt does not merge repeated connections, so doing
        // this on each Bind would run the slot several times per change.
        connect(mGainDriver, &cQtRoutedParamDriver::sourceChanged, this,
            &cChannelSourceDriverHolder::SourceChangedSlot);
    }
    // Called directly because a retargeted driver may have a different source, and the fields must
    // match it when Bind returns.
    SourceChangedSlot();
}

bool cChannelSourceDriverHolder::SetSource(sNVRouting source)
{
    cBrioSystemLocker lock;
    bool result = false;
    if (mLeftRoutingDriver)
        result = mLeftRoutingDriver->SetSource(source);
    // mStereo is tested as well as the pointer, since a right driver from an earlier stereo
    // binding survives a later mono one.
    if (mStereo && mRightRoutingDriver)
        result = mRightRoutingDriver->SetSource(source);
    return result;
}

void cChannelSourceDriverHolder::SourceChangedSlot()
{
    if (!mGainDriver)
        return;
    const sNVRouting source = mGainDriver->source();
    // The old values are kept so that each property signal below is emitted only on a real change.
    // All the fields are set before the first signal, so a handler reads a consistent set.
    const UWORD oldIndex = mSourceIndex;
    const UBYTE oldType = mSourceType;
    const bool oldPreamp = mShowPreampControls;
    const bool oldBypass = mShowSrcBypass;
    mSourceIndex = source.index;
    mSourceType = source.type;
    // Cleared first, so a source type without preamps or a missing mapper leaves both flags false.
    mShowPreampControls = false;
    mShowSrcBypass = false;
    if (SourceTypeMayHavePreamp(source.type)) {
        if (const cSocketMapperObject* mapper = SourceHolderMapper()) {
            const auto type = eRoutingType(source.type);
            mShowPreampControls = mapper->SourceHasGain(type, source.index);
            // The two flags are never true together: the bypass is offered only for a digital
            // socket without gain.
            mShowSrcBypass = !mShowPreampControls && mapper->SourceIsDigitalSocket(type, source.index);
        }
    }
    bool bypassMade = false;
    {
        cBrioSystemLocker lock;
        // Clearing the lowest bit gives the even socket of the pair: 6 and 7 both give 6, so a
        // move between them keeps the existing driver.
        const UBYTE pair = UBYTE(source.index & ~1u);
        if (!mDigitalSrcBypassDriver || mDigitalSrcBypassDriver->Channel() != pair
            || mDigitalSrcBypassDriver->Mix() != source.type)
            bypassMade = mCleaner->CreateParamDriver(mDigitalSrcBypassDriver, kSrcBypassParam, DEST_DIGITALSOCKET,
                pair, source.type, pair, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    if (bypassMade)
        Q_EMIT digitalSrcBypassDriverChanged();
    if (oldPreamp != mShowPreampControls)
        Q_EMIT showPreampControlsChanged();
    if (oldBypass != mShowSrcBypass)
        Q_EMIT showSrcBypassChanged();
    // Emitted on every pass, even when index and type are unchanged, for instance after a port
    // setting changed.
    Q_EMIT updateSourceSignal();
    if (oldIndex != mSourceIndex)
        Q_EMIT sourceIndexChanged();
    if (oldType != mSourceType)
        Q_EMIT sourceTypeChanged();
}

QString cChannelSourceDriverHolder::shortRoutingNameForRoutingType(UBYTE RoutingType)
{
    // Checked before the cast, so that only values up to the highest known type reach the name
    // lookup.
    if (RoutingType > kHighestRoutingType) {
        BRIO_LOG_ERROR("%s Unexpected Type", "shortRoutingNameForRoutingType");
        return QString();
    }
    return QString::fromLatin1(RoutingDispShortName(eRoutingType(RoutingType)));
}

bool cChannelSourceDriverHolder::indexVisibleForRoutingType(UBYTE RoutingType)
{
    // Relies on the enum order: a type numbered between these two counts as visible.
    return RoutingType >= ROUTING_TYPE_SOURCE_LOCAL && RoutingType <= ROUTING_TYPE_SOURCE_IOPORT;
}

QString cChannelSourceDriverHolder::stringFromUIChannelType(UBYTE RoutingType)
{
    switch (RoutingType) {
    case 0: return QStringLiteral("Input");
    case 1:
    case 2:
    case 5:
    case 6: return QStringLiteral("Mix Ext In");
    // Unlisted values such as 3 and 4 give an empty text.
    default: return QString();
    }
}

QString cChannelSourceDriverHolder::stringFromSocketIndex(UWORD SrcIndex, UWORD SrcType, bool bIsStereo)
{
    switch (SrcType) {
    case ROUTING_TYPE_SOURCE_LOCAL: {
        const cSocketMapperObject* mapper = SourceHolderMapper();
        // The mapper takes an 8-bit index; without this check 256 would wrap to socket 0.
        if (!mapper || SrcIndex > 255)
            return QString();
        return QString::fromLatin1(mapper->SourceSocketName(UBYTE(SrcIndex), bIsStereo));
    }
    case ROUTING_TYPE_SOURCE_TRUNX:
    case ROUTING_TYPE_SOURCE_USB:
    case ROUTING_TYPE_SOURCE_IOPORT:
        // Indexes count from 0 and the text from 1: index 4 reads "5/6" in stereo and "5" in mono.
        if (bIsStereo)
            return QStringLiteral("%1/%2").arg(int(SrcIndex) + 1).arg(int(SrcIndex) + 2);
        return QString::number(int(SrcIndex) + 1);
    default: return QString();
    }
}
