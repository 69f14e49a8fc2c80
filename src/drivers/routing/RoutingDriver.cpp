/*
 * Follows the console's routing table and, for cRoutedParamDriver, a parameter of whatever source
 * is routed. Messages cause a fresh read from the recipient instead of being taken as the new
 * route themselves; Refresh compares that with the stored source and notifies. In the other
 * direction SetSource stores a source and requests a scan, and ActionTick sends it. Source and
 * value each have their own mutex, and notifications are made with neither held.
 */
#include "drivers/routing/RoutingDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/routing/RoutingSupport.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "state/records/ChannelTable.h"
#include "drivers/values/RecallParams.h"

namespace {

constexpr UBYTE kRoute = cRoutingRecipient::PARAM_ROUTER_ROUTE;
constexpr UBYTE kRouteRequest = cRoutingRecipient::PARAM_ROUTER_ROUTE_REQUEST;

// These keys name no destination, so the message handlers have to pick out the routes that concern
// them.
void SubscribeToRoutes(cVoDriverBase& driver)
{
    driver.AddToInformList(DEST_ROUTER, kRoute, 0);
    driver.AddToInformList(DEST_ROUTER, kRouteRequest, 0);
    driver.AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    driver.AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    driver.AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

} // namespace

using namespace RoutingSupport;

// ---- cRoutingDriver -----------------------------------------------------------------

cRoutingDriver::cRoutingDriver(sNVRouting destination, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
    , mDestination(destination)
    , mRoutingRecipient(SystemRoutingRecipient())
{
    {
        std::lock_guard lock(mSourceMutex);
        mSource = ReadSource();
    }
    SubscribeAndPrepare();
}

cRoutingDriver::~cRoutingDriver() = default;

const char* cRoutingDriver::GetName() const
{
    return "cRoutingDriver";
}

// A route message carries the destination in its value bytes and the source in the channel and mix
// bytes. The destination is fixed here; ActionTick fills in the source for each send.
void cRoutingDriver::SubscribeAndPrepare()
{
    SubscribeToRoutes(*this);
    // A destination past the byte range would be addressed as another one.
    FitsInByte("cRoutingDriver", "Destination", mDestination.index);
    PrepareParamMessage(mMessage, DEST_ROUTER, kRouteRequest, 0, 0);
    mMessage[PARAM_BYTE_VALUE_LO] = UBYTE(mDestination.index);
    mMessage[PARAM_BYTE_VALUE_HI] = mDestination.type;
}

// The range check protects the cast: destination 256 would become 0 and read another destination's
// source. The route is copied out, so no pointer into the recipient's table is kept.
sNVRouting cRoutingDriver::ReadSource() const
{
    if (!mRoutingRecipient || mDestination.index > kHighestRouteIndex)
        return {};
    sNVRouting* route = nullptr;
    sNVRouting* routeR = nullptr;
    mRoutingRecipient->GetRoute(UBYTE(mDestination.index), mDestination.type, 0, 0, &route, &routeR);
    return route ? *route : sNVRouting {};
}

// Index and type both have to match, since destinations of different types can share an index.
bool cRoutingDriver::IsOwnRoute(const UBYTE* data) const
{
    return IsRouteChange(data) && data[PARAM_BYTE_VALUE_LO] == mDestination.index
        && data[PARAM_BYTE_VALUE_HI] == mDestination.type;
}

sNVRouting cRoutingDriver::Source() const
{
    std::lock_guard lock(mSourceMutex);
    return mSource;
}

// The old subscriptions go first, then the new destination is stored, since both the prepared
// message and the read in Refresh depend on it. Listeners hear of it only if the new destination
// has a different source.
void cRoutingDriver::SetDestination(sNVRouting destination)
{
    RemoveFromAllInformLists();
    mDestination = destination;
    SubscribeAndPrepare();
    Refresh(false);
}

// Stores the source ahead of any answer from the console and returns false for a repeat, which
// requests no scan. Only index and type are compared; the third field of sNVRouting does not count
// as a change. No notification is made here.
bool cRoutingDriver::SetSource(sNVRouting source)
{
    {
        std::lock_guard lock(mSourceMutex);
        if (source.index == mSource.index && source.type == mSource.type)
            return false;
        mSource = source;
    }
    RequestScan();
    return true;
}

// The recipient is read before the lock is taken, which keeps its call outside the mutex. Both
// outputs are set even when nothing changed, in which case they are equal.
bool cRoutingDriver::UpdateSource(sNVRouting& oldSource, sNVRouting& newSource)
{
    const sNVRouting read = ReadSource();
    std::lock_guard lock(mSourceMutex);
    oldSource = mSource;
    const bool changed = read.index != mSource.index || read.type != mSource.type;
    if (changed)
        mSource = read;
    newSource = changed ? read : oldSource;
    return changed;
}

bool cRoutingDriver::Refresh(bool initial)
{
    sNVRouting oldSource;
    sNVRouting newSource;
    const bool changed = UpdateSource(oldSource, newSource);
    // The lock in UpdateSource has been released by now, so a handler can call Source() and gets
    // the new value.
    if (changed || initial)
        NotifySourceChanged(newSource);
    return changed || initial;
}

void cRoutingDriver::NotifySourceChanged(sNVRouting) {}

// Sends without comparing with the current route. If either index does not fit in a byte nothing
// goes out, because a truncated index would name a different source or destination.
void cRoutingDriver::ActionTick()
{
    const sNVRouting source = Source();
    if (!FitsInByte("cRoutingDriver", "Source", source.index)
        || !FitsInByte("cRoutingDriver", "Destination", mDestination.index))
        return;
    mMessage[PARAM_BYTE_CHANNEL] = UBYTE(source.index);
    mMessage[PARAM_BYTE_MIX] = source.type;
    SendMessage(mMessage);
}

void cRoutingDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsParamMessage(message))
        return;
    const UBYTE* data = message.GetData();
    switch (data[PARAM_BYTE_DEST]) {
    case DEST_SCENEMANAGER:
        if (IsSceneRecall(data))
            Refresh(false);
        return;
    case DEST_ROUTER:
        if (IsOwnRoute(data))
            Refresh(false);
        return;
    case DEST_REGISTRY:
        if (IsRegistryRefresh(data, false))
            Refresh(false);
        return;
    default: return;
    }
}

