#pragma once

#include "core/system/BrioObject.h"

#include <vector>

// The base of every parameter driver: a protocol object with its own set of
// (destination, parameter, channel) subscriptions, left again on destruction.
// Callers create, subscribe and destroy drivers while holding the dispatch lock.
class cVoDriverBase : public cBrioObject
{
public:
    struct sInformKey
    {
        bool allChannel; // true: the all-channel list of param (channel 0)
        UBYTE dest;
        UBYTE param;
        UWORD channel;
        bool operator==(const sInformKey&) const = default;
    };

    explicit cVoDriverBase(eBrioObjectScanStyle scanStyle);
    ~cVoDriverBase() override;

    const char* GetName() const override;

    // Subscribes once per key; a repeated key changes nothing, and a key the
    // recipient refuses is not remembered.
    void AddToInformList(UBYTE dest, UBYTE param, UWORD channel);
    void AddToAllChannelInformList(UBYTE dest, UBYTE param);
    // Unsubscribes a held key; a key not held changes nothing.
    void RemoveFromInformList(UBYTE dest, UBYTE param, UWORD channel);
    void RemoveFromAllInformLists();
    const std::vector<sInformKey>& InformKeys() const { return mInformKeys; }
    bool HoldsKey(const sInformKey& key) const;

protected:
    // As above; the warning about tick styles names the given class.
    cVoDriverBase(eBrioObjectScanStyle scanStyle, const char* className);

private:
    void AddKey(const sInformKey& key);

    std::vector<sInformKey> mInformKeys;
};
