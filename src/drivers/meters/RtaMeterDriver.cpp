/*
 * Copies the band words of each analyser message into raw buffers and converts them to gains later
 * on the GUI thread. The derived constructors only fill offset tables; the base class does all
 * reading with them. The mutex guards the raw values between the two threads, and
 * mConversionPending folds messages that arrive faster than the GUI runs into one conversion.
 */
#include "drivers/meters/RtaMeterDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "core/threads/PooledCallEvent.h"
#include "drivers/meters/MeteringDriverBase.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

constexpr int kSet1 = 0;
constexpr int kSet2 = 1;
constexpr int kSet3 = 2;
constexpr int kRowWords = cRtaMeterDriver::kRowWords;
constexpr int kStdColumns = 32;
// Word 66 of a region, which is row 2, column 0.
constexpr int kGeqFirstWord = 2 * kRowWords;

// Row r, column c of a region, counted in words from the region's start.
constexpr int RegionWord(int row, int column)
{
    return kRowWords * row + column;
}

// Bands alternating between two rows, column after column.
constexpr int Interleaved(int firstRow, int band)
{
    // With first row 0, band 7 is row 1, column 3, so word 36; the last of 61 bands, 60, is row 0,
    // column 30.
    return RegionWord(firstRow + band % 2, band / 2);
}

SWORD ReadWord(const UBYTE* data, UWORD offset)
{
    // Low byte first, with no length check of its own: the caller must have checked the message.
    // The signed type only stores the bits, and the conversion casts them back to UWORD.
    return SWORD(UWORD(data[offset] | (data[offset + 1] << 8)));
}

} // namespace

cRtaMeterDriver::cRtaMeterDriver(UWORD bandCount)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
    , mBandCount(bandCount)
{
    // The buffers get their final size here and are only overwritten later, so the pointers from
    // GuiLevels and GuiMaxima stay valid for the driver's lifetime. The offsets stay 0 until a
    // derived constructor sets them.
    for (int set = 0; set < kSetCount; ++set) {
        mLevelOffsets[std::size_t(set)].assign(bandCount, 0);
        mMaximumOffsets[std::size_t(set)].assign(bandCount, 0);
        sBandSet& bands = mSets[std::size_t(set)];
        bands.rawLevel.assign(bandCount, 0);
        bands.rawMaximum.assign(bandCount, 0);
        bands.guiLevel.assign(bandCount, cMeteringDriverBase::kNoSignal);
        bands.guiMaximum.assign(bandCount, cMeteringDriverBase::kNoSignal);
    }
    connect(this, &cRtaMeterDriver::SetGainsInGuiSignal, this, &cRtaMeterDriver::SetGainsInGuiSlot);
    AddToInformList(DEST_REGISTRY, Ov_MT_RTA_METERS, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

cRtaMeterDriver::~cRtaMeterDriver() = default;

const char* cRtaMeterDriver::GetName() const
{
    // metaObject is virtual, so once construction is complete the log names the derived kind.
    return metaObject()->className();
}

UWORD cRtaMeterDriver::LevelByte(int row, int column)
{
    return UWORD(2 * (kLevelRegionWord + RegionWord(row, column)));
}

void cRtaMeterDriver::SetBandWord(int set, int band, int regionWord)
{
    // One region word serves both tables, which keeps a bar and its maximum on the same band. Word
    // 36 gives byte 712 for the level and 976 for the maximum.
    mLevelOffsets[std::size_t(set)][std::size_t(band)] = UWORD(2 * (kLevelRegionWord + regionWord));
    mMaximumOffsets[std::size_t(set)][std::size_t(band)] = UWORD(2 * (kMaximumRegionWord + regionWord));
}

void cRtaMeterDriver::SetDominantWord(int set, int regionWord)
{
    mDominantOffsets[std::size_t(set)] = UWORD(2 * (kLevelRegionWord + regionWord));
}

void cRtaMeterDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType == Ov_MT_RTA_METERS) {
        // This one check covers all the unchecked reads below. The furthest word of the three
        // kinds is the maximum of PEQ band 59, at byte 1160.
        if (message.GetLength() < kMinimumLength) {
            // Logged once for a run of short messages, so a stream of them cannot flood the log.
            if (!mShortLogged.exchange(true, std::memory_order_relaxed))
                BRIO_LOG_ERROR(
                    "%s RTA message of %u bytes, %u expected: ignored", GetName(), message.GetLength(), kMinimumLength);
            return;
        }
        mShortLogged.store(false, std::memory_order_relaxed);
        const UBYTE* data = message.GetData();
        {
            // Held across all three sets, so the GUI thread cannot convert a mixture of two
            // messages.
            QMutexLocker lock(&mMutex);
            for (std::size_t set = 0; set < kSetCount; ++set) {
                sBandSet& bands = mSets[set];
                const std::vector<UWORD>& levels = mLevelOffsets[set];
                const std::vector<UWORD>& maxima = mMaximumOffsets[set];
                for (std::size_t band = 0; band < mBandCount; ++band) {
                    bands.rawLevel[band] = ReadWord(data, levels[band]);
                    bands.rawMaximum[band] = ReadWord(data, maxima[band]);
                }
                // Only the low byte of the word is used, as the band number.
                bands.rawDominant = data[mDominantOffsets[set]];
            }
        }
        RequestGuiConversion();
        return;
    }
    if (message.mType != Ov_MT_PARAM || message.GetLength() <= PARAM_BYTE_PARAM)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if ((dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE)
        || (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)))
        ClearGains();
}

