/*
 * Folds the mute states of a list of strips into one 32-bit word: the constructor reads each
 * driver once and subscribes to it, and later changes rewrite only that strip's bit.
 */
#include "channels/strips/QtMuteAssertBitField.h"

#include "channels/strips/Channel.h"
#include "channels/strips/MuteDriver.h"
#include "drivers/values/ParamDriver.h"

cQtMuteAssertBitField::cQtMuteAssertBitField(const QList<cChannel*>& channels, QObject* parent)
    : QObject(parent)
{
    mDrivers.reserve(channels.size());
    for (int i = 0; i < channels.size(); ++i) {
        const auto* strip = dynamic_cast<const iMuteDriver*>(channels.at(i));
        cParamDriver* driver = strip ? strip->GetMuteDriver() : nullptr;
        // Appended even when null, so a list position stays equal to the strip's index.
        mDrivers.append(driver);
        if (!driver)
            continue;
        SetBit(i, driver->value() != 0);
        Q_EMIT bfChanged();
        connect(driver, &iQtValueDriverInterface::valueChanged, this, [this, i] { UpdateMuteAssertBitField(i); });
    }
}

cQtMuteAssertBitField::~cQtMuteAssertBitField() = default;

void cQtMuteAssertBitField::SetBit(int index, bool on)
{
    // Index 3 gives the mask 0x8; index 33 wraps to bit 1, mask 0x2.
    const ULONG bit = ULONG(1) << (unsigned(index) % 32);
    mBf = on ? (mBf | bit) : (mBf & ~bit);
}

void cQtMuteAssertBitField::UpdateMuteAssertBitField(int Index)
{
    // An index outside the list also yields null here and is ignored.
    cParamDriver* driver = mDrivers.value(Index).data();
    if (!driver)
        return;
    SetBit(Index, driver->value() != 0);
    Q_EMIT bfChanged();
}
