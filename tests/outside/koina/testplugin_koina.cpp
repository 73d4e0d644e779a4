/*
 * Gives the loader test a small library to open, exporting TestPlugin through the ITestPlugin
 * interface.
 */
#include "koina/cpluginloader.h"
#include "outside/koina/testplugin_koina.h"

namespace {
class TestPlugin : public ITestPlugin
{
public:
    std::string GetName() const override { return "TestPlugin"; }
    int Add(int a, int b) const override { return a + b; }
};
} // namespace

KOINA_EXPORT_PLUGIN(TestPlugin, ITestPlugin)
