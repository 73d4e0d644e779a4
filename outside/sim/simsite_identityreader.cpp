// The site's visitor identity-card terminal: its login, and the reads and state changes tests drive.
#include "sim/simsite.h"

namespace Sim {

bool Site::IdentityReader(SimIdentityReader* out) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    if (!m_hasIdentityReader)
        return false;
    if (out)
        *out = m_identityReader;
    return true;
}

int Site::CheckIdentityReaderLogin(const std::string& address, int port, const std::string& userName,
                                   const std::string& password) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const SimIdentityReader& reader = m_identityReader;
    if (!m_hasIdentityReader || !reader.online || address != reader.address || port != reader.port)
        return LoginTimeout;
    if (userName != reader.userName)
        return LoginUserNotExist;
    return password == reader.password ? LoginOk : LoginPasswordError;
}

bool Site::SetIdentityReaderOnline(bool online)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!m_hasIdentityReader)
            return false;
        if (m_identityReader.online == online)
            return true;
        m_identityReader.online = online;
        event.address = m_identityReader.address;
        event.port = m_identityReader.port;
    }
    event.kind = online ? SiteEvent::IdentityReaderOnline : SiteEvent::IdentityReaderOffline;
    Notify(event);
    return true;
}

bool Site::PresentIdentityCard(const SimIdentityReadout& readout)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!m_hasIdentityReader || !m_identityReader.online)
            return false;
        event.address = m_identityReader.address;
        event.port = m_identityReader.port;
    }
    event.kind = SiteEvent::IdentityCardRead;
    event.identity = readout;
    Notify(event);
    return true;
}

} // namespace Sim
