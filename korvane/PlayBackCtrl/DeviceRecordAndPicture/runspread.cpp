/*
 * Threads draw indices from one shared atomic counter, so a thread with short items takes more of
 * them. The calling thread drains too, then joins the helpers before the counter they reference
 * goes out of scope.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/runspread.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void RunSpread(size_t count, size_t threads, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    auto drain = [&next, count, &work]() {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(i);
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the caller counts as a thread: count 3 with threads 4 starts two
    // helpers.
    for (size_t t = 1; t < threads && t < count; ++t) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break;  // fewer threads: this one does the rest
        }
    }
    drain();
    for (std::thread& helper : helpers)
        helper.join();
}
