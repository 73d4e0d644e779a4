#pragma once

namespace LXGUI {

// The widget library's process-wide objects: LXSingleton<T>::Instance() makes T on first use.
// Objects holding Qt objects must be used on the GUI thread only.
template <class T>
class LXSingleton
{
public:
    static T* Instance()
    {
        static T instance;
        return &instance;
    }
};

} // namespace LXGUI
