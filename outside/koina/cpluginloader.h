#pragma once

#include <string>

// What a logical plug-in library exports: a C function of this name that creates the plug-in object
// and hands it over (the caller owns it) as a pointer to the interface the host casts it back to.
// KOINA_EXPORT_PLUGIN(Class, Interface) writes it for a class with a default constructor.
#define KOINA_PLUGIN_ENTRY "KoinaCreatePluginInstance"
#define KOINA_EXPORT_PLUGIN(Class, Interface)                                                       \
    extern "C" __attribute__((visibility("default"))) void* KoinaCreatePluginInstance()             \
    {                                                                                               \
        return static_cast<Interface*>(new Class());                                                \
    }

namespace Koina {

// Loads one plug-in library by path (local 8-bit text) and creates its plug-in object. The library
// stays loaded while the loader lives; a plug-in object that was handed out keeps its library loaded
// for the rest of the process, whatever becomes of the loader.
class CPluginLoader
{
public:
    explicit CPluginLoader(const std::string& path);
    ~CPluginLoader();
    CPluginLoader(const CPluginLoader&) = delete;
    CPluginLoader& operator=(const CPluginLoader&) = delete;

    // The plug-in object, created on the first call and the same afterwards; null when the library
    // cannot be loaded or lacks the entry (ErrorString says why).
    void* GetInstance();
    std::string ErrorString() const { return m_error; }
    std::string Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
    void* m_handle = nullptr;
    void* m_instance = nullptr;
};

} // namespace Koina
