#include "orva/legacy/framework/MixerNotificationRelay.h"

#include <deque>
#include <mutex>

namespace orva::legacy
{

struct MixerNotificationRelay::Shared
{
    std::mutex lock;
    Handler handler;
};

// The instance word points at a token that lives for the process: the library may call after the
// relay is destroyed (a notification in flight), and must then find the relay gone. One token of a
// few words per open card, never freed: all are kept in one list that lives as long.
MixerNotificationRelay::MixerNotificationRelay(Handler handler) : shared(std::make_shared<Shared>())
{
    static std::mutex tokensLock;
    static auto& tokens = *new std::deque<std::weak_ptr<Shared>>;
    {
        std::lock_guard<std::mutex> guard(tokensLock);
        token = &tokens.emplace_back(shared);
    }
    shared->handler = std::move(handler);
}

MixerNotificationRelay::~MixerNotificationRelay()
{
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->handler = nullptr;
}

DWORD_PTR MixerNotificationRelay::callback() const
{
    return reinterpret_cast<DWORD_PTR>(&MixerNotificationRelay::relay);
}

DWORD_PTR MixerNotificationRelay::instance() const
{
    return reinterpret_cast<DWORD_PTR>(token);
}

void CALLBACK MixerNotificationRelay::relay(HMIXER mixer, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                            DWORD_PTR)
{
    if (instance == 0 || (message != MM_MIXM_LINE_CHANGE && message != MM_MIXM_CONTROL_CHANGE))
        return;
    const std::weak_ptr<Shared> target = *reinterpret_cast<std::weak_ptr<Shared>*>(instance);
    const DWORD id = static_cast<DWORD>(param1);
    juce::MessageManager::callAsync(
        [target, mixer, message, id]
        {
            const std::shared_ptr<Shared> alive = target.lock();
            if (alive == nullptr)
                return;
            Handler handler;
            {
                std::lock_guard<std::mutex> guard(alive->lock);
                handler = alive->handler;
            }
            if (handler)
                handler(mixer, message, id);
        });
}

} // namespace orva::legacy
