#pragma once

#include <memory>
#include <vector>

#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "support/onlinedeviceid.h"
#include "support/sdkdevice.h"
#include "support/shownframetag.h"
#include "support/simsitefixture.h"

// A logged-in operator, the default simulated site and started stream and render components over the
// same SDK entity: what a live-play control needs to really play a site's channel.
struct LivePlayFixture
{
    static constexpr qint64 kRecorderId = 0x100000007LL; // beyond 32 bits on purpose
    static constexpr const char* kRecorderSerial = "KVN16A0001";

    LoginFixture login;
    SimSiteFixture site;
    Nexa::CRealStreamInstance streamInstance;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRealStreamComponent* stream = nullptr;
    Nexa::IRenderComponent* render = nullptr;

    LivePlayFixture()
    {
        stream = streamInstance.CreateRealStreamInstance();
        stream->Init(login.entity);
        render = renderInstance.CreateRenderInstance();
        render->Init();
        AddRecorderAs(kRecorderId);
    }

    // The site's recorder in the SDK's device table under the id, with its 16 channels numbered from 0.
    void AddRecorderAs(qint64 id) { AddSdkDevice(id, kRecorderSerial, "192.168.1.108", 16); }

    // A device in the SDK's device table under the id, with its channels numbered from 0.
    void AddSdkDevice(qint64 id, const char* serial, const char* address, int channels)
    {
        ::AddSdkDevice(login.entity, id, serial, address, channels);
    }

    static MeridLogic::IDeviceManager* Devices()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    // A site device added through the device manager, once it is online there; its id, or -1 when it does
    // not come online.
    static qint64 AddOnlineInLogic(const char* name, const char* address)
    {
        return AddOnlineLogicDevice(Devices(), name, address);
    }

    // The same, and the device in the SDK under the same id.
    qint64 AddOnlineDevice(const char* name, const char* address, const char* serial, int channels)
    {
        const qint64 id = AddOnlineInLogic(name, address);
        if (id >= 0)
            AddSdkDevice(id, serial, address, channels);
        return id;
    }

    // The site's recorder as "Lobby Recorder" (the name the windows' bars show).
    qint64 AddOnlineRecorder() { return AddOnlineDevice("Lobby Recorder", "192.168.1.108", kRecorderSerial, 16); }

