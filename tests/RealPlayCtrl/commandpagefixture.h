/*
 * SetUp builds the page from the bottom up: program folder, live-play parts, device manager,
 * recorder, application loan, talk and picture components, and last the page that uses them. It
 * stops with false at the first step that fails. TearDown takes the page down first and the
 * environment last. In between, tests play channels through PlayAndSelect and read results from
 * the notification history and the capture folder.
 */
#pragma once

#include <memory>

#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiopicrec.h"
#include "nexa/voxentalkstream.h"
#include "support/korvanetestenv.h"

// A shown live-view page with its right bar over the simulated site, the recorder "Lobby Recorder" online in
// the device manager, and the application's snapshot controller over a started picture component writing
// into a capture folder of the test's own.
struct CommandPageFixture
{
    std::unique_ptr<KorvaneTestEnv> env;
    std::unique_ptr<LivePlayFixture> live;
    std::unique_ptr<LiveAppLoan> loan;
    std::unique_ptr<Nexa::CTalkStreamInstance> talkInstance;
    // Not owned here: TearDown only forgets the pointer after closing the database handler.
    Nexa::IPicAccessComponent* pictures = nullptr;
    std::unique_ptr<QPicAccessCtrl> snapshots;
    std::unique_ptr<QRealMonitorDlg> page;
    qint64 recorderId = -1;
    QString captureFolder;
    // What the application object lends the page (LiveAppLoan's parts); set before SetUp.
    int loanParts = LiveAppLoan::SplitStore | LiveAppLoan::PlanStore;

    bool SetUp()
    {
        // The environment has to come first, because the loan later reads the split store from its
        // program folder.
        env.reset(new KorvaneTestEnv);
        env->UseAsProgramFolder();
        live.reset(new LivePlayFixture);
        if (!live->site.Loaded())
            return false;
        // The administrator is logged in, so no channel rights need to be granted to play.
        live->LogIn(true);
        if (!LivePlayFixture::StartDeviceManager())
            return false;
        // Needs the running device manager, since the recorder must come online there; a negative
        // id means that it did not.
        recorderId = live->AddOnlineRecorder();
        if (recorderId < 0)
            return false;
        // Made after the device manager has started, because tree models, when asked for in
        // loanParts, are built over it.
        loan.reset(new LiveAppLoan(*live, loanParts, env->ProgramDir()));
        if (!loan->Loaded())
            return false;
        QTalClientApp& app = TalClientApp();
        talkInstance.reset(new Nexa::CTalkStreamInstance);
        app.m_pTalkStreamComponent = talkInstance->CreateTalkStreamInstance();
        if (app.m_pTalkStreamComponent->Init(live->login.entity) != 0)
            return false;

        QSystem* system = QSystem::GetInstance();
        captureFolder = GetConfigDirectory() + QStringLiteral("/Snapshots");
        system->m_SystemConfig.CapturePath = captureFolder;
        system->m_SystemConfig.CaptureFormat = 1;
        pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
        if (pictures == nullptr || pictures->Init(live->render, QFile::encodeName(GetConfigDirectory() + "/Pictures"), 0) != 0)
            return false;
        snapshots.reset(new QPicAccessCtrl(nullptr));
        snapshots->SetPicAccessComponent(pictures);
        app.m_pPicAccessCtrl = snapshots.get();
        // The history belongs to a singleton and outlives a test, so it is emptied for
        // CountNotifications to count only this test's messages.
        Notifications()->ClearHistory();

        page.reset(new QRealMonitorDlg(nullptr));
        page->SetRightBar(new QRealRightBar(page.get()));
        page->resize(1000, 700);
        page->show();
        return QTest::qWaitForWindowExposed(page.get());
    }

    void TearDown()
    {
        // Removed first, so that an answerer set by a test is not called once the test's own
        // variables are gone.
        LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
        page.reset();
        snapshots.reset();
        QTalClientApp& app = TalClientApp();
        app.m_pPicAccessCtrl = nullptr;
        // Still null when SetUp stopped before the talk component was created.
        if (app.m_pTalkStreamComponent != nullptr)
            app.m_pTalkStreamComponent->UnInit();
        app.m_pTalkStreamComponent = nullptr;
        talkInstance.reset();
        // The loan's record component ends before the store handler it writes through.
        loan.reset();
        Nexa::CPicRecHandlerInstance::UninitDBHandler();
        pictures = nullptr;
        // Also clears the application's device manager pointer and resets the simulated media
        // rules for the next test.
        LivePlayFixture::TearDown(live);
        env.reset();
    }

    QRealPlayCtrl* Video() const { return page->GetPlayCtrl(); }
    CRealPlayCommand* Command() const { return page->GetRealPlayCommand(); }
    // Channel 3 of a recorder with id 5 gives "5$1$0$3". The id is known only after SetUp has
    // added the recorder.
    QByteArray Channel(int number) const { return LivePlayFixture::Channel(number, recorderId); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(Video(), wnd); }

    // Plays the recorder's channel in the window until its picture shows, and selects the window.
    void PlayAndSelect(int wnd, int channel, int streamType = 1)
    {
        LivePlayFixture::Play(Video(), wnd, Channel(channel), streamType);
        // Play returns once the window's state is 1, which can be before a picture has arrived, so
        // the frame is waited for separately.
        QTRY_VERIFY(live->render->GetShownFrame(Record(wnd).nPlayPort).isNull() == false);
        Video()->SetSelectedWnd(wnd);
    }

    static LXGUI::LXMessageNotify* Notifications()
    {
        return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    }

    static int CountNotifications(const QString& title)
    {
        int count = 0;
        for (const auto& notification : Notifications()->History())
            count += notification.title == title ? 1 : 0;
        return count;
    }

    QStringList CapturedFiles() const
    {
        // Sorted by name, and empty as long as the folder does not exist.
        return QDir(captureFolder).entryList(QDir::Files, QDir::Name);
    }
};
