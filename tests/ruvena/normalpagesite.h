#pragma once
// The scene pages (general rules, face, ATM) bound as an editor binds them, to the records of one analysing
// device channel of the site: capabilities read from the device, one of its scenes, the global and module
// configurations it keeps, and a video operator holding the page's windows. Also the mouse strokes that
// draw on a canvas.
#include <cstring>
#include <initializer_list>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshapeoperator.h"
#include "Pages/qnormalconfigwidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/drawrecorder.h"
#include "ruvena/ruvenaforms.h"
#include "support/simsitefixture.h"

namespace normalpage {

// The canvases get this size, so that device coordinates map the same way in every test (about 11.6
// device units a pixel across, 14.2 down).
const QSize kCanvas(704, 576);

inline void Mouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void LeftClick(QWidget* widget, const QPoint& pos)
{
    Mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Mouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

inline void RightClick(QWidget* widget, const QPoint& pos)
{
    Mouse(widget, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    Mouse(widget, QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
}

// A left-button drag from one point to another in a few steps.
inline void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    Mouse(widget, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        Mouse(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// One video frame painted over the operator's shapes: an empty shape waiting there asks to be drawn, and
// the request arrives on the GUI thread.
inline void PaintFrame(QShapeOperator* op)
{
    DrawRecorder device;
    {
        QPainter painter(&device);
        op->Paint(&painter);
    }
    QCoreApplication::processEvents();
}

// The lines the operator paints on one frame.
inline int PaintedLines(QShapeOperator* op)
{
    DrawRecorder device;
    {
        QPainter painter(&device);
        op->Paint(&painter);
    }
    return device.lines.size();
}

// The operator's waiting shape drawn as a polygon through the points, closed with the right button.
inline void DrawPolygon(QWidget* canvas, QShapeOperator* op, const QList<QPoint>& points)
{
    PaintFrame(op);
    for (const QPoint& point : points)
        LeftClick(canvas, point);
    RightClick(canvas, points.last());
}

// The operator's waiting shape drawn as a line of two points.
inline void DrawLine(QWidget* canvas, QShapeOperator* op, const QPoint& from, const QPoint& to)
{
    PaintFrame(op);
    LeftClick(canvas, from);
    LeftClick(canvas, to);
}

// A square of side 2 * half around centre, as canvas points.
inline QList<QPoint> Square(const QPoint& centre, int half)
{
    return {centre + QPoint(-half, -half), centre + QPoint(half, -half), centre + QPoint(half, half),
            centre + QPoint(-half, half)};
}

class Channel {
public:
    explicit Channel(const char* address = "192.168.1.90", int channel = 0, const QString& sitePath = QString())
        : site(sitePath), number(channel)
    {
        login = long(NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr));
        if (login <= 0)
            return;
        int error = 0;
        if (sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", channel, caps.get(), int(sizeof(IvsAnalyseCaps)),
                                &error, 1000)
            != 1)
            return;
        scene = FindScene("Normal");
        sdk.GetSplitCaps(login, channel, split.get(), 1000);
        ReadConfigs();
    }

    ~Channel()
    {
        if (login > 0)
            NetSdk_Logout(login);
    }

    bool Ready() const { return site.Loaded() && login > 0 && scene != nullptr; }

    // The device's capabilities of the scene of that name, or null.
    IvsSceneCaps* FindScene(const char* name)
    {
        for (int i = 0; i < caps->nSceneCapsCount && i < kIvsMaxSceneCaps; ++i)
            if (std::strcmp(caps->sceneCaps[i].szSceneType, name) == 0)
                return &caps->sceneCaps[i];
        return nullptr;
    }

    // The device's global and module configurations of the channel into the records.
    bool ReadConfigs()
    {
        *global = IvsAnalyseGlobal();
        *module = IvsAnalyseModule();
        int error = 0;
        return sdk.GetConfig(login, "VideoAnalyseGlobal", number, global.get(), int(sizeof(IvsAnalyseGlobal)),
                             &error, 3000)
                   == 1
               && sdk.GetConfig(login, "VideoAnalyseModule", number, module.get(), int(sizeof(IvsAnalyseModule)),
                                &error, 3000)
                      == 1;
    }

    bool WriteGlobal(const IvsAnalyseGlobal& record)
    {
        int error = 0;
        return sdk.SetConfig(login, "VideoAnalyseGlobal", number, &record, int(sizeof(IvsAnalyseGlobal)), &error,
                             7000)
               == 1;
    }

    bool WriteModule(const IvsAnalyseModule& record)
    {
        int error = 0;
        return sdk.SetConfig(login, "VideoAnalyseModule", number, &record, int(sizeof(IvsAnalyseModule)), &error,
                             7000)
               == 1;
    }

    SimSiteFixture site;
    int number = 0;
    long login = 0;
    CIvsDeviceSdk sdk;
    std::unique_ptr<IvsAnalyseCaps> caps = std::make_unique<IvsAnalyseCaps>();
    std::unique_ptr<IvsSplitCaps> split = std::make_unique<IvsSplitCaps>();
    IvsSceneCaps* scene = nullptr;
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    IvsAnalyseRule rules;
};

// A scene page with its form, the named canvases at kCanvas, bound to the channel's records and the scene;
// the video operator holds its windows.
template <typename PageT>
class BoundPage {
public:
    BoundPage(Channel& channel, IvsSceneCaps* scene, std::initializer_list<const char*> canvases)
        : m_channel(channel), video(1)
    {
        page.resize(1400, 800);
        page.InitView(RuvenaFormsDir(), QString());
        for (const char* name : canvases)
            if (QWidget* canvas = Child<QWidget>(name))
                canvas->setFixedSize(kCanvas);
        page.SetVideoOperator(&video);
        page.SetCapabilities(channel.caps.get(), channel.split.get(), scene);
        page.SetGlobalConfig(channel.global.get());
        page.SetModuleConfig(channel.module.get());
        page.SetRuleConfig(&channel.rules);
        page.show();
    }

    ~BoundPage()
    {
        page.ClearConfigUI();
        video.ClosePlayRegion();
        video.CloseVideo();
        video.ClearVideoWindows();
    }

    template <typename T>
    T* Child(const char* name)
    {
        return page.template findChild<T*>(QLatin1String(name));
    }

    // The form's button of that name pressed (also on a tab not shown).
    void Click(const char* button)
    {
        QAbstractButton* pressed = Child<QAbstractButton>(button);
        QVERIFY2(pressed, button);
        pressed->click();
    }

    Channel& m_channel;
    QIvsVideoOperator video;
    PageT page;
};

// The general rules page on the channel's "Normal" scene; Load runs what an editor runs for a scene.
class Page : public BoundPage<QNormalConfigWidget> {
public:
    explicit Page(Channel& channel)
        : BoundPage(channel, channel.scene, {"m_videoWidget_Detect", "m_videoWidget_Calib", "m_videoWidget_Rule"})
    {
    }

    void Load()
    {
        page.ClearConfigUI();
        page.ResetUI();
        page.UpdateCapabilityUI();
        page.SetDeviceInfo(m_channel.login, m_channel.number);
        page.UpdateConfigUI();
        page.OpenVideo();
    }
};

} // namespace normalpage
