#pragma once

#include <memory>

#include "PluginManager/ctalpluginmanager.h"
#include "PluginManager/lxpluginapi.h"

class QTalClientApp;

// The client's own logical plug-in, always loaded first: its resource is the table of the
// application's shared objects.
class CTalPluginLogical : public LXPluginAPI::IClientLogicalPluginAPI
{
public:
    explicit CTalPluginLogical(const QTalClientApp& app);
    ~CTalPluginLogical() override;

    std::string GetName() override { return "TalPluginLogical"; }
    bool AddResource(LXPluginAPI::IAbstractResourceManager* resource) override;
    bool RemoveResource(LXPluginAPI::IAbstractResourceManager* resource) override;
    // Creates and fills the table once; a second Init keeps it.
    bool Init() override;
    void UnInit() override;
    LXPluginAPI::IAbstractResourceManager* GetResource() override { return m_manager.get(); }

private:
    const QTalClientApp& m_app;
    std::unique_ptr<CTalPluginManager> m_manager;
};
