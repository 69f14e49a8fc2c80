// Meter messages into the meter drivers: drivers of every source, kind and side, a
// history meter, a meter mapper, the PAFL and soft-key LED driver and the three analyser band
// drivers, on a system whose live mixer configuration the input chooses. No driver may read past a
// message, whatever its length, and every level read must be a GAIN the words can give.
// Input: records of [op][a][b][length][payload]. op % 4: 0 a meter message of the
// type (6, 7, 22, 23, 24, 9)[a % 6], after a status message (9) the flash phase b % 4
// (3 is no phase); 1 groups a and auxes b, matrix stereo flags from
// the first payload byte, then an NV update; 2 a retarget of driver a % count to
// source b % 14 with index, point and side from the payload; 3 a scene recall.
// Ops 1 and 3 make every driver read the mixer configuration again; past the first
// eight of an input they are skipped (that rereading was most of an input's time,
// and more of them reach nothing the first eight did not).
#include "FuzzSupport.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/protocol/ParamRequests.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/surface/QtGlobalFlashTimer.h"
#include "drivers/meters/RtaMeterDriver.h"
#include "models/MeterMapperDriver.h"
#include "models/QtPaflSoftKeyLedDriver.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using tBase = cMeteringDriverBase;

// A bare system with a live state of its own and a scene-manager recipient.
class cMeterFuzzSystem : public cBrioSystem
{
public:
    cMeterFuzzSystem()
        : cBrioSystem(nullptr)
    {
        AttachLiveState(&mLive, &mLive);
        SetRecipient(DEST_REGISTRY, this);
        SetRecipient(DEST_SCENEMANAGER, new cRecipientBase(nullptr, 51, 300));
        SetBrioSystem(this);
    }
    cNVData& Live() { return mLive; }

private:
    cNVData mLive;
};

cMeterFuzzSystem* gSystem = nullptr;
std::vector<std::unique_ptr<cMeteringDriver>>* gDrivers = nullptr;
cQtGlobalFlashTimer* gFlash = nullptr;

void Deliver(cBrioMessage& message)
{
    gSystem->SendLocalMessage(message, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SilenceLog();
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    gSystem = new cMeterFuzzSystem;
    gSystem->Live().State().mixerConfig.stereoGroups = 4;
    gSystem->Live().State().mixerConfig.stereoAuxes = 8;
    gDrivers = new std::vector<std::unique_ptr<cMeteringDriver>>;
    const int points[] = {1, 2, 5, 7, 10, 13, 15, 18, 20, 23, 25, 48, 53, 54};
    for (int source = 0; source <= 12; ++source) {
        for (int point : points)
            gDrivers->push_back(std::make_unique<cMeteringDriver>(
                tBase::eMeterSource(source), source * 5 % 50, tBase::eMeterPoints(point), point % 4));
    }
    gDrivers->push_back(
        std::make_unique<cHistoryMeteringDriver>(tBase::METER_SOURCE_INPUT, 47, tBase::METER_POINT_COMP_REDUCTION, 3));
    static cMeterMapperDriver* mapper = new cMeterMapperDriver(1);
    (void)mapper;
    gFlash = new cQtGlobalFlashTimer;
    static cQtPaflSoftKeyLedDriver* leds = new cQtPaflSoftKeyLedDriver(0, 122, gFlash);
    (void)leds;
    static cRtaMeterDriver* bands[] = {new cRtaSTDMeterDriver, new cRtaPEQMeterDriver, new cRtaGEQMeterDriver};
    (void)bands;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const UBYTE kTypes[] = {Ov_MT_INPUT_METERS, Ov_MT_OUTPUT_METERS, Ov_MT_RTA_METERS, 23, 24, Ov_MT_LED_STATE};
    constexpr int kMaxStateChanges = 8;
    int stateChanges = 0;
    std::size_t pos = 0;
    while (size - pos >= 4) {
        const UBYTE op = data[pos++];
        const UBYTE a = data[pos++];
        const UBYTE b = data[pos++];
        std::size_t length = std::size_t(data[pos++]) * 8;
        if (length > size - pos)
            length = size - pos;
        const UBYTE* payload = data + pos;
        pos += length;
        switch (op % 4) {
        case 0: {
            // Exactly as long as it came: a read past it is a read past the buffer.
            const UBYTE type = kTypes[a % 6];
            cBrioMessage message(std::string_view(reinterpret_cast<const char*>(payload), length), type);
            message.mLongForm = 1;
            Deliver(message);
            if (type == Ov_MT_LED_STATE && b % 4 < 3)
                gFlash->SetFlashState(b % 4);
            break;
        }
        case 1: {
            if (++stateChanges > kMaxStateChanges)
                break;
            sNVData& state = gSystem->Live().State();
            state.mixerConfig.stereoGroups = a;
            state.mixerConfig.stereoAuxes = b;
            for (unsigned i = 0; i < 3; ++i)
                state.SetMixStereo(43 + i, length && (payload[0] >> i) & 1);
            cBrioMessage update;
            BuildNVUpdateMessage(update, 3);
            Deliver(update);
            break;
        }
        case 2: {
            cMeteringDriver& driver = *(*gDrivers)[a % gDrivers->size()];
            const int index = length > 0 ? int(int8_t(payload[0])) : 0;
            const int point = length > 1 ? payload[1] % 60 : 1;
            const int side = length > 2 ? int(int8_t(payload[2])) % 6 : 0;
            driver.SetMeterSource(tBase::eMeterSource(b % 14), index, tBase::eMeterPoints(point), side);
            break;
        }
        default: {
            if (++stateChanges > kMaxStateChanges)
                break;
            cBrioMessage recall(7, Ov_MT_PARAM);
            recall.Clear();
            recall[PARAM_BYTE_DEST_AGAIN] = DEST_SCENEMANAGER;
            recall[PARAM_BYTE_DEST] = DEST_SCENEMANAGER;
            recall[PARAM_BYTE_PARAM] = PARAM_BASE_SCENE_RECALL;
            Deliver(recall);
            break;
        }
        }
    }
    QCoreApplication::processEvents();
    return 0;
}
