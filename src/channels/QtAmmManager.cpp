/*
 * Fills one or two AMM channel lists from a fixed set of slots made once, following the assignment
 * driver. Requests go one way: addChannel(), removeChannel() and clearAMMs() turn a position and
 * mixer number into a slot and call the driver, without touching the lists themselves. The lists
 * change in the handlers of the driver's signals: a reset rebuilds both, while assign and unassign
 * change one slot's input in place.
 */
#include "channels/QtAmmManager.h"

#include "channels/ChannelManager.h"
#include "channels/packages/DriverRelease.h"
#include "channels/strips/InputChannel.h"
#include "core/Logger.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

cQtAmmManager::cQtAmmManager(cChannelManager* channels, QObject* parent)
    : cChannelDragManagerInterface(parent)
    , mChannels(channels)
{
    mSlots.reserve(kSlots);
    for (int slot = 0; slot < kSlots; ++slot)
        mSlots.append(new cAmmChannel(slot, this));
    mAmm1ChannelModel = new QQmlObjectListModel<cChannel>(this);
    mAmm2ChannelModel = new QQmlObjectListModel<cChannel>(this);
    {
        // The drivers are made here, and released in the destructor, under the system lock; the
        // inner block drops it before the signals are connected.
        cBrioSystemLocker lock;
        mAssignDriver = new cQtAmmAssignDriver;
        mAmmCountDriver = new cParamDriver(cQtAmmAssignDriver::kCountParam, DEST_AMM, 0, 0, 0, false, false,
            BRIO_OBJ_SCAN_ON_REQUEST);
        mAmm1BypassDriver = new cParamDriver(kBypassParam, DEST_AMM, 0, 0, 0, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        mAmm2BypassDriver = new cParamDriver(kBypassParam, DEST_AMM, 1, 0, 1, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        mAmmFollowFaderDriver
            = new cParamDriver(kFollowFaderParam, DEST_AMM, 0, 0, 0, false, false, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    connect(mAssignDriver, &cQtAmmAssignDriver::AssignSignal, this, &cQtAmmManager::AssignSlot);
    connect(mAssignDriver, &cQtAmmAssignDriver::UnassignSignal, this, &cQtAmmManager::UnassignSlot);
    connect(mAssignDriver, &cQtAmmAssignDriver::ResetSignal, this, &cQtAmmManager::AssignResetSlot);
    connect(mAmmCountDriver, &iQtValueDriverInterface::valueChanged, this, &cQtAmmManager::ammCountChanged);
}

cQtAmmManager::~cQtAmmManager()
{
    {
        cBrioSystemLocker lock;
        delete mAssignDriver;
        mAssignDriver = nullptr;
        delete mAmmCountDriver;
        // Nulled at once, so from here on ammCount() gives 0 and setAmmCount() does nothing
        // instead of reaching a deleted driver.
        mAmmCountDriver = nullptr;
        ReleaseProperty(this, mAmm1BypassDriver, &cQtAmmManager::amm1BypassDriverChanged);
        ReleaseProperty(this, mAmm2BypassDriver, &cQtAmmManager::amm2BypassDriverChanged);
        ReleaseProperty(this, mAmmFollowFaderDriver, &cQtAmmManager::ammFollowFaderDriverChanged);
    }
    // The slots go with the manager's children.
    mSlots.clear();
}

int cQtAmmManager::ammCount() const
{
    return mAmmCountDriver ? int(mAmmCountDriver->value()) : 0;
}

void cQtAmmManager::setAmmCount(int count)
{
    if (mAmmCountDriver && count != ammCount())
        mAmmCountDriver->setValue(UWORD(count));
}

// Mixer 0 may use every slot, since with a single mixer its list spans them all; any other number
// means the second half, so position 0 there is slot kSlotsPerMixer. A position out of range gives
// -1.
int cQtAmmManager::SlotOf(int position, int ammNumber)
{
    if (position < 0)
        return -1;
    if (ammNumber != 0)
        return position < kSlotsPerMixer ? position + kSlotsPerMixer : -1;
    return position < kSlots ? position : -1;
}

int cQtAmmManager::CheckedSlot(UBYTE position, UBYTE ammNumber, const char* caller) const
{
    const int slot = SlotOf(position, ammNumber);
    if (slot < 0)
        BRIO_LOG_ERROR("cQtAmmManager::%s position %d is outside AMM %d", caller, int(position), int(ammNumber) + 1);
    return slot;
}

cAmmChannel* cQtAmmManager::getAmmChannel(UBYTE AmmChannel)
{
    if (AmmChannel >= kSlots) {
        BRIO_LOG_ERROR("cQtAmmManager::%s INVALID OR OUT OF RANGE AMM REQUESTED: %d", "getAmmChannel", int(AmmChannel));
        return nullptr;
    }
    return mSlots.at(AmmChannel);
}

void cQtAmmManager::addChannel(UBYTE AmmChannel, UBYTE ChannelIndex, UBYTE AmmNumber)
{
    const int slot = CheckedSlot(AmmChannel, AmmNumber, "addChannel");
    if (slot >= 0)
        mAssignDriver->Assign(UBYTE(slot), ChannelIndex);
}

void cQtAmmManager::removeChannel(UBYTE AmmChannel, UBYTE AmmNumber)
{
    const int slot = CheckedSlot(AmmChannel, AmmNumber, "removeChannel");
    if (slot >= 0)
        mAssignDriver->Unassign(UBYTE(slot));
}

void cQtAmmManager::clearAMMs(UBYTE AmmNumber)
{
    const int count = AmmNumber == 0 ? mAmm1ChannelModel->count() : mAmm2ChannelModel->count();
    // UnassignSlot() empties a slot but leaves it in its list, so positions do not shift during
    // the loop. With one mixer the second list is empty and AmmNumber 1 clears nothing.
    for (int position = 0; position < count; ++position)
        removeChannel(UBYTE(position), AmmNumber);
}

cInputChannel* cQtAmmManager::InputOf(int channelIndex) const
{
    cAudioChannel* channel = mChannels ? mChannels->GetAudioChannel(channelIndex) : nullptr;
    if (!channel || channel->uiChannelType() != cChannel::INPUT)
        return nullptr;
    return qobject_cast<cInputChannel*>(channel);
}

cAmmChannel* cQtAmmManager::FindInModels(int slot) const
{
    if (slot < 0)
        return nullptr;
    // With one mixer the first list holds all slots and answers for each; with two it ends at
    // kSlotsPerMixer, so slot kSlotsPerMixer is position 0 of the second.
    if (slot < mAmm1ChannelModel->count())
        return qobject_cast<cAmmChannel*>(mAmm1ChannelModel->at(slot));
    return qobject_cast<cAmmChannel*>(mAmm2ChannelModel->at(slot - kSlotsPerMixer));
}

void cQtAmmManager::AssignResetSlot(int AmmCount)
{
    mAmm1ChannelModel->clear();
    mAmm2ChannelModel->clear();
    UBYTE table[cQtAmmAssignDriver::kAmmChannels];
    mAssignDriver->GetAssignments(table);
    // A count of 0 or 1 puts all kSlots in the first list and leaves the second empty; from 2 up,
    // each list gets kSlotsPerMixer.
    const int perMixer = AmmCount < 2 ? kSlots : kSlotsPerMixer;
    auto fill = [&](int first, int count, QQmlObjectListModel<cChannel>* model) {
        QList<cChannel*> slots;
        for (int slot = first; slot < first + count; ++slot) {
            // The slot objects are reused, so an entry that names no input must set null here to
            // drop the channel of the previous table.
            mSlots.at(slot)->setInputChannel(InputOf(table[slot]));
            slots.append(mSlots.at(slot));
        }
        model->append(slots);
    };
    fill(0, perMixer, mAmm1ChannelModel);
    if (AmmCount >= 2)
        fill(kSlotsPerMixer, kSlotsPerMixer, mAmm2ChannelModel);
}

void cQtAmmManager::AssignSlot(int AmmChannel, int InputChannel)
{
    cInputChannel* input = InputOf(InputChannel);
    // Unlike the reset, an index that names no input leaves the slot with the channel it had.
    if (!input)
        return;
    if (cAmmChannel* slot = FindInModels(AmmChannel))
        slot->setInputChannel(input);
}

void cQtAmmManager::UnassignSlot(int AmmChannel)
{
    if (cAmmChannel* slot = FindInModels(AmmChannel))
        slot->setInputChannel(nullptr);
}
