/*
 * Builds a working console system with channels, a reduction meter, a PEQ holder and indicators,
 * then feeds them levels on request. Meter levels go straight to the drivers, while analyser
 * levels travel as a message through the system. The destructor takes everything down before the
 * system itself.
 */
#include "MeterChannelsProbe.h"
#include "RtaTestMessages.h"

#include "channels/strips/InputChannel.h"
#include "core/system/BrioSystem.h"
#include "drivers/meters/MeteringDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "models/IndicatorManager.h"
#include "processing/PEQDriverHolder.h"
#include "processing/render/RtaIndicatorAccess.h"

#include <cmath>

cMeterChannelsProbe::cMeterChannelsProbe(QObject* parent)
    : QObject(parent)
    , mSystem(CreateProtocolSystem())
    , mChannels(new QQmlObjectListModel<cChannel>(this))
{
    {
        // Channels and meters are created, and later destroyed, with the system lock held.
        cBrioSystemLocker lock;
        for (int i = 0; i < 8; ++i)
            mChannels->append(new cInputChannel(&mOwner, i, i + 1));
        mChannels->append(new cChannel(&mOwner, 0, 1, cChannel::DCA, QStringLiteral("DCA")));
        mReductionMeter = std::make_unique<cHistoryMeteringDriver>(cMeteringDriverBase::METER_SOURCE_INPUT, 0,
            cMeteringDriverBase::METER_POINT_GATE_REDUCTION, cMeteringDriverBase::SIDE_LEFT);
        mPeqHolder = new cPEQDriverHolder(mChannels->at(0), nullptr, &mOwner);
    }
    mIndicators = std::make_unique<cIndicatorManager>(nullptr);
    cRtaIndicatorAccess::Install(mIndicators.get());
}

cMeterChannelsProbe::~cMeterChannelsProbe()
{
    // Withdrawn before the manager is deleted, so the graph items are not left with a dangling
    // pointer.
    cRtaIndicatorAccess::Clear(mIndicators.get());
    mIndicators.reset();
    {
        cBrioSystemLocker lock;
        mChannels->clear();
        qDeleteAll(mOwner.children());
        mReductionMeter.reset();
    }
    mSystem.reset();
}

void cMeterChannelsProbe::setLevel(int row, double db)
{
    // A row without an audio channel or a meter is left alone.
    auto* input = qobject_cast<cAudioChannel*>(mChannels->at(row));
    if (!input || !input->meterDriver())
        return;
    // In steps of 1/256 dB: -30 dB is -7680.
    input->meterDriver()->SetGain(GAIN(std::lround(db * 256)));
    // Signals the new level at once instead of waiting for a timer.
    input->meterDriver()->UpdateTimer();
}

void cMeterChannelsProbe::addReduction(double db)
{
    mReductionMeter->SetGain(GAIN(std::lround(db * 256)));
}

void cMeterChannelsProbe::sendAnalyser(double db, int dominant)
{
    const int level = int(std::lround(db * 256));
    // The maxima's region follows the levels'.
    const int maximumStart = 2 * cRtaMeterDriver::kMaximumRegionWord;
    // Offsets in the maxima's region get 768 more, which is 3 dB; the start is doubled to turn
    // words into bytes.
    auto gain = [&](int offset) { return offset >= maximumStart ? level + 768 : level; };
    // One message for all three (the gains depend on the offset alone); the PEQ
    // display's dominant band shares its word with a GEQ band.
    cBrioMessage message = RtaLevelsMessage(*mIndicators->RtaSTDMeterDriver(), gain, UBYTE(dominant));
    WriteRtaLevels(message, *mIndicators->RtaPEQMeterDriver(), gain, UBYTE(dominant));
    WriteRtaLevels(message, *mIndicators->RtaGEQMeterDriver(), gain, UBYTE(dominant));
    mSystem->SendLocalMessage(message, nullptr);
}
