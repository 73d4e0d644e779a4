#pragma once

#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "liveplayfixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiopicrec.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

// A live-view page over the simulated site: the logged-in administrator, the site's recorder online in the
// device manager, and the stream, render, overlay and record-access components the page takes from the
// application object. Local records go to "Rec" in the configuration folder.
struct MonitorPageFixture
{
    std::unique_ptr<LivePlayFixture> live;
    Nexa::CRecordAccessInstance recordInstance;
    Nexa::IRecordAccessComponent* record = nullptr;
    Nexa::CIvsDrawInstance ivsInstance;
    Nexa::IIvsDrawComponent* ivs = nullptr;
    qint64 recorder = -1;
    std::unique_ptr<QRealMonitorDlg> page;

    bool Start()
    {
        live.reset(new LivePlayFixture);
        if (!live->site.Loaded())
            return false;
        live->login.env.UseAsProgramFolder();
        live->LogIn(true);
        if (!LivePlayFixture::StartDeviceManager())
            return false;
        recorder = live->AddOnlineRecorder();
        record = recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        if (recorder < 0 || record == nullptr ||
            record->Init(live->login.env.ConfigDir().toLocal8Bit().constData(), 0) != 0)
            return false;
        ivs = ivsInstance.CreateIvsDrawInstance();
        QTalClientApp& app = TalClientApp();
        app.m_pSdkEntity = live->login.entity;
        app.m_pRealStreamComponent = live->stream;
        app.m_pRenderComponent = live->render;
        app.m_pIvsDrawComponent = ivs;
        app.m_pRecordAccessComponent = record;
        QSystem::GetInstance()->m_SystemConfig.RecordPath = RecordPath();
        Notices()->ClearHistory();
        return true;
    }

    ~MonitorPageFixture()
    {
        page.reset();
        QTalClientApp& app = TalClientApp();
        app.m_pSdkEntity = nullptr;
        app.m_pRealStreamComponent = nullptr;
        app.m_pRenderComponent = nullptr;
        app.m_pIvsDrawComponent = nullptr;
        app.m_pRecordAccessComponent = nullptr;
        Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
        if (record != nullptr)
            record->UnInit();
        if (live)
            LivePlayFixture::TearDown(live);
    }

    QString RecordPath() const { return live->login.env.ConfigDir() + QStringLiteral("/Rec"); }

    // A shown page of its own.
    QRealMonitorDlg* NewPage()
    {
        page.reset(new QRealMonitorDlg);
        page->resize(1000, 700);
        page->show();
        return QTest::qWaitForWindowExposed(page.get()) ? page.get() : nullptr;
    }

    QRealPlayCtrl* Ctrl() const { return page->GetPlayCtrl(); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(Ctrl(), wnd); }
    QByteArray Channel(int number) const { return LivePlayFixture::Channel(number, recorder); }

    static LXGUI::LXMessageNotify* Notices() { return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance(); }
    // Whether the operator was told the text (kind "text", "record", ...).
    static bool Told(const QString& kind, const QString& text)
    {
        for (const auto& notice : Notices()->History()) {
            if (notice.kind == kind && notice.text == text)
                return true;
        }
        return false;
    }
    static QStringList RecordNotices()
    {
        QStringList paths;
        for (const auto& notice : Notices()->History()) {
            if (notice.kind == QLatin1String("record"))
                paths << notice.text;
        }
        return paths;
    }

    // The ".vrx" files under the record path.
    QStringList RecordFiles() const
    {
        QStringList files;
        QDirIterator it(RecordPath(), {QStringLiteral("*.vrx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
};
