/*
 * Presents a mixer slot as a channel by borrowing the name and designators of the assigned input.
 * The priority level is cached in mPriorityLevel, which both the driver's valueChanged and
 * setPriorityLevel update, and an unchanged level is not announced. setInputChannel keeps the slot
 * and the input pointing at each other; passing null frees the slot.
 */
#include "channels/strips/AmmChannel.h"

#include "channels/strips/InputChannel.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

cAmmChannel::cAmmChannel(int slot, QObject* parent)
    : cChannel(parent, slot, slot + 1, AMM, QStringLiteral("AMM"), QColor(QStringLiteral("Grey")),
          QColor(QStringLiteral("DarkSlateGrey")))
{
    {
        cBrioSystemLocker lock;
        mActiveDriver = new cParamDriver(
            kActiveParam, DEST_AMM, UBYTE(slot), 0, 0, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        mPriorityLevelDriver = new cParamDriver(
            kPriorityParam, DEST_AMM, UBYTE(slot), 0, 0, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    connect(mPriorityLevelDriver, &iQtValueDriverInterface::valueChanged, this, &cAmmChannel::ReadPriorityLevel);
    // Takes over the value the driver already has, since the connection reports later changes
    // only.
    ReadPriorityLevel();
}

cAmmChannel::~cAmmChannel()
{
    // The input may be gone already at shut-down: it is not touched here.
    cBrioSystemLocker lock;
    delete mActiveDriver;
    mActiveDriver = nullptr;
    delete mPriorityLevelDriver;
    mPriorityLevelDriver = nullptr;
}

void cAmmChannel::ReadPriorityLevel()
{
    const UWORD level = mPriorityLevelDriver->value();
    if (level == mPriorityLevel)
        return;
    mPriorityLevel = level;
    Q_EMIT priorityLevelChanged();
}

void cAmmChannel::setPriorityLevel(UWORD level)
{
    if (level == mPriorityLevel)
        return;
    // Cached before the driver is written: if the driver then reports the same level,
    // ReadPriorityLevel finds it equal and does not announce it again.
    mPriorityLevel = level;
    mPriorityLevelDriver->setValue(level);
    Q_EMIT priorityLevelChanged();
}

QString cAmmChannel::channelName() const
{
    return mInputChannel ? mInputChannel->channelName() : QString();
}

QString cAmmChannel::designator() const
{
    return mInputChannel ? mInputChannel->designator() : QString();
}

QString cAmmChannel::designatorTwoLine() const
{
    return mInputChannel ? mInputChannel->designatorTwoLine() : QString();
}

void cAmmChannel::setInputChannel(cInputChannel* channel)
{
    if (channel == mInputChannel)
        return;
    // The old input is let go first, or its renames would still be announced as this slot's.
    // Moving from one input to another sets the first one's index to -1 and gives the second this
    // slot's.
    if (mInputChannel) {
        disconnect(mInputChannel, &cChannel::channelNameChanged, this, &cChannel::channelNameChanged);
        mInputChannel->setAmmIndex(-1);
    }
    mInputChannel = channel;
    if (mInputChannel) {
        connect(mInputChannel, &cChannel::channelNameChanged, this, &cChannel::channelNameChanged);
        mInputChannel->setAmmIndex(channelIndex());
    }
    Q_EMIT inputChannelChanged();
    Q_EMIT channelNameChanged();
    Q_EMIT designatorChanged();
    Q_EMIT designatorTwoLineChanged();
}
