#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"

#include <QMutex>

#include <functional>
#include <string>

class cRecipientBase;

// Binds one text parameter of a fixed maximum length. The text is read from the
// recipient as a terminated 8-bit text and sent as a long-form message of
// maxLength + 8 bytes: dest, dest, param, index, channel, 0, 0, the first maxLength
// bytes of the text (zero-filled) and a terminating 0. A subclass supplies the
// character check and calls Init at the end of its constructor.
class cStringDriverBase : public cVoDriverBase
{
public:
    static constexpr ULONG kTextAt = kParamMessageLength;

    // True when a message is the driver's own; replaces IsOwnMessage when set.
    using tMessageFilter = std::function<bool(const UBYTE* data)>;

    cStringDriverBase(
        UBYTE param, eRegistryDest dest, UWORD channel, UBYTE index, UBYTE maxLength, eBrioObjectScanStyle scanStyle);
    ~cStringDriverBase() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Stores the text and replaces what the console cannot take; with notify,
    // OnTextChanged gets the text as passed in. Returns the count of replaced bytes.
    unsigned SetText(const std::string& text, bool notify);
    // Reads the recipient's text; a parameter without text leaves the driver's as it is.
    void Refresh();
    std::string Text() const;

    UBYTE MaxLength() const { return mMaxLength; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    void Init();
    virtual void OnTextChanged(const std::string& text);
    virtual void Subscribe();
    virtual void PrepareMessage();
    virtual bool IsOwnMessage(const UBYTE* data) const;
    virtual unsigned Sanitise(std::string& text);
    void SetMessageFilter(tMessageFilter filter) { mMessageFilter = std::move(filter); }

    // The recipient's terminated text, null when it has none.
    const char* RecipientText() const;

    UBYTE mMaxLength;
    UBYTE mParam;
    eRegistryDest mDest;
    UWORD mChannel;
    UBYTE mIndex;

private:
    std::string mText;
    mutable QMutex mMutex;
    cRecipientBase* mRecipient = nullptr;
    tMessageFilter mMessageFilter;
};
