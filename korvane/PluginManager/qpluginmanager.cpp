#include "PluginManager/qpluginmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtGlobal>

#include "PluginManager/ctalpluginlogical.h"
#include "System/qsystem.h"
#include "koina/ccachedthreadpool.h"
#include "koina/cglobaldatacenter.h"
#include "koina/cmessageloopforui.h"
#include "koina/cpluginloader.h"
#include "lxgui/lxdomnoderesolve.h"
#include "wkl/dprintlog.h"

namespace {

int32_t ReadNumber(const std::string& text)
{
    bool ok = false;
    const int value = QByteArray::fromStdString(text).trimmed().toInt(&ok);
    return ok ? value : 0;
}

PluginConfig ReadConfig(const LXGUI::LXDomNodeResolve& node, bool withTypeAndStart)
{
    PluginConfig config;
    config.id = node.GetAttribute("id", "");
    config.name = node.GetAttribute("name", "");
    if (withTypeAndStart) {
        config.type = ReadNumber(node.GetAttribute("type", ""));
        config.start = ReadNumber(node.GetAttribute("start", "0")) != 0;
    }
    return config;
}

} // namespace

QPluginManager::QPluginManager(QTalClientApp& app, const QString& programDir)
    : m_app(app)
    , m_programDir(programDir.isEmpty() ? QSystem::ProgramDir() : programDir)
{
}

QPluginManager::~QPluginManager()
{
    // Normally stopped at shutdown already; a manager dropped earlier must still release its plug-ins.
    if (!m_uiPluginGroups.isEmpty())
        StopUIPlugins();
    if (!m_logicalPlugins.isEmpty())
        Stop();
}

QString QPluginManager::ResolvePluginPath(const std::string& name) const
{
    QString relative = QString::fromUtf8(name.c_str());
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    const QString candidate = QDir::isAbsolutePath(relative) ? relative : m_programDir + QLatin1Char('/') + relative;
    const QString root = QFileInfo(m_programDir + QStringLiteral("/plugins")).canonicalFilePath();
    // Links resolved: a link inside the folder that points elsewhere is refused like the path itself.
    const QString real = QFileInfo(candidate).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return QString();
    return real;
}

bool QPluginManager::ReadPluginXml()
{
    LXGUI::LXDomNodeResolve root;
    if (!root.LoadXML(m_programDir + QStringLiteral("/Plugin.xml")))
        return false;
    for (int i = 0; i < root.GetChildNodeCount(); ++i) {
        const LXGUI::LXDomNodeResolve section = root.GetChild(i);
        const std::string sectionName = section.GetNodeName();
        if (sectionName == "UIPlugin") {
            QList<PluginConfig> items;
            for (int j = 0; j < section.GetChildNodeCount(); ++j)
                items.append(ReadConfig(section.GetChild(j), true));
            for (const PluginConfig& item : items)
                m_uiPluginConfigs.append(PluginConfigGroup{item});
        } else if (sectionName == "LogicalPlugin") {
            for (int j = 0; j < section.GetChildNodeCount(); ++j)
                m_logicalPluginConfigs.append(ReadConfig(section.GetChild(j), false));
        }
    }
    return true;
}

bool QPluginManager::Start()
{
    Koina::CSingleton<Koina::CMessageLoopForUI>::GetInstance()->Start();
    Koina::CSingleton<Koina::CMessageLoopPoolForSDK>::GetInstance()->Start();
    ReadPluginXml();
    if (!LoadLogicalPlugins())
        return false;
    if (!InitLogicalPlugins())
        return false;
    LoadUIPlugins();
    InitUIPlugins();
    return true;
}

bool QPluginManager::LoadLogicalPlugins()
{
    m_logicalPlugins.append(new CTalPluginLogical(m_app));
    for (const PluginConfig& config : qAsConst(m_logicalPluginConfigs)) {
        const QString path = ResolvePluginPath(config.name);
        if (path.isEmpty()) {
            WKL_ERROR("LoadLogicalPlugins [%s] refused: not a library inside the plugins folder", config.name.c_str());
            return false;
        }
        auto loader = std::make_unique<Koina::CPluginLoader>(path.toLocal8Bit().toStdString());
        void* instance = loader->GetInstance();
        if (!instance) {
            WKL_ERROR("LoadLogicalPlugins [%s] failed: %s", config.name.c_str(), loader->ErrorString().c_str());
            return false;
        }
        m_logicalPlugins.append(static_cast<LXPluginAPI::IClientLogicalPluginAPI*>(instance));
        m_loaders.push_back(std::move(loader));
    }
    return true;
}

bool QPluginManager::InitLogicalPlugins()
{
    const int count = m_logicalPlugins.size();
    for (int i = 0; i < count; ++i) {
        LXPluginAPI::IClientLogicalPluginAPI* plugin = m_logicalPlugins.at(i);
        if (!plugin)
            continue;
        for (int j = 0; j < count; ++j) {
            if (j != i && m_logicalPlugins.at(j))
                plugin->AddResource(m_logicalPlugins.at(j)->GetResource());
        }
        if (!plugin->Init()) {
            WKL_ERROR("InitLogicalPlugins [%s] failed!", plugin->GetName().c_str());
            return false;
        }
    }
    return true;
}

