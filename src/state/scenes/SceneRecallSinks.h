#pragma once

#include "state/records/NVData.h"

#include <array>
#include <span>
#include <type_traits>

// The five kinds of sink socket a recall walks, in the order it walks them, with the
// output-socket filter bit that guards each kind.
struct sRecallSinkKind
{
    ULONG filterBit;
    eRoutingType type;
};

inline constexpr std::array<sRecallSinkKind, 5> kRecallSinkKinds = {{
    {kSceneFilterLocalSinks, ROUTING_TYPE_SINK_LOCAL},
    {kSceneFilterVkSinks, ROUTING_TYPE_SINK_VK},
    {kSceneFilterTrunxSinks, ROUTING_TYPE_SINK_TRUNX},
    {kSceneFilterUsbSinks, ROUTING_TYPE_SINK_USB},
    {kSceneFilterIoPortSinks, ROUTING_TYPE_SINK_IOPORT},
}};

// The sources of every sink socket of a kind.
template <typename State> auto SinkSources(State& state, eRoutingType type)
{
    using Route = std::conditional_t<std::is_const_v<State>, const sNVRouting, sNVRouting>;
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL: return std::span<Route>(state.localSinks);
    case ROUTING_TYPE_SINK_VK: return std::span<Route>(state.vkSinks);
    case ROUTING_TYPE_SINK_TRUNX: return std::span<Route>(state.trunxSinks);
    case ROUTING_TYPE_SINK_USB: return std::span<Route>(state.usbSinks);
    case ROUTING_TYPE_SINK_IOPORT: return std::span<Route>(state.ioPortSinks);
    default: return std::span<Route>();
    }
}
