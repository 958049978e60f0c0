/*
 * Builds one wizard page from the record tables and moves values between its controls and a
 * RegistrationRecords. The constructor runs layoutPage, which creates the controls at their final
 * places; the id of a field or check box is its key in editors or boxes, and fill, readBack and
 * focusControl find it there. Records whose control is not on this page are passed over, so one
 * set of records can serve several pages in turn. Buttons, Return and Escape all end in onButton,
 * which the caller sets after construction.
 */
#include "RegistrationPage.h"

#include "orva/desktop/DialogFont.h"
#include "orva/register/WizardPages.h"

namespace orva::registration
{
namespace
{

// Pixels, except boxColumns. The page width bounds the rest: 500 - 2 * 14 - 130 leaves 342 for a
// field beside its label, and (500 - 28 - 10) / 3 gives check box columns of 154.
constexpr int pageWidth = 500;
constexpr int margin = 14;
constexpr int rowHeight = 22;
constexpr int rowGap = 5;
constexpr int labelWidth = 130;
constexpr int boxColumns = 3;
constexpr int boxHeight = 20;
constexpr int buttonHeight = 26;

juce::Font dialogFont(bool bold = false)
{
    return desktop::dialogFont(wizardFace, 14.0f, bold ? juce::Font::bold : juce::Font::plain);
}

} // namespace

RegistrationPage::RegistrationPage(int pageNumber) : page(pageNumber)
{
    setWantsKeyboardFocus(true);
    layoutPage();
}

void RegistrationPage::addLabel(const juce::String& text, juce::Rectangle<int> area, bool bold)
{
    auto label = std::make_unique<juce::Label>(juce::String(), text);
    label->setFont(dialogFont(bold));
    label->setBounds(area);
    label->setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(*label);
    labels.push_back(std::move(label));
}

juce::TextEditor& RegistrationPage::addEditor(int control, size_t maxLength, bool numbersOnly)
{
    auto editor = std::make_unique<juce::TextEditor>(juce::String(control));
    editor->setComponentID(juce::String(control));
    editor->setFont(dialogFont());
    editor->setJustification(juce::Justification::centredLeft);
    // The limit counts characters, while the records count bytes, which is why readBack cuts
    // again. An empty list of allowed characters admits any.
    editor->setInputRestrictions(int(maxLength), numbersOnly ? "0123456789" : juce::String());
    editor->setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    editor->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    editor->setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff7a7a7a));
    editor->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xff1c5fb4));
    // Counts what exists before this field is stored, so the first control gets 1; 0 would mean no
    // explicit order. Fields and check boxes share one sequence, so Tab follows the order of
    // creation in layoutPage.
    editor->setExplicitFocusOrder(int(editors.size() + boxes.size()) + 1);
    // Return in a one-line field presses the page's default button, as in any dialog.
    editor->onReturnKey = [this]
    {
        // Read at the key press, not now: fields are created before the buttons, when
        // defaultButton is still 0 and onButton is not yet set.
        if (onButton)
            onButton(defaultButton);
    };
    // Escape in a field is the page's "Close", as it is anywhere else on the page.
    editor->onEscapeKey = [this]
    {
        if (onButton)
            onButton(buttonClose);
    };
    addAndMakeVisible(*editor);
    auto& ref = *editor;
    editors[control] = std::move(editor);
    return ref;
}

void RegistrationPage::addButton(int id, const juce::String& text, bool isDefault)
{
    auto button = std::make_unique<juce::TextButton>(text);
    button->setComponentID(juce::String(id));
    button->onClick = [this, id]
    {
        if (onButton)
            onButton(id);
    };
    if (isDefault)
    {
        // What Return will send. layoutPage marks one button per page; a later mark would replace
        // an earlier one.
        defaultButton = id;
        button->setColour(juce::TextButton::buttonColourId, juce::Colour(0xffd6e2f2));
        button->setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    }
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
}

