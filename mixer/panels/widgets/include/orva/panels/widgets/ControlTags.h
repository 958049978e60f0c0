#pragma once

// Every control of a strip section that raises an event carries a tag, kind + index, kept as the
// component's explicit focus order; one listener per section decodes it.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

enum ControlTag : int
{
    TagMeter = 0x000,
    TagName = 0x100,
    TagPan = 0x200,
    TagFader = 0x300,
    TagMute = 0x400,
    TagLink = 0x700,
    TagSelect = 0x800,
};

constexpr int tagIndex(int tag)
{
    return tag & 0xFF;
}
constexpr int tagKind(int tag)
{
    return tag & 0xF00;
}

inline void setControlTag(juce::Component& c, ControlTag kind, int index)
{
    c.setExplicitFocusOrder(kind + index);
}
inline int controlTag(const juce::Component& c)
{
    return c.getExplicitFocusOrder();
}

} // namespace orva