void cRtaMeterDriver::ClearGains()
{
    {
        QMutexLocker lock(&mMutex);
        for (sBandSet& bands : mSets) {
            // Only the raw values are reset, since the GUI values belong to the GUI thread; a raw
            // 0 turns into no signal in the conversion.
            std::fill(bands.rawLevel.begin(), bands.rawLevel.end(), SWORD(0));
            std::fill(bands.rawMaximum.begin(), bands.rawMaximum.end(), SWORD(0));
            bands.rawDominant = kNoDominantBand;
        }
    }
    RequestGuiConversion();
}

void cRtaMeterDriver::RequestGuiConversion()
{
    // If a request is already waiting, its conversion will pick up the raw words just written.
    // Three messages before the GUI runs give one conversion, of the third.
    if (mConversionPending.exchange(true, std::memory_order_acq_rel))
        return;
    cPooledCallEvent::Post(
        this, [](QObject* driver) { Q_EMIT static_cast<cRtaMeterDriver*>(driver)->SetGainsInGuiSignal(); });
}

bool cRtaMeterDriver::event(QEvent* event)
{
    // Takes the posted conversion requests; other events go on to QObject.
    if (cPooledCallEvent::Deliver(this, event))
        return true;
    return QObject::event(event);
}

void cRtaMeterDriver::SetGainsInGuiSlot()
{
    // Cleared first: a message that arrives during the conversion asks for the next one.
    mConversionPending.store(false, std::memory_order_release);
    {
        QMutexLocker lock(&mMutex);
        for (sBandSet& bands : mSets) {
            for (std::size_t band = 0; band < mBandCount; ++band) {
                // The cast restores the unsigned word: 0x8034 is negative as SWORD but has to be
                // read as a gain of 52.
                bands.guiLevel[band] = cMeteringDriverBase::GainFromMeterWord(UWORD(bands.rawLevel[band]));
                bands.guiMaximum[band] = cMeteringDriverBase::GainFromMeterWord(UWORD(bands.rawMaximum[band]));
            }
            bands.guiDominant = bands.rawDominant;
        }
    }
    // Emitted after the lock is released, so slow receivers do not hold up the dispatch thread.
    // Receivers on the GUI thread can read the GUI values without the lock, as only this slot
    // changes them after construction.
    Q_EMIT GuiGainsUpdated();
}

cRtaSTDMeterDriver::cRtaSTDMeterDriver()
    : cRtaMeterDriver(kBandCount)
{
    setObjectName(QStringLiteral("cRtaSTDMeterDriver"));
    for (int band = 0; band < kBandCount; ++band) {
        // Sets 1 and 2 have 32 columns but the tables hold 61 bands, so higher bands repeat: band
        // 40 reads column 8.
        SetBandWord(kSet1, band, RegionWord(0, band % kStdColumns));
        SetBandWord(kSet2, band, RegionWord(1, band % kStdColumns));
        SetBandWord(kSet3, band, Interleaved(0, band));
    }
    SetDominantWord(kSet1, RegionWord(0, 31));
    SetDominantWord(kSet2, RegionWord(1, 31));
    // The interleaved bands end at column 30, so column 32 lies outside them.
    SetDominantWord(kSet3, RegionWord(0, 32));
}

cRtaPEQMeterDriver::cRtaPEQMeterDriver()
    : cRtaMeterDriver(kBandCount)
{
    setObjectName(QStringLiteral("cRtaPEQMeterDriver"));
    for (int set = 0; set < kSetCount; ++set) {
        // Band 0 is row 2, column 0 and band 1 is row 3, column 0; the rows are shared by all
        // sets, so each set shows the same data.
        for (int band = 0; band < kBandCount; ++band)
            SetBandWord(set, band, Interleaved(2, band));
        SetDominantWord(set, RegionWord(2, 32));
    }
}

cRtaGEQMeterDriver::cRtaGEQMeterDriver()
    : cRtaMeterDriver(kBandCount)
{
    setObjectName(QStringLiteral("cRtaGEQMeterDriver"));
    for (int band = 0; band < kBandCount; ++band) {
        // The run is continuous and crosses the row end: band 32 is row 2, column 32 and band 33
        // is row 3, column 0.
        SetBandWord(kSet1, band, kGeqFirstWord + band);
        SetBandWord(kSet2, band, kGeqFirstWord + band);
        SetBandWord(kSet3, band, Interleaved(0, band));
    }
    for (int set = 0; set < kSetCount; ++set)
        SetDominantWord(set, RegionWord(2, 31));
}
