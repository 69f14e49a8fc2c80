/*
 * Writes control-slot assignments into the tabs of the console state and informs the subscribers.
 * Parameter 12 goes through AssignToSlot, which unpacks the message into one slot, parameter 13 is
 * only passed on, and other parameters are logged. Slot contents are not available through
 * GetNVValueForParam.
 */
#include "mirror/surface/TZControlRecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"

// The map is const, so look-ups need find or at, and a type above 11 has no entry. Static
// initialisers in other source files cannot rely on it being built yet.
const std::map<UBYTE, const char*> ControlTypeNames = {
    {0, "Unassigned"},
    {1, "Send Level Fader"},
    {2, "Main Level Fader"},
    {3, "Mute"},
    {4, "Assign"},
    {5, "Assign Radio"},
    {6, "DCA Level Fader"},
    {7, "Mute Group"},
    {8, "Softkey"},
    {9, "Scene Recall"},
    {10, "Meter"},
    {11, "DCA Mute"},
};

cTZControlRecipient::cTZControlRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cTZControlRecipient::~cTZControlRecipient() = default;

void cTZControlRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("cTZControlRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_TZCONTROL_SETUP_ASSIGN_TO_SLOT:
        // AssignToSlot reads up to byte 10, so this parameter has its own minimum length.
        if (message.GetLength() < kAssignMessageLength) {
            BRIO_LOG_ERROR("cTZControlRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
            return;
        }
        AssignToSlot(message);
        Inform(message, sender);
        break;
    case PARAM_TZCONTROL_SETUP_13: Inform(message, sender); break;
    default:
        BRIO_LOG_ERROR("cTZControlRecipient Unhandled Param:%d Index:%d", int(message[PARAM_BYTE_PARAM]),
            int(message[PARAM_BYTE_CHANNEL]));
        break;
    }
}

void cTZControlRecipient::AssignToSlot(const cBrioMessage& message)
{
    const UBYTE slot = message[3];
    // Byte 4 carries two values: the low three bits are the tab, the upper five go to bytes[1]
    // below. For example, 0x2B gives tab 3 and 5. Three bits can also hold 6 and 7, which the
    // range check rejects.
    const UBYTE tab = message[4] & 0x07;
    sNVData* state = State();
    if (tab >= kTabs || slot >= kSlots || !state) {
        BRIO_LOG_ERROR("cTZControlRecipient::%s PARAM_TZCONTROL_SETUP_ASSIGN_TO_SLOT Invalid Range: Tab:%d, SlotId:%d",
            "EntrypointMessage", int(tab), int(slot));
        return;
    }
    sNVControlSlot& target = state->controlTabs[tab].slots[slot];
    target.bytes[0] = message[5];
    target.bytes[1] = UBYTE(message[4] >> 3);
    target.bytes[2] = message[6];
    // The two words take message bytes 7 and 8, then 9 and 10.
    target.words[0] = message.ReadUWORD(7);
    target.words[1] = message.ReadUWORD(9);
}

ULONG cTZControlRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}

void cTZControlRecipient::NVUpdate(cBrioMessage&) {}
