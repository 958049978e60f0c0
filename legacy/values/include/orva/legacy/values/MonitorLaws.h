#pragma once

// The monitor source pane's pan and level: not driver controls, but derived from and written
// into one source's level controls under the left and right outputs (tenths of a dB, -960 off).

#include <cstdint>
#include <string>

namespace orva::legacy::values
{

inline constexpr int monitorPanLimit = 64;
inline constexpr int monitorFaderRange = 124;
// Passed as the level to keep the one a strip has.
inline constexpr int keepMonitorLevel = -32767;

struct PanAndLevel
{
    int pan;
    int level;
};
// From the levels under the left and right output: the louder side is the level, the quieter
// one's distance in half-dB steps above -96 dB is the pan.
PanAndLevel panAndLevelFromOutputs(int16_t left, int16_t right);

// The level a strip keeps: at most +12.0 dB, off below -49.9 dB.
int limitedMonitorLevel(int level);

struct OutputLevels
{
    int left;
    int right;
};
// The quieter side scales linearly in half-dB steps above -96 dB, reaching off at full pan.
OutputLevels outputLevelsForPan(int pan, int level);

// The level box text and fader position (0..124) of a kept level.
struct MonitorLevelDisplay
{
    std::string text;
    int position;
};
MonitorLevelDisplay monitorLevelDisplay(int level);

// The level a fader move gives (scroll codes of orva/legacy/controls/ScrollCodes.h).
int monitorFaderLevel(int code, int position);
// The pan a panner move gives; Ctrl makes a line step a full swing.
int monitorPanAfterScroll(int code, int position, int currentPan, bool ctrl);

// "Record 01+02" ... for the record pairs, then "Play 01+02" ... for as many play pairs.
std::string monitorRowLabel(int row, int recordPairs);

} // namespace orva::legacy::values
