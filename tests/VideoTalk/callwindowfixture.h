#pragma once

// The call dialog over the simulated site's Gate Door Station and its indoor monitors, as the call window's
// tests drive it: a logged-in client with the station added, the dialog made over the site's components, and
// a session run by a body while the dialog shows it.

#include <functional>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QSound>
#include <QTemporaryDir>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "System/qsystem.h"
#include "VideoTalk/qmixer.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "facetta/lxvolumebutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/ilogicmodules.h"
#include "misc/rivulet.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"
#include "support/formwidgetrows.h"
#include "support/whenshown.h"
#include "support/windowclick.h"

namespace CallWindowTest {
constexpr char kGateSerial[] = "KVVT0007";
constexpr char kGateAddress[] = "192.168.1.130";
constexpr char kRoom101Address[] = "192.168.1.131";
constexpr char kRoom101[] = "1#1#101";
constexpr char kGateCode[] = "8001";
constexpr int kRoom = 101;

inline MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

template <typename T>
inline T* Child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

inline QString Text(QObject* dialog, const char* label)
{
    return Child<QLabel>(dialog, label)->text();
}

inline bool Shown(QObject* dialog, const char* widget)
{
    return Child<QWidget>(dialog, widget)->isVisibleTo(static_cast<QWidget*>(dialog));
}

inline void Click(QObject* dialog, const char* button)
{
    QTest::mouseClick(Child<QAbstractButton>(dialog, button), Qt::LeftButton);
}

// The columns of the white call time on the video, in the rows its digits cover below the frame's tag strip
// (the station's picture itself shows no white up there): its first and last column, or (-1, -1).
inline QPair<int, int> TimeTextColumns(QWidget* surface)
{
    const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPair<int, int> columns(-1, -1);
    for (int y = 14; y < 28 && y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) < 200)
                continue;
            if (columns.first < 0 || x < columns.first)
                columns.first = x;
            columns.second = std::max(columns.second, x);
        }
    }
    return columns;
}
class CallWindowFixture
{
protected:
    void InitCase();
    void CleanupCase();
    void Init();
    void Cleanup();
    // Makes the dialog over the site's components; the first call gives its speakers a known state.
    void NewDialog();
    // The window 0 play record of the dialog's video control.
    WndPlayInfo_t Window0() const;
    // Runs body while a session is shown (an incoming call shown, a page's call run); the session is done
    // once the body has run.
    void DuringSession(std::function<void()> body);
    void RunSession();
    bool WaitSessionDone(int timeoutMs = 20000);

    std::unique_ptr<LivePlayFixture> m_live;
    // The overlays of the dialog's video, as the program gives them.
    Nexa::CIvsDrawInstance m_ivsInstance;
    std::unique_ptr<Nexa::CTalkStreamInstance> m_talkInstance;
    Nexa::ITalkStreamComponent* m_talk = nullptr;
    qint64 m_gate = -1;
    std::unique_ptr<VideoTalkCommunicateDialog> m_dialog;
    std::unique_ptr<WhenShown> m_ringing;
    std::unique_ptr<QSignalSpy> m_inserted;
    std::unique_ptr<QSignalSpy> m_updated;
    QStringList m_tips;
    std::function<void()> m_body;
    bool m_sessionDone = false;
};

inline void CallWindowFixture::InitCase()
{
    // As the program's start does: the dialog's device signals carry 64-bit ids across threads.
    qRegisterMetaType<int64_t>("int64_t");
    QCOMPARE(RTP_Init(), 0);
}

inline void CallWindowFixture::CleanupCase()
{
    RTP_UnInit();
}

inline void CallWindowFixture::Init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    // The skin and the ring sounds are read from the current folder.
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_talkInstance.reset(new Nexa::CTalkStreamInstance);
    m_talk = m_talkInstance->CreateTalkStreamInstance();
    QCOMPARE(m_talk->Init(m_live->login.entity), 0);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    Talk()->SetDeviceManager(LivePlayFixture::Devices());
    m_gate = m_live->AddOnlineDevice("Gate Door Station", kGateAddress, kGateSerial, 1);
    QVERIFY(m_gate >= 0);
    m_live->site.Site()->SetIntercomTimes(30, 120);
    m_tips.clear();
    m_sessionDone = false;
    m_body = nullptr;
    // A session the test starts from a page runs modally, with exec.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) {
        RunSession();
        return dialog->result();
    });
    NewDialog();
}

inline void CallWindowFixture::Cleanup()
{
    QSystem::GetInstance()->SetScreenLocked(false);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_ringing.reset();
    m_inserted.reset();
    m_updated.reset();
    m_dialog.reset();
    m_talkInstance.reset();
    m_talk = nullptr;
    LivePlayFixture::TearDown(m_live);
}

inline void CallWindowFixture::NewDialog()
{
    VideoTalkCallServices services;
    services.deviceManager = LivePlayFixture::Devices();
    services.videoTalk = Talk();
    services.sdkEntity = m_live->login.entity;
    services.render = m_live->render;
    services.realStream = m_live->stream;
    services.talkStream = m_talk;
    services.ivsDraw = m_ivsInstance.CreateIvsDrawInstance();
    services.notify = [this](const QString& title, const QString& text, int kind) {
        m_tips.append(QStringLiteral("%1|%2|%3").arg(title, text).arg(kind));
    };
    m_dialog.reset(new VideoTalkCommunicateDialog(nullptr, services));
    // An incoming call shows the dialog by itself; its session is over once the body has run. A test that
    // shows the dialog itself drives it.
    m_ringing.reset(new WhenShown(m_dialog.get(), [this](QWidget* dialog) {
        if (dialog->isModal() || !m_body)
            return;
        RunSession();
        if (dialog->isVisible())
            dialog->hide();
    }));
    m_inserted.reset(new QSignalSpy(m_dialog.get(), &VideoTalkCommunicateDialog::SignalInsertRecordList));
    m_updated.reset(new QSignalSpy(m_dialog.get(), &VideoTalkCommunicateDialog::SignalUpdateRecordList));
}

inline WndPlayInfo_t CallWindowFixture::Window0() const
{
    WndPlayInfo_t record;
    Child<QRealPlayCtrl>(m_dialog.get(), "wgtRealPlayCtrl")->GetWndPlayInfo(0, &record);
    return record;
}

inline void CallWindowFixture::RunSession()
{
    if (m_body)
        m_body();
    m_sessionDone = true;
}

inline void CallWindowFixture::DuringSession(std::function<void()> body)
{
    m_sessionDone = false;
    m_body = std::move(body);
}

inline bool CallWindowFixture::WaitSessionDone(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_sessionDone; }, KorvaneTest::WaitMs(timeoutMs));
}

} // namespace CallWindowTest
