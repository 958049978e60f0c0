// orva-card-probe: one control of the cards through the Windows device file, for the end-to-end
// tests under Wine, where it does what orvactl does on Linux.
//   orva-card-probe get ADAPTER DESTINATION SOURCE CONTROL CHANNEL          prints the value
//   orva-card-probe set ADAPTER DESTINATION SOURCE CONTROL CHANNEL VALUE
// Ids are numbers; exit 0 on success, 1 when the driver refuses or is absent, 2 on bad arguments.

#include "orva/driver/CMixerAPI.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace
{

std::optional<long long> number(const char* text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 0);
    if (end == text || *end != '\0')
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    const bool get = argc == 7 && std::strcmp(argv[1], "get") == 0;
    const bool set = argc == 8 && std::strcmp(argv[1], "set") == 0;
    if (!get && !set)
    {
        std::fprintf(stderr,
                     "usage: orva-card-probe get|set ADAPTER DESTINATION SOURCE CONTROL CHANNEL [VALUE]\n");
        return 2;
    }
    long long words[6] = {};
    for (int i = 2; i < argc; ++i)
    {
        const auto value = number(argv[i]);
        if (!value || *value < -0x80000000LL || *value > 0xFFFFFFFFLL ||
            (i < 7 && (*value < 0 || *value > 0xFFFF)))
        {
            std::fprintf(stderr, "orva-card-probe: %s: not a number in range\n", argv[i]);
            return 2;
        }
        words[i - 2] = *value;
    }
    orva::CMixerAPI api;
    if (api.Open() != 0)
    {
        std::fprintf(stderr, "orva-card-probe: no driver\n");
        return 1;
    }
    const auto id = [&words](int i) { return static_cast<uint16_t>(words[i]); };
    if (set)
        return api.SetControl(int(words[0]), id(1), id(2), id(3), id(4), static_cast<uint32_t>(words[5])) == 0
                   ? 0
                   : 1;
    uint32_t value = 0;
    if (api.GetControl(int(words[0]), id(1), id(2), id(3), id(4), &value, sizeof(value)) != 0)
        return 1;
    std::printf("%d\n", static_cast<int32_t>(value));
    return 0;
}
