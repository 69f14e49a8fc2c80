/*
 * Turns indicator status bits into values on QML proxies in two stages. The overrides for PAFL and
 * DCA bits emit one signal per bit that differs from the last known state, and the Update slots
 * then store channel states and write the proxies. Two arrays link those slots to the flash timer:
 * mPaflStates tells how a channel is lit, and mFlashMarks which groups of eight need a look when a
 * phase changes. The constructor fills the models before connecting the Update slots, which use
 * the proxies without a null check.
 */
#include "models/QtPaflSoftKeyLedDriver.h"

#include "core/Logger.h"
#include "drivers/surface/QtGlobalFlashTimer.h"

cQtPaflSoftKeyLedDriver::cQtPaflSoftKeyLedDriver(
    UBYTE firstChannel, UBYTE channelLimit, cQtGlobalFlashTimer* flashTimer)
    : QObject(nullptr)
    , cSoftKeyLedDriverBase(firstChannel, channelLimit)
    , mFlashTimer(flashTimer)
{
    // Null is accepted; channels in a flashing state then stay at the 0 that UpdatePaflSlot
    // writes.
    if (mFlashTimer) {
        connect(
            mFlashTimer, &cQtGlobalFlashTimer::shortFlashOnChanged, this, &cQtPaflSoftKeyLedDriver::ShortFlashPaflSlot);
        connect(
            mFlashTimer, &cQtGlobalFlashTimer::longFlashOnChanged, this, &cQtPaflSoftKeyLedDriver::LongFlashPaflSlot);
    }

    mPaflProxies = new QQmlObjectListModel<iQtValueDriverInterface>(this, QByteArray(), QByteArray());
    mDcaPaflProxies = new QQmlObjectListModel<iQtValueDriverInterface>(this, QByteArray(), QByteArray());
    mSoftKeyColorProxies = new QQmlObjectListModel<cQtColorProxy>(this, QByteArray(), QByteArray());

    // Row number equals channel number. Gathering the proxies first lets the model announce one
    // insertion instead of 122.
    QList<iQtValueDriverInterface*> channels;
    for (int c = 0; c < kChannels; ++c)
        channels.append(new cQtDriverProxy(c, nullptr, this));
    mPaflProxies->append(channels);
    QList<iQtValueDriverInterface*> dcas;
    for (int d = 0; d < kDcaCount; ++d)
        dcas.append(new cQtDriverProxy(d, nullptr, this));
    mDcaPaflProxies->append(dcas);
    QList<cQtColorProxy*> keys;
    for (int k = 0; k < kSoftKeys; ++k)
        keys.append(new cQtColorProxy(QColor(0, 0, 0, 0), 0, 0, nullptr, this));
    mSoftKeyColorProxies->append(keys);

    // The default connection type queues the call when the signal is emitted outside this object's
    // thread.
    connect(this, &cQtPaflSoftKeyLedDriver::PaflChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdatePaflSlot);
    connect(this, &cQtPaflSoftKeyLedDriver::DcaPaflChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdateDcaPaflSlot);
    connect(this, &cQtPaflSoftKeyLedDriver::SoftKeyChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdateSoftKeySlot);
}

cQtPaflSoftKeyLedDriver::~cQtPaflSoftKeyLedDriver()
{
    // The proxies are the driver's children, so the models would not delete them.
    mPaflProxies->deleteAll();
    // deleteAll removes the rows before it deletes the proxies, so no view keeps a row whose
    // object is gone.
    mSoftKeyColorProxies->deleteAll();
}

void cQtPaflSoftKeyLedDriver::DcaPaflChanged(ULONG bits)
{
    // With bits 0x05 and a last value of 0x04 the difference is 0x01, so only DCA 0 is signalled,
    // as on.
    const ULONG changed = bits ^ LastDcaPafl();
    for (int i = 0; i < 32; ++i) {
        if (changed & (ULONG(1) << i))
            Q_EMIT DcaPaflChangedSignal(UBYTE(i), (bits >> i) & 1);
    }
}

void cQtPaflSoftKeyLedDriver::PaflElementChanged(UBYTE index, UBYTE a, UBYTE b)
{
    const UBYTE changed = UBYTE((a ^ LastPaflA(index)) | (b ^ LastPaflB(index)));
    for (int k = 0; k < 8; ++k) {
        if (!(changed & (1 << k)))
            continue;
        // Bit k of b is the high bit of the state and bit k of a the low one: index 1, k 2, a 0x00
        // and b 0x04 give channel 10 state 2, a short flash.
        const UBYTE state = UBYTE((((b >> k) & 1) << 1) | ((a >> k) & 1));
        Q_EMIT PaflChangedSignal(UBYTE(8 * index + k), state, index, b);
    }
}

