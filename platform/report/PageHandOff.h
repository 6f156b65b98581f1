#pragma once
// Laid-out pages handed from the thread that lays them out to the thread that draws them into a
// file, a few at a time so that memory stays flat. Each page travels with the run's fonts as they
// were when it was laid out (a copy that shares its data: the run may add fonts meanwhile) and its
// items placed by the run's measures, which belong to the laying-out thread.
#include "platform/report/DisplayList.h"
#include "platform/report/PageGeometry.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class PageHandOff {
public:
    struct Item {
        std::shared_ptr<const Page> page;
        FontTable fonts;
        std::vector<PageGeometry::ItemPlacement> placed;
    };

    // Waits for room; false once the drawing side has stopped.
    bool Push(Item item)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_items.size() < Capacity || m_stopped; });
        if (m_stopped)
            return false;
        m_items.push_back(std::move(item));
        m_changed.notify_all();
        return true;
    }
    // No more pages: the drawing side ends once it has drawn those handed over.
    void Close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }
    // Waits for the next page; false when closed and every page was taken.
    bool Pop(Item &item)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_closed || m_stopped; });
        if (m_items.empty() || m_stopped)
            return false;
        item = std::move(m_items.front());
        m_items.pop_front();
        m_changed.notify_all();
        return true;
    }
    // The drawing side failed: the laying-out side stops handing pages over.
    void Stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    static constexpr size_t Capacity = 4;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    bool m_closed = false;
    bool m_stopped = false;
};
