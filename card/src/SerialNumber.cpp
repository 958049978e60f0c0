#include "orva/card/SerialNumber.h"

#include <cstdio>

namespace orva::card
{
namespace
{

constexpr uint32_t batchOffset = 904;

struct SerialFields
{
    unsigned long model, year, week, unit;
};

SerialFields fieldsOf(uint32_t w)
{
    return {w >> 24, ((w >> 20) & 0xF) + 16 * ((w >> 18) & 0x3), (w >> 12) & 0x3F, w & 0xFFF};
}

struct BatchRow
{
    uint32_t model, week, firstUnit, lastUnit;
};

constexpr BatchRow misnumberedBatch[] = {
    {0x24, 24, 101, 350}, {0x25, 24, 101, 200}, {0x21, 30, 101, 350}, {0x20, 31, 101, 200},
    {0x23, 32, 101, 300}, {0x24, 33, 101, 700}, {0x25, 35, 101, 250},
};

} // namespace

bool isMisnumberedBatchSerial(uint32_t word)
{
    if (fieldsOf(word).year != 6)
        return false;
    const SerialFields g = fieldsOf(word - batchOffset);
    for (const BatchRow& row : misnumberedBatch)
    {
        if (g.model == row.model && g.week == row.week && g.unit >= row.firstUnit && g.unit <= row.lastUnit)
            return true;
    }
    return false;
}

std::string serialNumberText(uint32_t word, bool batchCorrection)
{
    char text[32];
    if (batchCorrection && isMisnumberedBatchSerial(word))
    {
        const SerialFields g = fieldsOf(word - batchOffset);
        std::snprintf(text, sizeof(text), "%02lx%02ld%02ld5%03ld", g.model, long(g.year), long(g.week),
                      long(g.unit));
        return text;
    }
    const SerialFields f = fieldsOf(word);
    std::snprintf(text, sizeof(text), "%02lx%02ld%02ld%04ld", f.model, long(f.year), long(f.week),
                  long(f.unit));
    return text;
}

std::string revisionText(uint32_t pcbRevision)
{
    if (pcbRevision == 0)
        return " Rev: NC";
    if (pcbRevision <= 26)
        return std::string(" Rev: ") + char('A' - 1 + int(pcbRevision));
    // Beyond Z a letter would be garbage; the number still tells support something.
    return " Rev: " + std::to_string(pcbRevision);
}

} // namespace orva::card
