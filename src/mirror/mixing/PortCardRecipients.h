#pragma once

#include "mirror/BrioRecipient.h"

class cSocketMapperObject;

// What the port recipients share: a parameter-12 port message stores the port's socket
// maps in the mapper, then passes the port facts on to the routing recipient as its
// port note (which checks the port's output routes against the new maps), then informs.
class cPortCardRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_PORT_MAPS = 12;
    // The port block follows the four header bytes 3 to 6.
    static constexpr ULONG kBlockOffset = 7;
    static constexpr ULONG kPortMessageLength = kBlockOffset + 4096;

    ~cPortCardRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // 0 for every parameter.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

protected:
    // The mapper outlives the recipient. routerNote is the routing parameter that
    // takes this port's note.
    cPortCardRecipient(
        cNVData* nvData, std::size_t params, cSocketMapperObject* mapper, const char* className, UBYTE routerNote);

    // Stores the block of a message of at least kPortMessageLength bytes.
    virtual bool StorePortMaps(cSocketMapperObject& mapper, const cBrioMessage& message) = 0;

private:
    cSocketMapperObject* mMapper;
    const char* mClassName;
};

// Destination 38: the socket maps of the Trunx port and what is linked to it.
class cOmniPortManagerRecipient : public cPortCardRecipient
{
public:
    static constexpr std::size_t kParams = 14;
    static constexpr std::size_t kIndices = 256;

    cOmniPortManagerRecipient(cNVData* nvData, cSocketMapperObject* mapper);
    ~cOmniPortManagerRecipient() override;

    static const char* PortTypeName(UWORD portType);

protected:
    bool StorePortMaps(cSocketMapperObject& mapper, const cBrioMessage& message) override;
};

// Destination 41: the socket maps of the I/O port and its option card.
class cPortBPlusRecipient : public cPortCardRecipient
{
public:
    static constexpr std::size_t kParams = 23;
    static constexpr std::size_t kIndices = 256;

    cPortBPlusRecipient(cNVData* nvData, cSocketMapperObject* mapper);
    ~cPortBPlusRecipient() override;

    static const char* OptionCardName(UWORD cardType);

protected:
    bool StorePortMaps(cSocketMapperObject& mapper, const cBrioMessage& message) override;
};
