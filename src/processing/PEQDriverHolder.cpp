/*
 * Presents a channel's parametric EQ and high-pass filter to a graph and to QML as lists of
 * parameter drivers. The drivers are made once, during construction, and re-pointed at each later
 * audio channel, so the signal connections made in the constructor stay valid. Graph edits are
 * converted to stored values and written to a driver; a driver's change signal goes the other way,
 * through a slot that finds the band from the sender's list position and emits the graph's signal.
 * The meters are the exception, being rebuilt for each channel.
 */
#include "processing/PEQDriverHolder.h"

#include "channels/strips/AudioChannel.h"
#include "channels/strips/Channel.h"
#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "processing/DriverHolder.h"

#include <array>

namespace {

// The band number indexes these three tables, and the parameter numbers interleave: band 0 is 12,
// 13 and 14 with its type at 15, band 1 is 16 to 18, band 2 is 19 to 21, and band 3 is 22 to 24
// with its type at 25.
constexpr UBYTE kPeqGainParams[] = {12, 16, 19, 22};
constexpr UBYTE kPeqFreqParams[] = {13, 17, 20, 23};
constexpr UBYTE kPeqWidthParams[] = {14, 18, 21, 24};
constexpr UBYTE kPeqLowTypeParam = 15;
constexpr UBYTE kPeqHighTypeParam = 25;
constexpr UBYTE kPeqInParam = 26;
// These repeat the numbers used above for band 0; the filter's drivers are bound to DEST_HPF_LPF
// instead of DEST_PEQ, so the destination must go with the number.
constexpr UBYTE kPeqHpfInParam = 12;
constexpr UBYTE kPeqHpfFreqParam = 13;
constexpr UBYTE kPeqHpfSlopeParam = 14;
// Local band type bytes, indexed by graph band type.
constexpr std::array<UBYTE, 5> kPeqLocalTypes = {0, 6, 7, 10, 11};
constexpr UBYTE kPeqLowShelfType = 6;
constexpr UBYTE kPeqHighShelfType = 7;
constexpr UWORD kPeqZeroDb = 0x8000;
constexpr UWORD kPeqFlatWidth = 16;
constexpr UWORD kPeqFlatFreqs[] = {18327, 26641, 42798, 52016};
constexpr float kPeqFreqLabelsHz[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
constexpr int kPeqGainLinesDb[] = {20, 12, 6, 0, -6, -12, -20};

// Stored gains are offset by 0x8000, so 0x8000 reads as 0 and 0x8100 as 256. Stored 0 is reserved
// for no gain and is tested first, as plain subtraction would turn it into -32768.
GAIN PeqStoredToGain(UWORD stored)
{
    return stored == 0 ? cPEQDriverHolder::kNoGain : GAIN(int(stored) - 0x8000);
}

UWORD PeqGainToStored(GAIN gain)
{
    return gain == cPEQDriverHolder::kNoGain ? 0 : UWORD(int(gain) + 0x8000);
}

QList<QPair<UBYTE, UBYTE>> PeqBandParams(const UBYTE (&params)[cPEQDriverHolder::kBandCount])
{
    QList<QPair<UBYTE, UBYTE>> list;
    for (UBYTE param : params)
        list.append({param, UBYTE(DEST_PEQ)});
    return list;
}

} // namespace

cPEQDriverHolder::cPEQDriverHolder(cChannel* channel, cChannelManager*, QObject* parent)
    : cPEQDriverInterface(parent)
{
    // Makes UpdateDrivers go on even for a null or non-audio channel, because the translators and
    // connections below dereference the drivers it creates.
    mConstructing = true;
    mHasHPF = channel && channel->hasHPF();

    // Both menus must exist before UpdateDrivers, which sets their current entry from the type
    // drivers. The 6, 0 and 11 are local type bytes, the form UpdateDrivers passes to
    // indexForType.
    mInTypeModel = new cMenuModel(QStringLiteral("InTypeModel"), this);
    mInTypeModel->addMenuItem(QStringLiteral("PEQShelfHiIn"), 6, LFSHELF);
    mInTypeModel->addMenuItem(QStringLiteral("PEQShelfMid"), 0, BELL);
    mInTypeModel->addMenuItem(QStringLiteral("PEQShelfLowIn"), 11, HPASS);
    mOutTypeModel = new cMenuModel(QStringLiteral("OutTypeModel"), this);
    mOutTypeModel->addMenuItem(QStringLiteral("PEQShelfHiOut"), 7, HFSHELF);
    mOutTypeModel->addMenuItem(QStringLiteral("PEQShelfMid"), 0, BELL);
    mOutTypeModel->addMenuItem(QStringLiteral("PEQShelfLowOut"), 10, LPASS);

    UpdateDrivers(channel);

    mWidthStrings = {QStringLiteral("Shelf"), "1.5", "1.4", "1.3", "1.2", "1.1", "1", "0.95", "0.9", "0.85", "0.8",
        "3/4", "0.7", "2/3", "0.6", "0.55", "0.5", "0.45", "0.4", "1/3", "0.3", "1/4", "0.2", "1/6", "0.13", "1/9"};
    mFreqLabelTexts = {"50", "100", "200", "500", "1k", "2k", "5k", "10k"};

    // The type list holds band types only for the two outer bands, so band 3 pairs type entry 1
    // with width entry 3.
    mLfSliderTranslator
        = new cQtPEQWidthSliderTranslator(mTypeDrivers->at(0), mWidthDrivers->at(0), kPeqLowShelfType, this);
    mHfSliderTranslator
        = new cQtPEQWidthSliderTranslator(mTypeDrivers->at(1), mWidthDrivers->at(3), kPeqHighShelfType, this);

    // One connection per driver is enough for the holder's life, as channel changes retarget these
    // same objects. A driver replaced later would lose its connection, and the graph would stop
    // hearing of its changes.
    connect(mInDriver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateInChanged);
    for (cParamDriver* driver : mGainDrivers->toList())
        connect(driver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateGainChanged);
    for (cParamDriver* driver : mFreqDrivers->toList())
        connect(driver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateFreqChanged);
    for (cParamDriver* driver : mWidthDrivers->toList())
        connect(driver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateWidthChanged);
    for (cParamDriver* driver : mTypeDrivers->toList())
        connect(driver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateTypeChanged);
    connect(mHpfInDriver, &iQtValueDriverInterface::valueChanged, this, &cPEQDriverHolder::privateHpfInChanged);
    mConstructing = false;
}

cPEQDriverHolder::~cPEQDriverHolder()
{
    cBrioSystemLocker lock;
    DeleteListDrivers(mGainDrivers, nullptr);
    DeleteListDrivers(mWidthDrivers, nullptr);
    DeleteListDrivers(mTypeDrivers, nullptr);
    // The HPF frequency driver stands in the frequency list too: it goes once, below.
    mFreqDrivers->remove(mHpfFreqDriver);
    DeleteListDrivers(mFreqDrivers, mHpfFreqDriver);
    delete mInDriver;
    mInDriver = nullptr;
    HolderDeleteAnnounced(this, mHpfInDriver, &cPEQDriverHolder::hpfInDriverChanged);
    HolderDeleteAnnounced(this, mHpfFreqDriver, &cPEQDriverHolder::hpfFreqDriverChanged);
    HolderDeleteAnnounced(this, mHfSliderTranslator, &cPEQDriverHolder::hfSliderTranslatorChanged);
    HolderDeleteAnnounced(this, mLfSliderTranslator, &cPEQDriverHolder::lfSliderTranslatorChanged);
    HolderDeleteAnnounced(this, mPeqLMeterDriver, &cPEQDriverHolder::peqLMeterDriverChanged);
    HolderDeleteAnnounced(this, mPeqRMeterDriver, &cPEQDriverHolder::peqRMeterDriverChanged);
    HolderDeleteAnnounced(this, mPeqHighestMeterDriver, &cPEQDriverHolder::peqHighestMeterDriverChanged);
}

// Empties the list before deleting, so the model never exposes a deleted driver; keep is spared
// for a caller that deletes it separately.
void cPEQDriverHolder::DeleteListDrivers(tDriverList* list, cParamDriver* keep)
{
    const QList<cParamDriver*> drivers = list->toList();
    list->clear();
    for (cParamDriver* driver : drivers) {
        if (driver != keep)
            delete driver;
    }
}

bool cPEQDriverHolder::CreateOrRetarget(cParamDriver*& cell, UBYTE param, UBYTE dest, UBYTE channel)
{
    return HolderBindChannelDriver(cell, param, dest, channel);
}

// The order of params on the first call fixes each driver's list position, by which the getters,
// setters and report slots find it. Later calls ignore params and only move the existing drivers
// to the channel.
void cPEQDriverHolder::UpdateList(tDriverList*& list, const QList<QPair<UBYTE, UBYTE>>& params, UBYTE channel)
{
    if (list) {
        for (cParamDriver* driver : list->toList())
            driver->Retarget(channel, 0, channel, true);
        return;
    }
    list = new tDriverList(this);
    QList<cParamDriver*> drivers;
    for (const auto& [param, dest] : params) {
        cParamDriver* driver = nullptr;
        CreateOrRetarget(driver, param, dest, channel);
        drivers.append(driver);
    }
    list->append(drivers);
}

void cPEQDriverHolder::UpdateDrivers(cChannel* channel)
{
    const bool audio = channel && channel->isAudioChannel();
    if (!audio && !mConstructing)
        return;
    // While constructing, a strip without audio still gets drivers, on channel 0.
    const UBYTE index = audio ? UBYTE(channel->channelIndex()) : 0;

    CreateOrRetarget(mInDriver, kPeqInParam, DEST_PEQ, index);
    if (CreateOrRetarget(mHpfFreqDriver, kPeqHpfFreqParam, DEST_HPF_LPF, index))
        Q_EMIT hpfFreqDriverChanged();
    if (CreateOrRetarget(mHpfInDriver, kPeqHpfInParam, DEST_HPF_LPF, index))
        Q_EMIT hpfInDriverChanged();
    // The filter's drivers exist and follow the channel whether or not it has the filter; only
    // this flag tells the two cases apart. The constructor sets it beforehand, so the first pass
    // emits no hasHPFChanged.
    const bool hasHPF = channel && channel->hasHPF();
    if (hasHPF != mHasHPF) {
        mHasHPF = hasHPF;
        Q_EMIT hasHPFChanged();
    }

    UpdateList(mGainDrivers, PeqBandParams(kPeqGainParams), index);
    // Read before UpdateList fills the pointer. The filter's frequency driver joins the list only
    // once, at index 4 after the four bands; appending it on each channel change would add
    // duplicates.
    const bool freqListIsNew = !mFreqDrivers;
    UpdateList(mFreqDrivers, PeqBandParams(kPeqFreqParams), index);
    if (freqListIsNew)
        mFreqDrivers->append(mHpfFreqDriver);
    UpdateList(mWidthDrivers, PeqBandParams(kPeqWidthParams), index);
    // Positions here are not band numbers: entry 0 is band 0's type, entry 1 is band 3's type and
    // entry 2 is the filter's slope.
    UpdateList(mTypeDrivers,
        {{kPeqLowTypeParam, UBYTE(DEST_PEQ)}, {kPeqHighTypeParam, UBYTE(DEST_PEQ)},
            {kPeqHpfSlopeParam, UBYTE(DEST_HPF_LPF)}},
        index);

    mInTypeModel->setCurrentIndex(mInTypeModel->indexForType(mTypeDrivers->at(0)->value()));
    mOutTypeModel->setCurrentIndex(mOutTypeModel->indexForType(mTypeDrivers->at(1)->value()));

    if (audio)
        UpdateMeterDrivers(channel);
}

void cPEQDriverHolder::UpdateMeterDrivers(cChannel* channel)
{
    if (!channel || !channel->hasPEQ()) {
        HolderRebuildMeter(this, mPeqLMeterDriver, nullptr, &cPEQDriverHolder::peqLMeterDriverChanged);
        HolderRebuildMeter(this, mPeqRMeterDriver, nullptr, &cPEQDriverHolder::peqRMeterDriverChanged);
        HolderRebuildMeter(this, mPeqHighestMeterDriver, nullptr, &cPEQDriverHolder::peqHighestMeterDriverChanged);
        return;
    }
    cMeteringDriverBase::eMeterSource source = cMeteringDriverBase::METER_SOURCE_INPUT;
    int sourceIndex = 0;
    if (!cAudioChannel::GetMeterSourceParameters(
            channel->uiChannelType(), channel->channelIndex(), source, sourceIndex)) {
        BRIO_LOG_ERROR("Unable to get meter source parameters");
        return;
    }
    const auto* audioChannel = qobject_cast<const cAudioChannel*>(channel);
    const bool stereo = audioChannel && audioChannel->isStereo();
    const auto point = cMeteringDriverBase::METER_POINT_PEQ;
    HolderRebuildMeter(this, mPeqLMeterDriver,
        new cMeteringDriver(source, sourceIndex, point, cMeteringDriverBase::SIDE_LEFT),
        &cPEQDriverHolder::peqLMeterDriverChanged);
    HolderRebuildMeter(this, mPeqRMeterDriver,
        stereo ? new cMeteringDriver(source, sourceIndex, point, cMeteringDriverBase::SIDE_RIGHT) : nullptr,
        &cPEQDriverHolder::peqRMeterDriverChanged);
    HolderRebuildMeter(this, mPeqHighestMeterDriver,
        new cMeteringDriver(
            source, sourceIndex, point, stereo ? cMeteringDriverBase::SIDE_MAX : cMeteringDriverBase::SIDE_LEFT),
        &cPEQDriverHolder::peqHighestMeterDriverChanged);
}

// Searches the table for the byte and returns its position, so 7 gives 2 and 10 gives 3. A byte
// not in the table is logged and shown as a bell.
UBYTE cPEQDriverHolder::LocalTypeToQmlPEQType(UBYTE localType)
{
    for (std::size_t graphType = 0; graphType < kPeqLocalTypes.size(); ++graphType) {
        if (kPeqLocalTypes[graphType] == localType)
            return UBYTE(graphType);
    }
    BRIO_LOG_ERROR("Unknown type for mapping %d", int(localType));
    return BELL;
}

UBYTE cPEQDriverHolder::QmlPEQTypeToLocalType(UBYTE graphType)
{
    if (graphType < kPeqLocalTypes.size())
        return kPeqLocalTypes[graphType];
    BRIO_LOG_ERROR("Unknown type for mapping %d", int(graphType));
    return 0;
}

UWORD cPEQDriverHolder::DriverValue(tDriverList* list, unsigned index) const
{
    cParamDriver* driver = list->at(int(index));
    return driver ? driver->value() : 0;
}

// Queries ----------------------------------------------------------------------------

GAIN cPEQDriverHolder::GetMeter(unsigned)
{
    return 0;
}

GAIN cPEQDriverHolder::GetGain(unsigned band)
{
    // The filter has no gain driver, so it answers 0 here and does not reach the range check,
    // which would log an error.
    if (band == kHpfBand)
        return 0;
    if (band >= unsigned(mGainDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(band));
        return 0;
    }
    return PeqStoredToGain(DriverValue(mGainDrivers, band));
}

UWORD cPEQDriverHolder::GetFreq(unsigned band)
{
    if (band >= unsigned(mFreqDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(band));
        return 0;
    }
    return DriverValue(mFreqDrivers, band);
}

UWORD cPEQDriverHolder::GetWidth(unsigned band)
{
    if (band == kHpfBand)
        return 0;
    if (band >= unsigned(mWidthDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(band));
        return 0;
    }
    // Stored steps count from 1 and the graph's width is in units of 256: step 16 gives 15 * 256 =
    // 3840. Step 0 is caught first, since (0 - 1) * 256 would wrap to 65280 as a UWORD.
    const UWORD step = DriverValue(mWidthDrivers, band);
    return step == 0 ? 0 : UWORD((step - 1) * 256);
}

UWORD cPEQDriverHolder::GetFreqMin(unsigned)
{
    return kFreqMin;
}

UWORD cPEQDriverHolder::GetFreqMax(unsigned band)
{
    return band == kHpfBand ? kHpfFreqMax : kFreqMax;
}

UBYTE cPEQDriverHolder::GetType(unsigned band)
{
    // Only the outer bands have a type driver; the middle two are fixed bells. The filter's value
    // is its stored slope, returned without the type mapping.
    switch (band) {
    case 0: return LocalTypeToQmlPEQType(UBYTE(DriverValue(mTypeDrivers, 0)));
    case 1:
    case 2: return BELL;
    case 3: return LocalTypeToQmlPEQType(UBYTE(DriverValue(mTypeDrivers, 1)));
    case kHpfBand: return UBYTE(DriverValue(mTypeDrivers, 2));
    default: BRIO_LOG_ERROR("Band index out of range"); return BELL;
    }
}

bool cPEQDriverHolder::GetBypassed(unsigned band)
{
    // A filter switch value of 0 means bypassed. The other bands have no switch of their own;
    // GetFullyBypassed covers them together.
    if (band == kHpfBand)
        return mHpfInDriver && mHpfInDriver->value() == 0;
    return false;
}

bool cPEQDriverHolder::GetFullyBypassed()
{
    return mInDriver->value() == 0;
}

int cPEQDriverHolder::GetFreqLabelCount()
{
    return int(std::size(kPeqFreqLabelsHz));
}

float cPEQDriverHolder::GetFreqLabelHz(unsigned i)
{
    return i < std::size(kPeqFreqLabelsHz) ? kPeqFreqLabelsHz[i] : 0.0f;
}

QString cPEQDriverHolder::GetFreqLabelText(unsigned i)
{
    return mFreqLabelTexts.value(int(i));
}

int cPEQDriverHolder::GetGainLineCount()
{
    return int(std::size(kPeqGainLinesDb));
}

int cPEQDriverHolder::GetGainLineDb(unsigned i)
{
    return i < std::size(kPeqGainLinesDb) ? kPeqGainLinesDb[i] : 0;
}

int cPEQDriverHolder::GetGraphDbMin()
{
    return -20;
}

int cPEQDriverHolder::GetGraphDbMax()
{
    return 20;
}

double cPEQDriverHolder::GetGraphHzMin()
{
    return 20.0;
}

double cPEQDriverHolder::GetGraphHzMax()
{
    return 20000.0;
}

QObject* cPEQDriverHolder::getSliderWidthDriver(unsigned band)
{
    // The outer bands can be shelves, so their slider goes through a translator built on both the
    // type and width drivers; the middle bands use the width driver itself. The filter gets null.
    switch (band) {
    case 0: return mLfSliderTranslator;
    case 1:
    case 2: return mWidthDrivers->at(int(band));
    case 3: return mHfSliderTranslator;
    default: return nullptr;
    }
}

void cPEQDriverHolder::flat()
{
    for (cParamDriver* driver : mGainDrivers->toList())
        driver->setValue(kPeqZeroDb);
    mTypeDrivers->at(0)->setValue(0);
    mTypeDrivers->at(1)->setValue(0);
    for (cParamDriver* driver : mWidthDrivers->toList())
        driver->setValue(kPeqFlatWidth);
    // Stops at kBandCount, not at the list's end, because index 4 is the filter's frequency, which
    // flat() leaves alone.
    for (int band = 0; band < kBandCount; ++band)
        mFreqDrivers->at(band)->setValue(kPeqFlatFreqs[band]);
}

// Edits from the graph ---------------------------------------------------------------

void cPEQDriverHolder::SetBandMeter(unsigned, GAIN) {}

void cPEQDriverHolder::SetBandGain(unsigned BandIndex, GAIN Gain)
{
    if (BandIndex >= unsigned(mGainDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(BandIndex));
        return;
    }
    mGainDrivers->at(int(BandIndex))->setValue(PeqGainToStored(Gain));
}

void cPEQDriverHolder::SetBandFreq(unsigned BandIndex, UWORD Freq)
{
    if (BandIndex >= unsigned(mFreqDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(BandIndex));
        return;
    }
    mFreqDrivers->at(int(BandIndex))->setValue(Freq);
}

void cPEQDriverHolder::SetBandWidth(unsigned BandIndex, UWORD Width)
{
    if (BandIndex >= unsigned(mWidthDrivers->count())) {
        BRIO_LOG_ERROR("Index out of range %d", int(BandIndex));
        return;
    }
    // Undoes the scaling of GetWidth: 3840 >> 8 is 15, plus 1 is step 16. The low byte is dropped,
    // so 3900 also stores 16.
    mWidthDrivers->at(int(BandIndex))->setValue(UWORD(((Width >> 8) + 1) & 0xFF));
}

void cPEQDriverHolder::SetBandFreqRange(unsigned, UWORD, UWORD)
{
    BRIO_LOG_ERROR("Frequency range not supported");
}

void cPEQDriverHolder::SetBandType(unsigned BandIndex, UBYTE Type)
{
    // Maps a band to its entry in the type list, 0 to 0 and 3 to 1. Everything else, the filter
    // included, stays at -1 and is refused with a log.
    int typeDriver = -1;
    if (BandIndex == 0)
        typeDriver = 0;
    else if (BandIndex == 3)
        typeDriver = 1;
    if (typeDriver < 0) {
        BRIO_LOG_ERROR("Band index invalid");
        return;
    }
    mTypeDrivers->at(typeDriver)->setValue(QmlPEQTypeToLocalType(Type));
}

// The band number is not used: the switch written here belongs to the whole EQ, and its value is
// the opposite of Bypass, so true writes 0.
void cPEQDriverHolder::SetBandBypassed(unsigned, bool Bypass)
{
    mInDriver->setValue(Bypass ? 0 : 1);
}

// Driver reports -----------------------------------------------------------------------

void cPEQDriverHolder::privateInChanged()
{
    Q_EMIT FullyBypassedChanged(mInDriver->value() == 0);
    Q_EMIT inChanged();
}

void cPEQDriverHolder::privateGainChanged()
{
    // One slot serves all the gain drivers; sender() tells which one changed, and this works only
    // when the slot is run by a signal.
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mGainDrivers->indexOf(driver);
    Q_EMIT GainChanged(unsigned(band), driver ? PeqStoredToGain(driver->value()) : 0);
}

void cPEQDriverHolder::privateFreqChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mFreqDrivers->indexOf(driver);
    Q_EMIT FreqChanged(unsigned(band), driver ? driver->value() : 0);
}

