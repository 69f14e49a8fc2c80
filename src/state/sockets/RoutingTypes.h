#pragma once

#include "core/BrioTypes.h"

#include <array>

// What a route names: 1-25 sources, 26-44 sinks, 0 unassigned. Left/right pairs are
// adjacent, left first.
enum eRoutingType : UBYTE {
    ROUTING_TYPE_UNASSIGNED = 0,
    ROUTING_TYPE_SOURCE_LOCAL = 1,
    ROUTING_TYPE_SOURCE_TRUNX = 2,
    ROUTING_TYPE_SOURCE_USB = 3,
    ROUTING_TYPE_SOURCE_IOPORT = 4,
    ROUTING_TYPE_SOURCE_CH_INSERTSEND_L = 5,
    ROUTING_TYPE_SOURCE_CH_INSERTSEND_R = 6,
    ROUTING_TYPE_SOURCE_MIXSEND1_L = 7,
    ROUTING_TYPE_SOURCE_MIXSEND1_R = 8,
    ROUTING_TYPE_SOURCE_MIXSEND2_L = 9,
    ROUTING_TYPE_SOURCE_MIXSEND2_R = 10,
    ROUTING_TYPE_SOURCE_MIXSEND3_L = 11,
    ROUTING_TYPE_SOURCE_MIXSEND3_R = 12,
    ROUTING_TYPE_SOURCE_MIXSEND4_L = 13,
    ROUTING_TYPE_SOURCE_MIXSEND4_R = 14,
    ROUTING_TYPE_SOURCE_INPUT_DIRECT_L = 15,
    ROUTING_TYPE_SOURCE_INPUT_DIRECT_R = 16,
    ROUTING_TYPE_SOURCE_PAFL_L = 17,
    ROUTING_TYPE_SOURCE_PAFL_R = 18,
    ROUTING_TYPE_SOURCE_SIGGEN = 19,
    ROUTING_TYPE_SOURCE_TALKBACK = 20,
    ROUTING_TYPE_SOURCE_MIXER_MIX = 21,
    ROUTING_TYPE_SOURCE_FXRETURN_L = 22,
    ROUTING_TYPE_SOURCE_FXRETURN_R = 23,
    ROUTING_TYPE_SOURCE_FXINSERT_L = 24,
    ROUTING_TYPE_SOURCE_FXINSERT_R = 25,
    ROUTING_TYPE_SINK_LOCAL = 26,
    ROUTING_TYPE_SINK_VK = 27,
    ROUTING_TYPE_SINK_TRUNX = 28,
    ROUTING_TYPE_SINK_USB = 29,
    ROUTING_TYPE_SINK_IOPORT = 30,
    ROUTING_TYPE_SINK_MIX_SOURCE = 31,
    ROUTING_TYPE_SINK_CH_SOURCE = 32,
    ROUTING_TYPE_SINK_CH_INSERT_RETURN = 33,
    ROUTING_TYPE_SINK_GATE_SC_L = 34,
    ROUTING_TYPE_SINK_GATE_SC_R = 35,
    ROUTING_TYPE_SINK_COMP_SC_L = 36,
    ROUTING_TYPE_SINK_COMP_SC_R = 37,
    ROUTING_TYPE_SINK_GLOBAL_38 = 38,
    ROUTING_TYPE_SINK_GLOBAL_39 = 39,
    ROUTING_TYPE_SINK_PAFL_EXT_L = 40,
    ROUTING_TYPE_SINK_PAFL_EXT_R = 41,
    ROUTING_TYPE_SINK_TALKBACK = 42,
    ROUTING_TYPE_SINK_FX_INPUT_L = 43,
    ROUTING_TYPE_SINK_FX_INPUT_R = 44,
    ROUTING_TYPE_45 = 45,
    ROUTING_TYPE_46 = 46,
};

inline constexpr UBYTE kHighestRoutingType = 46;

// A four-byte route reference, identical in memory and packed: index, routing type
// of the source, flags (bit 0 polarity invert of an output-socket route, bits 1-7
// carried). Unassigned when type and index are both zero.
struct sNVRouting
{
    UWORD index = 0;
    UBYTE type = 0;
    UBYTE flags = 0;

    bool IsAssigned() const { return type != 0 || index != 0; }
    // Clearing keeps the flags.
    void Clear()
    {
        index = 0;
        type = 0;
    }
    // The socket id form: index | type << 16 | flags << 24.
    ULONG AsULONG() const { return ULONG(index) | (ULONG(type) << 16) | (ULONG(flags) << 24); }
    static sNVRouting FromULONG(ULONG v) { return {UWORD(v & 0xFFFF), UBYTE(v >> 16), UBYTE(v >> 24)}; }
    bool operator==(const sNVRouting&) const = default;
};
static_assert(sizeof(sNVRouting) == 4);

// Whether two routes come from the same source (flags aside).
inline bool SameSource(const sNVRouting& a, const sNVRouting& b)
{
    return a.type == b.type && a.index == b.index;
}

struct sRoutingDispName
{
    const char* longName;
    const char* shortName;
};

// The display row of a routing type; null (and a log line) above 46.
const sRoutingDispName* RoutingDispName(eRoutingType type);
// The long or short name; the empty text for 45, 46 and (with a log line) above 46.
const char* RoutingDispLongName(eRoutingType type);
const char* RoutingDispShortName(eRoutingType type);
// The six types offered as a channel or external-input source in menus.
const std::array<eRoutingType, 6>& SourceRoutingTypeList();
