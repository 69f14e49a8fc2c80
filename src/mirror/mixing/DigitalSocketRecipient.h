#pragma once

#include "mirror/BrioRecipient.h"

class cSocketMapperObject;

// Destination 48: the SRC-bypass setting of the digital source sockets of the Trunx
// port and the I/O port (bit 0 of the socket's source setting byte). The two sockets
// of a pair always carry the same value.
class cDigitalSocketRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_DIGITALSOCKET_SRC_BYPASS = 14;
    static constexpr std::size_t kParams = 16;
    static constexpr std::size_t kIndices = 256;

    // The mapper outlives the recipient.
    cDigitalSocketRecipient(cNVData* nvData, cSocketMapperObject* mapper);
    ~cDigitalSocketRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // Parameter 14: the setting of socket channel of routing type mix (2 or 4).
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;
    bool IsLowDataParam(UBYTE param) const override;

private:
    cSocketMapperObject* mMapper;
};
