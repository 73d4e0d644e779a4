// Every command of the live-view page's window menu taken the operator's way: the window right-clicked, the
// entry taken in its menu or submenu, or the button clicked in a fisheye popup. Each runs on a window playing
// a recorder's channel and on a fisheye window dewarped from the same menu (wall mount, one view), and each
// row checks what the command did to the window, or that the menu greyed it out there.

#include <algorithm>

#include <QDateTime>
#include <QImage>
#include <QMenu>

#include "RealPlayCtrl/cvideocoloradjustctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "commandpagefixture.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "support/fisheyewindowmenu.h"

namespace {

const int kWnd = 0;
const int kRecorderChannel = 3;
const int kWallMount = 0;
const int kSingleView = 1;
const int kWallQuarters = 5;

// What the operator does in the menu: an entry of that text, or a popup's button.
const char kInstallAgain[] = "popup: Fisheye Install, the window's mount";
const char kDisplayQuarters[] = "popup: Fisheye View, the wall mount's quarters";

// The "Scale Type" submenu's entries, by scale type.
QStringList ScaleTexts()
{
    return {"Original Scale", "Full", "1:1", "4:3", "3:4", "5:4", "4:5", "16:9", "9:16", "64:9", "9:64"};
}

} // namespace

class TestWndMenuCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandThroughTheMenu_data();
    void commandThroughTheMenu();

private:
    WndPlayInfo_t Record() const { return m_fixture.Record(kWnd); }
    // The picture file is the window as the operator sees it: the recorder's channel, or the dewarped view at
    // the size of the window's surface.
    void CheckPicture(const QString& name, bool dewarped) const;
    void CheckStillDewarped() const;
    // What the row's command did; answer is what the menu offered and whether the entry was taken.
    void Check(const QString& entry, bool dewarped, const MenuAnswer& answer);

    CommandPageFixture m_fixture;
    qint64 m_fisheye = -1;
    // The questions the commands asked ("title|text"), each answered OK, and how many menus the video area
    // still held at each question.
    QStringList m_asked;
    QList<int> m_menusAtQuestion;
};

void TestWndMenuCommands::init()
{
    m_fixture.loanParts |= LiveAppLoan::PlayComponents;
    QVERIFY(m_fixture.SetUp());
    Sim::MediaRules::Instance()->Reset();
    m_fisheye = m_fixture.live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    QVERIFY(m_fisheye >= 0);
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = true;
    // Start Replay plays what the channel recorded in the last seconds: the site's recorders record through
    // the minutes around the row on the channels the rows replay (the recorder's, the fisheye's first),
    // whatever the hour.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 shift = Sim::RecordingHourShift({0, kRecorderChannel}, now - 600, now + 600);
    QVERIFY(shift >= 0);
    Sim::SetRecordHourShift(shift);
    m_asked.clear();
    m_menusAtQuestion.clear();
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_asked << request.title + QLatin1Char('|') + request.text;
        m_menusAtQuestion << m_fixture.Video()->findChildren<QMenu*>().size();
        return int(LXGUI::LXMessageBox::Ok);
    });
}

void TestWndMenuCommands::cleanup()
{
    m_fixture.TearDown();
    Sim::SetRecordHourShift(0);
}

void TestWndMenuCommands::commandThroughTheMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("dewarped");
    QStringList entries = {"Close Video",   "Close All Video", "Start Audio",  "Start Talk",
                           "Start Record",  "Capture Picture", "Continue Capture Picture",
                           "Start Replay",  "1+3 Mode",        "1+5 Mode",     "Assist Stream",
                           "Image Adjust",  "Ivs Rule",        "Full Screen",  kInstallAgain,
                           kDisplayQuarters};
    entries += ScaleTexts().mid(1);
    for (const QString& entry : entries) {
        for (const bool dewarped : {false, true}) {
            const QByteArray name = (dewarped ? QByteArray("dewarped: ") : QByteArray("plain: ")) + entry.toUtf8();
            QTest::newRow(name.constData()) << entry << dewarped;
        }
    }
}

