#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QObject>

// Hands records to a later turn of the receiver's event loop, as a queued call per record would, but in
// one queued call for everything that arrived before that turn, in arrival order. The records reach the
// handler together, exactly where the first of them would have been delivered alone; the queued calls
// of one hand-over were delivered in one go as well, so no timer or input comes between them either way.
// Append on the receiver's thread only; a call still queued when the receiver is destroyed is dropped with it.
template <class T>
class QueuedBatch
{
public:
    using Handler = std::function<void(const std::vector<T>& batch)>;

    QueuedBatch(QObject* receiver, Handler handler)
        : m_receiver(receiver)
        , m_handler(std::move(handler))
    {
    }

    void Append(const T& item)
    {
        m_items.push_back(item);
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(m_receiver, [this] { Drain(); }, Qt::QueuedConnection);
    }

    int PendingCount() const { return int(m_items.size()); }

private:
    void Drain()
    {
        m_posted = false;
        // Records appended while the handler runs form the next batch; the batch is this turn's own, so
        // a nested event loop inside the handler cannot touch it.
        std::vector<T> batch;
        batch.swap(m_items);
        if (!batch.empty())
            m_handler(batch);
    }

    QObject* m_receiver;
    Handler m_handler;
    std::vector<T> m_items;
    bool m_posted = false;
};
