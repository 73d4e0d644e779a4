#include "PluginManager/ctalpluginlogical.h"

CTalPluginLogical::CTalPluginLogical(const QTalClientApp& app)
    : m_app(app)
{
}

CTalPluginLogical::~CTalPluginLogical() = default;

bool CTalPluginLogical::AddResource(LXPluginAPI::IAbstractResourceManager*)
{
    return false;
}

bool CTalPluginLogical::RemoveResource(LXPluginAPI::IAbstractResourceManager*)
{
    return false;
}

bool CTalPluginLogical::Init()
{
    if (m_manager)
        return true;
    m_manager = std::make_unique<CTalPluginManager>(m_app);
    m_manager->Fill();
    return true;
}

void CTalPluginLogical::UnInit()
{
    m_manager.reset();
}
