#pragma once

// The input section: one strip per record channel, with the choice of the physical input that
// feeds it and its level, and the record stream state of each pair.

#include "orva/panels/strips/SendStripSection.h"
#include "orva/panels/strips/SourceNames.h"

#include <optional>

namespace orva
{

class MonitorSourceInputs : public SendStripSection
{
public:
    MonitorSourceInputs(CMixerAPI& api, int adapter);
    ~MonitorSourceInputs() override;

    void updateFromBlock(const card::SharedControlsBlock& block) override;

    // The source menu of strip i, with item ids of source number + 1; the current one ticked.
    juce::PopupMenu buildSourceMenu(int strip);
    // Writes a chosen item (0 = cancelled) and, with `fillFollowing`, consecutive sources to the
    // following strips.
    void chooseSource(int strip, int item, bool fillFollowing);

    OrvaButton& nameButton(int strip) { return *names[size_t(strip)]; }
    const SourceNameContext& card() const { return context; }

    static constexpr int height = 306;

private:
    void otherButtonClicked(int tag) override;
    void showSourceMenu(int strip);
    void showSource(int strip, uint32_t source, const card::SharedControlsBlock& block);
    void setNameStatus(int strip, SourceLock status);
    void refreshCard(const card::SharedControlsBlock& block, bool& relabel);
    void writeSource(int strip, uint32_t source);

    std::array<std::unique_ptr<OrvaButton>, maxStrips> names;
    // The source each caption last showed from the card; empty until the first slow poll and after
    // the user chose one.
    std::array<std::optional<uint32_t>, maxStrips> lastSource{};
    SourceNameContext context;
};

} // namespace orva
