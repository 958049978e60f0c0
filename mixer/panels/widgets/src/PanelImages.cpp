/*
 * Turns PNG byte arrays built into the program into JUCE images. Each accessor hands its array to
 * decode, which goes through JUCE's image cache, so repeated calls can share one decoded image
 * instead of decoding again.
 */
#include "orva/panels/widgets/PanelImages.h"

#include "PanelImageData.h"

namespace orva::panel_images
{
namespace
{

juce::Image decode(const unsigned char* data, size_t size)
{
    return juce::ImageCache::getFromMemory(data, static_cast<int>(size));
}

} // namespace

juce::Image panScale()
{
    // sizeof needs the array itself here; a pointer would give only the pointer's size.
    return decode(image_data::pan_scale_png, sizeof(image_data::pan_scale_png));
}
juce::Image panKnob()
{
    return decode(image_data::pan_knob_png, sizeof(image_data::pan_knob_png));
}
juce::Image linkOff()
{
    return decode(image_data::link_off_png, sizeof(image_data::link_off_png));
}
juce::Image linkOn()
{
    return decode(image_data::link_on_png, sizeof(image_data::link_on_png));
}
juce::Image faderThumb()
{
    return decode(image_data::fader_thumb_png, sizeof(image_data::fader_thumb_png));
}
juce::Image menuLogo()
{
    return decode(image_data::menu_logo_png, sizeof(image_data::menu_logo_png));
}

} // namespace orva::panel_images
