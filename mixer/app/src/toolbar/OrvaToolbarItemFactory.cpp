/*
 * Supplies the toolbar with its item ids, their default order and the components themselves. Scene
 * buttons trigger commands, while the rate combo and the show buttons report to the ToolbarTarget.
 * Icons are unpacked from the built-in zip archive at the first request and kept as drawings for
 * later ones. iconNames and iconDrawables run in parallel, so an entry must have the same index in
 * both.
 */
#include "orva/app/toolbar/OrvaToolbarItemFactory.h"

#include "orva/app/MixerCommands.h"
#include "orva/app/toolbar/ComboBoxToolbarItem.h"
#include "orva/app/toolbar/TextButtonToolbarItem.h"
#include "orva/app/toolbar/ToolbarIcons.h"

namespace orva::app
{

OrvaToolbarItemFactory::OrvaToolbarItemFactory(ToolbarTarget& t, juce::ApplicationCommandManager* manager)
    : target(t), commandManager(manager)
{
}

void OrvaToolbarItemFactory::getAllToolbarItemIds(juce::Array<int>& ids)
{
    using namespace toolbar_ids;
    // The separator and spacer ids are enum values of the base class; the casts give the list a
    // single type.
    for (int id : {open, saveAs, rateSelect, showAdapter, showRecord, showPlay, int(separatorBarId),
                   int(spacerId), int(flexibleSpacerId)})
        ids.add(id);
}

void OrvaToolbarItemFactory::getDefaultItemSet(juce::Array<int>& ids)
{
    using namespace toolbar_ids;
    for (int id : {int(separatorBarId), open, saveAs, int(separatorBarId), rateSelect, int(separatorBarId),
                   showAdapter, showRecord, showPlay, int(separatorBarId), int(flexibleSpacerId),
                   int(spacerId), int(separatorBarId)})
        ids.add(id);
}

// The caller owns the new component. An id without a case gives null.
juce::ToolbarItemComponent* OrvaToolbarItemFactory::createItem(int itemId)
{
    const auto sceneButton = [this, itemId](const char* label, const char* iconFile, int commandId)
    {
        auto* button = new juce::ToolbarButton(itemId, label, icon(iconFile), nullptr);
        // Without a manager the button is still made but triggers nothing. The true takes the
        // tooltip from the command.
        if (commandManager != nullptr)
            button->setCommandToTrigger(commandManager, commandId, true);
        return button;
    };
    switch (itemId)
    {
    case toolbar_ids::open:
        return sceneButton("open", "document-open.svg", command_ids::openScene);
    case toolbar_ids::saveAs:
        return sceneButton("save as", "document-save-as.svg", command_ids::saveScene);
    case toolbar_ids::rateSelect:
        return new ComboBoxToolbarItem(itemId, target);
    case toolbar_ids::showAdapter:
        return new TextButtonToolbarItem(itemId, "Adapter", "Show/Hide Adapter Panel", target);
    case toolbar_ids::showRecord:
        return new TextButtonToolbarItem(itemId, "Record", "Show/Hide Record Sources", target);
    case toolbar_ids::showPlay:
        return new TextButtonToolbarItem(itemId, "Play", "Show/Hide Play Sources", target);
    default:
        return nullptr;
    }
}

std::unique_ptr<juce::Drawable> OrvaToolbarItemFactory::icon(const juce::String& fileName)
{
    if (!iconsLoaded)
        loadIcons();
    const int index = iconNames.indexOf(fileName);
    if (index < 0 || iconDrawables[size_t(index)] == nullptr)
        return nullptr;
    // The button takes ownership of its drawing, so it gets a copy and the original stays for the
    // next request.
    return iconDrawables[size_t(index)]->createCopy();
}

void OrvaToolbarItemFactory::loadIcons()
{
    // Set before the work, so an archive that yields nothing is not unpacked again at each
    // request.
    iconsLoaded = true;
    // The false means the stream reads the archive's bytes in place, so they must outlive it. The
    // true hands the stream to the ZipFile, which deletes it.
    juce::ZipFile archive(
        new juce::MemoryInputStream(toolbarIconArchive().data(), toolbarIconArchive().size(), false), true);
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const std::unique_ptr<juce::InputStream> stream(archive.createStreamForEntry(i));
        // An entry that cannot be opened is added to neither list, which keeps the indexes in
        // step.
        if (stream == nullptr)
            continue;
        juce::MemoryBlock svg;
        stream->readIntoMemoryBlock(svg);
        iconNames.add(archive.getEntry(i)->filename);
        // Data that is not an image is stored as null for the same reason, and icon() tests for
        // that.
        iconDrawables.push_back(juce::Drawable::createFromImageData(svg.getData(), svg.getSize()));
    }
}

} // namespace orva::app
