#pragma once
// The traffic event editor as the operator gets it: the entry widget opened on a traffic camera of the site
// (configuration type 10), the editor loaded, the modal windows answered. Also the device's own records of
// the channel, read past the editor.
#include <cstring>
#include <functional>
#include <memory>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "Records/ivsrecordprep.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Vudeve/ivsnames.h"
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
    ~DeviceRecords()
    {
        IvsBufferRegistry::Free(rules.buffer);
        FreeGlobalLists(global.get());
        FreeTrafficFlowLists(flow.get());
    }

    bool Read(long login, int channel)
    {
        CIvsDeviceSdk sdk;
        IvsBufferRegistry::Free(rules.buffer);
        rules = IvsAnalyseRule();
        rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
        if (!PrepareGlobalRead(global.get()) || !PrepareTrafficFlowRead(flow.get()))
            return false;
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
        if (!QTest::qWaitFor([this] { return m_widget->CurrentEditor() != nullptr; }, KorvaneTest::WaitMs(10000)))
            return false;
        editor = qobject_cast<QIvsTrafficEventConfigWidget*>(m_widget->CurrentEditor());
        if (!editor)
            return false;
        auto* apply = Child<QPushButton>("m_btnApply");
        return apply && QTest::qWaitFor([this, apply] {
            return !editor->IsLoading() && editor->IsReady() && apply->isEnabled();
        }, KorvaneTest::WaitMs(20000));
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

    QWidget* Canvas(const char* name) const { return Child<QWidget>(name); }
    QTabWidget* Tabs() const { return Child<QTabWidget>("m_tabMainWidget"); }
    void ShowTab(int index)
    {
        Tabs()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // A canvas point at fractions of its width and height.
    static QPoint At(QWidget* canvas, double fx, double fy)
    {
        return QPoint(int(canvas->width() * fx), int(canvas->height() * fy));
    }

    // Adds a lane and draws its two lines top to bottom at the fractions leftX and rightX; true once drawn.
    bool DrawLane(double leftX, double rightX)
    {
        ShowTab(0);
        Click("m_btnAddLaneLine");
        QWidget* canvas = Canvas("m_videoWidget_Lane");
        normalpage::PaintFrame(editor->LaneOperator());
        for (const QPoint& p : {At(canvas, leftX, 0.2), At(canvas, leftX, 0.9), At(canvas, rightX, 0.2),
                                At(canvas, rightX, 0.9)})
            normalpage::LeftClick(canvas, p);
        return !editor->LaneOperator()->IsDrawing() && !editor->LaneOperator()->HasIncompleteShape();
    }

    // The detect region over most of the picture.
    bool DrawDetect()
    {
        ShowTab(1);
        Click("m_btnAddDetect");
        QWidget* canvas = Canvas("m_videoWidget_Detect");
        normalpage::DrawPolygon(canvas, editor->DetectOperator(),
                                {At(canvas, 0.05, 0.05), At(canvas, 0.95, 0.05), At(canvas, 0.95, 0.95),
                                 At(canvas, 0.05, 0.95)});
        return !editor->DetectOperator()->IsDrawing();
    }

    // An exclude region under the detect region: a small square around the fractions.
    bool DrawExclude(double fx, double fy)
    {
        ShowTab(1);
        Click("m_btnAddExclude");
        QWidget* canvas = Canvas("m_videoWidget_Detect");
        normalpage::DrawPolygon(canvas, editor->DetectOperator(), normalpage::Square(At(canvas, fx, fy), 15));
        return !editor->DetectOperator()->IsDrawing();
    }

    // The four-point calibration area.
    bool DrawCalibration()
    {
        ShowTab(2);
        Click("m_btnAddCalib");
        QWidget* canvas = Canvas("m_videoWidget_Calib");
        normalpage::DrawPolygon(canvas, editor->CalibOperator(),
                                {At(canvas, 0.2, 0.2), At(canvas, 0.8, 0.2), At(canvas, 0.8, 0.8),
                                 At(canvas, 0.2, 0.8)});
        return editor->CalibRegion() && !editor->CalibOperator()->IsDrawing();
    }

    // A reference rectangle from the corner (fx, fy) across the fractions w and h.
    bool DrawReferSize(double fx, double fy, double w, double h)
    {
        ShowTab(3);
        Click("m_btnAddReferSize");
        QWidget* canvas = Canvas("m_videoWidget_ReferSize");
        normalpage::PaintFrame(editor->ReferSizeOperator());
        normalpage::LeftClick(canvas, At(canvas, fx, fy));
        normalpage::Mouse(canvas, QEvent::MouseMove, At(canvas, fx + w, fy + h), Qt::NoButton, Qt::NoButton);
        normalpage::LeftClick(canvas, At(canvas, fx + w, fy + h));
        return !editor->ReferSizeOperator()->IsDrawing() && !editor->ReferSizeOperator()->HasIncompleteShape();
    }

    // Day start, day end, night start and night end, each as hour and minute.
    void SetDayNight(const QList<int>& times)
    {
        const char* combos[] = {"m_cmbDayStartHour",   "m_cmbDayStartMinute", "m_cmbDayEndHour",
                                "m_cmbDayEndMinute",   "m_cmbNightStartHour", "m_cmbNightStartMinute",
                                "m_cmbNightEndHour",   "m_cmbNightEndMinute"};
        for (int i = 0; i < 8 && i < times.size(); ++i) {
            auto* combo = Child<QComboBox>(combos[i]);
            combo->setCurrentIndex(combo->findData(times[i]));
        }
    }

    // Adds a rule and gives it the type (its name from the type combo).
    void AddRule(quint64 type)
    {
        ShowTab(4);
        Click("m_btnAddRule");
        auto* types = Child<QComboBox>("m_cmbRuleType");
        const int index = types->findText(GetRuleTypeName(type));
        QVERIFY2(index >= 0, qPrintable(GetRuleTypeName(type)));
        types->setCurrentIndex(index);
    }

    // Deletes the rule rows before the last count ones with their delete buttons.
    void KeepLastRules(int count)
    {
        auto* rules = Child<QTableWidget>("m_tblRulesWidget");
        for (int rows = rules->rowCount(); rows > count; --rows) {
            auto* del = rules->cellWidget(0, 0)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule"));
            QVERIFY(del);
            del->click();
        }
    }

    // Takes away the lanes, regions, calibration area and reference sizes the device kept, with the buttons.
    void ClearScene()
    {
        ShowTab(0);
        auto* lanes = Child<QTableWidget>("m_tblLaneLineWidget");
        while (lanes->rowCount() > 0) {
            lanes->setCurrentCell(0, 0);
            Click("m_btnDeleteLaneLine");
        }
        ShowTab(1);
        auto* tree = Child<QTreeWidget>("m_trDetectRegion");
        while (tree->topLevelItemCount() > 0) {
            tree->setCurrentItem(tree->topLevelItem(0));
            Click("m_btnDeleteDetect");
        }
        ShowTab(2);
        if (editor->CalibRegion()) {
            editor->CalibOperator()->SetCurrentShape(editor->CalibRegion());
            Click("m_btnDeleteCalib");
        }
        ShowTab(3);
        Click("m_btnClearReferSize");
    }

    // From scratch: two lanes, the detect region with one exclude region, the calibration area and two
    // reference sizes.
    bool DrawScene()
    {
        ClearScene();
        return DrawLane(0.3, 0.45) && DrawLane(0.55, 0.7) && DrawDetect() && DrawExclude(0.15, 0.15)
               && DrawCalibration() && DrawReferSize(0.3, 0.3, 0.1, 0.1) && DrawReferSize(0.5, 0.5, 0.2, 0.2);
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
