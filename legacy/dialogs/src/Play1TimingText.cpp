/*
 * Formats a card's transfer timing as four texts, or four empty ones when the word is absent or
 * transferTiming rejects it. Doubling the reference rate halves the efficiency shown.
 */
#include "orva/legacy/dialogs/Play1TimingText.h"

#include "orva/legacy/values/StatusTexts.h"

namespace orva::legacy::dialogs
{

std::array<std::string, 4> play1TimingTexts(std::optional<uint32_t> sampleCountWord, bool doubleRateCard)
{
    values::TransferTiming timing{};
    if (!sampleCountWord ||
        !values::transferTiming(*sampleCountWord, doubleRateCard ? 660 : 330, 4096, timing))
        return {};
    return {std::to_string(timing.size), std::to_string(timing.time), std::to_string(timing.rate),
            std::to_string(timing.efficiency) + "%"};
}

} // namespace orva::legacy::dialogs
