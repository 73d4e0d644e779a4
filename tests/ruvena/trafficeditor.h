#pragma once
// The traffic event editor as the operator gets it: the entry widget opened on a traffic camera of the site
// (configuration type 10), the editor loaded, the modal windows answered. Also the device's own records of
// the channel, read past the editor.
#include <functional>
#include <memory>

#include <QPushButton>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivstrafficflow.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/ruvenaforms.h"

namespace trafficeditor {

constexpr const char* kRoadCamera = "192.168.1.92";
// Its scene offers the sub-scene type "Junction" only.
constexpr const char* kJunctionCamera = "192.168.1.93";

inline long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr));
}

// The records the device keeps for a channel, as the editor writes them.
struct DeviceRecords
{
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    std::unique_ptr<IvsTrafficFlowStat> flow = std::make_unique<IvsTrafficFlowStat>();
    IvsAnalyseRule rules;

    DeviceRecords() = default;
    DeviceRecords(const DeviceRecords&) = delete;
    DeviceRecords& operator=(const DeviceRecords&) = delete;
    ~DeviceRecords() { IvsBufferRegistry::Free(rules.buffer); }

    bool Read(long login, int channel)
    {
        CIvsDeviceSdk sdk;
        IvsBufferRegistry::Free(rules.buffer);
        rules = IvsAnalyseRule();
        rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
        *global = IvsAnalyseGlobal();
        *flow = IvsTrafficFlowStat();
        return sdk.GetConfig(login, "VideoAnalyseGlobal", channel, global.get(), int(sizeof *global), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseModule", channel, module.get(), int(sizeof *module), nullptr, 3000)
                      == 1
               && sdk.GetConfig(login, "VideoAnalyseRule", channel, &rules, int(sizeof rules), nullptr, 3000) == 1
               && sdk.GetConfig(login, "TrafficFlowStat", channel, flow.get(), int(sizeof *flow), nullptr, 3000) == 1;
    }
};

// The entry widget showing the traffic event editor of one channel, loaded.
class TrafficEditor
{
public:
    explicit TrafficEditor(const char* address = kRoadCamera, int channel = 0)
        : m_address(address), m_channel(channel)
    {
    }
    ~TrafficEditor()
    {
        Close();
        if (m_login > 0)
            NetSdk_Logout(m_login);
    }

    // Opens the entry widget on the channel and waits for the editor's load; false when it does not load.
    bool Open()
    {
        if (m_login <= 0)
            m_login = Login(m_address);
        if (m_login <= 0)
            return false;
        Close();
        m_widget = std::make_unique<RuvenaWidget>();
        m_widget->resize(1400, 900);
        m_widget->SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
        m_widget->show();
        if (!QTest::qWaitForWindowExposed(m_widget.get()))
            return false;
        m_widget->ShowIvsSettingWidget(m_login, IvsCfgTrafficEvent, m_channel, nullptr, 0);
        if (!QTest::qWaitFor([this] { return m_widget->CurrentEditor() != nullptr; }, 10000))
            return false;
        editor = qobject_cast<QIvsTrafficEventConfigWidget*>(m_widget->CurrentEditor());
        if (!editor)
            return false;
        auto* apply = Child<QPushButton>("m_btnApply");
        return apply && QTest::qWaitFor([this, apply] {
            return !editor->IsLoading() && editor->IsReady() && apply->isEnabled();
        }, 20000);
    }

    // Closes the entry widget (and its editor) as the host does.
    void Close()
    {
        if (!m_widget)
            return;
        m_widget->CloseIvsPlayRegion();
        m_widget->CloseIvsVideo();
        editor = nullptr;
        m_widget.reset();
    }

    template <typename T>
    T* Child(const char* name) const
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // Presses the named push button of the editor's form.
    void Click(const char* name)
    {
        auto* button = Child<QPushButton>(name);
        QVERIFY2(button, name);
        button->click();
    }

    long LoginHandle() const { return m_login; }
    int ChannelNumber() const { return m_channel; }
    RuvenaWidget* Widget() const { return m_widget.get(); }

    QIvsTrafficEventConfigWidget* editor = nullptr;
    ModalWatch watch;

private:
    const char* m_address;
    int m_channel;
    long m_login = 0;
    std::unique_ptr<RuvenaWidget> m_widget;
};

} // namespace trafficeditor