void QPluginManager::LoadUIPlugins()
{
    for (const PluginConfigGroup& configs : qAsConst(m_uiPluginConfigs)) {
        UIPluginGroup group;
        for (const PluginConfig& config : configs) {
            const QString path = ResolvePluginPath(config.name);
            if (path.isEmpty()) {
                qWarning("c+c-load plugin error =%s: no such library in the plugins folder", config.name.c_str());
                continue;
            }
            QPluginLoader loader(path);
            QObject* root = loader.instance();
            auto* plugin = root ? qobject_cast<LXPluginAPI::IClientUIPluginAPI*>(root) : nullptr;
            if (plugin) {
                group.append(UIPluginEntry{plugin, config.type, config.start});
                continue; // the loader goes, the library stays
            }
            qWarning("c+c-load plugin error =%s", loader.errorString().toUtf8().constData());
            if (root)
                loader.unload();
        }
        m_uiPluginGroups.append(group);
    }
}

void QPluginManager::InitUIPlugins()
{
    for (const UIPluginGroup& group : qAsConst(m_uiPluginGroups)) {
        for (const UIPluginEntry& entry : group) {
            if (!entry.plugin)
                continue;
            for (LXPluginAPI::IClientLogicalPluginAPI* logical : qAsConst(m_logicalPlugins)) {
                if (!logical)
                    continue;
                if (LXPluginAPI::IAbstractResourceManager* resource = logical->GetResource())
                    entry.plugin->AddResource(resource);
            }
            if (entry.plugin->Init())
                entry.plugin->Start();
        }
    }
}

void QPluginManager::StopUIPlugins()
{
    for (const UIPluginGroup& group : qAsConst(m_uiPluginGroups)) {
        for (const UIPluginEntry& entry : group) {
            entry.plugin->Stop();
            entry.plugin->UnInit();
        }
    }
    m_uiPluginGroups.clear();
}

void QPluginManager::Stop()
{
    Koina::CSingleton<Koina::CMessageLoopPoolForSDK>::GetInstance()->Stop();
    Koina::CSingleton<Koina::CMessageLoopForUI>::GetInstance()->Stop();
    for (int i = m_logicalPlugins.size() - 1; i >= 0; --i) {
        if (m_logicalPlugins.at(i))
            m_logicalPlugins.at(i)->UnInit();
    }
    for (LXPluginAPI::IClientLogicalPluginAPI* plugin : qAsConst(m_logicalPlugins))
        delete plugin;
    m_logicalPlugins.clear();
}

LXPluginAPI::IClientUIPluginAPI* QPluginManager::FindUIPlugin(const std::string& name) const
{
    for (const UIPluginGroup& group : m_uiPluginGroups) {
        for (const UIPluginEntry& entry : group) {
            if (entry.plugin && entry.plugin->GetName() == name)
                return entry.plugin;
        }
    }
    return nullptr;
}

void QPluginManager::GetUIPluginGroups(QList<UIPluginGroup>& groups) const
{
    groups = m_uiPluginGroups;
}

void QPluginManager::GetUIPluginConfigs(QList<PluginConfigGroup>& configs) const
{
    configs = m_uiPluginConfigs;
}

void QPluginManager::GetStartUIPluginGroups(QList<UIPluginGroup>& groups) const
{
    groups.clear();
    for (const UIPluginGroup& group : m_uiPluginGroups) {
        for (const UIPluginEntry& entry : group) {
            if (entry.start)
                groups.append(group);
        }
    }
}

int QPluginManager::GetUIPluginCount() const
{
    int count = 0;
    for (const UIPluginGroup& group : m_uiPluginGroups)
        count += group.size();
    return count;
}

void QPluginManager::GetLogicalPlugins(QList<LXPluginAPI::IClientLogicalPluginAPI*>& plugins) const
{
    plugins = m_logicalPlugins;
}

LXPluginAPI::IClientLogicalPluginAPI* QPluginManager::FindLogicalPlugin(const std::string& name) const
{
    for (LXPluginAPI::IClientLogicalPluginAPI* plugin : m_logicalPlugins) {
        if (plugin && plugin->GetName() == name)
            return plugin;
    }
    return nullptr;
}

LXPluginAPI::IAbstractResourceManager* QPluginManager::FindResource(const std::string& name) const
{
    for (LXPluginAPI::IClientLogicalPluginAPI* plugin : m_logicalPlugins) {
        if (!plugin)
            continue;
        LXPluginAPI::IAbstractResourceManager* resource = plugin->GetResource();
        if (resource && resource->GetName() == name)
            return resource;
    }
    return nullptr;
}

PluginConfig QPluginManager::TakePluginConfig(QList<PluginConfig>& configs, const std::string& id)
{
    for (int i = 0; i < configs.size(); ++i) {
        if (configs.at(i).id == id)
            return configs.takeAt(i);
    }
    PluginConfig missing;
    missing.id = id;
    return missing;
}
