#pragma once

// The codes a fader or panner reports with each move, as the standard scroll bars of the original
// platform report them, so that the views decode both alike.

namespace orva::legacy::scroll
{
inline constexpr int lineUp = 0;
inline constexpr int lineDown = 1;
inline constexpr int pageUp = 2;
inline constexpr int pageDown = 3;
inline constexpr int thumbPosition = 4;
inline constexpr int thumbTrack = 5;
inline constexpr int top = 6;
inline constexpr int bottom = 7;
inline constexpr int endScroll = 8;
} // namespace orva::legacy::scroll
