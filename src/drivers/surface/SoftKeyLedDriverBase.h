#pragma once

#include "core/system/VoDriverBase.h"

#include <array>

// Receives the console's indicator status message (DCA PAFL word, the two PAFL bit
// arrays, the soft-key LED states), keeps the last state reported and calls one
// operation for every element that changed, before the stored value is replaced,
// so an override can compare with the old one. Dispatch thread only; never ticked.
class cSoftKeyLedDriverBase : public cVoDriverBase
{
public:
    // Payload layout of the status message.
    static constexpr ULONG kDcaPaflOffset = 0;
    static constexpr ULONG kPaflAOffset = 4;
    static constexpr ULONG kPaflBOffset = 36;
    static constexpr ULONG kSoftKeyOffset = 68;
    static constexpr ULONG kStatusLength = 100;
    static constexpr int kPaflBytes = 32;
    static constexpr int kSoftKeys = 32;

    // Watches the PAFL bytes of the channels from firstChannel up to channelLimit.
    // Built with LockBrioSystem held.
    cSoftKeyLedDriverBase(UBYTE firstChannel, UBYTE channelLimit);
    ~cSoftKeyLedDriverBase() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // The defaults only log.
    virtual void DcaPaflChanged(ULONG bits);
    virtual void PaflElementChanged(UBYTE index, UBYTE a, UBYTE b);
    virtual void SoftKeyChanged(UBYTE key, UBYTE state);

    int FirstPaflByte() const { return mFirstPaflByte; }
    int EndPaflByte() const { return mEndPaflByte; }

protected:
    ULONG LastDcaPafl() const { return mDcaPafl; }
    UBYTE LastPaflA(int index) const { return mPaflA[std::size_t(index)]; }
    UBYTE LastPaflB(int index) const { return mPaflB[std::size_t(index)]; }
    UBYTE LastSoftKeyState(int key) const { return mSoftKeys[std::size_t(key)]; }

private:
    int mFirstPaflByte;
    int mEndPaflByte;
    ULONG mDcaPafl = 0;
    std::array<UBYTE, kPaflBytes> mPaflA {};
    std::array<UBYTE, kPaflBytes> mPaflB {};
    std::array<UBYTE, kSoftKeys> mSoftKeys {};
    // A run of short status messages is logged once.
    bool mShortLogged = false;
};