void cQtPaflSoftKeyLedDriver::SoftKeyChanged(UBYTE key, UBYTE state)
{
    Q_EMIT SoftKeyChangedSignal(key, state);
}

cQtDriverProxy* cQtPaflSoftKeyLedDriver::PaflProxy(int channel) const
{
    // The cast holds because the constructor puts only cQtDriverProxy objects in this list.
    // Callers check the range first, as at() returns null outside it.
    return static_cast<cQtDriverProxy*>(mPaflProxies->at(channel));
}

void cQtPaflSoftKeyLedDriver::UpdatePaflSlot(UBYTE Ch, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl)
{
    // Stored before the channel check, so the mark follows the whole byte even when the changed
    // bit has no channel.
    if (Index < kPaflBytes)
        mFlashMarks[Index] = bfDcaPafl;
    if (Ch > kChannels - 1) {
        BRIO_LOG_ERROR("%s Channel too high! Ch:%d PaflState:%d)", "UpdatePaflSlot", int(Ch), int(PaflState));
        return;
    }
    mPaflStates[Ch] = PaflState;
    // A flashing state starts dark and is lit by the next matching "on" phase.
    PaflProxy(Ch)->SetValueFromOwner(PaflState == PAFL_STATE_ON ? 1 : 0);
}

void cQtPaflSoftKeyLedDriver::UpdateDcaPaflSlot(UBYTE Ch, bool bPaflState)
{
    if (Ch < mDcaCount) {
        static_cast<cQtDriverProxy*>(mDcaPaflProxies->at(Ch))->SetValueFromOwner(bPaflState ? 1 : 0);
        return;
    }
    BRIO_LOG_ERROR("%s DcaChannel too high! Ch:%d PaflState:%d)", "UpdateDcaPaflSlot", int(Ch), int(bPaflState));
}

bool cQtPaflSoftKeyLedDriver::ColourForLedState(UBYTE state, QColor& colour)
{
    // The standard named colours: "green" is half intensity.
    static const QColor kColours[] = {
        QColor(255, 255, 255), // white
        QColor(0, 255, 255), // cyan
        QColor(255, 0, 255), // magenta
        QColor(0, 0, 255), // blue
        QColor(255, 255, 0), // yellow
        QColor(0, 128, 0), // green
        QColor(255, 0, 0), // red
        QColor(0, 0, 0, 0), // off
    };
    if (state >= std::size(kColours))
        return false;
    colour = kColours[state];
    return true;
}

void cQtPaflSoftKeyLedDriver::UpdateSoftKeySlot(UBYTE SoftKey, UBYTE LedState)
{
    if (SoftKey >= kSoftKeys) {
        BRIO_LOG_ERROR("%s Index too high! SoftKey:%d LedState:%d)", "UpdateSoftKeySlot", int(SoftKey), int(LedState));
        return;
    }
    QColor colour;
    // A state above 7 leaves the key's previous colour in place.
    if (ColourForLedState(LedState, colour))
        mSoftKeyColorProxies->at(SoftKey)->SetColourFromOwner(colour);
}

void cQtPaflSoftKeyLedDriver::ShortFlashPaflSlot()
{
    if (!mFlashTimer)
        return;
    FlashChannelMatchingState(mFlashTimer->shortFlashOn(), PAFL_STATE_SHORT_FLASH);
}

void cQtPaflSoftKeyLedDriver::LongFlashPaflSlot()
{
    if (!mFlashTimer)
        return;
    FlashChannelMatchingState(mFlashTimer->longFlashOn(), PAFL_STATE_LONG_FLASH);
}

void cQtPaflSoftKeyLedDriver::FlashChannelMatchingState(bool on, ePaflState state)
{
    for (int g = 0; g < kPaflBytes; ++g) {
        // No B bit in the group means no channel there has state 2 or 3.
        if (mFlashMarks[std::size_t(g)] == 0)
            continue;
        for (int c = 8 * g; c < 8 * g + 8; ++c) {
            // Group 15 would span channels 120 to 127, but the last proxy is 121.
            if (c > kChannels - 1) {
                BRIO_LOG_ERROR("%s Offset too large! (%d)", "FlashChannelMatchingState", c);
                continue;
            }
            if (mPaflStates[std::size_t(c)] == state)
                PaflProxy(c)->SetValueFromOwner(on ? 1 : 0);
        }
    }
}
