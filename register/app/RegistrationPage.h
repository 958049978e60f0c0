#pragma once

// One page of the wizard: its fields, check boxes and buttons laid out from the records' tables.
// It shows and reads back the records; the rules of what the values mean live in WizardPages.

#include "orva/register/RegistrationRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <memory>
#include <vector>

namespace orva::registration
{

// The face of the wizard's pages and status window.
inline constexpr const char* wizardFace = "MS Sans Serif";

class RegistrationPage : public juce::Component
{
public:
    explicit RegistrationPage(int page);

    int pageNumber() const { return page; }
    void fill(const RegistrationRecords& records);
    void readBack(RegistrationRecords& records) const;
    // The field of that control, or the page's first field (control 0 or a field that is disabled).
    void focusControl(int control);
    // Called with the button's id when one of the page's buttons ends it.
    std::function<void(int)> onButton;

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    juce::TextEditor& addEditor(int control, size_t maxLength, bool numbersOnly);
    void addLabel(const juce::String& text, juce::Rectangle<int> area, bool bold = false);
    void addButton(int id, const juce::String& text, bool isDefault);
    void layoutPage();

    int page;
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::map<int, std::unique_ptr<juce::TextEditor>> editors;
    std::map<int, std::unique_ptr<juce::ToggleButton>> boxes;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    int defaultButton = 0;
};

} // namespace orva::registration
