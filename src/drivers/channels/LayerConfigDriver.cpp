/*
 * Keeps three tables of layer banks in step: mPendingBanks holds what was asked for, mCurrentBanks
 * what was last sent or reported, and mGuiBanks the copy the Qt class hands out. Outbound,
 * SetLayer marks a layer dirty and ActionTick sends the strips that differ. Inbound, Refresh
 * reloads the banks from the live state and StripAssigned changes one entry; both notify the Qt
 * class, whose slots update its own table. The mutex guards the pending and current banks, while
 * the GUI table has no lock and must stay with the thread that runs the slots.
 */
#include "drivers/channels/LayerConfigDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

#include <algorithm>

namespace {
constexpr UBYTE kBankFlag = 0x01;
constexpr UBYTE kStripFlag = 0x01;
constexpr UBYTE kStripAssign = cLayerRecipient::PARAM_LAYER_STRIP_ASSIGN;
} // namespace

bool LayerStripsEqual(const sLayerStrip& a, const sLayerStrip& b)
{
    // Two empty strips are equal whatever their index: type 0 with index 5 matches type 0 with
    // index 9, so no message is sent for it.
    if (a.type == 0 && b.type == 0)
        return true;
    return a.type == b.type && a.index == b.index && (a.flags & kStripFlag) == (b.flags & kStripFlag);
}

bool MergeLayerBank(sNVLayerBank& destination, const sNVLayerBank& source)
{
    bool changed = false;
    if ((destination.flags & kBankFlag) != (source.flags & kBankFlag)) {
        // Only the lowest bit is taken over. A destination of 0x05 merged with a source of 0x82
        // becomes 0x04.
        destination.flags = UBYTE((destination.flags & ~kBankFlag) | (source.flags & kBankFlag));
        changed = true;
    }
    for (std::size_t strip = 0; strip < kNVLayerStrips; ++strip) {
        // An equal strip is not copied, so the destination keeps its own unused index and other
        // flag bits.
        if (!LayerStripsEqual(destination.strips[strip], source.strips[strip])) {
            destination.strips[strip] = source.strips[strip];
            changed = true;
        }
    }
    return changed;
}

cLayerConfigDriverBase::cLayerConfigDriverBase(eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
{
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kShowRecalled, 0);
    AddToInformList(DEST_LAYER, kStripAssign, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Destination and parameter are set once here; ActionTick fills in the rest for each strip.
    PrepareParamMessage(mMessage, DEST_LAYER, kStripAssign, 0, 0);
}

cLayerConfigDriverBase::~cLayerConfigDriverBase() = default;

const char* cLayerConfigDriverBase::GetName() const
{
    return "cLayerConfigDriverBase";
}

void cLayerConfigDriverBase::SetLayer(UBYTE layer, UBYTE stripCount, const sNVLayerBank& bank)
{
    // The layer is an index and must stay below kBanks, while the strip count may equal kStrips.
    if (layer >= kBanks || stripCount > kStrips) {
        BRIO_LOG_ERROR("%s::%s - Layer:%d StripCount:%d out of range: ignored", "cLayerConfigDriverBase", "SetLayer",
            int(layer), int(stripCount));
        return;
    }
    {
        std::lock_guard lock(mMutex);
        MergeLayerBank(mPendingBanks[layer], bank);
        mStripCount = stripCount;
        // One bit per layer, so layer 2 sets 0x4. Repeated calls before the next tick collapse
        // into one comparison against the latest bank.
        mDirtyLayers |= ULONG(1) << layer;
    }
    RequestScan();
}

void cLayerConfigDriverBase::RenameLayer(UBYTE, const std::string&) {}

void cLayerConfigDriverBase::Refresh(bool force)
{
    bool changed = false;
    cBrioSystem* system = GetBrioSystem();
    if (cNVData* live = system ? system->GetLiveState() : nullptr) {
        const sNVData& state = live->State();
        std::lock_guard lock(mMutex);
        // The merge must stand left of the ||. The other way round, the first change would
        // short-circuit the rest and leave later banks stale.
        for (UBYTE bank = 0; bank < kBanks; ++bank)
            changed = MergeLayerBank(mCurrentBanks[bank], state.layerBanks[bank]) || changed;
    }
    const UBYTE boxId = system ? system->GetBoxId() : 0;
    // Called after the lock is released, because a directly connected slot goes on to
    // CopyConfigTo, which takes it again.
    ConfigNotify(force || changed || boxId != mLastBoxId);
    mLastBoxId = boxId;
}

// The caller's array must have room for kBanks banks.
bool cLayerConfigDriverBase::CopyConfigTo(sNVLayerBank* banks)
{
    bool changed = false;
    std::lock_guard lock(mMutex);
    for (UBYTE bank = 0; bank < kBanks; ++bank)
        changed = MergeLayerBank(banks[bank], mCurrentBanks[bank]) || changed;
    return changed;
}

bool cLayerConfigDriverBase::CopyLayerTo(sNVLayerBank& bank, UBYTE layer)
{
    if (layer >= kBanks) {
        BRIO_LOG_ERROR("%s::%s - Layer:%d out of range", "cLayerConfigDriverBase", "CopyLayerTo", int(layer));
        return false;
    }
    std::lock_guard lock(mMutex);
    return MergeLayerBank(bank, mCurrentBanks[layer]);
}

void cLayerConfigDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cLayerConfigDriverBase"))
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (param == kShowRecalled || param == kSceneRecalled)
            Refresh(false);
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE)
            Refresh(false);
        return;
    case DEST_LAYER:
        if (param == kStripAssign)
            StripAssigned(message);
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}

