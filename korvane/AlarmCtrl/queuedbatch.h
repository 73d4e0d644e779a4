#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QtGlobal>
#include <QObject>

// Hands records to a later turn of the receiver's event loop, as a queued call per record would, but in
// batches: what arrives before that turn goes over in one queued call, in arrival order. One turn handles
// at most a slice of them and posts the rest behind whatever else waits, so a burst of alarms never holds
// the event loop for long. Append on the receiver's thread only; calls still queued when the receiver is
// destroyed are dropped with it.
template <class T>
class QueuedBatch
{
public:
    using Handler = std::function<void(const std::vector<T>& slice)>;

    QueuedBatch(QObject* receiver, int sliceSize, Handler handler)
        : m_receiver(receiver)
        , m_sliceSize(sliceSize > 0 ? sliceSize : 1)
        , m_handler(std::move(handler))
    {
    }

    void Append(const T& item)
    {
        m_items.push_back(item);
        Post();
    }

    int PendingCount() const { return int(m_items.size()); }

    // Handles everything waiting now, in slices, without going back to the event loop.
    void Flush()
    {
        while (!m_items.empty())
            HandleSlice();
    }

private:
    void Post()
    {
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(m_receiver, [this] { Drain(); }, Qt::QueuedConnection);
    }

    void Drain()
    {
        m_posted = false;
        HandleSlice();
        if (!m_items.empty())
            Post();
    }

    void HandleSlice()
    {
        // Records that arrive while a slice is handled join the queue behind it; the slice is the turn's
        // own, so a nested event loop inside the handler cannot touch it.
        std::vector<T> slice;
        slice.reserve(size_t(qMin(m_sliceSize, int(m_items.size()))));
        while (int(slice.size()) < m_sliceSize && !m_items.empty()) {
            slice.push_back(std::move(m_items.front()));
            m_items.pop_front();
        }
        if (!slice.empty())
            m_handler(slice);
    }

    QObject* m_receiver;
    int m_sliceSize;
    Handler m_handler;
    std::deque<T> m_items;
    bool m_posted = false;
};