void cPEQDriverHolder::privateWidthChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    const int band = mWidthDrivers->indexOf(driver);
    // Goes through GetWidth so that the signal carries the graph's scale, 3840 for step 16, and
    // not the raw step.
    Q_EMIT WidthChanged(unsigned(band), band < 0 ? 0 : GetWidth(unsigned(band)));
}

void cPEQDriverHolder::privateTypeChanged()
{
    auto* driver = qobject_cast<cParamDriver*>(sender());
    if (!driver)
        return;
    const UBYTE localType = UBYTE(driver->value());
    // Turns the list position back into a band: entry 1 is band 3. The outer bands also move their
    // menu, so a change made elsewhere shows there; the slope goes out unmapped, as in GetType.
    switch (mTypeDrivers->indexOf(driver)) {
    case 0:
        Q_EMIT TypeChanged(0, LocalTypeToQmlPEQType(localType));
        mInTypeModel->setCurrentIndex(mInTypeModel->indexForType(localType));
        break;
    case 1:
        Q_EMIT TypeChanged(3, LocalTypeToQmlPEQType(localType));
        mOutTypeModel->setCurrentIndex(mOutTypeModel->indexForType(localType));
        break;
    case 2: Q_EMIT TypeChanged(kHpfBand, localType); break;
    default: break;
    }
}

void cPEQDriverHolder::privateHpfInChanged()
{
    Q_EMIT BypassChanged(kHpfBand, mHpfInDriver->value() == 0);
}
