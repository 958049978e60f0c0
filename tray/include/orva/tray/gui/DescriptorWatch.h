#pragma once

#include <functional>

namespace orva::tray
{

// Runs a callback on the message thread whenever a platform descriptor has data, for as long as
// this object lives. A descriptor of -1 (events that come through the message queue) is ignored.
class DescriptorWatch
{
public:
    DescriptorWatch(int descriptor, std::function<void()> onReadable);
    ~DescriptorWatch();

    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

private:
    int descriptor;
};

} // namespace orva::tray
