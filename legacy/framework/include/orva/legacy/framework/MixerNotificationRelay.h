#pragma once

// Hands the mixer library's change notifications, which arrive on a library thread, to the
// message thread. Open a mixer with `callback()` and `instance()` and CALLBACK_FUNCTION; the
// handler runs on the message thread for each line or control change, and never after the relay
// is gone.

#include "orva/platform/MultimediaMixer.h"

#include <functional>
#include <juce_events/juce_events.h>
#include <memory>

namespace orva::legacy
{

class MixerNotificationRelay
{
public:
    using Handler = std::function<void(HMIXER mixer, UINT message, DWORD id)>;

    explicit MixerNotificationRelay(Handler handler);
    ~MixerNotificationRelay();

    DWORD_PTR callback() const;
    DWORD_PTR instance() const;

private:
    struct Shared;
    static void CALLBACK relay(HMIXER mixer, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                               DWORD_PTR param2);

    std::shared_ptr<Shared> shared;
    std::weak_ptr<Shared>* token;
};

} // namespace orva::legacy
