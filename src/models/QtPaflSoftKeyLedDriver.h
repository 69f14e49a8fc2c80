#pragma once

#include "drivers/values/QtColorProxy.h"
#include "drivers/values/QtDriverProxy.h"
#include "drivers/surface/SoftKeyLedDriverBase.h"
#include "models/QQmlObjectListModel.h"

#include <QObject>

#include <array>

class cQtGlobalFlashTimer;

// The console's indicator states for QML: one on/off proxy per channel
// (paflProxies) and per DCA (dcaPaflProxies), one colour per soft key
// (softKeyColorProxies). Channels with a flashing PAFL blink with the flash timer:
// short flash with its short phase, long flash with its long one.
//
// The status message is read on the dispatch thread, which only emits the changes;
// the slots that store the channel states and set the proxies run on the GUI thread.
class cQtPaflSoftKeyLedDriver : public QObject, public cSoftKeyLedDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<iQtValueDriverInterface>* paflProxies READ paflProxies CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<iQtValueDriverInterface>* dcaPaflProxies READ dcaPaflProxies CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtColorProxy>* softKeyColorProxies READ softKeyColorProxies CONSTANT)

public:
    enum ePaflState : UBYTE {
        PAFL_STATE_OFF = 0,
        PAFL_STATE_ON = 1,
        PAFL_STATE_SHORT_FLASH = 2,
        PAFL_STATE_LONG_FLASH = 3,
    };

    static constexpr int kChannels = 122;
    static constexpr int kDcaCount = 8;

    // Built with LockBrioSystem held, on the GUI thread.
    cQtPaflSoftKeyLedDriver(UBYTE firstChannel, UBYTE channelLimit, cQtGlobalFlashTimer* flashTimer);
    ~cQtPaflSoftKeyLedDriver() override;

    QQmlObjectListModel<iQtValueDriverInterface>* paflProxies() const { return mPaflProxies; }
    QQmlObjectListModel<iQtValueDriverInterface>* dcaPaflProxies() const { return mDcaPaflProxies; }
    QQmlObjectListModel<cQtColorProxy>* softKeyColorProxies() const { return mSoftKeyColorProxies; }

    void DcaPaflChanged(ULONG bits) override;
    void PaflElementChanged(UBYTE index, UBYTE a, UBYTE b) override;
    void SoftKeyChanged(UBYTE key, UBYTE state) override;

    // GUI thread.
    ePaflState PaflState(int channel) const { return ePaflState(mPaflStates[std::size_t(channel)]); }
    UBYTE FlashMark(int index) const { return mFlashMarks[std::size_t(index)]; }
    // The LED colour of a soft-key state; false for a state that changes nothing.
    static bool ColourForLedState(UBYTE state, QColor& colour);

public Q_SLOTS:
    void ShortFlashPaflSlot();
    void LongFlashPaflSlot();

Q_SIGNALS:
    void PaflChangedSignal(UBYTE Channel, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl);
    void DcaPaflChangedSignal(UBYTE Channel, bool bPaflState);
    void SoftKeyChangedSignal(UBYTE SoftKey, UBYTE LedState);

private Q_SLOTS:
    void UpdatePaflSlot(UBYTE Ch, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl);
    void UpdateDcaPaflSlot(UBYTE Ch, bool bPaflState);
    void UpdateSoftKeySlot(UBYTE SoftKey, UBYTE LedState);

private:
    // Lights (or darkens) every channel in the given state within the groups that
    // hold a flash mark.
    void FlashChannelMatchingState(bool on, ePaflState state);
    cQtDriverProxy* PaflProxy(int channel) const;

    int mDcaCount = kDcaCount;
    cQtGlobalFlashTimer* mFlashTimer; // not owned
    std::array<UBYTE, kChannels> mPaflStates {};
    // The last B byte reported for each group of eight channels.
    std::array<UBYTE, kPaflBytes> mFlashMarks {};
    QQmlObjectListModel<iQtValueDriverInterface>* mPaflProxies = nullptr;
    QQmlObjectListModel<iQtValueDriverInterface>* mDcaPaflProxies = nullptr;
    QQmlObjectListModel<cQtColorProxy>* mSoftKeyColorProxies = nullptr;
};
