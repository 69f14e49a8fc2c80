/*
 * Picks the words of one meter point out of the input and output meter messages and turns them
 * into gains on proxy objects. The work has two halves joined by signals. EntrypointMessage stores
 * new words and sets their changed flags under mMutex, then the update slots copy the flagged
 * state out under the same mutex, clear the flags and set the gains after releasing it. Messages
 * that arrive before a slot has run simply merge, and the latest word wins. The mixer
 * configuration decides how many group and aux buses are read.
 */
#include "models/MeterMapperDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/live/LiveState.h"

#include <algorithm>

namespace {

// Positions of the two bus counts within the mixer configuration bytes.
constexpr UBYTE kMixerConfigGroups = 1;
constexpr UBYTE kMixerConfigAuxes = 5;
// Both bounds are inclusive, which makes 34 channels: index 72 takes mono proxy 0 and index 105
// takes proxy 33.
constexpr int kFirstMonoChannel = 72;
constexpr int kLastMonoChannel = 105;

// The record offsets of a meter point in an input and in a mix record; -1 where the
// record has no such word.
struct sMapperOffsets
{
    int point;
    int input;
    int mix;
};
// Point 6, for example, is read 6 bytes into an input record and 4 bytes into a mix record. Points
// 3, 4 and 5 have no mix word and point 7 has no input word.
constexpr sMapperOffsets kOffsets[] = {
    {1, 10, 12},
    {2, 0, 0},
    {3, 12, -1},
    {4, 4, -1},
    {5, 16, -1},
    {6, 6, 4},
    {7, -1, 6},
    {8, 14, 14},
    {9, 8, 8},
    {10, 18, 16},
};

// Gives null for a point without a row, such as 0 or 11; the constructor handles that together
// with the -1 entries.
const sMapperOffsets* OffsetsForPoint(int point)
{
    for (const sMapperOffsets& offsets : kOffsets) {
        if (offsets.point == point)
            return &offsets;
    }
    return nullptr;
}

} // namespace

cMeterMapperDriver::cMeterMapperDriver(int meterPoint)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_NEVER, "cMeterMapperDriver")
    , mMeterPoint(meterPoint)
{
    CopyMixerConfig();
    const sMapperOffsets* offsets = OffsetsForPoint(meterPoint);
    if (!offsets || offsets->input < 0)
        BRIO_LOG_ERROR("Unknown input metering point %d", meterPoint);
    if (!offsets || offsets->mix < 0)
        BRIO_LOG_ERROR("Unknown mix metering point %d", meterPoint);
    // The -1 must not reach the unsigned offset, where it would become 65535. A side without a
    // word is logged above and uses offset 0.
    mInputOffset = UWORD(offsets && offsets->input >= 0 ? offsets->input : 0);
    mMixOffset = UWORD(offsets && offsets->mix >= 0 ? offsets->mix : 0);
    // With every flag set, the first run of each update slot passes on its entries even where the
    // stored word never changed.
    MarkAllChanged();

    mMixProxies = new QQmlObjectListModel<cMeterPropertyProxy>(this);
    for (int i = 0; i < kMixProxies; ++i)
        mMixProxies->append(new cMeterPropertyProxy(true, mMixProxies));
    for (auto& proxy : mPairProxies)
        proxy = new cMeterPropertyProxy(true);
    for (auto& proxy : mMonoProxies)
        proxy = new cMeterPropertyProxy(false);

    // Subscribing waits until the offsets, flags and proxies are in place, because messages can
    // arrive from here on.
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_INPUT_METERS, 0);
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_OUTPUT_METERS, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    connect(this, &cMeterMapperDriver::inputMeterValuesChanged, this, &cMeterMapperDriver::updateInputProxies);
    connect(this, &cMeterMapperDriver::outputMeterValuesChanged, this, &cMeterMapperDriver::updateOutputProxies);
}

