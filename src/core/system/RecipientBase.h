#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/system/InformList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cBrioObject;
class cNVData;

// The base of every recipient: the inform lists of one destination and the
// virtual operations that every recipient offers. Parameters and indexes outside
// the dimensions given at construction have no lists: subscribing to them is
// refused and informing them reaches nobody.
class cRecipientBase
{
public:
    struct sParamChMixVal
    {
        UBYTE param = 0;
        UBYTE channel = 0;
        UBYTE mix = 0;
        ULONG value = 0;
    };

    cRecipientBase(cNVData* state, std::size_t paramCount, std::size_t indexCount);
    cRecipientBase(const cRecipientBase&) = delete;
    cRecipientBase& operator=(const cRecipientBase&) = delete;
    virtual ~cRecipientBase();

    virtual void EntrypointMessage(cBrioMessage& message, cBrioObject* sender);
    virtual const char* GetName() const;
    virtual void InitDefaults();
    virtual bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data);
    virtual ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const;
    virtual void NVUpdate(cBrioMessage& message);
    virtual std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel);
    virtual bool IsValid() const;
    virtual bool IsLowDataParam(UBYTE param) const;
    virtual void Inform(cBrioMessage& message, cBrioObject* sender);
    virtual void SetSessionMode(bool offline, bool editorSync);
    virtual void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync);

    // Adds return false when the subscription was refused (no object, or a key
    // outside the dimensions); removes return false when nothing was removed.
    bool AddToInformList(cBrioObject* object, UBYTE param, UWORD index);
    bool AddToAllChannelInformList(cBrioObject* object, UBYTE param);
    bool RemoveFromInformList(cBrioObject* object, UBYTE param, UWORD index);
    bool RemoveFromAllChannelInformList(cBrioObject* object, UBYTE param);
    void InformList(UBYTE param, UWORD index, cBrioMessage& message, cBrioObject* sender);

    bool DeserialiseParamChMixVal(sParamChMixVal& out, cBrioMessage& message);

    std::size_t ParamCount() const { return mParamCount; }
    std::size_t IndexCount() const { return mIndexCount; }
    // Number of subscriptions of one list, for diagnostics and tests.
    std::size_t InformListSize(UBYTE param, UWORD index) const;
    std::size_t AllChannelInformListSize(UBYTE param) const;

protected:
    cNVData* NVData() const { return mNVData; }
    void SetNVData(cNVData* state) { mNVData = state; }

private:
    using tList = cInformList;

    bool CheckKey(const char* operation, UBYTE param, UWORD index) const;
    bool CheckParam(const char* operation, UBYTE param) const;
    // The list of one key, or null while its parameter has no list yet.
    tList* ListAt(UBYTE param, UWORD index) const;
    // The same, making the parameter's lists on first use.
    tList& MakeListAt(UBYTE param, UWORD index);
    void WalkList(tList& list, cBrioMessage& message, cBrioObject* sender);
    bool Remove(tList& list, cBrioObject* object);
    void CompactWalkedLists();

    cNVData* mNVData;
    std::size_t mParamCount;
    std::size_t mIndexCount;
    // mParamCount rows of mIndexCount lists; a row is made when its parameter gets its
    // first subscription, so parameters nobody watches cost one pointer.
    std::vector<std::unique_ptr<tList[]>> mInformList;
    std::vector<tList> mAllChannelInformList; // mParamCount
    // While a walk runs, removals leave a hole that is compacted afterwards,
    // so an informed object may unsubscribe itself or others.
    int mWalkDepth = 0;
    std::vector<tList*> mListsToCompact;
};

// The placeholder of every destination without a recipient: no lists, not valid.
class cNullRecipient : public cRecipientBase
{
public:
    cNullRecipient();
    ~cNullRecipient() override;
    bool IsValid() const override;
};
