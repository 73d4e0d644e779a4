#include "sim/simunknowncards.h"

#include <algorithm>
#include <cstdio>

#include <QByteArray>
#include <pugixml.hpp>

#include "facetta/vudevefun.h"
#include "sim/simdevicestate.h"
#include "wkl/dprintlog.h"

namespace Sim {

namespace {
const char kSection[] = "UnknownCards";
// Numbers passed over because a controller holds them: past this many in a row the next one is given
// anyway (a site whose controllers hold that many numbers in a row has issued them on purpose).
constexpr int kMostPassedOver = 100000;
// Far beyond what a site reads in its lifetime: a kept number past it is damage, not a count.
constexpr uint64_t kMostCounter = uint64_t(1) << 48;

uint64_t KeptNext()
{
    std::string xml;
    pugi::xml_document document;
    if (!DeviceStateStore::Instance()->ReadSite(kSection, &xml) || !document.load_buffer(xml.data(), xml.size()))
        return 0;
    const char* next = document.child("Next").attribute("next").as_string();
    return Facetta::VudeveFun::IsDecimalIn(next, 0, int64_t(kMostCounter)) ? uint64_t(QByteArray(next).toLongLong()) : 0;
}
} // namespace

UnknownCards::UnknownCards(std::function<bool(const std::string&)> held) : m_held(std::move(held)) {}

void UnknownCards::Restart()
{
    m_next = 0;
}

std::string UnknownCards::NumberOf(uint64_t counter)
{
    char number[24];
    std::snprintf(number, sizeof number, "E1%06llX", static_cast<unsigned long long>(counter));
    return number;
}

std::string UnknownCards::Next()
{
    uint64_t next = std::max(m_next.load(), KeptNext());
    for (int passed = 0; passed < kMostPassedOver && m_held && m_held(NumberOf(next)); ++passed)
        ++next;
    m_next = next + 1;
    const std::string kept = "<Next next=\"" + std::to_string(m_next) + "\"/>";
    if (!DeviceStateStore::Instance()->WriteSite(kSection, kept))
        WKL_ERROR("Simulated site: the number of the next unknown card could not be kept");
    return NumberOf(next);
}

} // namespace Sim