cMeterMapperDriver::~cMeterMapperDriver()
{
    // No meter reaches a half-destroyed mapper: the subscriptions go first.
    RemoveFromAllInformLists();
    for (cMeterPropertyProxy* proxy : mPairProxies)
        delete proxy;
    for (cMeterPropertyProxy* proxy : mMonoProxies)
        delete proxy;
}

const char* cMeterMapperDriver::GetName() const
{
    return "cMeterMapperDriver";
}

// Clearing first means that without a system or live state both bus counts are 0 and no mix word
// is read. It takes no lock itself; EntrypointMessage calls it with mMutex held.
void cMeterMapperDriver::CopyMixerConfig()
{
    mMixerConfig.fill(0);
    cBrioSystem* system = GetBrioSystem();
    if (cNVData* live = system ? system->GetLiveState() : nullptr)
        live->State().CopyMixerConfigOut(mMixerConfig.data(), mMixerConfig.size());
}

void cMeterMapperDriver::MarkAllChanged()
{
    mInputChanged.fill(true);
    for (sMixEntry& entry : mGroups)
        entry.changed = true;
    for (sMixEntry& entry : mAuxes)
        entry.changed = true;
}

// Reads two bytes if they lie within the message: of 10 bytes, offset 8 is the last that works. On
// failure the word is left alone, and the caller's logged flag limits the error to one line per
// message, however many words are missing.
bool cMeterMapperDriver::ReadWord(const cBrioMessage& message, ULONG offset, UWORD& word, bool& logged) const
{
    if (offset + 2 > message.GetLength()) {
        if (!logged)
            BRIO_LOG_ERROR("MsgOffset:%d too large for %d byte messsage", int(offset), int(message.GetLength()));
        logged = true;
        return false;
    }
    word = message.ReadUWORD(offset);
    return true;
}

// Channel i has its word at mInputOffset + i * kInputStride. A word beyond the message's end keeps
// its former value.
void cMeterMapperDriver::ReadInputs(const cBrioMessage& message)
{
    bool changed = false;
    bool logged = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (int i = 0; i < kMeteredInputs; ++i) {
            UWORD word = 0;
            if (!ReadWord(message, ULONG(mInputOffset) + ULONG(kInputStride) * ULONG(i), word, logged))
                continue;
            if (word != mInputValues[std::size_t(i)]) {
                mInputValues[std::size_t(i)] = word;
                mInputChanged[std::size_t(i)] = true;
                changed = true;
            }
        }
    }
    // The signal is sent after the lock is released: a directly connected slot would lock the same
    // std::mutex again and hang.
    if (changed)
        Q_EMIT inputMeterValuesChanged();
}

void cMeterMapperDriver::ReadMixes(const cBrioMessage& message)
{
    bool changed = false;
    bool logged = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A configuration with more buses than the console has is held to twelve.
        const int groups = std::min<int>(mMixerConfig[kMixerConfigGroups], kMixEntries);
        const int auxes = std::min<int>(mMixerConfig[kMixerConfigAuxes], kMixEntries);
        // Handles one stereo bus, whose right record directly follows its left one. A change on
        // either side flags the entry and the whole message.
        auto read = [&](sMixEntry& entry, ULONG left) {
            UWORD word = 0;
            if (ReadWord(message, left, word, logged) && word != entry.left) {
                entry.left = word;
                entry.changed = changed = true;
            }
            if (ReadWord(message, left + kMixStride, word, logged) && word != entry.right) {
                entry.right = word;
                entry.changed = changed = true;
            }
        };
        const ULONG pairStride = 2 * kMixStride;
        for (int k = 0; k < groups; ++k)
            read(mGroups[std::size_t(k)], mMixOffset + pairStride * ULONG(k));
        // The auxes follow the groups in use without a gap. With 4 groups, the first aux is at
        // record 8 on the left and 9 on the right, so a wrong group count would shift every aux.
        for (int k = 0; k < auxes; ++k)
            read(mAuxes[std::size_t(k)], mMixOffset + pairStride * ULONG(groups + k));
    }
    if (changed)
        Q_EMIT outputMeterValuesChanged();
}

