#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orva::platform
{

// An icon in the desktop's notification area. It takes no time while nothing happens: its events
// come from a descriptor the event loop watches (-1 where they arrive through the thread's own
// message queue), handed to dispatchEvents().
class NotificationIcon
{
public:
    struct Handlers
    {
        std::function<void()> doubleClicked;
        // The right button was released over the icon, at this point of the screen.
        std::function<void(int x, int y)> menuRequested;
    };

    virtual ~NotificationIcon() = default;
    virtual int eventDescriptor() const = 0;
    virtual void dispatchEvents() = 0;
};

// The image is size x size pixels of 0xAARRGGBB, row by row; the tip shows while the pointer rests
// on the icon where the desktop shows tips. Null when there is no desktop to put it on.
std::unique_ptr<NotificationIcon> createNotificationIcon(const std::vector<uint32_t>& image, int size,
                                                         const std::string& tip,
                                                         NotificationIcon::Handlers handlers);

} // namespace orva::platform