    // Starts the device manager and makes it the client's; undone by TearDown.
    static bool StartDeviceManager()
    {
        if (MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
            return false;
        TalClientApp().m_pDeviceManager = Devices();
        return true;
    }

    // Undoes what a test of the device manager set up, then the fixture itself.
    static void TearDown(std::unique_ptr<LivePlayFixture>& live)
    {
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        Sim::MediaRules::Instance()->Reset();
        live.reset();
    }

    ~LivePlayFixture()
    {
        stream->UnInit();
        render->UnInit();
    }

    // Logs in an operator of the built-in role without rights of his own, or the built-in administrator.
    void LogIn(bool administrator)
    {
        if (!administrator) {
            OrbSdk::UserInfo op;
            qstrncpy(op.name, "op", sizeof(op.name));
            op.roleId = 1;
            login.users->AddUser(&op);
        }
        login.LogInAtComponent(administrator ? "admin" : "op");
    }

    void GrantLiveView(const QByteArray& channelId)
    {
        login.users->SetUserChannelRight(login.users->GetUserIdByName("op"), channelId.constData(), 16);
    }

    void Attach(QRealPlayCtrl* ctrl)
    {
        ctrl->SetSdkEntity(login.entity);
        ctrl->SetRealStreamComponent(stream);
        ctrl->SetRenderComponent(render);
    }

    static QByteArray Channel(int number, qint64 deviceId = kRecorderId)
    {
        return QByteArray::number(deviceId) + "$1$0$" + QByteArray::number(number);
    }

    // The recorder's channel the window shows, read from its pixels; -1 when it shows none of its frames.
    static int ChannelShown(QRealPlayCtrl* ctrl, int wnd) { return ShownChannelOf(ctrl, wnd, kRecorderSerial); }

    // The serial hash of the device whose frames the window shows; 0 when it shows none.
    static uint16_t DeviceShown(QRealPlayCtrl* ctrl, int wnd)
    {
        Sim::FrameTag tag;
        return ShownFrameTag(ctrl, wnd, &tag) ? tag.deviceHash : 0;
    }

    // The play surface of a window of the present split, else null.
    static QWidget* Surface(QRealPlayCtrl* ctrl, int wnd)
    {
        QVideoPlayDlg* area = ctrl->GetVideoPlayDlg();
        if (wnd < 0 || wnd >= area->GetWndCount())
            return nullptr;
        return reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(wnd)));
    }

    // The text the window shows; empty outside the split.
    static QString Text(QRealPlayCtrl* ctrl, int wnd)
    {
        auto* surface = qobject_cast<QPlayWnd*>(Surface(ctrl, wnd));
        return surface != nullptr ? surface->GetText() : QString();
    }

    static WndPlayInfo_t Record(QRealPlayCtrl* ctrl, int wnd)
    {
        WndPlayInfo_t record;
        ctrl->GetWndPlayInfo(wnd, &record);
        return record;
    }

    static WndPlayInfo_t Record(QRealPlayFunction* engine, int wnd)
    {
        WndPlayInfo_t record;
        engine->GetWndPlayInfo(wnd, &record);
        return record;
    }

    // A shown 640 x 480 window area of the split on a host window of its own, placed at the point unless null.
    static bool ShowArea(std::unique_ptr<QWidget>& window, QVideoPlayDlg** area, int split, const QPoint& at = QPoint())
    {
        window.reset(new QWidget);
        if (!at.isNull())
            window->move(at);
        *area = new QVideoPlayDlg(window.get());
        (*area)->SetSplitNum(split);
        (*area)->resize(640, 480);
        window->resize(640, 480);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // A new engine over the area and the fixture's stream and render components and the overlay; false when
    // one of them was refused.
    bool NewEngine(std::unique_ptr<QRealPlayFunction>& engine, QVideoPlayDlg* area, Nexa::IIvsDrawComponent* ivs)
    {
        engine.reset(new QRealPlayFunction);
        engine->SetVideoPlayDlg(area);
        const bool streamSet = engine->SetRealStreamComponent(stream) == 0;
        const bool renderSet = engine->SetRenderComponent(render) == 0;
        return streamSet && renderSet && engine->SetIvsDrawComponent(ivs) == 0;
    }

    // Closes what the engine plays and lets go of its components, then the engine itself.
    static void EndEngine(std::unique_ptr<QRealPlayFunction>& engine)
    {
        if (engine) {
            engine->CloseAllVideo();
            engine->DetachComponent();
        }
        engine.reset();
    }

    // Opens the channel in a window of the control and waits until it plays.
    static void Play(QRealPlayCtrl* ctrl, int wnd, const QByteArray& channel, int streamType = 1)
    {
        QCOMPARE(ctrl->OpenVideo(1, channel.constData(), streamType, wnd), 0);
        QTRY_COMPARE(Record(ctrl, wnd).nState, 1);
    }

    // Opens the channel in a window of the area through the engine alone, as the live-view page does.
    static int OpenInEngine(QRealPlayFunction* engine, QVideoPlayDlg* area, int wnd, const QByteArray& channel,
                            int streamType = 1, bool subscribe = true)
    {
        return engine->OpenVideo(1, channel.constData(), streamType, wnd, area->GetWndHandle(wnd), false, subscribe,
                                 -1, -1);
    }
};

// A listener of the window area that lets every event pass; a test overrides what it watches.
class QuietPlayCtrlListener : public IPlayCtrlListener
{
public:
    int OnClick(int, int, int, void*) override { return 0; }
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int, int, int, int, int, void*) override { return 0; }
    int OnPlayCtrlCommand(int, int, void*) override { return 0; }
    int OnVideoStateChanged(const char*, int) override { return 0; }
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int, int, int, int, int, void*) override { return 0; }
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }
};
