#pragma once

#include <string>

// The interface the loader test's plug-in implements.
class ITestPlugin
{
public:
    virtual ~ITestPlugin() = default;
    virtual std::string GetName() const = 0;
    virtual int Add(int a, int b) const = 0;
};
