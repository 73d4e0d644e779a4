#pragma once

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/monitorpagefixture.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "View/wndsplitconfig.h"
#include "meridmodel/grouptreemodel.h"
#include "support/splitstorefixture.h"

// The intercom monitoring page over the simulated site: the live-view fixture's recorder (16 channels, not a
// device the page's tree lists), the Gate door station and two single-channel cameras of device type 1, all
// online in the device manager and the SDK, the group tree model over them and the default split store.
// The page is shown, its video area split into four windows; the assist stream is left to splits of nine
// and more windows.
struct MonitorWidgetFixture
{
    std::unique_ptr<MonitorPageFixture> fx;
    std::unique_ptr<CWndSplitConfig> splits;
    std::unique_ptr<MeridModel::GroupTreeModel> model;
    std::unique_ptr<VideoTalkMonitorWidget> page;
    qint64 gate = -1;
    qint64 entrance = -1;
    qint64 corridor = -1;

    bool Start()
    {
        fx.reset(new MonitorPageFixture);
        if (!fx->Start())
            return false;
        splits.reset(new CWndSplitConfig);
        if (!SplitStoreFixture::LoadDefault(*splits, fx->live->login.env))
            return false;
        gate = fx->live->AddOnlineDevice("Gate Door Station", "192.168.1.130", "KVVT0007", 1);
        entrance = fx->live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
        corridor = fx->live->AddOnlineDevice("Corridor Dome", "192.168.1.65", "KVC4D0003", 1);
        if (gate < 0 || entrance < 0 || corridor < 0)
            return false;
        model.reset(new MeridModel::GroupTreeModel(LivePlayFixture::Devices(), 1));
        QSystem* system = QSystem::GetInstance();
        system->m_SystemConfig.ExchangeExtraStreamNum = 9;
        system->m_SettingsInfo.AutoStreamType = 1;
        system->m_SettingsInfo.AutoSwitch = 0;
        system->m_SystemConfig.DefaultVideoScale = 2;
        for (int& like : system->m_SystemConfig.LikeSplite)
            like = 0;
        return true;
    }

    VideoTalkMonitorServices Services() const
    {
        QTalClientApp& app = TalClientApp();
        VideoTalkMonitorServices services;
        services.deviceManager = LivePlayFixture::Devices();
        services.sdkEntity = app.m_pSdkEntity;
        services.render = app.m_pRenderComponent;
        services.realStream = app.m_pRealStreamComponent;
        services.ivsDraw = app.m_pIvsDrawComponent;
        services.recordAccess = app.m_pRecordAccessComponent;
        services.splitStore = splits.get();
        services.groupTreeModel = model.get();
        services.notify = [](const QString& title, const QString& text, int kind) {
            TalClientApp().AddNotification(title, text, kind);
        };
        return services;
    }

    // The page shown, split into four windows, window 0 selected; null when it did not show.
    VideoTalkMonitorWidget* NewPage()
    {
        page.reset(new VideoTalkMonitorWidget(Services()));
        page->resize(1100, 700);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        page->OnNormalSplit(4);
        Area()->SetSelectedWnd(0);
        return page.get();
    }

    ~MonitorWidgetFixture()
    {
        page.reset();
        model.reset();
        fx.reset();
        splits.reset();
    }

    QRealPlayCtrlWithPageBar* Area() const { return page->GetVideoArea(); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(Area(), wnd); }
    std::string Shown(int wnd) const { return Record(wnd).strCameraId; }
    static std::string ChannelOf(qint64 device, int number = 0)
    {
        return LivePlayFixture::Channel(number, device).toStdString();
    }
    std::string RecorderChannel(int number) const { return ChannelOf(fx->recorder, number); }
};
