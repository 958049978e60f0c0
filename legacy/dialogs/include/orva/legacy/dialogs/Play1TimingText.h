#pragma once

// The four figures of the Play 1 Timing dialog from the first play line's sample-count word.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orva::legacy::dialogs
{

// Size, time, DWORDs per ms and efficiency ("242%"); all empty without a word or with a time of 0.
// Tessel-e and OT-TB cards move twice the data per transfer (base 660 instead of 330).
std::array<std::string, 4> play1TimingTexts(std::optional<uint32_t> sampleCountWord, bool doubleRateCard);

} // namespace orva::legacy::dialogs
