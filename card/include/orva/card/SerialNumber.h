#pragma once

// How the cards' serial number and board revision words are printed for support.

#include <cstdint>
#include <string>

namespace orva::card
{

inline constexpr uint32_t noSerialNumber = 0xFFFFFFFF;

// The word a card stores for a serial number: model byte, year in a split field, week, unit.
constexpr uint32_t serialWord(uint32_t model, uint32_t year, uint32_t week, uint32_t unit)
{
    return model << 24 | (year & 0xF) << 20 | (year >> 4) << 18 | week << 12 | unit;
}

// The ten digits of a serial word: model (hex), year, week, unit. Cards of one production batch
// carry a word 904 too high; with `batchCorrection` those print as the corrected word with the
// unit in the 5000s.
std::string serialNumberText(uint32_t word, bool batchCorrection);

// Whether the word belongs to that batch.
bool isMisnumberedBatchSerial(uint32_t word);

// " Rev: B" for revision 2, " Rev: NC" for 0.
std::string revisionText(uint32_t pcbRevision);

} // namespace orva::card