void TestWndMenuCommands::commandThroughTheMenu()
{
    QFETCH(QString, entry);
    QFETCH(bool, dewarped);
    QRealPlayCtrl* video = m_fixture.Video();
    if (dewarped) {
        LivePlayFixture::Play(video, kWnd, LivePlayFixture::Channel(0, m_fisheye));
        QTRY_VERIFY(video->GetRealPlayFunction()->GetFisheyeType(kWnd) == 1);
        QTRY_VERIFY(!m_fixture.live->render->GetShownFrame(Record().nPlayPort).isNull());
        video->SetSelectedWnd(kWnd);
        FisheyeWindowMenu::Dewarp(video, kWnd, kWallMount, kSingleView);
        if (QTest::currentTestFailed())
            return;
    } else {
        m_fixture.PlayAndSelect(kWnd, kRecorderChannel);
    }

    MenuAnswer answer;
    if (entry == QLatin1String(kInstallAgain) || entry == QLatin1String(kDisplayQuarters)) {
        // The recorder's channel is no fisheye: its menu has no fisheye entries.
        answer = FisheyeWindowMenu::TakeEntry(video, kWnd, QString());
        QCOMPARE(answer.texts.contains(QStringLiteral("Fisheye Install")), dewarped);
        QCOMPARE(answer.texts.contains(QStringLiteral("Fisheye View")), dewarped);
        if (!dewarped)
            return;
        if (entry == QLatin1String(kInstallAgain))
            FisheyeWindowMenu::PickInstall(video, kWnd, kWallMount);
        else
            FisheyeWindowMenu::PickDisplayMode(video, kWnd, kWallMount, kWallQuarters);
    } else {
        answer = FisheyeWindowMenu::TakeEntry(video, kWnd, entry);
    }
    QVERIFY(answer.opened);
    Check(entry, dewarped, answer);
}

void TestWndMenuCommands::CheckPicture(const QString& name, bool dewarped) const
{
    const QImage picture(m_fixture.captureFolder + QLatin1Char('/') + name);
    QVERIFY2(!picture.isNull(), qPrintable(name));
    if (dewarped) {
        QCOMPARE(picture.size(), FisheyeWindowMenu::Surface(m_fixture.Video(), kWnd)->size());
        return;
    }
    Sim::FrameTag tag;
    QVERIFY2(Sim::DecodeFrameTag(picture, &tag), qPrintable(name));
    QCOMPARE(tag.channel, kRecorderChannel);
}

void TestWndMenuCommands::CheckStillDewarped() const
{
    QCOMPARE(Record().bFisheyeOn, 1);
    QCOMPARE(Record().nFishInstall, kWallMount);
    QCOMPARE(Record().nFishMode, kSingleView);
}

