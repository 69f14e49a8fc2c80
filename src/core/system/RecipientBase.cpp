/*
 * Delivers messages to the objects subscribed to a parameter and index. Inform derives the key
 * from the message, and InformList then walks that key's own list followed by the parameter's
 * all-channel list. Adding and removing go through the same range checks as informing. mWalkDepth
 * ties removal to delivery: while it is above zero, entries are only nulled, and the end of the
 * outermost walk compacts the lists touched. The virtual operations have plain defaults here for
 * subclasses to replace.
 */
#include "core/system/RecipientBase.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"

#include <algorithm>
#include <cstring>

cRecipientBase::cRecipientBase(cNVData* state, std::size_t paramCount, std::size_t indexCount)
    : mNVData(state)
    , mParamCount(paramCount)
    , mIndexCount(indexCount)
{
    // Parameters are passed as a UBYTE, so only rows 0 to 255 can be addressed.
    if (paramCount > 256)
        BRIO_LOG_ERROR("Too many params %d", int(paramCount));
    if (paramCount == 0)
        return;
    mAllChannelInformList.resize(paramCount);
    // The rows start as null pointers; MakeListAt fills one on the first subscription to its
    // parameter. Neither vector is resized after this, so pointers to lists stay valid for the
    // recipient's lifetime.
    mInformList.resize(paramCount);
}

cRecipientBase::~cRecipientBase() = default;

void cRecipientBase::EntrypointMessage(cBrioMessage&, cBrioObject*) {}

const char* cRecipientBase::GetName() const
{
    return "cRecipientBase";
}

void cRecipientBase::InitDefaults() {}

bool cRecipientBase::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    BRIO_LOG_ERROR("Subclass needs to override cRecipientBase::%s", "SetNVValueForParam");
    return false;
}

ULONG cRecipientBase::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    BRIO_LOG_ERROR("Subclass needs to override cRecipientBase::%s", "GetNVValueForParam");
    return 0;
}

void cRecipientBase::NVUpdate(cBrioMessage&) {}

std::uint64_t cRecipientBase::GetParamRange(UBYTE, UWORD, UWORD)
{
    return 0;
}

bool cRecipientBase::IsValid() const
{
    return true;
}

bool cRecipientBase::IsLowDataParam(UBYTE) const
{
    return false;
}

// Every message is informed at index 0. A parameter message uses its own parameter byte and any
// other type uses parameter 0, so a recipient that needs real indexes must override this.
void cRecipientBase::Inform(cBrioMessage& message, cBrioObject* sender)
{
    UBYTE param = 0;
    if (message.mType == Ov_MT_PARAM) {
        // The length must exceed the parameter byte's position before that byte can be read.
        if (message.GetLength() <= PARAM_BYTE_PARAM) {
            BRIO_LOG_ERROR("%s Unexpected Length:%u", "Inform", message.GetLength());
            return;
        }
        param = message[PARAM_BYTE_PARAM];
    }
    InformList(param, 0, message, sender);
}

void cRecipientBase::SetSessionMode(bool, bool) {}

void cRecipientBase::GetSyncParamMask(UBYTE* mask, std::size_t length, bool)
{
    // Sets every bit of the mask; a null mask or a zero length is left alone.
    if (mask && length)
        std::memset(mask, 0xFF, length);
}

bool cRecipientBase::CheckKey(const char* operation, UBYTE param, UWORD index) const
{
    // Both limits are exclusive: with 29 parameters and 300 indexes the last key accepted is 28,
    // 299.
    if (param < mParamCount && index < mIndexCount)
        return true;
    BRIO_LOG_ERROR("%s %s param:%u index:%u out of range (%zu x %zu)", GetName(), operation, unsigned(param),
        unsigned(index), mParamCount, mIndexCount);
    return false;
}

bool cRecipientBase::CheckParam(const char* operation, UBYTE param) const
{
    if (param < mParamCount)
        return true;
    BRIO_LOG_ERROR("%s %s param:%u out of range (%zu)", GetName(), operation, unsigned(param), mParamCount);
    return false;
}

// Indexes without checking, so callers test the key with CheckKey or the same comparison first.
cRecipientBase::tList* cRecipientBase::ListAt(UBYTE param, UWORD index) const
{
    const std::unique_ptr<tList[]>& row = mInformList[param];
    return row ? &row[index] : nullptr;
}

cRecipientBase::tList& cRecipientBase::MakeListAt(UBYTE param, UWORD index)
{
    std::unique_ptr<tList[]>& row = mInformList[param];
    // Creates the lists of all indexes of this parameter at once, each still empty and without a
    // block.
    if (!row)
        row = std::make_unique<tList[]>(mIndexCount);
    return row[index];
}

bool cRecipientBase::AddToInformList(cBrioObject* object, UBYTE param, UWORD index)
{
    if (!object) {
        BRIO_LOG_ERROR("Null object");
        return false;
    }
    if (!CheckKey("AddToInformList", param, index))
        return false;
    // Duplicates are not filtered: an object added twice under one key is informed twice per
    // message and needs two removals.
    MakeListAt(param, index).push_back(object);
    return true;
}