void RegistrationPage::layoutPage()
{
    const RegistrationRecords tables;
    int y = margin;
    const int fieldWidth = pageWidth - 2 * margin - labelWidth;

    // A row advances y by 27. With a hint the field shrinks from 342 to 242 and the hint starts 6
    // past its end, at x 392, reaching the right margin at 486.
    auto textRow = [&](const TextFieldRecord& f, const juce::String& hint = {})
    {
        addLabel(f.label, {margin, y, labelWidth, rowHeight});
        auto& editor = addEditor(f.control, maxTextFieldLength, false);
        const int hintWidth = hint.isEmpty() ? 0 : 100;
        editor.setBounds(margin + labelWidth, y, fieldWidth - hintWidth, rowHeight);
        if (hint.isNotEmpty())
            addLabel(hint, {margin + labelWidth + fieldWidth - hintWidth + 6, y, hintWidth - 6, rowHeight});
        y += rowHeight + rowGap;
    };
    // Places a bold heading, the boxes of that question three to a row and, unless other is null,
    // its free-text field. other points into tables, so it is valid only while layoutPage runs.
    auto question = [&](const char* text, const TextFieldRecord* other)
    {
        addLabel(text, {margin, y, pageWidth - 2 * margin, rowHeight}, true);
        y += rowHeight;
        int column = 0;
        const int columnWidth = (pageWidth - 2 * margin - 10) / boxColumns;
        for (const CheckBoxRecord& b : tables.checkBoxes)
        {
            // Compares addresses, not letters: a record belongs to the group when it holds the
            // same questions constant that was passed in.
            if (b.question != text)
                continue;
            auto box = std::make_unique<juce::ToggleButton>(b.label);
            box->setComponentID(juce::String(b.control));
            box->setColour(juce::ToggleButton::textColourId, juce::Colours::black);
            box->setColour(juce::ToggleButton::tickColourId, juce::Colours::black);
            box->setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(0xff505050));
            box->setExplicitFocusOrder(int(editors.size() + boxes.size()) + 1);
            box->setBounds(margin + 10 + column * columnWidth, y, columnWidth, boxHeight);
            addAndMakeVisible(*box);
            boxes[b.control] = std::move(box);
            if (++column == boxColumns)
            {
                column = 0;
                y += boxHeight;
            }
        }
        // Closes a row that was begun but not filled: four boxes leave column at 1 and need 20
        // more, while three have already wrapped to 0 and advanced y.
        if (column != 0)
            y += boxHeight;
        if (other != nullptr)
        {
            const int indent = 10;
            const bool labelled = std::string(other->label).size() > 0;
            if (labelled)
                addLabel(other->label, {margin + indent, y, 60, rowHeight});
            auto& editor = addEditor(other->control, maxTextFieldLength, false);
            const int x = margin + indent + (labelled ? 60 : 0);
            editor.setBounds(x, y, pageWidth - margin - x, rowHeight);
            y += rowHeight;
        }
        y += rowGap + 4;
    };

    for (const TextFieldRecord& f : tables.textFields)
    {
        if (f.page != page)
            continue;
        if (f.question == nullptr)
            textRow(f, f.control == 2004 ? "MM/DD/YYYY" : "");
    }
    if (page == 2)
    {
        y += rowGap;
        for (const SerialRecord& s : tables.serials)
        {
            addLabel(s.label, {margin, y, labelWidth, rowHeight});
            // Ten digits hold the largest 32-bit number, 4294967295, but also larger ones such as
            // 9999999999, which serialFieldValue reads as 0.
            addEditor(s.control, 10, true).setBounds(margin + labelWidth, y, 120, rowHeight);
            y += rowHeight + rowGap;
        }
    }
    if (page == 3)
    {
        question(questions::heardAbout, tables.textField("Refer"));
        question(questions::magazines, tables.textField("Magazine"));
        question(questions::use, nullptr);
        question(questions::software, tables.textField("Software"));
    }
    if (page == 4)
    {
        question(questions::purchase, tables.textField("Purchase"));
        question(questions::future, tables.textField("NewFeatures"));
        addLabel(commentsLabel, {margin, y, pageWidth - 2 * margin, rowHeight}, true);
        y += rowHeight;
        auto& comments = addEditor(commentsControl, maxCommentsLength, false);
        comments.setMultiLine(true, true);
        comments.setReturnKeyStartsNewLine(true);
        // Return belongs to the text here, so the default-button handler from addEditor is taken
        // off; Escape keeps its handler.
        comments.onReturnKey = nullptr;
        comments.setBounds(margin, y, pageWidth - 2 * margin, 3 * rowHeight);
        y += 3 * rowHeight + rowGap;
    }

    y += 8;
    const int buttonWidth = 90;
    // Buttons are placed from the right: Close at x 396, then Next or Register at 298, then
    // Previous at 200.
    int x = pageWidth - margin - buttonWidth;
    auto place = [&](int id, const juce::String& text, bool isDefault)
    {
        addButton(id, text, isDefault);
        buttons.back()->setBounds(x, y, buttonWidth, buttonHeight);
        x -= buttonWidth + 8;
    };
    place(buttonClose, "Close", false);
    if (page == pageCount)
        place(buttonRegister, "Register", true);
    else
        place(buttonNext, "Next >", true);
    if (page > 1)
        place(buttonPrevious, "< Previous", false);
    // Comes last, since only now does y hold the height of all the rows.
    setSize(pageWidth, y + buttonHeight + margin);
}

