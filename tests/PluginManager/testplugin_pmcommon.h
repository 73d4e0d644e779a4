#pragma once

#include <dlfcn.h>
#include <string>

// Shared by the plug-in manager's test plug-ins. A plug-in knows itself by its file name
// ("lib<Id>.so"), so one built library copied under several names stands for several plug-ins; the
// part of the id before a "_" is the name it reports, so two copies can report the same name. Every call
// the manager makes is reported to the test program through the function it exports.

namespace testplugin {

inline void Record(const std::string& event)
{
    using Sink = void (*)(const char*);
    auto sink = reinterpret_cast<Sink>(dlsym(RTLD_DEFAULT, "KorvaneTestPluginEvent"));
    if (sink)
        sink(event.c_str());
}

inline std::string OwnId(const void* anyAddressInside)
{
    Dl_info info{};
    if (!dladdr(anyAddressInside, &info) || !info.dli_fname)
        return "unknown";
    std::string file = info.dli_fname;
    file = file.substr(file.rfind('/') + 1);
    if (file.rfind("lib", 0) == 0)
        file = file.substr(3);
    const size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

inline std::string ReportedName(const std::string& id)
{
    return id.substr(0, id.find('_'));
}

} // namespace testplugin
