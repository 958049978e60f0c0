#include "orva/platform/NotificationIcon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>
#include <string>

namespace orva::platform
{
namespace
{

// The system-tray protocol: a window docks by asking the owner of the screen's tray selection; it
// is embedded with XEMBED and sized from its minimum-size hint.
constexpr long systemTrayRequestDock = 0;
constexpr unsigned long doubleClickMilliseconds = 400;

class X11NotificationIcon final : public NotificationIcon
{
public:
    X11NotificationIcon(Display* display, const std::vector<uint32_t>& image, int size,
                        const std::string& tip, Handlers handlers)
        : display(display), size(size), handlers(std::move(handlers))
    {
        const int screen = DefaultScreen(display);
        root = RootWindow(display, screen);
        trayAtom = XInternAtom(display, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
        managerAtom = XInternAtom(display, "MANAGER", False);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = background;
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
        window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(size), static_cast<unsigned>(size),
                               0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                               &attributes);
        XSizeHints hints{};
        hints.flags = PMinSize | PBaseSize;
        hints.min_width = hints.min_height = hints.base_width = hints.base_height = size;
        XSetWMNormalHints(display, window, &hints);
        XClassHint classHint{const_cast<char*>("OrvaTrayVolume"), const_cast<char*>("OrvaTrayVolume")};
        XSetClassHint(display, window, &classHint);
        const long xembedInfo[2] = {0, 1}; // version 0, mapped
        const Atom xembedAtom = XInternAtom(display, "_XEMBED_INFO", False);
        XChangeProperty(display, window, xembedAtom, xembedAtom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(xembedInfo), 2);
        XStoreName(display, window, tip.c_str());
        makeImage(image);
        // A notification area that starts later announces itself on the root window.
        XSelectInput(display, root, StructureNotifyMask);
        dock();
        XFlush(display);
    }

    ~X11NotificationIcon() override
    {
        if (picture != nullptr)
            XDestroyImage(picture);
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    int eventDescriptor() const override { return ConnectionNumber(display); }

    void dispatchEvents() override
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
    }

private:
    void handle(const XEvent& event)
    {
        switch (event.type)
        {
        case Expose:
            if (event.xexpose.count == 0 && picture != nullptr)
                XPutImage(display, window, DefaultGC(display, DefaultScreen(display)), picture, 0, 0, 0, 0,
                          static_cast<unsigned>(size), static_cast<unsigned>(size));
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1)
            {
                const bool second = havePress && event.xbutton.time - lastPress <= doubleClickMilliseconds;
                havePress = !second;
                lastPress = event.xbutton.time;
                if (second && handlers.doubleClicked)
                    handlers.doubleClicked();
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button3 && handlers.menuRequested)
                handlers.menuRequested(event.xbutton.x_root, event.xbutton.y_root);
            break;
        case ReparentNotify:
            isDocked = event.xreparent.parent != root;
            break;
        case ClientMessage:
            if (event.xclient.message_type == managerAtom &&
                static_cast<Atom>(event.xclient.data.l[1]) == trayAtom && !isDocked)
                dock();
            break;
        default:
            break;
        }
    }

    void dock()
    {
        const Window manager = XGetSelectionOwner(display, trayAtom);
        if (manager == None)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = manager;
        event.xclient.message_type = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = systemTrayRequestDock;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display, manager, False, NoEventMask, &event);
        XFlush(display);
    }

    // The icon over the area's grey, in the screen's own pixel format.
    void makeImage(const std::vector<uint32_t>& image)
    {
        const int screen = DefaultScreen(display);
        Visual* visual = DefaultVisual(display, screen);
        const int depth = DefaultDepth(display, screen);
        if (visual->c_class != TrueColor || depth < 24 || image.size() < static_cast<size_t>(size * size))
            return;
        picture = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(size), static_cast<unsigned>(size), 32, 0);
        if (picture == nullptr)
            return;
        picture->data =
            static_cast<char*>(std::calloc(static_cast<size_t>(picture->bytes_per_line) * size, 1));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const uint32_t argb = image[static_cast<size_t>(y * size + x)];
                const uint32_t alpha = argb >> 24;
                auto blend = [&](int shift)
                {
                    const uint32_t over = (argb >> shift) & 0xFF;
                    const uint32_t under = (background >> shift) & 0xFF;
                    return (over * alpha + under * (255 - alpha)) / 255;
                };
                XPutPixel(picture, x, y,
                          place(blend(16), visual->red_mask) | place(blend(8), visual->green_mask) |
                              place(blend(0), visual->blue_mask));
            }
    }

    // An 8-bit channel value at the place of the visual's mask for it.
    static unsigned long place(uint32_t value, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        int bits = 0;
        while (((mask >> (shift + bits)) & 1) != 0)
            ++bits;
        const unsigned long scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
        return (scaled << shift) & mask;
    }

    static constexpr unsigned long background = 0xd6d6d6;

    Display* display;
    int size;
    Handlers handlers;
    Window root = 0;
    Window window = 0;
    Atom trayAtom = 0;
    Atom managerAtom = 0;
    XImage* picture = nullptr;
    bool isDocked = false;
    bool havePress = false;
    Time lastPress = 0;
};

} // namespace

std::unique_ptr<NotificationIcon> createNotificationIcon(const std::vector<uint32_t>& image, int size,
                                                         const std::string& tip,
                                                         NotificationIcon::Handlers handlers)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    return std::make_unique<X11NotificationIcon>(display, image, size, tip, std::move(handlers));
}

} // namespace orva::platform