// The console reports what one strip shows. The type and index are stored as they
// come; only positions outside the tables are refused.
void cLayerConfigDriverBase::StripAssigned(const cBrioMessage& message)
{
    // The same byte layout as ActionTick writes: strip, bank, type, index.
    const UBYTE strip = message[PARAM_BYTE_CHANNEL];
    const UBYTE bank = message[PARAM_BYTE_MIX];
    const UBYTE type = message[PARAM_BYTE_VALUE_LO];
    const UBYTE index = message[PARAM_BYTE_VALUE_HI];
    if (bank >= kBanks || strip >= kStrips) {
        BRIO_LOG_ERROR("%s::%s - Strip:%d Bank:%d out of range: ignored", "cLayerConfigDriverBase", "EntrypointMessage",
            int(strip), int(bank));
        return;
    }
    {
        std::lock_guard lock(mMutex);
        // The report carries no flags, so those of the entry are kept.
        sLayerStrip& entry = mCurrentBanks[bank].strips[strip];
        entry.type = type;
        entry.index = index;
    }
    StripNotify(bank, strip, type, index);
}

void cLayerConfigDriverBase::ActionTick()
{
    // Differences are gathered under the lock and sent after it is released, so a report that
    // comes back during a send can lock the banks.
    std::size_t sends = 0;
    {
        std::lock_guard lock(mMutex);
        for (UBYTE bank = 0; bank < kBanks; ++bank) {
            if (!(mDirtyLayers & (ULONG(1) << bank)))
                continue;
            for (UBYTE strip = 0; strip < mStripCount; ++strip) {
                const sLayerStrip& pending = mPendingBanks[bank].strips[strip];
                sLayerStrip& current = mCurrentBanks[bank].strips[strip];
                if (LayerStripsEqual(pending, current))
                    continue;
                // Taken as current before the console confirms it, so asking for the same bank
                // again sends nothing.
                current = pending;
                mSends[sends++] = {strip, bank, UBYTE(pending.type & 0xFF), pending.index};
            }
        }
        // Cleared under the same lock that gathered the strips; a SetLayer that comes later sets
        // its bit anew and is not lost.
        mDirtyLayers = 0;
    }
    // In bank order, then strip order.
    for (std::size_t i = 0; i < sends; ++i) {
        const sStripSend& send = mSends[i];
        mMessage[PARAM_BYTE_CHANNEL] = send.strip;
        mMessage[PARAM_BYTE_MIX] = send.bank;
        mMessage[PARAM_BYTE_VALUE_LO] = send.type;
        mMessage[PARAM_BYTE_VALUE_HI] = send.index;
        SendMessage(mMessage);
    }
    mQueue.Flush();
}

