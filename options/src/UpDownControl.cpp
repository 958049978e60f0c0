/*
 * Stacks two arrow buttons and turns their clicks into onStep calls of +1 or -1, ignored while
 * onStep is unset.
 */
#include "orva/options/UpDownControl.h"

namespace orva::options
{

UpDownControl::UpDownControl()
{
    for (auto* button : {&up, &down})
    {
        button->setWantsKeyboardFocus(false);
        addAndMakeVisible(*button);
    }
    up.onClick = [this]
    {
        if (onStep)
            onStep(+1);
    };
    down.onClick = [this]
    {
        if (onStep)
            onStep(-1);
    };
}

void UpDownControl::resized()
{
    auto area = getLocalBounds();
    // An odd height leaves the spare pixel to the lower button: 19 splits into 9 and 10.
    up.setBounds(area.removeFromTop(getHeight() / 2));
    down.setBounds(area);
}

} // namespace orva::options
