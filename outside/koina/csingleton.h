#pragma once

namespace Koina {

// Process-wide singletons of the vudeve library: CSingleton<T>::GetInstance() makes T on first use
// (thread-safe) and keeps it until the process ends.
template <class T>
class CSingleton
{
public:
    static T* GetInstance()
    {
        static T instance;
        return &instance;
    }
};

} // namespace Koina