// ---- cRoutedParamDriver ---------------------------------------------------------------

cRoutedParamDriver::cRoutedParamDriver(
    UBYTE param, UBYTE dest, sNVRouting destination, UBYTE recallChannel, eBrioObjectScanStyle scanStyle)
    : cRoutingDriver(destination, scanStyle)
    , mParam(param)
    , mDest(dest)
    , mRecallChannel(recallChannel)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(dest);
    Prepare();
}

cRoutedParamDriver::~cRoutedParamDriver() = default;

const char* cRoutedParamDriver::GetName() const
{
    return "cRoutingDestination";
}

// Expects the stored source to be current, as the parameter subscription is keyed by its index. A
// source past the byte range gets no subscription; its truncated index still lands in the message,
// but ActionTick returns before sending it.
void cRoutedParamDriver::Prepare()
{
    SubscribeAndPrepare();
    const sNVRouting source = Source();
    if (FitsInByte("cRoutedParamDriver", "Source", source.index))
        AddToInformList(mDest, mParam, source.index);
    if (mRecallChannel != kNoRecall) {
        AddToInformList(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, mRecallChannel);
        AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mRecallChannel);
    }
    PrepareParamMessage(mValueMessage, mDest, mParam, 0, 0);
    mValueMessage[PARAM_BYTE_CHANNEL] = UBYTE(source.index);
    mValueMessage[PARAM_BYTE_MIX] = source.type;
}

// SetDestination clears all inform lists, including the parameter and recall keys, so Prepare has
// to follow it to add them again. By then the recall channel must hold its new value.
void cRoutedParamDriver::SetRouting(sNVRouting destination, UBYTE recallChannel)
{
    SetDestination(destination);
    mRecallChannel = recallChannel;
    Prepare();
}

UWORD cRoutedParamDriver::GetValue() const
{
    std::lock_guard lock(mValueMutex);
    return mValue;
}

// Reports whether the value differed and leaves signalling to the caller, which runs after the
// mutex is released.
bool cRoutedParamDriver::SetValue(UWORD value, bool)
{
    std::lock_guard lock(mValueMutex);
    const bool changed = value != mValue;
    mValue = value;
    return changed;
}

// Moves the parameter subscription along with the source: from source 3 to 7, key 3 is removed and
// key 7 added. The old key is removed only if its index was in range, since otherwise none had
// been added. The message bytes are rewritten even without a change.
bool cRoutedParamDriver::UpdateSource(sNVRouting& oldSource, sNVRouting& newSource)
{
    const bool changed = cRoutingDriver::UpdateSource(oldSource, newSource);
    if (changed) {
        if (oldSource.index <= kHighestRouteIndex)
            RemoveFromInformList(mDest, mParam, oldSource.index);
        if (FitsInByte("cRoutedParamDriver", "Source", newSource.index))
            AddToInformList(mDest, mParam, newSource.index);
    }
    mValueMessage[PARAM_BYTE_CHANNEL] = UBYTE(newSource.index);
    mValueMessage[PARAM_BYTE_MIX] = newSource.type;
    return changed;
}

// The source is refreshed first so that the parameter is read at the new socket. Without a
// recipient, or with a source out of range, the previous value stays. The result speaks for the
// source only, not for the value.
bool cRoutedParamDriver::Refresh(bool initial)
{
    const bool result = cRoutingDriver::Refresh(initial);
    const sNVRouting source = Source();
    // A source past the byte range has no address to read the parameter at.
    if (mRecipient && source.index <= kHighestRouteIndex)
        SetValue(UWORD(mRecipient->GetNVValueForParam(source.index, source.type, mParam, nullptr) & 0xFFFF), initial);
    return result;
}

