#include "wkl/dtime.h"

#include <chrono>

namespace wkl {

int64_t DTime::GetTime()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void DTime::SetNow()
{
    m_ms = GetTime();
}

} // namespace wkl
