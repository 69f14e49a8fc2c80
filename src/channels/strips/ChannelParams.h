#pragma once

#include "core/BrioTypes.h"

// The console parameters the strips bind, by destination.
namespace ChannelParams {

// DEST_MIXER, per channel (and mix where it has one).
constexpr UBYTE kMute = 12;
constexpr UBYTE kAssign = 13;
constexpr UBYTE kLevel = 14;
constexpr UBYTE kPrePost = 15;
constexpr UBYTE kPan = 16;
constexpr UBYTE kOutputBalance = 17;
constexpr UBYTE kSourceTrim = 25;
constexpr UBYTE kMuteGroupMute = 26;
constexpr UBYTE kDcaMute = 28;
constexpr UBYTE kDcaLevel = 30;
// DEST_GATE and DEST_COMP: processing in.
constexpr UBYTE kProcessingIn = 12;
// DEST_NAMECOLOUR.
constexpr UBYTE kName = 12;
constexpr UBYTE kColour = 13;
// DEST_MONITOR.
constexpr UBYTE kChannelPafl = 12;
constexpr UBYTE kDcaPafl = 13;
constexpr UBYTE kMonitorFader = 24;
// DEST_SCENEFILTER: the channel's safe flags.
constexpr UBYTE kSafe = 12;
// DEST_ROUTER: the signal generator into a mix.
constexpr UBYTE kSigGenIn = 14;
// DEST_MIDI.
constexpr UBYTE kMidiFader = 16;
constexpr UBYTE kMidiSelLed = 17;
constexpr UBYTE kMidiMuteLed = 18;
constexpr UBYTE kMidiPaflLed = 19;
constexpr UBYTE kMidiSel = 20;
constexpr UBYTE kMidiMute = 21;
constexpr UBYTE kMidiPafl = 22;

// The name and colour kinds.
constexpr UBYTE kKindChannel = 0;
constexpr UBYTE kKindDca = 1;
constexpr UBYTE kKindMuteGroup = 2;
constexpr UBYTE kKindMidi = 3;

// Pan runs from 0 (left) over 37 (centre) to 74 (right).
constexpr UWORD kPanCentre = 37;
constexpr UWORD kPanMax = 74;

} // namespace ChannelParams
