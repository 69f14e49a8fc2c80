#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/RecipientBase.h"

#include <unordered_map>
#include <vector>

struct sNVData;

// Stages of an NV update message (byte 2); bytes 3 to 6 carry the eNVUpdateType.
enum eNVUpdateStage : UBYTE {
    NV_UPDATE_STAGE_REFRESH = 0, // refresh what is derived from the state
    NV_UPDATE_STAGE_CHECK = 1, // check and repair the new state
    NV_UPDATE_STAGE_REFRESH_AFTER = 2, // refresh again, after every recipient checked
    NV_UPDATE_STAGE_SCENE_RECALLED = 3, // a scene was recalled
};

// The base of every per-destination recipient of the state mirror: the inform
// index taken from the channel byte, the two roads from a parameter message into
// the state, and the forwarding of a parameter to other (destination, parameter)
// pairs.
class cBrioRecipient : public cRecipientBase
{
public:
    // Which byte of a parameter message selects the inform list.
    enum eInformIndexRule {
        INFORM_INDEX_ZERO, // always index 0
        INFORM_INDEX_CHANNEL, // byte 3
        INFORM_INDEX_CHANNEL_UNLESS_LOW_DATA, // byte 3, or 0 for a low-data parameter
    };

    struct sForwardTarget
    {
        ULONG destination; // only the low byte is used
        UBYTE parameter;
    };

    struct sNVUpdate
    {
        UBYTE stage = 0;
        ULONG kind = 0;
    };

    cBrioRecipient(cNVData* nvData, std::size_t params, std::size_t indices);
    ~cBrioRecipient() override;

    // Informs and stores nothing; every concrete recipient overrides it.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // Informs the subscribers of (byte 2, inform index) and of byte 2 for all
    // indexes, the sender skipped.
    void Inform(cBrioMessage& message, cBrioObject* sender) override;

    // Hands separate copies of the message to every forward target of param, each
    // copy carrying the target's destination and parameter; the message passed in
    // stays unchanged.
    void ForwardMessage(UBYTE param, const cBrioMessage& message, cBrioObject* sender);

    static eInformIndexRule InformIndexRule(UBYTE destination);
    // The inform index of a parameter message of at least seven bytes.
    UWORD InformIndex(const cBrioMessage& message) const;

    // Reads the stage and kind of an NV update message; false (logged) when it is
    // shorter than seven bytes.
    static bool DecodeNVUpdate(const cBrioMessage& message, sNVUpdate& out);

protected:
    // The decoded road: DeserialiseParamChMixVal, SetNVValueForParam, and Inform
    // when the write was accepted. False when the message was dropped or refused.
    bool ReceiveDecoded(cBrioMessage& message, cBrioObject* sender);
    // The direct road: value = bytes 5-6, channel = byte 3, mix = byte 4, without
    // low-data decoding, then Inform when accepted. A low-data value thus arrives
    // split: its lowest byte as the channel, its upper half as the value.
    bool ReceiveDirect(cBrioMessage& message, cBrioObject* sender);

    // Filled by a subclass in its constructor and never changed afterwards.
    void AddForwardTarget(UBYTE param, ULONG destination, UBYTE targetParam);

    // The state this recipient reads and writes; null without a live state.
    sNVData* State();
    const sNVData* State() const;

private:
    std::unordered_map<UBYTE, std::vector<sForwardTarget>> mForwardMap;
};
