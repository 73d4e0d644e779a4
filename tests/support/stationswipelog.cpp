/*
 * Records the swipes one station reports and matches a new swipe to its report. The observer
 * appends under the mutex, while Swipe() notes the length of the list, triggers the swipe and
 * polls for entries beyond that length.
 */
#include "support/stationswipelog.h"

#include <QtTest>

#include "sim/simsite.h"

StationSwipeLog::StationSwipeLog(std::string serialNumber) : m_serialNumber(std::move(serialNumber))
{
    m_observer = Sim::Site::Instance()->AddObserver([this](const Sim::SiteEvent& event) {
        // The observer hears the whole site, so other events and other stations are dropped here.
        if (event.kind != Sim::SiteEvent::CardSwiped || event.serialNumber != m_serialNumber)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_swipes.push_back({event.cardNo, event.granted});
    });
}

StationSwipeLog::~StationSwipeLog()
{
    // The callback captures this, so it must be removed before the members go.
    Sim::Site::Instance()->RemoveObserver(m_observer);
}

int StationSwipeLog::Swipe(int door, int reader, const char* cardNo)
{
    // Counted before the swipe, so an earlier report of the same card is not taken for this one's
    // answer.
    size_t seen = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        seen = m_swipes.size();
    }
    if (!Sim::Site::Instance()->SwipeCard(m_serialNumber, door, reader, cardNo, 500))
        return -1;
    int granted = -1;
    (void)QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (size_t i = seen; i < m_swipes.size(); ++i)
                if (m_swipes[i].first == cardNo)
                    granted = m_swipes[i].second ? 1 : 0;
            return granted >= 0;
        },
        KorvaneTest::WaitMs(10000));
    return granted;
}
