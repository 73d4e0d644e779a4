#pragma once

#include <memory>

#include "support/intercomresidentssite.h"
#include "support/residentstore.h"

// The residents' door stations started and the process's resident store over them, for one test of the
// store. Ready() is false when the site did not start; the store is then never made.
class ResidentSiteFixture
{
public:
    ResidentSiteFixture()
    {
        m_ready = m_site.Start();
        if (m_ready)
            m_store.reset(new ResidentStore(m_site.Services()));
    }
    bool Ready() const { return m_ready; }
    VideoTalkPersonDataManage* Store() const { return m_store->Get(); }
    IntercomResidentsSite& Stations() { return m_site; }

protected:
    // The store goes before the site it works over.
    IntercomResidentsSite m_site;
    bool m_ready = false;
    std::unique_ptr<ResidentStore> m_store;
};
