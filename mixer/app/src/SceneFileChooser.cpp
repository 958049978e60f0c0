#include "orva/app/SceneFileChooser.h"

#include "orva/palette/Palette.h"
#include "orva/scene/SceneFormat.h"

namespace orva::app
{
#ifndef _WIN32
namespace
{

// The browser's name box, to which the Return hook is attached.
juce::TextEditor* nameBoxOf(juce::FileBrowserComponent& browser)
{
    for (juce::Component* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
            return editor;
    return nullptr;
}

juce::Button* confirmButtonOf(juce::FileChooserDialogBox& box, const juce::String& text)
{
    juce::Button* found = nullptr;
    std::function<void(juce::Component&)> search = [&](juce::Component& c)
    {
        for (juce::Component* child : c.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*>(child);
                button != nullptr && button->getButtonText() == text)
                found = button;
            search(*child);
        }
    };
    search(box);
    return found;
}

} // namespace
#endif

juce::File sceneFolderToOpen(const juce::String& remembered)
{
    const juce::File folder = juce::File::isAbsolutePath(remembered) ? juce::File(remembered) : juce::File();
    if (folder.isDirectory())
        return folder;
    const juce::File documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents
                                   : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

std::optional<juce::File> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                          [[maybe_unused]] juce::Component* parent)
{
    const bool save = choice == SceneChoice::save;
    const juce::String title = save ? "Save Scene" : "Open Scene";
#ifdef _WIN32
    juce::FileChooser chooser(title, folder, scene::sceneFilePattern, true);
    if (!(save ? chooser.browseForFileToSave(true) : chooser.browseForFileToOpen()))
        return std::nullopt;
    return chooser.getResult();
#else
    const int flags = juce::FileBrowserComponent::canSelectFiles |
                      (save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);
    juce::WildcardFileFilter filter(scene::sceneFilePattern, "*", "Scene files");
    juce::FileBrowserComponent browser(flags, folder, &filter, nullptr);
    juce::FileChooserDialogBox box(title, {}, browser, save, juce::Colour(palette::face));

    // A full path typed into the name box: the browser only moves to its folder on Return; the
    // choice is then taken as if the button had been pressed.
    juce::Component::SafePointer<juce::Button> confirm(confirmButtonOf(box, save ? "Save" : "Open"));
    if (juce::TextEditor* nameBox = nameBoxOf(browser))
    {
        nameBox->onReturnKey = [browsersOwn = nameBox->onReturnKey, nameBox, &browser, confirm]
        {
            const bool typedPath = nameBox->getText().containsChar(juce::File::getSeparatorChar());
            if (browsersOwn)
                browsersOwn();
            if (typedPath && confirm != nullptr && browser.currentFileIsValid() &&
                !browser.getSelectedFile(0).isDirectory())
                confirm->triggerClick();
        };
    }
    box.centreAroundComponent(parent, 600, 500);
    const bool chosen = box.runModalLoop() != 0;
    box.setVisible(false);
    if (!chosen)
        return std::nullopt;
    return browser.getSelectedFile(0);
#endif
}

} // namespace orva::app
