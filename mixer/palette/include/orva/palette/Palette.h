#pragma once

// OrvaMixer's dark look: every colour its windows, panels and dialogs draw with, ARGB, named by the
// part it colours. A value shared by two parts is written once and the second name refers to it.

#include "orva/palette/ButtonSkin.h"
#include "orva/palette/DisplaySkin.h"

#include <cstdint>

namespace orva::palette
{

// Grounds.
inline constexpr uint32_t face = 0xff3f3f3f;      // windows, adapter tabs, dialogs, the scene chooser
inline constexpr uint32_t barFace = 0xff555555;   // the toolbar, the tab bar and the toolbar's keys
inline constexpr uint32_t backdrop = 0xff708090;  // behind the toolbar and the tabs
inline constexpr uint32_t selection = 0xff606060; // the selected output pair
inline constexpr uint32_t groupOutline = 0x66ffffff;

// Text.
inline constexpr uint32_t text = 0xffaeaeae;       // captions, key and display texts
inline constexpr uint32_t brightText = 0xffffffff; // headings, plain displays, lamps and the dropout note
inline constexpr uint32_t barText = 0xfff5f5f5;
inline constexpr uint32_t ink = 0xff000000;       // text on a lit ground, the strip frame's dark lines
inline constexpr uint32_t engraving = 0xff101010; // the under-layer of a key's single letter

// Displays: a gradient from top to bottom; the bottom is also the ground of menus and lists.
inline constexpr uint32_t displayTop = 0xff2f2f2f;
inline constexpr uint32_t displayBottom = 0xff202020;
inline constexpr uint32_t menu = displayBottom;
inline constexpr uint32_t field = displayTop; // combo boxes

// The sunken edge of displays and meters.
inline constexpr uint32_t recessTop = 0xff464646;
inline constexpr uint32_t recessSide = 0xff2c2c2c;
inline constexpr uint32_t recessLip = 0xff4e4e4e;
inline constexpr uint32_t frameOutline = 0xff181818; // the TrueLock bar's frame

// The strip sections' frame and the scroll bars.
inline constexpr uint32_t ridge = 0xff5a5a5a;
inline constexpr uint32_t ridgeEdge = 0xff4f4f4f;
inline constexpr uint32_t scrollThumb = ridge;

// The fader groove and scale.
inline constexpr uint32_t groove = 0xff272727;
inline constexpr uint32_t grooveEdge = 0xff1d1d1d;
inline constexpr uint32_t tick = 0xff676767;
inline constexpr uint32_t tickLit = grooveEdge; // the scale of the fader under the pointer

// States: lit (on, locked, signal), warning (working, loud), fault (out of range, dropout), overload.
inline constexpr uint32_t lit = 0xff00ff00;
inline constexpr uint32_t litShade = 0xff008000;
inline constexpr uint32_t warning = 0xffb8860b;
inline constexpr uint32_t warningLit = 0xffffff00;
inline constexpr uint32_t warningDim = 0xff705000;
inline constexpr uint32_t fault = 0xff8b0000;
inline constexpr uint32_t faultLit = 0xffff0000;
inline constexpr uint32_t overload = 0xfff00000;
inline constexpr uint32_t overloadShade = 0xff500000;

// Keys: the outline around every state's bevel.
inline constexpr uint32_t keyOutline = 0xff222222;
inline constexpr uint32_t keyOutlineBottom = frameOutline;
inline constexpr uint32_t keyCorner = 0xff303030;

inline constexpr ButtonSkin key{0xff4b4b4b, 0xff3b3b3b, 0xff484848, 0xff3e3e3e, text};
inline constexpr ButtonSkin keyOn{0xff205e7b, 0xff194c64, 0xff397390, 0xff26576f, 0xff92ddff};
inline constexpr ButtonSkin keyLocked{0xff00d000, 0xff00a000, 0xff00f000, 0xff009000, brightText};
inline constexpr ButtonSkin keyUnlocked{0xffd00000, 0xffa00000, overload, 0xff900000, brightText};
inline constexpr uint32_t keyFace = key.face; // dialog buttons and the chooser's highlight

// Displays and lamps.
inline constexpr DisplaySkin plainDisplay{displayTop, displayBottom, brightText};
inline constexpr DisplaySkin greyDisplay{displayTop, displayBottom, text};
inline constexpr DisplaySkin litDisplay{lit, litShade, ink};

} // namespace orva::palette
