#include "orva/platform/DesktopSignals.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace orva::platform
{
namespace
{

// A connection of our own, apart from the toolkit's, opened on first use.
Display* display()
{
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

} // namespace

void soundWarningBeep()
{
    if (Display* d = display())
    {
        XBell(d, 0);
        XFlush(d);
    }
}

bool isNumLockOn()
{
    Display* d = display();
    unsigned int state = 0;
    if (d == nullptr || XkbGetIndicatorState(d, XkbUseCoreKbd, &state) != Success)
        return false;
    return (state & 2u) != 0; // the second indicator is num lock
}

} // namespace orva::platform
