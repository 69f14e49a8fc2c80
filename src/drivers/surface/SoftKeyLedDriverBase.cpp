/*
 * Compares each indicator status message with the last values kept and calls a virtual hook per
 * difference. EntrypointMessage works through the DCA word, the watched PAFL bytes and then the
 * soft keys, storing each new value after its hook returns. The stored values start at zero, so
 * the first message reports just the nonzero elements.
 */
#include "drivers/surface/SoftKeyLedDriverBase.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "core/system/RegistryRecipient.h"

// Channels map to bytes of eight, with the limit rounded up: 8 and 20 give bytes 1 and 2, as (20 +
// 7) / 8 is 3 and the end is exclusive. The largest limit, 255, gives 32, the array size.
cSoftKeyLedDriverBase::cSoftKeyLedDriverBase(UBYTE firstChannel, UBYTE channelLimit)
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER, "cSoftKeyLedDriverBase")
    , mFirstPaflByte((firstChannel / 8) % kPaflBytes)
    , mEndPaflByte((channelLimit + 7) / 8)
{
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_LED_STATE, 0);
}

cSoftKeyLedDriverBase::~cSoftKeyLedDriverBase() = default;

const char* cSoftKeyLedDriverBase::GetName() const
{
    return "cSoftKeyLedDriverBase";
}

void cSoftKeyLedDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_LED_STATE)
        return;
    // The last byte read below is 68 + 31 = 99, so a shorter message would be read past its end.
    if (message.GetLength() < kStatusLength) {
        if (!mShortLogged)
            BRIO_LOG_ERROR("%s Status message of %u bytes, %u expected: ignored",
                "cSoftKeyLedDriverBase::EntrypointMessage", unsigned(message.GetLength()), unsigned(kStatusLength));
        mShortLogged = true;
        return;
    }
    mShortLogged = false;

    const ULONG dcaPafl = message.ReadULONG(kDcaPaflOffset);
    if (dcaPafl != mDcaPafl) {
        DcaPaflChanged(dcaPafl);
        mDcaPafl = dcaPafl;
    }
    for (int g = mFirstPaflByte; g < mEndPaflByte; ++g) {
        const std::size_t i = std::size_t(g);
        const UBYTE a = message[kPaflAOffset + ULONG(g)];
        const UBYTE b = message[kPaflBOffset + ULONG(g)];
        // A change in either array calls the hook once, with both bytes.
        if (a != mPaflA[i] || b != mPaflB[i]) {
            PaflElementChanged(UBYTE(g), a, b);
            mPaflA[i] = a;
            mPaflB[i] = b;
        }
    }
    for (int k = 0; k < kSoftKeys; ++k) {
        const UBYTE state = message[kSoftKeyOffset + ULONG(k)];
        if (state != mSoftKeys[std::size_t(k)]) {
            SoftKeyChanged(UBYTE(k), state);
            mSoftKeys[std::size_t(k)] = state;
        }
    }
}

void cSoftKeyLedDriverBase::DcaPaflChanged(ULONG bits)
{
    BRIO_LOG_ERROR("%s(0x%04X) Override Me!", "DcaPaflChanged", unsigned(bits));
}

void cSoftKeyLedDriverBase::PaflElementChanged(UBYTE index, UBYTE a, UBYTE b)
{
    BRIO_LOG_ERROR("%s(0x%02X, 0x%02X, %d) Override Me!", "PaflElementChanged", unsigned(a), unsigned(b), int(index));
}

void cSoftKeyLedDriverBase::SoftKeyChanged(UBYTE key, UBYTE state)
{
    BRIO_LOG_ERROR("%s(0x%02X, %d) Override Me!", "SoftKeyChanged", unsigned(state), int(key));
}
