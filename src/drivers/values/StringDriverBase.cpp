/*
 * Keeps a text in step with the one the recipient holds. Inbound messages only trigger Refresh,
 * which copies the recipient's text through SetText; ActionTick compares the other way and sends
 * the text when the two differ. Init must run before the first tick, since it prepares the message
 * that ActionTick writes into.
 */
#include "drivers/values/StringDriverBase.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

cStringDriverBase::cStringDriverBase(
    UBYTE param, eRegistryDest dest, UWORD channel, UBYTE index, UBYTE maxLength, eBrioObjectScanStyle scanStyle)
    : cVoDriverBase(scanStyle)
    , mMaxLength(maxLength)
    , mParam(param)
    , mDest(dest)
    , mChannel(channel)
    , mIndex(index)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = system->GetRecipient(dest);
    AddCommonRecallKeys(this);
}

cStringDriverBase::~cStringDriverBase()
{
    RemoveCommonRecallKeys(this);
}

const char* cStringDriverBase::GetName() const
{
    return "cStringDriverBase";
}

// Left to the subclass to call, because virtual calls from this class's constructor would reach
// its own Subscribe and PrepareMessage instead of the overrides.
void cStringDriverBase::Init()
{
    Subscribe();
    PrepareMessage();
}

void cStringDriverBase::Subscribe()
{
    AddToInformList(mDest, mParam, mChannel);
}

// The index goes before the channel here, where cStdDriver passes channel, then mix. With a
// maximum of 16 the length is 16 + 7 + 1 = 24 bytes.
void cStringDriverBase::PrepareMessage()
{
    // Long form even when the text is short, so it always travels in a long frame.
    PrepareParamMessage(mMessage, mDest, mParam, mIndex, UBYTE(mChannel), ULONG(mMaxLength) + kTextAt + 1);
    mMessage.mLongForm = 1;
}

bool cStringDriverBase::IsOwnMessage(const UBYTE* data) const
{
    return data[PARAM_BYTE_DEST] == mDest && data[PARAM_BYTE_PARAM] == mParam;
}

unsigned cStringDriverBase::Sanitise(std::string&)
{
    return 0;
}

void cStringDriverBase::OnTextChanged(const std::string&) {}

const char* cStringDriverBase::RecipientText() const
{
    if (!mRecipient)
        return nullptr;
    // Stays null when the recipient sets no pointer, which tells a parameter without text from an
    // empty text.
    const void* data = nullptr;
    mRecipient->GetNVValueForParam(mChannel, mIndex, mParam, &data);
    return static_cast<const char*>(data);
}

std::string cStringDriverBase::Text() const
{
    QMutexLocker lock(&mMutex);
    return mText;
}

unsigned cStringDriverBase::SetText(const std::string& text, bool notify)
{
    unsigned count = 0;
    {
        QMutexLocker lock(&mMutex);
        mText = text;
        // Runs with mMutex held, so an override must not call Text() or SetText(): the mutex is
        // not recursive and would deadlock.
        count = Sanitise(mText);
    }
    // The lock is released by now, so an override may call Text().
    if (notify)
        OnTextChanged(text);
    return count;
}

void cStringDriverBase::Refresh()
{
    if (const char* text = RecipientText())
        SetText(text, true);
}

void cStringDriverBase::ActionTick()
{
    if (ScanStyle() == BRIO_OBJ_SCAN_NEVER)
        return;
    const char* held = RecipientText();
    if (!held)
        return;
    {
        QMutexLocker lock(&mMutex);
        // What would go out is the first maxLength bytes; the console keeps no more.
        const std::size_t length = std::min<std::size_t>(mText.size(), mMaxLength);
        // The bound stops the read at mMaxLength when no terminator comes earlier. With a maximum
        // of 6, "Guitar 1" matches a held "Guitar" and nothing is sent.
        const std::size_t heldLength = strnlen(held, mMaxLength);
        if (length == heldLength && std::memcmp(mText.data(), held, length) == 0)
            return;
        UBYTE* text = mMessage.GetData() + kTextAt;
        // Clears the terminator's byte too, so nothing of a longer text sent before remains.
        std::memset(text, 0, mMaxLength + 1u);
        std::memcpy(text, mText.data(), length);
    }
    SendMessage(mMessage);
}

void cStringDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cStringDriverBase"))
        return;
    const UBYTE* data = message.GetData();
    const bool own = (mMessageFilter && mMessageFilter(data)) || IsOwnMessage(data);
    if (own) {
        // The recipient has stored the message's text already; the text is taken from it.
        Refresh();
        return;
    }
    // Its own destination's other items (a DCA of the same number) are no concern of it.
    if (data[PARAM_BYTE_DEST] == mDest)
        return;
    if (IsRefreshMessage(data[PARAM_BYTE_DEST], data[PARAM_BYTE_PARAM], {PARAM_BASE_NV_UPDATE, PARAM_BASE_LIB_RECALL}))
        Refresh();
}