void cMeterMapperDriver::EntrypointMessage(cBrioMessage& message)
{
    switch (message.mType) {
    case Ov_MT_INPUT_METERS: ReadInputs(message); return;
    case Ov_MT_OUTPUT_METERS: ReadMixes(message); return;
    // Flags everything for refresh and reads the bus counts again, but emits nothing; the flagged
    // entries go out when the update slots next run.
    case Ov_MT_PARAM: {
        std::lock_guard<std::mutex> lock(mMutex);
        MarkAllChanged();
        CopyMixerConfig();
        return;
    }
    default: BRIO_LOG_ERROR("Unexpected message type %d", int(message.mType)); return;
    }
}

// Works on copies so that the mutex is not held while the proxies are set.
void cMeterMapperDriver::updateInputProxies()
{
    std::array<UWORD, kMeteredInputs> values {};
    std::array<bool, kMeteredInputs> changed {};
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::copy_n(mInputValues.begin(), kMeteredInputs, values.begin());
        std::copy_n(mInputChanged.begin(), kMeteredInputs, changed.begin());
        std::fill_n(mInputChanged.begin(), kMeteredInputs, false);
    }
    for (int k = 0; k < kInputPairProxies; ++k) {
        const std::size_t left = std::size_t(2 * k);
        // Both gains are set together, so a change on either channel refreshes the pair. Pair 3
        // stands for channels 6 and 7.
        if (changed[left] || changed[left + 1])
            mPairProxies[std::size_t(k)]->SetGains(cMeteringDriverBase::GainFromMeterWord(values[left]),
                cMeteringDriverBase::GainFromMeterWord(values[left + 1]));
    }
}

void cMeterMapperDriver::updateOutputProxies()
{
    std::array<sMixEntry, kMixEntries> groups {};
    std::array<sMixEntry, kMixEntries> auxes {};
    int groupCount = 0;
    int auxCount = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The counts are read again because the configuration may have changed since the words
        // were stored. Entries beyond them are neither shown nor have their flags cleared.
        groupCount = std::min<int>(mMixerConfig[kMixerConfigGroups], kMixEntries);
        auxCount = std::min<int>(mMixerConfig[kMixerConfigAuxes], kMixEntries);
        for (int k = 0; k < groupCount; ++k) {
            groups[std::size_t(k)] = mGroups[std::size_t(k)];
            mGroups[std::size_t(k)].changed = false;
        }
        for (int k = 0; k < auxCount; ++k) {
            auxes[std::size_t(k)] = mAuxes[std::size_t(k)];
            mAuxes[std::size_t(k)].changed = false;
        }
    }
    auto update = [this](const sMixEntry& entry, int item) {
        if (!entry.changed || item >= mMixProxies->count())
            return;
        mMixProxies->at(item)->SetGains(
            cMeteringDriverBase::GainFromMeterWord(entry.left), cMeteringDriverBase::GainFromMeterWord(entry.right));
    };
    for (int k = 0; k < groupCount; ++k)
        update(groups[std::size_t(k)], k);
    // Auxes start at a fixed item in the model, whatever the number of groups, although their
    // place in the message depends on it.
    for (int k = 0; k < auxCount; ++k)
        update(auxes[std::size_t(k)], kFirstAuxItem + k);
}

// Two neighbouring inputs share a stereo proxy, so indices 6 and 7 both give pair 3. An index
// outside both ranges gives null, which callers must expect.
cMeterPropertyProxy* cMeterMapperDriver::propertyProxyForChannelIndex(int Idx) const
{
    if (Idx >= 0 && Idx < kMeteredInputs)
        return mPairProxies[std::size_t(Idx / 2)];
    if (Idx >= kFirstMonoChannel && Idx <= kLastMonoChannel)
        return mMonoProxies[std::size_t(Idx - kFirstMonoChannel)];
    return nullptr;
}
