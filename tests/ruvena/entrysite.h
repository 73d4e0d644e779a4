#pragma once
// The entry widget as the tests of one device's editor set it up: a fresh site over a configuration folder of
// its own (where the site keeps what devices were given), a login on the device and the widget shown; on the
// way out all of it taken down and the environment as it was.
#include <memory>

#include <QByteArray>
#include <QTemporaryDir>

#include "Entry/ruvenawidget.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/editorsite.h"
#include "ruvena/modalwatch.h"
#include "ruvena/ruvenaforms.h"
#include "sim/simptz.h"
#include "support/simsitefixture.h"

namespace entrysite {

class EntrySite
{
public:
    explicit EntrySite(const char* address)
    {
        m_hadConfigDir = qEnvironmentVariableIsSet("KORVANE_CONFIG_DIR");
        m_oldConfigDir = qgetenv("KORVANE_CONFIG_DIR");
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
        m_site = std::make_unique<SimSiteFixture>();
        Sim::PtzDomes::Instance()->Reset();
        login = editorsite::Login(address);
        widget = std::make_unique<RuvenaWidget>();
        widget->resize(1400, 900);
        widget->SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
        widget->show();
    }

    ~EntrySite()
    {
        if (widget) {
            widget->CloseIvsPlayRegion();
            widget->CloseIvsVideo();
            widget.reset();
        }
        if (login > 0)
            NetSdk_Logout(login);
        m_site.reset();
        Sim::PtzDomes::Instance()->Reset();
        if (m_hadConfigDir)
            qputenv("KORVANE_CONFIG_DIR", m_oldConfigDir);
        else
            qunsetenv("KORVANE_CONFIG_DIR");
    }

    EntrySite(const EntrySite&) = delete;
    EntrySite& operator=(const EntrySite&) = delete;

    bool SiteLoaded() const { return m_configDir.isValid() && m_site && m_site->Loaded() && login > 0; }

    long login = 0;
    std::unique_ptr<RuvenaWidget> widget;
    ModalWatch watch;

private:
    QTemporaryDir m_configDir;
    QByteArray m_oldConfigDir;
    bool m_hadConfigDir = false;
    std::unique_ptr<SimSiteFixture> m_site;
};

} // namespace entrysite
