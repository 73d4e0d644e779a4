#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "ACS/ACSMainControl/acsservices.h"

class AlarmSite;
class QTreeWidget;
class RightManagerAnalyse;
namespace MeridModel {
class ACSTreeModelExpand;
}

// The readers of the simulated site as the person pages see them: the named devices logged in, the
// access-control module, the access-control tree model and the authority manager wired as the application
// wires them, and the program folder made current (so pictures and sounds resolve).
class AcsReaderSite
{
public:
    explicit AcsReaderSite(const std::vector<const char*>& deviceNames);
    ~AcsReaderSite();

    bool Ready() const { return m_ready; }
    AlarmSite& Alarm() const { return *m_site; }
    // Device manager, access control, tree model and authority manager.
    const ACSServices& Services() const { return m_services; }

private:
    std::unique_ptr<AlarmSite> m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    ACSServices m_services;
    bool m_ready = false;
};