bool cRecipientBase::AddToAllChannelInformList(cBrioObject* object, UBYTE param)
{
    if (!object) {
        BRIO_LOG_ERROR("Null object");
        return false;
    }
    if (!CheckParam("AddToAllChannelInformList", param))
        return false;
    mAllChannelInformList[param].push_back(object);
    return true;
}

bool cRecipientBase::RemoveFromInformList(cBrioObject* object, UBYTE param, UWORD index)
{
    if (!object) {
        BRIO_LOG_ERROR("Null object");
        return false;
    }
    if (!CheckKey("RemoveFromInformList", param, index))
        return false;
    tList* list = ListAt(param, index);
    return list && Remove(*list, object);
}

bool cRecipientBase::RemoveFromAllChannelInformList(cBrioObject* object, UBYTE param)
{
    if (!object) {
        BRIO_LOG_ERROR("Null object");
        return false;
    }
    if (!CheckParam("RemoveFromAllChannelInformList", param))
        return false;
    return Remove(mAllChannelInformList[param], object);
}

// Takes out the first matching entry only, and returns false when the object is not in the list.
bool cRecipientBase::Remove(tList& list, cBrioObject* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return false;
    if (mWalkDepth > 0) {
        // A walk may be on this list: leave a hole and compact after the walk.
        *it = nullptr;
        // A list with two removals in one walk is queued twice, which is harmless because the
        // second compaction finds no nulls left.
        mListsToCompact.push_back(&list);
    } else {
        list.erase(it);
    }
    return true;
}

// An informed object may cause another InformList call before this one returns; mWalkDepth counts
// such nested walks.
void cRecipientBase::InformList(UBYTE param, UWORD index, cBrioMessage& message, cBrioObject* sender)
{
    if (!CheckKey("InformList", param, index))
        return;
    ++mWalkDepth;
    if (tList* list = ListAt(param, index))
        WalkList(*list, message, sender);
    // Runs after the indexed walk, so an object that joins the all-channel list during that walk
    // still gets this message.
    WalkList(mAllChannelInformList[param], message, sender);
    // Only the outermost walk compacts, because closing a gap earlier would shift entries under a
    // walk still in progress. With A, B, C and the walk at B, dropping A would move C into slot 1,
    // and the step to slot 2 would miss it.
    if (--mWalkDepth == 0)
        CompactWalkedLists();
}

void cRecipientBase::WalkList(tList& list, cBrioMessage& message, cBrioObject* sender)
{
    // The size is read afresh after every call: objects appended during the walk
    // are informed in the same walk.
    for (std::size_t i = 0; i < list.size(); ++i) {
        cBrioObject* object = list[i];
        // Skips holes left by removals, and the sender, which is not told of its own message.
        if (object && object != sender)
            object->EntrypointMessage(message);
    }
}

void cRecipientBase::CompactWalkedLists()
{
    for (tList* list : mListsToCompact)
        list->RemoveNulls();
    mListsToCompact.clear();
}

std::size_t cRecipientBase::InformListSize(UBYTE param, UWORD index) const
{
    if (param >= mParamCount || index >= mIndexCount)
        return 0;
    const tList* list = ListAt(param, index);
    if (!list)
        return 0;
    // Holes are not counted, so the number is right even when asked for during a walk.
    return std::size_t(std::count_if(list->begin(), list->end(), [](cBrioObject* o) { return o != nullptr; }));
}

std::size_t cRecipientBase::AllChannelInformListSize(UBYTE param) const
{
    if (param >= mParamCount)
        return 0;
    const tList& list = mAllChannelInformList[param];
    return std::size_t(std::count_if(list.begin(), list.end(), [](cBrioObject* o) { return o != nullptr; }));
}

bool cRecipientBase::DeserialiseParamChMixVal(sParamChMixVal& out, cBrioMessage& message)
{
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "DeserialiseParamChMixVal", message.GetLength());
        return false;
    }
    out.param = message[PARAM_BYTE_PARAM];
    // A low-data parameter has no channel or mix: its ULONG value starts at the byte where the
    // channel would otherwise be.
    if (IsLowDataParam(out.param)) {
        out.channel = 0;
        out.mix = 0;
        out.value = message.ReadULONG(PARAM_BYTE_CHANNEL);
    } else {
        out.channel = message[PARAM_BYTE_CHANNEL];
        out.mix = message[PARAM_BYTE_MIX];
        out.value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    }
    return true;
}

// With zero dimensions every key check fails, so each subscription is refused and each inform
// reaches nobody.
cNullRecipient::cNullRecipient()
    : cRecipientBase(nullptr, 0, 0)
{}

cNullRecipient::~cNullRecipient() = default;

bool cNullRecipient::IsValid() const
{
    return false;
}
