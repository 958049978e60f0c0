/*
 * Answers a batch with one control() call per request, in order; a class that can pipeline
 * overrides this, as SocketDeviceFile does.
 */
#include "orva/platform/DeviceFile.h"

namespace orva::platform
{

std::vector<DeviceReply> DeviceFile::controlMany(std::span<const DeviceRequest> requests)
{
    std::vector<DeviceReply> replies;
    replies.reserve(requests.size());
    for (const DeviceRequest& request : requests)
        replies.push_back(control(request.code, request.in, request.out));
    return replies;
}

} // namespace orva::platform
