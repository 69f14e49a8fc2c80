#pragma once

#include "core/BrioObject.h"

#include <vector>

// The base of every parameter driver: a protocol object with its own set of
// (destination, parameter, channel) subscriptions, left again on destruction.
// Callers create, subscribe and destroy drivers while holding the dispatch lock.
class cVoDriverBase : public cBrioObject
{
public:
    struct sInformKey
    {
        UBYTE dest;
        UBYTE param;
        UWORD channel;
        bool operator==(const sInformKey&) const = default;
    };

    explicit cVoDriverBase(eBrioObjectScanStyle scanStyle);
    ~cVoDriverBase() override;

    const char* GetName() const override;

    // Subscribes once per key; a repeated key changes nothing.
    void AddToInformList(UBYTE dest, UBYTE param, UWORD channel);
    void RemoveFromAllInformLists();
    const std::vector<sInformKey>& InformKeys() const { return mInformKeys; }

private:
    std::vector<sInformKey> mInformKeys;
};