void cRoutedParamDriver::ActionTick()
{
    const UWORD value = GetValue();
    const sNVRouting source = Source();
    // Nothing is routed: the parameter has no socket to go to.
    if (source.type == ROUTING_TYPE_UNASSIGNED || !mRecipient)
        return;
    if (!FitsInByte("cRoutedParamDriver", "Source", source.index))
        return;
    // Skips the send when the recipient already holds the value, for example after the console
    // reported it.
    if (mRecipient->GetNVValueForParam(source.index, source.type, mParam, nullptr) == value)
        return;
    SendValue(value);
}

// Writes the channel byte and the value but not the mix byte, which Prepare and UpdateSource keep
// current. The pair check takes a channel number, and the destination index is one only for the
// channel source type. With source 8 on a paired channel, the value goes to 8 and then 9, and the
// message ends up naming 8 again.
void cRoutedParamDriver::SendValue(UWORD value)
{
    const sNVRouting source = Source();
    mValueMessage[PARAM_BYTE_CHANNEL] = UBYTE(source.index);
    mValueMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    SendMessage(mValueMessage);
    // A stereo channel's setting goes to both sockets of its pair.
    if (mDestination.type == ROUTING_TYPE_SINK_CH_SOURCE && SendsToPair(mDestination.index, source.type, source.index)
        && FitsInByte("cRoutedParamDriver", "Right-hand source", UWORD(source.index + 1))) {
        mValueMessage[PARAM_BYTE_CHANNEL] = UBYTE(source.index + 1);
        SendMessage(mValueMessage);
        mValueMessage[PARAM_BYTE_CHANNEL] = UBYTE(source.index);
    }
}

// A value for the same parameter but another routing type is not taken; it falls through to the
// base handler with the route and recall messages.
void cRoutedParamDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsParamMessage(message))
        return;
    const UBYTE* data = message.GetData();
    if (data[PARAM_BYTE_DEST] == mDest && data[PARAM_BYTE_PARAM] == mParam && data[PARAM_BYTE_MIX] == Source().type) {
        SetValue(message.ReadUWORD(PARAM_BYTE_VALUE_LO), false);
        return;
    }
    cRoutingDriver::EntrypointMessage(message);
}

// ---- cRoutingTypeDriver ---------------------------------------------------------------

cRoutingTypeDriver::cRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type)
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
    , mFirstIndex(firstIndex)
    , mCount(count)
    , mType(type)
    , mRoutingRecipient(SystemRoutingRecipient())
{
    // The first RefreshAll is left to the subclass constructor, because the reports it makes have
    // to reach the subclass's overrides.
    SubscribeToRoutes(*this);
}

cRoutingTypeDriver::~cRoutingTypeDriver() = default;

const char* cRoutingTypeDriver::GetName() const
{
    return "cRoutingTypeDriver";
}

// Returns an empty reference, after logging, when there is no recipient, the index does not fit in
// a byte or the recipient gives no route. The caller therefore reports a source for each
// destination even if the lookup fails.
sNVRouting cRoutingTypeDriver::GetSourceForDst(sNVRouting destination) const
{
    sNVRouting* route = nullptr;
    sNVRouting* routeR = nullptr;
    if (mRoutingRecipient && FitsInByte("cRoutingTypeDriver", "Destination", destination.index))
        mRoutingRecipient->GetRoute(UBYTE(destination.index), destination.type, 0, 0, &route, &routeR);
    if (!route) {
        BRIO_LOG_ERROR("mRoutingRecipient->GetRoute(%d,%d,0,0,&pNVRoute,&pNVRouteR) pNVRoute == nullptr",
            int(destination.index), int(destination.type));
        return {};
    }
    return *route;
}

// Reports each destination of the run, changed or not, and marks the end once, so a listener can
// wait for the whole batch.
void cRoutingTypeDriver::RefreshAll()
{
    for (ULONG index = mFirstIndex; index < ULONG(mFirstIndex) + mCount; ++index) {
        const sNVRouting destination {UWORD(index), UBYTE(mType), 0};
        UpdateSourceForDst(GetSourceForDst(destination), destination);
    }
    SourceUpdateFinished();
}

void cRoutingTypeDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsParamMessage(message))
        return;
    const UBYTE* data = message.GetData();
    switch (data[PARAM_BYTE_DEST]) {
    case DEST_SCENEMANAGER:
        if (IsSceneRecall(data))
            RefreshAll();
        return;
    case DEST_ROUTER:
        // The high value byte is the destination type and the low one its index. A single route is
        // reported alone but still followed by the finished call, so listeners see the same
        // sequence as after RefreshAll.
        if (IsRouteChange(data) && data[PARAM_BYTE_VALUE_HI] == mType && InRun(data[PARAM_BYTE_VALUE_LO])) {
            const sNVRouting destination {data[PARAM_BYTE_VALUE_LO], data[PARAM_BYTE_VALUE_HI], 0};
            UpdateSourceForDst(GetSourceForDst(destination), destination);
            SourceUpdateFinished();
        }
        return;
    case DEST_REGISTRY:
        if (IsRegistryRefresh(data, false))
            RefreshAll();
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(data[PARAM_BYTE_DEST])); return;
    }
}
