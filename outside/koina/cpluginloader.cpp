#include "koina/cpluginloader.h"

#include <dlfcn.h>

namespace Koina {

CPluginLoader::CPluginLoader(const std::string& path)
    : m_path(path)
{
    for (char& c : m_path) {
        if (c == '\\')
            c = '/';
    }
}

CPluginLoader::~CPluginLoader()
{
    // A library whose object went out must stay: its code and vtables are still in use.
    if (m_handle && !m_instance)
        dlclose(m_handle);
}

void* CPluginLoader::GetInstance()
{
    if (m_instance)
        return m_instance;
    if (!m_handle) {
        if (m_path.empty()) {
            m_error = "no path";
            return nullptr;
        }
        // An absolute or relative path only: a bare name must not be searched for on the system.
        const std::string path = m_path.find('/') == std::string::npos ? "./" + m_path : m_path;
        dlerror();
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* error = dlerror();
            m_error = error ? error : "cannot load";
            return nullptr;
        }
    }
    dlerror();
    void* entry = dlsym(m_handle, KOINA_PLUGIN_ENTRY);
    if (!entry) {
        const char* error = dlerror();
        m_error = error ? error : "no plug-in entry";
        return nullptr;
    }
    using Factory = void* (*)();
    m_instance = reinterpret_cast<Factory>(entry)();
    if (!m_instance)
        m_error = "the plug-in created no object";
    return m_instance;
}

} // namespace Koina