cQtLayerConfigDriver::cQtLayerConfigDriver(QObject* parent, eBrioObjectScanStyle scanStyle)
    : QObject(parent)
    , cLayerConfigDriverBase(scanStyle)
{
    // Both connections come before the forced Refresh, which fills the GUI table during
    // construction even if nothing differs.
    connect(this, &cQtLayerConfigDriver::DrvConfigChanged, this, &cQtLayerConfigDriver::UpdateConfig);
    connect(this, &cQtLayerConfigDriver::DrvLayerChanged, this, &cQtLayerConfigDriver::UpdateLayer);
    Refresh(true);
}

cQtLayerConfigDriver::~cQtLayerConfigDriver() = default;

const char* cQtLayerConfigDriver::GetName() const
{
    return "cQtLayerConfigDriver";
}

sNVLayerBank* cQtLayerConfigDriver::GetLayerTable(UBYTE layer)
{
    if (layer >= kBanks) {
        BRIO_LOG_ERROR("%s::%s - Layer:%d out of range", "cQtLayerConfigDriver", "GetLayerTable", int(layer));
        return nullptr;
    }
    // The pointer leads into the driver's own table: later updates show through it, and it ends
    // with the driver.
    return &mGuiBanks[layer];
}

sLayerStrip cQtLayerConfigDriver::GetStripEntry(UBYTE layer, UBYTE strip) const
{
    // A position outside the table yields a default entry and is not logged.
    if (layer >= kBanks || strip >= kStrips)
        return {};
    return mGuiBanks[layer].strips[strip];
}

UBYTE cQtLayerConfigDriver::GetUsedStripCount(UBYTE layer, UWORD maxStrips) const
{
    if (layer >= kBanks)
        return 0;
    // Limited before the narrowing cast; otherwise 300 would wrap to 44.
    const UBYTE count = UBYTE(std::min<UWORD>(maxStrips, kStrips));
    for (UBYTE position = count; position > 0; --position) {
        // Searching from the end counts gaps as used: types 3, 0, 2, 0 with a limit of 4 give 3.
        if (mGuiBanks[layer].strips[position - 1].type != 0)
            return position;
    }
    return 0;
}

void cQtLayerConfigDriver::ConfigNotify(bool changed)
{
    if (changed)
        Q_EMIT DrvConfigChanged();
}

void cQtLayerConfigDriver::StripNotify(UBYTE layer, UBYTE strip, UBYTE type, UBYTE index)
{
    const UWORD bit = UWORD(1u << layer);
    // fetch_or returns the earlier bits, so only the first report of a layer emits until its slot
    // has run. Three quick reports for layer 2 can thus share one DrvLayerChanged, while
    // DrvStripChanged still goes out for each.
    if (!(mLayersInFlight.fetch_or(bit) & bit))
        Q_EMIT DrvLayerChanged(layer);
    Q_EMIT DrvStripChanged(layer, strip, type, index);
}

void cQtLayerConfigDriver::UpdateConfig()
{
    // The full copy covers the layers in flight. Their marks go first, so a report landing during
    // the copy emits its own signal.
    mLayersInFlight.exchange(0);
    CopyConfigTo(mGuiBanks.data());
    Q_EMIT ConfigChanged();
}

void cQtLayerConfigDriver::UpdateLayer(UBYTE Bank)
{
    if (Bank >= kBanks) {
        BRIO_LOG_ERROR("%s::%s - Layer:%d out of range", "cQtLayerConfigDriver", "UpdateLayer", int(Bank));
        return;
    }
    // Cleared before copying; in the reverse order, a strip reported between the two steps would
    // neither be copied nor signalled through DrvLayerChanged.
    mLayersInFlight.fetch_and(UWORD(~(1u << Bank)));
    CopyLayerTo(mGuiBanks[Bank], Bank);
    // Emitted even when the copy found no difference.
    Q_EMIT LayerChanged(Bank);
}

void cQtLayerConfigDriver::UpdateStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index)
{
    if (Bank >= kBanks || Strip >= kStrips) {
        BRIO_LOG_ERROR(
            "%s::%s - Strip:%d Bank:%d out of range", "cQtLayerConfigDriver", "UpdateStrip", int(Strip), int(Bank));
        return;
    }
    // Writes the GUI entry directly, leaving its flags and the current banks untouched.
    sLayerStrip& entry = mGuiBanks[Bank].strips[Strip];
    entry.type = Type;
    entry.index = Index;
    Q_EMIT LayerChanged(Bank);
}
