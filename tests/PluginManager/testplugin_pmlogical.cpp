// A logical plug-in for the plug-in manager's test.
#include <memory>

#include "koina/cpluginloader.h"
#include "PluginManager/testplugin_pmcommon.h"
#include "../../korvane/PluginManager/lxpluginapi.h"

namespace {

// An address inside this very copy of the library.
const char kAnchor = 0;

class TestResource final : public LXPluginAPI::IAbstractResourceManager
{
public:
    TestResource(std::string name, std::string owner) : m_name(std::move(name)), m_owner(std::move(owner)) {}
    ~TestResource() = default;
    std::string GetName() override { return m_name; }
    std::string GetOwnerName() override { return m_owner; }

private:
    std::string m_name;
    std::string m_owner;
};

class TestLogicalPlugin : public LXPluginAPI::IClientLogicalPluginAPI
{
public:
    TestLogicalPlugin() : m_id(testplugin::OwnId(&kAnchor)) {}
    ~TestLogicalPlugin() override { testplugin::Record(m_id + ":Delete"); }

    std::string GetName() override { return testplugin::ReportedName(m_id); }
    bool AddResource(LXPluginAPI::IAbstractResourceManager* resource) override
    {
        testplugin::Record(m_id + ":AddResource:" + (resource ? resource->GetName() : std::string("null")));
        return true;
    }
    bool RemoveResource(LXPluginAPI::IAbstractResourceManager*) override { return false; }
    bool Init() override
    {
        testplugin::Record(m_id + ":Init");
        if (m_id.find("FailInit") != std::string::npos)
            return false;
        m_resource = std::make_unique<TestResource>(m_id + "Res", GetName());
        return true;
    }
    void UnInit() override
    {
        testplugin::Record(m_id + ":UnInit");
        m_resource.reset();
    }
    LXPluginAPI::IAbstractResourceManager* GetResource() override { return m_resource.get(); }

private:
    std::string m_id;
    std::unique_ptr<TestResource> m_resource;
};

} // namespace

KOINA_EXPORT_PLUGIN(TestLogicalPlugin, LXPluginAPI::IClientLogicalPluginAPI)
