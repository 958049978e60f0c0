#include "orva/legacy/app/SceneFiles.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{
namespace
{

// The browser's name box, and the button that takes the choice.
template <typename Kind> Kind* firstChildOf(juce::Component& parent, const std::function<bool(Kind&)>& wanted)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Kind*>(child); found != nullptr && wanted(*found))
            return found;
        if (Kind* inner = firstChildOf<Kind>(*child, wanted))
            return inner;
    }
    return nullptr;
}

} // namespace

std::filesystem::path sceneSavePath(const std::filesystem::path& chosen)
{
    std::filesystem::path path = chosen;
    return path.replace_extension("oms");
}

std::optional<std::string> sceneFileOnCommandLine(const juce::String& commandLine)
{
    juce::StringArray arguments;
    arguments.addTokens(commandLine, true);
    arguments.removeEmptyStrings();
    for (const juce::String& argument : arguments)
        if (!argument.startsWithChar('-'))
            return argument.unquoted().toStdString();
    return std::nullopt;
}

std::optional<std::filesystem::path> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                                     juce::Component* owner)
{
    const bool save = choice == SceneChoice::save;
    const juce::String title = save ? "Save Scene" : "Open Scene";
    const int flags =
        juce::FileBrowserComponent::canSelectFiles |
        (save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
              : juce::FileBrowserComponent::openMode);
    juce::WildcardFileFilter filter(sceneFilter, "*", sceneFilterName);
    juce::FileBrowserComponent browser(flags, folder, &filter, nullptr);
    juce::FileChooserDialogBox box(title, {}, browser, save, juce::Colour(palette::buttonFace));

    // A full path typed into the name box is taken with Return as if the button had been pressed
    // (the browser alone would only move to its folder).
    juce::Component::SafePointer<juce::TextButton> confirm(firstChildOf<juce::TextButton>(
        box, [&](juce::TextButton& b) { return b.getButtonText() == (save ? "Save" : "Open"); }));
    if (auto* nameBox = firstChildOf<juce::TextEditor>(browser, [](juce::TextEditor&) { return true; }))
        nameBox->onReturnKey = [browsersOwn = nameBox->onReturnKey, nameBox, &browser, confirm]
        {
            const bool typedPath = nameBox->getText().containsChar(juce::File::getSeparatorChar());
            if (browsersOwn)
                browsersOwn();
            if (typedPath && confirm != nullptr && browser.currentFileIsValid() &&
                !browser.getSelectedFile(0).isDirectory())
                confirm->triggerClick();
        };
    box.centreAroundComponent(owner, 600, 500);
    const bool chosen = box.runModalLoop() != 0;
    box.setVisible(false);
    if (!chosen)
        return std::nullopt;
    const juce::File file = browser.getSelectedFile(0);
    if (!save && !file.existsAsFile())
        return std::nullopt;
    return std::filesystem::path(file.getFullPathName().toStdString());
}

} // namespace orva::legacy
