// The program's event callback. emit() copies the callback under a short
// lock and calls it with no lock held, so the callback may call back into the
// library.
#pragma once

#include "telvo/TelvoEvents.h"

#include <mutex>

namespace telvo {

class EventSink
{
public:
    void set(Telvo_EventCallback callback, void* user)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callback = callback;
        m_user = user;
    }

    void emit(Event event, long device, int window, int value, void* data = nullptr,
              intptr_t data2 = 0, int extra = 0)
    {
        Telvo_EventCallback callback = nullptr;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_callback;
            user = m_user;
        }
        if (callback)
            callback(event.typeCode(), event.subtype(), device, window, value, data, data2, extra,
                     user);
    }

private:
    std::mutex m_mutex;
    Telvo_EventCallback m_callback = nullptr;
    void* m_user = nullptr;
};

} // namespace telvo
