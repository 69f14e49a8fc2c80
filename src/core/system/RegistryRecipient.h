#pragma once

#include "core/system/RecipientBase.h"

class iNVDataInterface;

// The recipient of destination 0 and the base of the system hub. It turns every
// message routed to destination 0 into an inform on a key chosen by the message
// type, so objects learn of replies, meters and time requests by subscribing.
class cRegistryRecipient : public cRecipientBase
{
public:
    static constexpr std::size_t kParamCount = 29;
    static constexpr std::size_t kIndexCount = 300;

    // Inform parameters of destination 0 by message type.
    enum eRegistryInformParam : UBYTE {
        REG_INFORM_OTHER = 0,
        REG_INFORM_SYNC_REPLY = 3,
        REG_INFORM_DISCOVERY_REPLY = 14,
        REG_INFORM_FEATURE_SET_REPLY = 15,
        REG_INFORM_SOCKET_MAPPER_REPLY = 16,
        REG_INFORM_MIDI_STRIP_REPLY = 18,
        REG_INFORM_INPUT_METERS = 20,
        REG_INFORM_OUTPUT_METERS = 21,
        REG_INFORM_RTA_METERS = 22,
        REG_INFORM_METERS_23 = 23,
        REG_INFORM_METERS_24 = 24,
        REG_INFORM_LED_STATE = 25,
        REG_INFORM_FX_PROGRAM_TYPE = 26,
        REG_INFORM_USERS_SYNC_REPLY = 27,
        REG_INFORM_TIME_REQUEST = 28,
    };

    explicit cRegistryRecipient(cNVData* state);

    const char* GetName() const override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void Inform(cBrioMessage& message, cBrioObject* sender) override;

    // The inform parameter that a message of this type reaches.
    static UBYTE InformParamForType(UBYTE type);

protected:
    void SetLiveStateInterface(iNVDataInterface* state) { mLiveState = state; }
    iNVDataInterface* LiveStateInterface() const { return mLiveState; }

private:
    iNVDataInterface* mLiveState = nullptr;
};
