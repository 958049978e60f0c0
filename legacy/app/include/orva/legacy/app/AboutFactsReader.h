#pragma once

// What the about box and the Play 1 Timing dialog read from the cards, straight through each
// document's binding; reads that fail leave the defaults the texts expect.

#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/dialogs/AboutText.h"

#include <optional>
#include <vector>

namespace orva::legacy
{

// The identity, firmware, OLink modules and external converter of one card.
dialogs::CardFacts readCardFacts(CMixerDoc& document);

// The cards of the first eight documents that have an adapter line, in document order, and which
// library the first document is bound to.
dialogs::AboutFacts readAboutFacts(const std::vector<CMixerDoc*>& documents);

// The sample-count word of the card's first play line; none when the line or control is missing
// or the read fails.
std::optional<uint32_t> readPlay1SampleCount(CMixerDoc& document);

// Tessel-e and OT-TB cards move twice the data per transfer.
bool isDoubleRateCard(const CMixerDoc& document);

} // namespace orva::legacy
