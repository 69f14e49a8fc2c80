/*
 * Maps routing types to their display names through one constant table. The long and short name
 * functions share a checked row lookup and turn its null result into an empty text, so their
 * callers always get a usable string.
 */
#include "state/sockets/RoutingTypes.h"

#include "core/Logger.h"

namespace {

// Indexed directly by the enum value, so the rows must stay in enum order. Types without a name
// need their empty row: leaving one out would shift the later names and end the table in null
// pointers. Rows 38-42 are empty, like 45 and 46.
constexpr sRoutingDispName kNames[kHighestRoutingType + 1] = {
    {"Unassigned", "Unassigned"},
    {"Local Socket", "Local"},
    {"Trunx Socket", "Trunx"},
    {"USB Port", "USB"},
    {"IO Port", "IO Port"},
    {"Insert Send", "InsSend"},
    {"Insert Send", "InsSend"},
    {"Mix Send One", "MixSnd1"},
    {"Mix Send One", "MixSnd1"},
    {"Mix Send Two", "MixSnd2"},
    {"Mix Send Two", "MixSnd2"},
    {"Mix Send Three", "MixSnd3"},
    {"Mix Send Three", "MixSnd3"},
    {"Mix Send Four", "MixSnd4"},
    {"Mix Send Four", "MixSnd4"},
    {"Input Direct", "IPDirect"},
    {"Input Direct", "IPDirect"},
    {"Left PAFL", "L.PAFL"},
    {"Right PAFL", "R.PAFL"},
    {"Signal Generator", "SigGen"},
    {"Talkback", "Talk"},
    {"Mixer Mix", "M.Mix"},
    {"FX Unit", "FX Unit"},
    {"FX Unit", "FX Unit"},
    {"FX Unit", "FX Unit"},
    {"FX Unit", "FX Unit"},
    {"Local Socket", "Local"},
    {"VK Socket", "VK"},
    {"Trunx Socket", "Trunx"},
    {"USB Port", "USB"},
    {"IO Port", "IO Port"},
    {"Mix Source", "Mix Src"},
    {"Ch Source", "Ch Src"},
    {"Ch Insert Rtn", "ChInsRtn"},
    {"Gate SC Left", "GateSCL"},
    {"Gate SC Right", "GateSCR"},
    {"Comp SC Left", "CompSCL"},
    {"Comp SC Right", "CompSCR"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"FX Unit", "FX Unit"},
    {"FX Unit", "FX Unit"},
    {"", ""},
    {"", ""},
};

} // namespace

const sRoutingDispName* RoutingDispName(eRoutingType type)
{
    // The enum is stored in a UBYTE, so a cast from raw data can carry 47-255. Type 46 itself
    // still has a row.
    if (type > kHighestRoutingType) {
        BRIO_LOG_ERROR("%s Unexpected Type", "RoutingDispName");
        return nullptr;
    }
    return &kNames[type];
}

const char* RoutingDispLongName(eRoutingType type)
{
    const sRoutingDispName* row = RoutingDispName(type);
    return row ? row->longName : "";
}

const char* RoutingDispShortName(eRoutingType type)
{
    const sRoutingDispName* row = RoutingDispName(type);
    return row ? row->shortName : "";
}

const std::array<eRoutingType, 6>& SourceRoutingTypeList()
{
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<eRoutingType, 6> kList = {
        ROUTING_TYPE_UNASSIGNED,
        ROUTING_TYPE_SOURCE_LOCAL,
        ROUTING_TYPE_SOURCE_TRUNX,
        ROUTING_TYPE_SOURCE_USB,
        ROUTING_TYPE_SOURCE_IOPORT,
        ROUTING_TYPE_SOURCE_SIGGEN,
    };
    return kList;
}
