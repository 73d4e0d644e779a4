// A UI plug-in (a Qt plug-in) for the plug-in manager's and the module pages' tests. A copy whose id holds
// "WithPage" yields a page through its UI object and view object; "NoView" or "NoWidget" in the id makes
// that step yield null instead.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QtPlugin>

#include "PluginManager/testplugin_pmcommon.h"
#include "../../korvane/PluginManager/lxpluginapi.h"

// An address inside this very copy of the library.
static const char kAnchor = 0;

class TestViewObject : public LXPluginAPI::IPluginViewObject
{
public:
    explicit TestViewObject(const std::string& id) : m_id(id) {}

    // Made once and handed to the client without a parent: the window that shows it owns it.
    QWidget* GetWidget() override
    {
        if (m_id.find("NoWidget") != std::string::npos)
            return nullptr;
        if (m_page.isNull()) {
            m_page = new QLabel(QStringLiteral("Page of %1").arg(QString::fromStdString(m_id)));
            m_page->setObjectName(QStringLiteral("TestPluginPage"));
        }
        return m_page;
    }

private:
    std::string m_id;
    QPointer<QWidget> m_page;
};

class TestUIObject : public LXPluginAPI::IPluginUIObject
{
public:
    explicit TestUIObject(const std::string& id) : m_id(id), m_view(id) {}
    LXPluginAPI::IPluginViewObject* GetViewObject() override
    {
        return m_id.find("NoView") == std::string::npos ? &m_view : nullptr;
    }

private:
    std::string m_id;
    TestViewObject m_view;
};

class TestUIPlugin : public QObject, public LXPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LXPluginAPI_IClientUIPluginAPI_iid)
    Q_INTERFACES(LXPluginAPI::IClientUIPluginAPI)

public:
    TestUIPlugin() : m_id(testplugin::OwnId(&kAnchor)), m_ui(m_id) {}

    std::string GetName() override { return testplugin::ReportedName(m_id); }
    bool AddResource(LXPluginAPI::IAbstractResourceManager* resource) override
    {
        testplugin::Record(m_id + ":AddResource:" + (resource ? resource->GetName() : std::string("null")));
        return true;
    }
    bool Init() override
    {
        testplugin::Record(m_id + ":Init");
        return m_id.find("FailInit") == std::string::npos;
    }
    void UnInit() override { testplugin::Record(m_id + ":UnInit"); }
    void Start() override { testplugin::Record(m_id + ":Start"); }
    void Stop() override { testplugin::Record(m_id + ":Stop"); }
    LXPluginAPI::IPluginUIObject* GetUIObject() override
    {
        return m_id.find("WithPage") != std::string::npos ? &m_ui : nullptr;
    }

private:
    std::string m_id;
    TestUIObject m_ui;
};

#include "testplugin_pmui.moc"
