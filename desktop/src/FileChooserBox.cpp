/*
 * Runs a modal file chooser and adds to it that Return on a typed full path confirms the choice.
 * chooseFile builds filter, browser and box, finds the box's confirm button by its text and hands
 * takeTypedPathOnReturn a callback that clicks it. A typed path thus ends the modal loop the same
 * way as a mouse click.
 */
#include "orva/desktop/FileChooserBox.h"

namespace orva::desktop
{
namespace
{

// The first of `parent`'s components of the given kind, at any depth, that `wanted` accepts.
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

void takeTypedPathOnReturn(juce::FileBrowserComponent& browser, std::function<void()> confirm)
{
    auto* nameBox = firstChildOf<juce::TextEditor>(browser, [](juce::TextEditor&) { return true; });
    if (nameBox == nullptr)
        return;
    // Assigning onReturnKey replaces the browser's own handler, so a copy of it is kept and
    // called; without it the browser would no longer move to the typed folder.
    nameBox->onReturnKey =
        [browsersOwn = nameBox->onReturnKey, nameBox, &browser, confirm = std::move(confirm)]
    {
        // Read before the browser's handler runs, since that handler may rewrite the name box as
        // it moves.
        const bool typedPath = nameBox->getText().containsChar(juce::File::getSeparatorChar());
        if (browsersOwn)
            browsersOwn();
        // A typed folder only moves the browser; it does not confirm.
        if (typedPath && browser.currentFileIsValid() && !browser.getSelectedFile(0).isDirectory())
            confirm();
    };
}

std::optional<juce::File> chooseFile(const FileChoice& choice, const juce::File& folder,
                                     juce::Component* owner)
{
    int flags = juce::FileBrowserComponent::canSelectFiles;
    if (choice.save)
        flags |= juce::FileBrowserComponent::saveMode |
                 (choice.askBeforeReplacing ? juce::FileBrowserComponent::warnAboutOverwriting : 0);
    else
        flags |= juce::FileBrowserComponent::openMode;
    juce::WildcardFileFilter filter(choice.pattern, "*", choice.patternDescription);
    // The browser keeps a pointer to the filter and the box refers to the browser, so they must be
    // declared in this order.
    juce::FileBrowserComponent browser(flags, folder, &filter, nullptr);
    juce::FileChooserDialogBox box(choice.title, {}, browser, choice.save, choice.background);

    const juce::String confirmText = choice.save ? "Save" : "Open";
    // Null when no button carries this text, or once the button is deleted; Return then only does
    // what the browser does itself.
    juce::Component::SafePointer<juce::TextButton> confirm(firstChildOf<juce::TextButton>(
        box, [&](juce::TextButton& b) { return b.getButtonText() == confirmText; }));
    takeTypedPathOnReturn(browser,
                          [confirm]
                          {
                              if (confirm != nullptr)
                                  confirm->triggerClick();
                          });
    box.centreAroundComponent(owner, 600, 500);
    const bool chosen = box.runModalLoop() != 0;
    box.setVisible(false);
    if (!chosen)
        return std::nullopt;
    return browser.getSelectedFile(0);
}

} // namespace orva::desktop
