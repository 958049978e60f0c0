#pragma once

// OMixer's grey look: every colour its frames, lines, controls and dialogs draw with, named by the
// part it colours. The program's own colours are given in the original platform's blue-green-red
// order (COLORREF 0x00BBGGRR); colorRef() turns them into the 0xAARRGGBB the toolkit draws with, so
// each literal stays as the program states it. The frame's own shading is written in ARGB. A value
// shared by two parts is written once and the second name refers to it.

#include "orva/legacy/palette/ButtonSkin.h"

#include <cstdint>

namespace orva::legacy::palette
{

constexpr uint32_t colorRef(uint32_t bgr)
{
    return 0xff000000u | ((bgr & 0xffu) << 16) | (bgr & 0xff00u) | ((bgr >> 16) & 0xffu);
}

// The classic desktop's colours.
inline constexpr uint32_t buttonFace = colorRef(0xC0C0C0);      // raised parts, frames, status bar, dialogs
inline constexpr uint32_t buttonShadow = colorRef(0x808080);    // a raised part's lower edge, grey text
inline constexpr uint32_t buttonHighlight = colorRef(0xFFFFFF); // a raised part's upper edge
inline constexpr uint32_t darkShadow = colorRef(0x404040);      // the outer lower edge; dark value grounds
inline constexpr uint32_t text = colorRef(0x000000);
inline constexpr uint32_t window = buttonHighlight;       // edit and list grounds
inline constexpr uint32_t brightText = buttonHighlight;   // text on a dark or selected ground
inline constexpr uint32_t selection = colorRef(0x800000); // selected items, the active caption, blue texts
inline constexpr uint32_t tooltip = colorRef(0xE1FFFF);

// States: grounds of values and lamps, meter segments.
inline constexpr uint32_t alarm = colorRef(0x0000FF);       // red
inline constexpr uint32_t lit = colorRef(0x00FF00);         // green
inline constexpr uint32_t warning = colorRef(0x00FFFF);     // yellow
inline constexpr uint32_t marker = colorRef(0xFFFF00);      // cyan: the fader's line, cyan grounds
inline constexpr uint32_t checked = colorRef(0x00E0FF);     // a checked button's face
inline constexpr uint32_t activeTitle = colorRef(0xFF0000); // an active line's title, the source names
inline constexpr uint32_t lampOff = colorRef(0x303030);

// The frame: document captions, the document area and its scroll bars.
inline constexpr uint32_t frameFace = buttonFace;
inline constexpr uint32_t activeCaption = selection;
inline constexpr uint32_t activeCaptionEnd = 0xff1084d0;
inline constexpr uint32_t inactiveCaption = buttonShadow;
inline constexpr uint32_t inactiveCaptionEnd = 0xffb0b0b0;
inline constexpr uint32_t workspace = buttonShadow; // behind the documents
inline constexpr uint32_t scrollTrack = 0xffe0e0e0;
inline constexpr uint32_t scrollThumb = 0xff909090;

// The views' woven ground.
inline constexpr uint32_t viewGround = 0xffb4b4b4;
inline constexpr uint32_t viewWeaveLight = 0x18ffffff;
inline constexpr uint32_t viewWeaveDark = 0x12000000;

// Fader family.
inline constexpr uint32_t faderBackground = buttonFace;
inline constexpr uint32_t faderRed = alarm;
inline constexpr uint32_t faderCentre = colorRef(0x505050);
inline constexpr uint32_t faderLine = marker;
inline constexpr uint32_t faderTicks = colorRef(0xA0A0A0);
inline constexpr uint32_t knobTop = 0xffe8e8e8;
inline constexpr uint32_t knobBottom = 0xff8c8c8c;
inline constexpr uint32_t knobEdge = darkShadow;
inline constexpr uint32_t knobGroove = 0x50000000;
inline constexpr uint32_t knobGrip = text;
inline constexpr uint32_t knobGripLight = buttonHighlight;
inline constexpr uint32_t faderSlot = text;
inline constexpr uint32_t caret = buttonHighlight; // the panner's focus mark

// Meter family.
inline constexpr uint32_t meterGround = text;
inline constexpr uint32_t segmentGreenOn = lit;
inline constexpr uint32_t segmentGreenOff = colorRef(0x008000);
inline constexpr uint32_t segmentYellowOn = warning;
inline constexpr uint32_t segmentYellowOff = colorRef(0x005070);
inline constexpr uint32_t segmentRedOn = alarm;
inline constexpr uint32_t segmentRedOff = colorRef(0x000060);
inline constexpr uint32_t overloadOn = alarm;
inline constexpr uint32_t overloadOff = segmentRedOff;
inline constexpr uint32_t scaleLabel = activeTitle;

// The strips' push buttons: grey, lit while checked.
inline constexpr ButtonSkin stripButton{buttonFace, checked, text, text};

} // namespace orva::legacy::palette
