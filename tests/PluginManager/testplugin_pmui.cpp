// A UI plug-in (a Qt plug-in) for the plug-in manager's test.
#include <QObject>
#include <QtPlugin>

#include "PluginManager/testplugin_pmcommon.h"
#include "../../korvane/PluginManager/lxpluginapi.h"

// An address inside this very copy of the library.
static const char kAnchor = 0;

class TestUIPlugin : public QObject, public LXPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LXPluginAPI_IClientUIPluginAPI_iid)
    Q_INTERFACES(LXPluginAPI::IClientUIPluginAPI)

public:
    TestUIPlugin() : m_id(testplugin::OwnId(&kAnchor)) {}

    std::string GetName() override { return testplugin::ReportedName(m_id); }
    bool AddResource(LXPluginAPI::IAbstractResourceManager* resource) override
    {
        testplugin::Record(m_id + ":AddResource:" + (resource ? resource->GetName() : std::string("null")));
        return true;
    }
    bool Init() override
    {
        testplugin::Record(m_id + ":Init");
        return m_id.find("FailInit") == std::string::npos;
    }
    void UnInit() override { testplugin::Record(m_id + ":UnInit"); }
    void Start() override { testplugin::Record(m_id + ":Start"); }
    void Stop() override { testplugin::Record(m_id + ":Stop"); }
    LXPluginAPI::IPluginUIObject* GetUIObject() override { return nullptr; }

private:
    std::string m_id;
};

#include "testplugin_pmui.moc"