bool RegistrationPage::keyPressed(const juce::KeyPress& key)
{
    // Takes keys that the focused child left unused. They count only without modifiers, and with
    // no handler set they are passed on to the parent.
    if (!onButton || (key != juce::KeyPress::returnKey && key != juce::KeyPress::escapeKey))
        return false;
    onButton(key == juce::KeyPress::returnKey ? defaultButton : buttonClose);
    return true;
}

void RegistrationPage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xffece9e2));
}

void RegistrationPage::fill(const RegistrationRecords& records)
{
    for (const TextFieldRecord& f : records.textFields)
        if (auto it = editors.find(f.control); it != editors.end())
            it->second->setText(juce::String::fromUTF8(f.value.c_str()), false);
    for (const SerialRecord& s : records.serials)
        if (auto it = editors.find(s.control); it != editors.end())
        {
            // A card's number is shown greyed and cannot be changed, yet stays legible.
            auto& field = *it->second;
            // An empty record (0) gives an empty field, and 7 gives "0007", which readBack turns
            // into 7 again. The text goes in before applyColourToAllText, which recolours what is
            // there.
            field.setText(serialFieldText(s.value), false);
            field.setReadOnly(!s.userTyped);
            field.setCaretVisible(s.userTyped);
            field.setWantsKeyboardFocus(s.userTyped);
            field.setMouseClickGrabsKeyboardFocus(s.userTyped);
            field.setColour(juce::TextEditor::backgroundColourId,
                            s.userTyped ? juce::Colours::white : juce::Colour(0xffe4e2dc));
            field.applyColourToAllText(s.userTyped ? juce::Colours::black : juce::Colour(0xff5a5a5a));
        }
    for (const CheckBoxRecord& b : records.checkBoxes)
        if (auto it = boxes.find(b.control); it != boxes.end())
            it->second->setToggleState(b.checked, juce::dontSendNotification);
    if (auto it = editors.find(commentsControl); it != editors.end())
        it->second->setText(records.comments, false);
}

void RegistrationPage::readBack(RegistrationRecords& records) const
{
    for (SerialRecord& s : records.serials)
        if (auto it = editors.find(s.control); it != editors.end())
            s.value = serialFieldValue(it->second->getText().toStdString());
    if (auto it = editors.find(commentsControl); it != editors.end())
        records.comments = filteredComments(it->second->getText().toStdString());
    for (TextFieldRecord& f : records.textFields)
        if (auto it = editors.find(f.control); it != editors.end())
        {
            f.value = it->second->getText().toStdString();
            // At most 127 bytes, never cutting a character in two.
            if (f.value.size() > maxTextFieldLength)
            {
                // value[cut] is the first byte to go; while it is a continuation byte (10xxxxxx),
                // cutting there would split a character. For 126 ASCII letters and a two-byte "é",
                // byte 127 is a continuation, so cut falls to 126 and the "é" goes whole.
                size_t cut = maxTextFieldLength;
                while (cut > 0 && (static_cast<unsigned char>(f.value[cut]) & 0xC0) == 0x80)
                    --cut;
                f.value.resize(cut);
            }
        }
    for (CheckBoxRecord& b : records.checkBoxes)
        if (auto it = boxes.find(b.control); it != boxes.end())
            b.checked = it->second->getToggleState();
}

void RegistrationPage::focusControl(int control)
{
    // An id this page has no field for, such as 0, leads to the search below. JUCE gives focus
    // only to a component on screen, so the page must be showing by now.
    if (auto it = editors.find(control); it != editors.end() && !it->second->isReadOnly())
    {
        it->second->grabKeyboardFocus();
        return;
    }
    // The first field that can be typed into, in the page's order.
    juce::TextEditor* first = nullptr;
    // The map runs by control id, which need not be the order on the page, so the focus orders
    // from addEditor decide.
    for (auto& [id, editor] : editors)
        if (editor->isEnabled() &&
            (first == nullptr || editor->getExplicitFocusOrder() < first->getExplicitFocusOrder()))
            first = editor.get();
    if (first != nullptr)
        first->grabKeyboardFocus();
}

} // namespace orva::registration
