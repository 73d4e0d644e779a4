#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// What a simulated station reports of its reader: each swipe, whether it let the card in. Watches the
// site from construction to destruction.
class StationSwipeLog
{
public:
    explicit StationSwipeLog(std::string serialNumber);
    ~StationSwipeLog();
    StationSwipeLog(const StationSwipeLog&) = delete;
    StationSwipeLog& operator=(const StationSwipeLog&) = delete;

    // The card held to the reader of the door; 1 when the station let it in, 0 when it refused it, -1 when
    // the station did not report the swipe within 10 s.
    int Swipe(int door, int reader, const char* cardNo);

private:
    std::string m_serialNumber;
    int m_observer = 0;
    std::mutex m_mutex;
    std::vector<std::pair<std::string, bool>> m_swipes;
};
