#pragma once

// The play section: one strip per play channel, mixed into the selected output pair, with the
// play stream state of each pair. Meters only where the driver offers play meters.

#include "orva/panels/strips/SendStripSection.h"

namespace orva
{

class MonitorSourcePlay : public SendStripSection
{
public:
    MonitorSourcePlay(CMixerAPI& api, int adapter);
    ~MonitorSourcePlay() override;

    void updateFromBlock(const card::SharedControlsBlock& block) override;

    bool hasPlayMeters() const { return withMeters; }

    static constexpr int height = 285;

private:
    bool withMeters = false;
};

} // namespace orva
