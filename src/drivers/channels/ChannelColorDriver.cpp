/*
 * Keeps a channel's colour index in step with a recipient's record. Messages lead to Refresh,
 * which reads the record, stores the index and calls OnColourChanged. In the other direction
 * setValue stores an index and requests a scan, and ActionTick sends it if the record differs.
 * Both paths meet in the stored colour, which the mutex guards.
 */
#include "drivers/channels/ChannelColorDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "drivers/channels/NameAndColorHelper.h"
#include "state/records/NVRecords.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

cChannelColorDriver::cChannelColorDriver(
    UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
    , mKind(kind)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(dest);
    AddToInformList(dest, param, channel);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel);

    // Built once and reused: ActionTick fills in only the colour word and the set flag.
    PrepareParamMessage(mMessage, dest, param, kind, channel, kMessageLength);
}

cChannelColorDriver::~cChannelColorDriver() = default;

const char* cChannelColorDriver::GetName() const
{
    return "cChannelColorDriver";
}

// The base class has nobody to tell; the Qt driver overrides this to emit its signal.
void cChannelColorDriver::OnColourChanged(int) {}

int cChannelColorDriver::RecipientColour() const
{
    // A result of -1 means no answer, from a missing recipient or record, and makes both Refresh
    // and ActionTick leave things as they are.
    if (!mRecipient)
        return -1;
    const void* data = nullptr;
    mRecipient->GetNVValueForParam(mChannel, mKind, mParam, &data);
    const auto* record = static_cast<const sNVColour*>(data);
    if (!record)
        return -1;
    // Index 0 means no colour, whatever the record's value holds.
    if (record->index == 0)
        return cNameAndColorHelper::CHANNEL_COLOR_NONE;
    return cNameAndColorHelper::ChannelColorIndexFromTZColor(record->value);
}

int cChannelColorDriver::Colour() const
{
    // The cast is needed because locking changes the mutex, while this method is const.
    QMutexLocker lock(&const_cast<cChannelColorDriver*>(this)->mMutex);
    return mColour;
}

// Returns true only when the stored colour has changed; an invalid index and an equal one both
// give false, and only the invalid one is logged.
bool cChannelColorDriver::StoreColour(int colour, const char* caller)
{
    if (!cNameAndColorHelper::IsValidIndex(colour)) {
        BRIO_LOG_ERROR("%s ChannelColor:%d too large", caller, colour);
        return false;
    }
    QMutexLocker lock(&mMutex);
    if (colour == mColour)
        return false;
    mColour = colour;
    return true;
}

void cChannelColorDriver::Refresh()
{
    const int colour = RecipientColour();
    if (colour < 0)
        return;
    StoreColour(colour, "Refresh");
    // Runs even when the record holds the colour already stored.
    OnColourChanged(colour);
}

void cChannelColorDriver::ActionTick()
{
    const int held = RecipientColour();
    if (held < 0)
        return;
    const int colour = Colour();
    // Example: with 5 stored and 3 in the record, the tick sends 5. It does so on each tick until
    // the record reads 5, then stays quiet.
    if (colour == held || !cNameAndColorHelper::IsValidIndex(colour))
        return;
    mMessage.WriteULONG(kWordAt, cNameAndColorHelper::GetTZColor(colour));
    mMessage[kSetFlagAt] = colour != cNameAndColorHelper::CHANNEL_COLOR_NONE ? 1 : 0;
    SendMessage(mMessage);
}

void cChannelColorDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cChannelColorDriver"))
        return;
    const UBYTE* data = message.GetData();
    if (data[PARAM_BYTE_DEST] == mDest) {
        // The byte at PARAM_BYTE_CHANNEL is compared with the kind here, so a message for another
        // kind does not cause a read.
        if (data[PARAM_BYTE_CHANNEL] == mKind)
            Refresh();
        return;
    }
    if (IsRefreshMessage(data[PARAM_BYTE_DEST], data[PARAM_BYTE_PARAM], {PARAM_BASE_NV_UPDATE, PARAM_BASE_LIB_RECALL}))
        Refresh();
}

cQtChannelColorDriver::cQtChannelColorDriver(
    UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle, QObject* parent)
    : iQtValueDriverInterface(parent)
    , cChannelColorDriver(param, dest, channel, kind, scanStyle)
{
    // Called here and not in the base constructor, where OnColourChanged would still be the empty
    // base version.
    Refresh();
}

cQtChannelColorDriver::~cQtChannelColorDriver() = default;

UWORD cQtChannelColorDriver::value()
{
    return UWORD(Colour());
}

void cQtChannelColorDriver::setValue(UWORD index)
{
    // StoreColour has released the mutex by the time it returns, so a slot on valueChanged can
    // call value() without meeting a held lock.
    if (!StoreColour(index, "setValue"))
        return;
    // Comes after the store, so that the tick it asks for compares the new colour.
    RequestScan();
    Q_EMIT valueChanged();
}

const char* cQtChannelColorDriver::GetName() const
{
    return "cQtChannelColorDriver";
}

void cQtChannelColorDriver::OnColourChanged(int)
{
    Q_EMIT valueChanged();
}