void TestWndMenuCommands::Check(const QString& entry, bool dewarped, const MenuAnswer& answer)
{
    const bool popup = entry.startsWith(QLatin1String("popup: "));
    // A dewarped picture is neither split, scaled nor overlaid: the menu greys those entries out.
    const int scaleType = ScaleTexts().indexOf(entry);
    const bool greyedWhenDewarped = entry == QLatin1String("1+3 Mode") || entry == QLatin1String("1+5 Mode") ||
                                    scaleType >= 0 || entry == QLatin1String("Ivs Rule");
    if (dewarped && greyedWhenDewarped) {
        QVERIFY(!answer.taken);
        CheckStillDewarped();
        QCOMPARE(Record().nSplitKind, 0);
        return;
    }
    QVERIFY(popup || answer.taken);

    if (entry == QLatin1String("Close Video")) {
        QTRY_COMPARE(Record().nState, 0);
        QVERIFY(Record().strCameraId.empty());
    } else if (entry == QLatin1String("Close All Video")) {
        QCOMPARE(m_asked, QStringList{QStringLiteral("Prompt|Are you sure to close all video windows?")});
        // The command runs once the menu is gone, its submenus and popups with it.
        QCOMPARE(m_menusAtQuestion, QList<int>{0});
        QTRY_COMPARE(Record().nState, 0);
        QVERIFY(!m_fixture.Video()->HasOpenedVideo());
    } else if (entry == QLatin1String("Start Audio")) {
        QTRY_COMPARE(Record().bSoundOpen, 1);
    } else if (entry == QLatin1String("Start Talk")) {
        QTRY_COMPARE(Record().bTalkOpen, 1);
    } else if (entry == QLatin1String("Start Record")) {
        QTRY_COMPARE(Record().bRecording, 1);
    } else if (entry == QLatin1String("Capture Picture")) {
        QTRY_COMPARE(m_fixture.CapturedFiles().size(), 1);
        CheckPicture(m_fixture.CapturedFiles().first(), dewarped);
        QTRY_COMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Capture picture succeed")), 1);
    } else if (entry == QLatin1String("Continue Capture Picture")) {
        // A dewarped window is taken three times as shown; a plain one by the picture component's series.
        const int pictures = dewarped ? 3 : Nexa::IPicAccessComponent::ContinuousCaptureCount;
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.CapturedFiles().size(), pictures, 15000);
        for (const QString& name : m_fixture.CapturedFiles())
            CheckPicture(name, dewarped);
    } else if (entry == QLatin1String("Start Replay")) {
        // The channel's recorded span of the last seconds is played; the site records nothing in some hours,
        // and then the window says so and stays live.
        qint64 deviceId = -1;
        int channel = -1;
        QCOMPARE(ParseChannelIdString(Record().strCameraId.c_str(), &deviceId, &channel), 0);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const int span = QSystem::GetInstance()->m_SystemConfig.InstantReplayTime;
        if (!Sim::RecordsBetween(channel, now - span, now).empty()) {
            QTRY_COMPARE(Record().bInstantReplay, 1);
        } else {
            // History() hands out a copy: both ends of the search must come from one list.
            const auto told = [] {
                const auto history = CommandPageFixture::Notifications()->History();
                return std::any_of(history.begin(), history.end(), [](const auto& shown) {
                    return shown.text.endsWith(QLatin1String(" has no record!"));
                });
            };
            QTRY_VERIFY(told());
            QCOMPARE(Record().bInstantReplay, 0);
        }
    } else if (entry == QLatin1String("1+3 Mode")) {
        QTRY_COMPARE(Record().nSplitKind, 1);
    } else if (entry == QLatin1String("1+5 Mode")) {
        QTRY_COMPARE(Record().nSplitKind, 2);
    } else if (scaleType >= 0) {
        int shown = -1;
        QTRY_VERIFY(m_fixture.Video()->GetSelectedWndScaleType(&shown) == 0 && shown == scaleType);
    } else if (entry == QLatin1String("Assist Stream")) {
        QTRY_COMPARE(Record().nStreamType, 2);
        QTRY_COMPARE(Record().nState, 1);
    } else if (entry == QLatin1String("Image Adjust")) {
        auto* adjust = m_fixture.page->findChild<CVideoColorAdjustCtrl*>();
        QVERIFY(adjust != nullptr);
        QTRY_VERIFY(adjust->isVisible());
    } else if (entry == QLatin1String("Ivs Rule")) {
        QTRY_COMPARE(Record().bIvsRule, false);
    } else if (entry == QLatin1String("Full Screen")) {
        QTRY_VERIFY(m_fixture.page->IsFullScreen());
    } else if (entry == QLatin1String(kInstallAgain)) {
        QTRY_COMPARE(Record().bFisheyeOn, 0);
        QCOMPARE(Record().nFishInstall, -1);
    } else if (entry == QLatin1String(kDisplayQuarters)) {
        QTRY_COMPARE(Record().nFishMode, kWallQuarters);
        QCOMPARE(Record().bFisheyeOn, 1);
    } else {
        QFAIL(qPrintable(QStringLiteral("no check for \"%1\"").arg(entry)));
    }
}

QTEST_MAIN(TestWndMenuCommands)
#include "tst_wndmenucommands.moc"
