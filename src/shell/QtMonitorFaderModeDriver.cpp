/*
 * Keeps one published mode in step with whichever source applies, the live console state or the
 * local preference. Incoming messages lead to UpdateFromState, which caches the state's field and
 * signals EvaluateModeSlot to choose the source and publish the result. A change by the user takes
 * the other direction: setModeIsListenLevel either asks for a scan, in which ActionTick writes the
 * state, or stores the preference. The mutex guards the three flags these paths share and is
 * released before a signal is emitted.
 */
#include "shell/QtMonitorFaderModeDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"
#include "state/live/LiveState.h"

#include <QMutexLocker>

namespace {
constexpr UBYTE kShowRecalled = 2;
constexpr UBYTE kSceneRecalled = 3;
constexpr UBYTE kFieldShift = 4;
constexpr UBYTE kFieldMask = 0x30;

// Gives null when there is no system or no live state yet, so callers check the result.
sNVData* LiveState()
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}
} // namespace

cQtMonitorFaderModeDriver::cQtMonitorFaderModeDriver(QObject* connectionManager)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mConnectionManager(qobject_cast<cConnectionManager*>(connectionManager))
{
    // Routing the evaluation through a signal means that an emit from another thread is queued to
    // the thread this object belongs to.
    connect(this, &cQtMonitorFaderModeDriver::EvaluateModeSignal, this, &cQtMonitorFaderModeDriver::EvaluateModeSlot);
    if (mConnectionManager)
        connect(mConnectionManager, &cConnectionManager::offlineModeChanged, this,
            &cQtMonitorFaderModeDriver::EvaluateModeSlot);
    connect(cPersistentLocalSettings::Instance()->masterFaderListenMode(), &cPersistentSettingBool::valueChanged, this,
        &cQtMonitorFaderModeDriver::EvaluateModeSlot);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kShowRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Forced, because the cached field starts as false: a state that also reads false would count
    // as unchanged and the preference would not be evaluated at the start.
    UpdateFromState(true);
}

cQtMonitorFaderModeDriver::~cQtMonitorFaderModeDriver() = default;

const char* cQtMonitorFaderModeDriver::GetName() const
{
    return "cQtMonitorFaderModeDriver";
}

// Both bits are compared as one number: 0x10 gives 1 and is listen level, while 0x30 gives 3 and
// is not.
bool cQtMonitorFaderModeDriver::FieldIsListenLevel(UBYTE flags)
{
    return ((flags & kFieldMask) >> kFieldShift) == 1;
}

// Clears both field bits before setting the new value, so the other settings in the byte survive.
// 0xFF becomes 0xDF for listen level and 0xCF for mix master.
UBYTE cQtMonitorFaderModeDriver::WithField(UBYTE flags, bool listenLevel)
{
    return UBYTE((flags & ~kFieldMask) | (listenLevel ? 1 << kFieldShift : 0));
}

bool cQtMonitorFaderModeDriver::OfflineMode() const
{
    // Without a connection manager there is no console to follow.
    return !mConnectionManager || mConnectionManager->offlineMode();
}

bool cQtMonitorFaderModeDriver::PreferenceIsListenLevel()
{
    return cPersistentLocalSettings::Instance()->masterFaderListenMode()->value();
}

void cQtMonitorFaderModeDriver::UpdateFromState(bool force)
{
    const sNVData* state = LiveState();
    // Without a live state the field reads as false, mix master.
    const bool isListen = state && FieldIsListenLevel(state->systemSettings.flags10);
    {
        // The lock ends with this block. The signal below can run EvaluateModeSlot directly, and
        // that slot takes the same non-recursive mutex.
        QMutexLocker lock(&mMutex);
        if (!force && isListen == mStateListenLevel)
            return;
        mStateListenLevel = isListen;
    }
    Q_EMIT EvaluateModeSignal();
}

bool cQtMonitorFaderModeDriver::modeIsListenLevel()
{
    QMutexLocker lock(&mMutex);
    return mModeIsListenLevel;
}

void cQtMonitorFaderModeDriver::setModeIsListenLevel(bool listenLevel)
{
    bool writeToState = false;
    {
        QMutexLocker lock(&mMutex);
        if (listenLevel == mModeIsListenLevel)
            return;
        mModeIsListenLevel = listenLevel;
        // The cached state value is what ActionTick writes, so it must change together with the
        // mode.
        mStateListenLevel = listenLevel;
        // When online this clears the flag, which stops later ticks from writing to the state.
        mWriteToState = OfflineMode();
        writeToState = mWriteToState;
    }
    // The mode is already updated and the mutex free at this point, so an EvaluateModeSlot run set
    // off by the preference finds no difference and emits no second change signal.
    if (writeToState)
        RequestScan();
    else
        cPersistentLocalSettings::Instance()->masterFaderListenMode()->setValue(listenLevel);
    Q_EMIT modeIsListenLevelChanged();
}

void cQtMonitorFaderModeDriver::EvaluateModeSlot()
{
    bool stateListenLevel = false;
    {
        QMutexLocker lock(&mMutex);
        stateListenLevel = mStateListenLevel;
    }
    const bool wanted = OfflineMode() ? stateListenLevel : PreferenceIsListenLevel();
    {
        QMutexLocker lock(&mMutex);
        if (wanted == mModeIsListenLevel)
            return;
        mModeIsListenLevel = wanted;
    }
    Q_EMIT modeIsListenLevelChanged();
}

void cQtMonitorFaderModeDriver::ActionTick()
{
    bool writeToState = false;
    bool listenLevel = false;
    {
        QMutexLocker lock(&mMutex);
        writeToState = mWriteToState;
        listenLevel = mStateListenLevel;
    }
    if (!writeToState)
        return;
    // Reads the byte afresh and replaces just the field, which keeps changes made to its other
    // bits since the last tick.
    if (sNVData* state = LiveState())
        state->systemSettings.flags10 = WithField(state->systemSettings.flags10, listenLevel);
}

void cQtMonitorFaderModeDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length is checked before the parameter and destination bytes are read.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (message[PARAM_BYTE_DEST]) {
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE)
            UpdateFromState(false);
        break;
    case DEST_SCENEMANAGER:
        if (param == kShowRecalled || param == kSceneRecalled)
            UpdateFromState(false);
        break;
    default: OtherBrioMessage(message); break;
    }
}

void cQtMonitorFaderModeDriver::OtherBrioMessage(const cBrioMessage& message)
{
    BRIO_LOG_ERROR("Unexpected destination:%d", int(message[PARAM_BYTE_DEST]));
}
