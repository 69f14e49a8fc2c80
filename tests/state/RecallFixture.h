#pragma once

#include "NVPatternFill.h"
#include "state/records/ChannelTable.h"
#include "state/records/NVData.h"
#include "state/scenes/Scene.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>

// States for recall tests, built in code. A live and a scene state that differ in
// nearly every byte, with everything that would make the routing, gang or safe logic
// act on its own switched off: no filters, no safe channels, every route unassigned,
// no gangs. Tests then switch on what they examine.
namespace RecallFixture {

// The template mixer configuration: four stereo-capable groups (72-75), eight
// auxes (88-95), four mono FX sends (107-110), main 104, PAFL 106, matrices 115-120.
inline sNVMixerConfig TemplateConfig()
{
    return sNVMixerConfig {0, 4, 4, 0, 0, 8, 0, 3, 1, 1};
}

// Rebuilds the channel table for the template configuration with inputs 40/41
// linked and every mix stereo.
inline void BuildTemplateChannelTable()
{
    const auto scene = std::make_unique<cScene>();
    for (unsigned m = 0; m < kNVMixCount; ++m)
        scene->State().SetMixStereo(m, true);
    scene->State().SetInputStereoLink(40, true);
    BuildChannelTypeTable(TemplateConfig(), *scene);
}

inline void Quieten(sNVData& s, UBYTE gangIndex)
{
    std::memset(static_cast<void*>(&s.recallFilter), 0, sizeof s.recallFilter);
    std::memset(static_cast<void*>(&s.sceneFilter), 0, sizeof s.sceneFilter);
    for (sNVChannel& c : s.channels) {
        for (sNVRouting& r : c.routing)
            r.Clear();
        c.flags &= UBYTE(~kNVChannelSafe);
        c.gangIndex = gangIndex;
    }
    for (sNVRouting& r : s.localSinks)
        r.Clear();
    for (sNVRouting& r : s.vkSinks)
        r.Clear();
    for (sNVRouting& r : s.trunxSinks)
        r.Clear();
    for (sNVRouting& r : s.usbSinks)
        r.Clear();
    for (sNVRouting& r : s.ioPortSinks)
        r.Clear();
    for (sNVFxInput& in : s.fxInputs)
        in.source.Clear();
    for (sNVRouting& r : s.globalSources)
        r.Clear();
    for (uGangFlags& g : s.gangs)
        g.value = 0;
    s.version[0] = 1;
    s.version[1] = 6;
}

inline std::unique_ptr<sNVData> PatternState(UBYTE seed, UBYTE gangIndex)
{
    auto s = std::make_unique<sNVData>();
    FillPattern(*s, seed);
    for (sNVChannel& c : s->channels)
        c.insert.in = (seed & 1) != 0;
    for (sNVKeyAssignment& k : s->keyAssignments)
        k.enabled = true;
    s->amm.enabled[0] = s->amm.enabled[1] = s->amm.param20 = true;
    Quieten(*s, gangIndex);
    return s;
}

// Gang index 9 names no gang, so neither state forms one, but the two still differ.
inline std::unique_ptr<sNVData> LiveState()
{
    return PatternState(0x11, 9);
}
inline std::unique_ptr<sNVData> SceneState()
{
    return PatternState(0x5A, kNVNoGang);
}

// An all-zero state of version 1.6 with no gangs.
inline std::unique_ptr<sNVData> EmptyState()
{
    auto s = std::make_unique<sNVData>();
    std::memset(static_cast<void*>(s.get()), 0, sizeof *s);
    Quieten(*s, kNVNoGang);
    return s;
}

inline sSceneFilter NoFilter()
{
    sSceneFilter f;
    f.Clear();
    return f;
}

inline sNVRouting Route(UBYTE type, UWORD index, UBYTE flags = 0)
{
    return sNVRouting {index, type, flags};
}

inline void SetName(UBYTE* name, const char* text)
{
    std::memset(name, 0, kNVNameLength);
    std::memcpy(name, text, std::min(std::strlen(text), kNVNameLength));
}

inline QByteArray NameOf(const UBYTE* name)
{
    return QByteArray(reinterpret_cast<const char*>(name), int(kNVNameLength));
}

} // namespace RecallFixture
