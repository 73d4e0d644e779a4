#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QString>

#include "PluginManager/lxpluginapi.h"

class QTalClientApp;
namespace Koina {
class CPluginLoader;
}

// One plug-in listed in Plugin.xml.
struct PluginConfig
{
    std::string id;
    std::string name; // the library's file name, relative to the program folder
    int32_t type = 0;
    bool start = false;
};

struct UIPluginEntry
{
    LXPluginAPI::IClientUIPluginAPI* plugin = nullptr; // never null; owned by its Qt plug-in library
    int32_t type = 0;
    bool start = false;
};

using UIPluginGroup = QList<UIPluginEntry>;
using PluginConfigGroup = QList<PluginConfig>;

// Loads the plug-ins listed in Plugin.xml of the program folder: the logical ones (after the client's
// own, which hands out the application's shared objects) and the UI ones that provide module pages.
// Only libraries inside the program's "plugins" folder are loaded. GUI thread only.
class QPluginManager
{
public:
    // The program folder defaults to the settings' program folder (the executable's).
    explicit QPluginManager(QTalClientApp& app, const QString& programDir = QString());
    ~QPluginManager();
    QPluginManager(const QPluginManager&) = delete;
    QPluginManager& operator=(const QPluginManager&) = delete;

    // True when every step succeeded.
    bool Start();
    void StopUIPlugins();
    void Stop();

    LXPluginAPI::IClientUIPluginAPI* FindUIPlugin(const std::string& name) const;
    void GetUIPluginGroups(QList<UIPluginGroup>& groups) const;
    void GetUIPluginConfigs(QList<PluginConfigGroup>& configs) const;
    void GetStartUIPluginGroups(QList<UIPluginGroup>& groups) const;
    int GetUIPluginCount() const;
    void GetLogicalPlugins(QList<LXPluginAPI::IClientLogicalPluginAPI*>& plugins) const;
    LXPluginAPI::IClientLogicalPluginAPI* FindLogicalPlugin(const std::string& name) const;
    LXPluginAPI::IAbstractResourceManager* FindResource(const std::string& name) const;
    static PluginConfig TakePluginConfig(QList<PluginConfig>& configs, const std::string& id);

    // The path to load for a name from Plugin.xml, or empty when it does not lie inside the plugins
    // folder (a ".." step, an absolute path elsewhere, a link leading out) or does not exist.
    QString ResolvePluginPath(const std::string& name) const;

    bool ReadPluginXml();
    bool LoadLogicalPlugins();
    bool InitLogicalPlugins();
    void LoadUIPlugins();
    void InitUIPlugins();

private:
    QTalClientApp& m_app;
    QString m_programDir;
    QList<UIPluginGroup> m_uiPluginGroups;
    QList<PluginConfigGroup> m_uiPluginConfigs;
    QList<LXPluginAPI::IClientLogicalPluginAPI*> m_logicalPlugins; // owned
    QList<PluginConfig> m_logicalPluginConfigs;
    // Kept for the life of the manager; a loader whose object went out never unloads its library.
    std::vector<std::unique_ptr<Koina::CPluginLoader>> m_loaders;
};
