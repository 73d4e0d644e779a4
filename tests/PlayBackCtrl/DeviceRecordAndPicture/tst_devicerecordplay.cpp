// Playing the simulated recorder's records in the windows of the record page: by time and by file the window
// shows the frame of the requested second, speeds move the played time, pause and frame steps hold and move
// it, failures of the device and of the rights end on the window's text, and stops of one or all windows are
// written to the operation log.

#include <memory>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include "lxgui/lxslider.h"
#include "orvessastyle.h"
#include "support/glyphpixels.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "System/qsystem.h"
#include "orbsdk/iorbsdkmodules.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordpagefixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace {
// A popup opened over its button: just above it, over the button's columns (window frames may shift it a
// pixel or two).
bool AboveItsButton(const QWidget* popup, const QWidget* button)
{
    const QRect shown = popup->frameGeometry();
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    return qAbs(shown.bottom() + 1 - (at.top() - 2)) <= 4 && shown.left() < at.right() && shown.right() > at.left();
}

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Pier Recorder" serial="HST-NVR-9" address="10.8.0.9" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Pier"/>
  </Device>
</SimSite>
)";
const char kSerial[] = "HST-NVR-9";
const int kWaitMs = 10000;
} // namespace

class TestDeviceRecordPlay : public QObject, public RecordPagePlayback
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void playByTimeShowsTheRequestedSecond();
    void playByFileStartsAtTheFileOfTheTime();
    void timesWithoutRecordStartNothing();
    void speedsMoveThePlayedTime_data();
    void speedsMoveThePlayedTime();
    void speedPopupShowsItsSliderAndTakesTheMouse();
    void pauseHoldsAndFrameStepsMoveOneFrame();
    void volumeSliderOpensAndClosesSound();
    void toolbarFollowsTheSelectedWindow();
    void overlayTitleShowsStreamAndPicture();
    void playsOnIntoTheNextFile();
    void silentDeviceShowsTheRequestingText();
    void failuresAreShownOnTheWindow_data();
    void failuresAreShownOnTheWindow();
    void unauthorizedWindowRefusesTheNextStart();
    void offlineDeviceStopsItsWindows();
    void bothStartsNeedThePlaybackRight();
    void stopOneAndAllAreLogged();
    void refusedPortBindingClosesTheStream();
    void firstDataAppliesTheOverlayChoices_data();
    void firstDataAppliesTheOverlayChoices();

private:
    // Gives the page windows 0..3 the channels' records of [m_from, m_from + 4 h).
    void Query(DeviceRecordMainWgt& page);
    // A shown page whose query filled windows 0..3, window 0 selected.
    std::unique_ptr<DeviceRecordMainWgt> ShownPage();

    int64_t m_from = 0;
    std::vector<Sim::RecordSpan> m_spans; // channel 0's records in the queried span
};

void TestDeviceRecordPlay::initTestCase()
{
    QVERIFY(StartPlayback(kSite, "Pier Recorder", "10.8.0.9"));
    // Yesterday 08:00 local: a span the recorder holds whole, with channel 0 recording at its start.
    const QDateTime morning(QDate::currentDate().addDays(-1), QTime(8, 0));
    m_from = morning.toSecsSinceEpoch();
    while (Sim::RecordsBetween(0, m_from, m_from + 1).empty())
        m_from += 3600;
    m_spans = Sim::RecordsBetween(0, m_from, m_from + 4 * 3600);
    QVERIFY(m_spans.size() >= 2);
}

void TestDeviceRecordPlay::cleanupTestCase()
{
    StopPlayback();
}

void TestDeviceRecordPlay::init()
{
    Sim::MediaRules::Instance()->Reset();
    RecordQuerySite::Notices()->ClearHistory();
}

void TestDeviceRecordPlay::cleanup()
{
    Sim::MediaRules::Instance()->Reset();
    Sim::Site::Instance()->SetOnline(kSerial, true);
}

void TestDeviceRecordPlay::Query(DeviceRecordMainWgt& page)
{
    GiveAnswer(page, 4, m_from, m_from + 4 * 3600);
}

std::unique_ptr<DeviceRecordMainWgt> TestDeviceRecordPlay::ShownPage()
{
    std::unique_ptr<DeviceRecordMainWgt> page = NewShownPage(QSize(1000, 700));
    if (page)
        Query(*page);
    return page;
}

void TestDeviceRecordPlay::playByTimeShowsTheRequestedSecond()
{
    auto page = ShownPage();
    QVERIFY(page);
    const int64_t t = m_spans[0].startSecs + 125;
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(t), -1, false));
    const PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    QCOMPARE(info->iPlayState, 1);
    QVERIFY(info->nSessionId != 0 && info->nPort != 0);
    QCOMPARE(int(info->bWaitStream), 1);
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QCOMPARE(tag.channel, 0);
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(t));
    QCOMPARE(int(info->bWaitFirstData), 0);
    QVERIFY(info->strWndMessage.isEmpty());
    QCOMPARE(info->tFileBegin, uint32_t(m_spans[0].startSecs));
    QCOMPARE(info->tNextFileBegin, uint32_t(m_spans[1].startSecs));
    // The status work moves the time bar and titles the stream.
    QTRY_VERIFY(page->GetPlayCtrlToolBar()->ui.btnStop->isEnabled());
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordPlay::playByFileStartsAtTheFileOfTheTime()
{
    auto page = ShownPage();
    QVERIFY(page);
    const Sim::RecordSpan& second = m_spans[1];
    QVERIFY(page->PlayByFile(0, uint32_t(second.startSecs + 300), -1));
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(second.startSecs));
    QCOMPARE(page->WndInfo(0)->tFileEnd, uint32_t(second.endSecs));

    // A restart by file replaces the stream and logs the end of the old one; a restart by time does not.
    const int stops = LogCount(8);
    const int oldSession = page->WndInfo(0)->nSessionId;
    QVERIFY(page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 10), -1));
    QVERIFY(page->WndInfo(0)->nSessionId != oldSession);
    QCOMPARE(LogCount(8), stops + 1);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 20), -1, false));
    QCOMPARE(LogCount(8), stops + 1);
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordPlay::timesWithoutRecordStartNothing()
{
    auto page = ShownPage();
    QVERIFY(page);
    // Before the first record of the window and after the queried span: no file holds the time.
    const uint32_t before = page->WndInfo(0)->tFirstRecord - 60;
    QVERIFY(!page->PlayByFile(0, before, -1));
    QVERIFY(!page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(before), -1, false));
    QCOMPARE(page->WndInfo(0)->iPlayState, 0);
    QVERIFY(page->WndInfo(0)->strWndMessage.isEmpty());
    QVERIFY(!page->PlayByTime(36, QDateTime::fromSecsSinceEpoch(m_from + 10), -1, false));
    // From a time before the records the window starts at its first record.
    QVERIFY(page->PlayWndFromTime(0, false, DeviceTime(before)));
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QVERIFY(ShownTag(*page, 0, &tag));
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(page->WndInfo(0)->tFirstRecord));
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordPlay::speedsMoveThePlayedTime_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::newRow("1/8X") << 1 << QStringLiteral("1/8X") << 0.125;
    QTest::newRow("1/2X") << 3 << QStringLiteral("1/2X") << 0.5;
    QTest::newRow("1X") << 4 << QStringLiteral("1X") << 1.0;
    QTest::newRow("4X") << 6 << QStringLiteral("4X") << 4.0;
    QTest::newRow("8X") << 7 << QStringLiteral("8X") << 8.0;
}

void TestDeviceRecordPlay::speedsMoveThePlayedTime()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(double, factor);
    auto page = ShownPage();
    QVERIFY(page);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    // The operator opens the speed control from the speed button and steps its slider with the keys.
    QPushButton* button = page->GetPlayCtrlToolBar()->ui.btnFastPlay;
    SliderPopupWidget* popup = page->GetSpeedSlider();
    QVERIFY(!popup->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(AboveItsButton(popup, button));
    // The slider starts at 1X: normal speed is reached from 2X.
    if (level == 4)
        QTest::keyClick(popup->m_pSlider, Qt::Key_Up);
    while (popup->m_pSlider->value() != level)
        QTest::keyClick(popup->m_pSlider, popup->m_pSlider->value() < level ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(page->WndInfo(0)->iSpeed, level);
    QCOMPARE(page->GetPlayCtrlToolBar()->ui.btnFastPlay->text(), text);
    QCOMPARE(page->GetPlayCtrlToolBar()->ui.btnFastPlay->toolTip(), PlayCtrlToolBar::SpeedToolTip(text));
    QTest::qWait(KorvaneTest::WaitMs(300)); // the render's buffer settles on the new speed, on a loaded machine too
    QElapsedTimer wall;
    wall.start();
    const int64_t shown0 = ShownMs(*page, 0);
    QTest::qWait(1500);
    const double rate = double(ShownMs(*page, 0) - shown0) / double(wall.elapsed());
    // Rates a speed level apart differ by a factor of two: the measured one lies between its neighbours.
    QVERIFY2(rate > factor / 1.6 && rate < factor * 1.6, qPrintable(QString::number(rate)));
}

// Under the client's own style and skin, as the operator has them: the speed control shows a slider, and a
// click above or below its handle, or a drag of the handle, changes the speed.
void TestDeviceRecordPlay::speedPopupShowsItsSliderAndTakesTheMouse()
{
    QStyle* before = QApplication::style()->objectName().isEmpty() ? nullptr : QApplication::style();
    const QString styleName = before ? before->objectName() : QString();
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    QFile sheet(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    const auto restore = qScopeGuard([styleName] {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(styleName.isEmpty() ? QStringLiteral("Fusion") : styleName);
    });

    auto page = ShownPage();
    QVERIFY(page);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    QPushButton* button = page->GetPlayCtrlToolBar()->ui.btnFastPlay;
    SliderPopupWidget* popup = page->GetSpeedSlider();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QSlider* slider = popup->m_pSlider;
    QVERIFY2(GlyphPixels(slider) > 40, "the speed control shows no slider");

    const int start = slider->value();
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, 3));
    QTRY_VERIFY(slider->value() > start);
    QCOMPARE(page->WndInfo(0)->iSpeed, slider->value());
    const int raised = slider->value();
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, slider->height() - 3));
    QTRY_VERIFY(slider->value() < raised);

    // A drag of the handle to the bottom is the slowest speed.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
    const QPoint grip = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), slider->height() + 20), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(grip.x(), slider->height() - 1));
    QTRY_COMPARE(slider->value(), slider->minimum());
    QCOMPARE(page->WndInfo(0)->iSpeed, 1);
    popup->hide();
}

void TestDeviceRecordPlay::pauseHoldsAndFrameStepsMoveOneFrame()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& bar = page->GetPlayCtrlToolBar()->ui;
    // Play from the bar's play button: window 0 plays its play range.
    QTest::mouseClick(bar.btnPalyPause, Qt::LeftButton);
    QVERIFY(WaitPlaying(*page, 0));
    page->GetSpeedSlider()->m_pSlider->setValue(5);
    QCOMPARE(bar.btnFastPlay->text(), QStringLiteral("2X"));

    QTRY_VERIFY(bar.btnPalyPause->isEnabled());
    QTest::mouseClick(bar.btnPalyPause, Qt::LeftButton);
    const PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    QCOMPARE(info->iPlayState, 2);
    QCOMPARE(bar.btnPalyPause->toolTip(), QStringLiteral("Play"));
    QTest::qWait(KorvaneTest::WaitMs(100)); // a picture in flight at the pause may still land, late on a loaded machine
    const int64_t paused = ShownMs(*page, 0);
    QTest::qWait(300);
    QCOMPARE(ShownMs(*page, 0), paused);

    // A frame step returns the window to 1X and moves one frame of 40 ms.
    QTest::mouseClick(bar.btnNextFrame, Qt::LeftButton);
    QCOMPARE(info->iPlayState, 3);
    QCOMPARE(info->iSpeed, 4);
    QCOMPARE(bar.btnFastPlay->text(), QStringLiteral("1X"));
    QCOMPARE(bar.btnFastPlay->toolTip(), QStringLiteral("Normal playback speed"));
    QTRY_COMPARE(ShownMs(*page, 0), paused + 40);
    QTest::mouseClick(bar.btnNextFrame, Qt::LeftButton);
    QTRY_COMPARE(ShownMs(*page, 0), paused + 80);
    // While stepping forward the previous-frame button stays hidden and does nothing.
    QVERIFY(bar.btnPreviousFrame->isHidden());
    page->OnReversePlayOneFrame();
    QCOMPARE(info->iPlayState, 3);

    QTest::mouseClick(bar.btnPalyPause, Qt::LeftButton);
    QCOMPARE(info->iPlayState, 1);
    QTRY_VERIFY(ShownMs(*page, 0) > paused + 200);
}

void TestDeviceRecordPlay::volumeSliderOpensAndClosesSound()
{
    auto page = ShownPage();
    QVERIFY(page);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    const int port = page->WndInfo(0)->nPort;
    QPushButton* voice = page->GetPlayCtrlToolBar()->ui.btnVoice;
    QTest::mouseClick(voice, Qt::LeftButton);
    QTRY_VERIFY(page->GetVoiceSlider()->isVisible());
    QVERIFY(AboveItsButton(page->GetVoiceSlider(), voice));
    LXGUI::LXSlider* slider = page->GetVoiceSlider()->m_pSlider;
    slider->setValue(30);
    QVERIFY(m_render->IsSoundOpen(port, 0));
    QCOMPARE(m_render->GetVolume(port), 30 * 65535 / 100);
    QCOMPARE(voice->toolTip(), QStringLiteral("30%"));
    QVERIFY(voice->isChecked());
    slider->setValue(0);
    QVERIFY(!m_render->IsSoundOpen(port, 0));
    QCOMPARE(voice->toolTip(), QStringLiteral("No Voice"));
    QCOMPARE(page->WndInfo(0)->iVolume, 62);
    // A restart keeps the sound and its volume.
    slider->setValue(45);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 60), -1, false));
    QCOMPARE(int(page->WndInfo(0)->bSoundOn), 1);
    QCOMPARE(page->WndInfo(0)->iVolume, 45);
    QVERIFY(WaitPlaying(*page, 0));
    QTRY_VERIFY(m_render->IsSoundOpen(page->WndInfo(0)->nPort, 0));
}

namespace {
// The toolbar's play buttons that are enabled, by object name.
QStringList EnabledButtons(PlayCtrlToolBarForm& ui)
{
    QStringList names;
    for (QPushButton* button : {ui.btnPalyPause, ui.btnSyncPlay, ui.btnDaofang, ui.btnStop, ui.btnPreviousFrame,
                                ui.btnNextFrame, ui.btnVoice, ui.btnFastPlay, ui.btnCutDownload}) {
        if (button->isEnabled())
            names << button->objectName();
    }
    return names;
}
} // namespace

void TestDeviceRecordPlay::toolbarFollowsTheSelectedWindow()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& ui = page->GetPlayCtrlToolBar()->ui;
    QVideoPlayDlgEx* area = page->GetVideoPlayDlg();
    // A window without records: pressing play does nothing and nothing can be pressed.
    QCOMPARE(area->SetSplitNum(9), 0);
    QCOMPARE(area->SetSelectedWnd(6), 0);
    QCOMPARE(page->RefreshCtrlBtnState(page->WndInfo(6)), 0);
    QCOMPARE(EnabledButtons(ui), QStringList());
    page->OnPlayOrPauseVideo();
    QCOMPARE(page->WndInfo(6)->iPlayState, 0);
    QCOMPARE(EnabledButtons(ui), QStringList());

    QCOMPARE(area->SetSelectedWnd(0), 0);
    QCOMPARE(page->RefreshCtrlBtnState(page->WndInfo(0)), 0);
    QCOMPARE(EnabledButtons(ui), QStringList({"btnPalyPause"}));
    page->OnPlayOrPauseVideo();
    QVERIFY(WaitPlaying(*page, 0));
    QTRY_COMPARE(EnabledButtons(ui), QStringList({"btnPalyPause", "btnSyncPlay", "btnDaofang", "btnStop",
                                                  "btnPreviousFrame", "btnNextFrame", "btnVoice", "btnFastPlay",
                                                  "btnCutDownload"}));
    QVERIFY(ui.btnPreviousFrame->isHidden());
    QCOMPARE(ui.btnPalyPause->toolTip(), QStringLiteral("Pause"));
    page->OnPlayOrPauseVideo();
    QCOMPARE(EnabledButtons(ui),
             QStringList({"btnPalyPause", "btnStop", "btnPreviousFrame", "btnNextFrame", "btnCutDownload"}));
    QCOMPARE(page->RefreshCtrlBtnState(nullptr), -1);
    QCOMPARE(EnabledButtons(ui), QStringList());
}

void TestDeviceRecordPlay::overlayTitleShowsStreamAndPicture()
{
    Sim::MediaRules::Instance()->SetStreamProfile(1, QSize(1280, 720), 1536);
    auto page = ShownPage();
    QVERIFY(page);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    page->GetVideoPlayDlg()->ShowWndBtns(true, 0);
    QTRY_COMPARE(page->GetVideoPlayDlg()->GetPlayBtns()->GetTitle(),
                 QStringLiteral("Main Stream(1536 kb/s, 1280*720)"));
    QCOMPARE(page->WndInfo(0)->nPicWidth, 1280);
    QCOMPARE(page->WndInfo(0)->nPicHeight, 720);
    page->StopAllPlayback(false);
    QTRY_COMPARE(page->GetVideoPlayDlg()->GetPlayBtns()->GetTitle(), QString());
}

void TestDeviceRecordPlay::playsOnIntoTheNextFile()
{
    auto page = ShownPage();
    QVERIFY(page);
    const Sim::RecordSpan& first = m_spans[0];
    const Sim::RecordSpan& next = m_spans[1];
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(first.endSecs - 2), 7, false));
    // Both the render's and the device's end of the file move the window on to the next file.
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(0)->tFileBegin, uint32_t(next.startSecs), kWaitMs);
    QCOMPARE(page->WndInfo(0)->iSpeed, 7);
    QVERIFY(WaitPlaying(*page, 0));
    Sim::FrameTag tag;
    QTRY_VERIFY(ShownTag(*page, 0, &tag) && int(tag.secondOfDay) >= SecondOfDay(next.startSecs));
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestDeviceRecordPlay::silentDeviceShowsTheRequestingText()
{
    auto page = ShownPage();
    QVERIFY(page);
    Sim::MediaRules::Instance()->SetSilent(kSerial, 0, true);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(0)->strWndMessage, QStringLiteral("Video playback requesting..."), kWaitMs);
    QCOMPARE(int(page->WndInfo(0)->bWaitStream), 0);
    QCOMPARE(page->WndInfo(0)->iPlayState, 1);
}

void TestDeviceRecordPlay::failuresAreShownOnTheWindow_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("device user without right") << 17 << QStringLiteral("Unauthorized!") << 0;
    QTest::newRow("insufficient resources")
        << 19 << QStringLiteral("Start playback failed. Insufficient resources!") << 0;
    QTest::newRow("banned") << 22 << QStringLiteral("Start playback failed. Ban on the net!") << 0;
    QTest::newRow("answer: device offline") << 4 << QStringLiteral("Start playback failed. Device offline!") << 4;
    QTest::newRow("answer: unknown code") << 14 << QStringLiteral("Start playback failed. Unknow error!") << 4;
    // The account's refusal is told, the window is not stopped.
    QTest::newRow("account without right") << 0x11010029 << QStringLiteral("Unauthorized!") << 1;
}

void TestDeviceRecordPlay::failuresAreShownOnTheWindow()
{
    QFETCH(int, refusal);
    QFETCH(QString, text);
    QFETCH(int, state);
    auto page = ShownPage();
    QVERIFY(page);
    Sim::MediaRules::Instance()->SetStreamRefusal(kSerial, 0, refusal);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(0)->strWndMessage, text, kWaitMs);
    QCOMPARE(page->WndInfo(0)->iPlayState, state);
    if (state != 1)
        QTRY_COMPARE(m_playback->GetSessionCount(), 0);
}

void TestDeviceRecordPlay::unauthorizedWindowRefusesTheNextStart()
{
    auto page = ShownPage();
    QVERIFY(page);
    Sim::MediaRules::Instance()->SetStreamRefusal(kSerial, 0, 17);
    QVERIFY(page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 5), -1));
    QTRY_COMPARE_WITH_TIMEOUT(int(page->WndInfo(0)->bUnauthorized), 1, kWaitMs);
    Sim::MediaRules::Instance()->SetStreamRefusal(kSerial, 0, 0);
    page->WndInfo(0)->strWndMessage.clear();
    QVERIFY(!page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QCOMPARE(page->WndInfo(0)->strWndMessage, QStringLiteral("Unauthorized!"));
    QVERIFY(!page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 5), -1));
    QCOMPARE(m_playback->GetSessionCount(), 0);
    // Window 1 of the same recorder is not affected.
    QVERIFY(page->PlayByTime(1, QDateTime::fromSecsSinceEpoch(m_from + 5), -1, false));
}

void TestDeviceRecordPlay::offlineDeviceStopsItsWindows()
{
    auto page = ShownPage();
    QVERIFY(page);
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    const int stops = LogCount(8);
    // Coming online changes nothing; going offline stops the device's playing windows only.
    emit page->SignalDeviceStatusChanged(m_recorder, true);
    emit page->SignalDeviceStatusChanged(m_recorder + 1000, false);
    QCOMPARE(page->WndInfo(0)->iPlayState, 1);
    emit page->SignalDeviceStatusChanged(m_recorder, false);
    QCOMPARE(page->WndInfo(0)->iPlayState, 0);
    QCOMPARE(page->WndInfo(0)->strWndMessage, QStringLiteral("Device Offline"));
    QCOMPARE(page->WndInfo(0)->tRequestTime, 0);
    QCOMPARE(LogCount(8), stops + 1);
    QVERIFY(page->WndInfo(1)->strWndMessage.isEmpty());
    QCOMPARE(m_playback->GetSessionCount(), 0);

    // A device that really goes away while a window plays: the stream's failure ends on the window.
    QVERIFY(page->PlayByTime(1, QDateTime::fromSecsSinceEpoch(m_from + 5), -1, false));
    QVERIFY(WaitPlaying(*page, 1));
    Sim::Site::Instance()->SetOnline(kSerial, false);
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(1)->iPlayState, 0, kWaitMs);
    QVERIFY(page->WndInfo(1)->strWndMessage == QStringLiteral("Start playback failed. ") ||
            page->WndInfo(1)->strWndMessage == QStringLiteral("Device Offline"));
}

void TestDeviceRecordPlay::bothStartsNeedThePlaybackRight()
{
    auto page = ShownPage();
    QVERIFY(page);
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    const int admin = users->GetUserIdByName("admin");
    const QByteArray channel = ChannelId(0).toUtf8();
    int rights = 0;
    QCOMPARE(users->GetUserChannelRight(admin, channel.constData(), &rights), 0);
    QCOMPARE(users->SetUserChannelRight(admin, channel.constData(), uint32_t(rights) & ~64u), 0);
    const QString refused = QStringLiteral("You do not have the power of playback on the device channel !");
    QVERIFY(!page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
    QCOMPARE(page->WndInfo(0)->strWndMessage, refused);
    page->ShowWndMessage(0, QString());
    QVERIFY(!page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 5), -1));
    QCOMPARE(page->WndInfo(0)->strWndMessage, refused);
    QCOMPARE(page->WndInfo(0)->iPlayState, 0);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    QCOMPARE(users->SetUserChannelRight(admin, channel.constData(), uint32_t(rights)), 0);
    QVERIFY(page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 5), -1));
}

void TestDeviceRecordPlay::stopOneAndAllAreLogged()
{
    auto page = ShownPage();
    QVERIFY(page);
    QVideoPlayDlgEx* area = page->GetVideoPlayDlg();
    const int starts = LogCount(7);
    const int stops = LogCount(8);
    for (int n : {0, 1}) {
        QCOMPARE(area->SetSelectedWnd(n), 0);
        page->OnPlayOrPauseVideo();
        QVERIFY(WaitPlaying(*page, n));
    }
    QCOMPARE(LogCount(7), starts + 2);
    QCOMPARE(m_playback->GetSessionCount(), 2);

    // Stop of the selected window 1: window 0 plays on.
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnStop, Qt::LeftButton);
    QCOMPARE(page->WndInfo(1)->iPlayState, 0);
    QCOMPARE(page->WndInfo(1)->nPort, 0);
    QCOMPARE(page->WndInfo(0)->iPlayState, 1);
    QCOMPARE(LogCount(8), stops + 1);
    QCOMPARE(m_playback->GetSessionCount(), 1);
    QVERIFY(!page->GetPlayCtrlToolBar()->ui.btnStop->isEnabled());
    const std::vector<Nexa::ClientLogInfo> logs = TalClientApp().m_pClientLogSearchComponent->GetLogs();
    QCOMPARE(QString::fromUtf8(logs.back().szLogType), QStringLiteral("Stop Playback"));
    QCOMPARE(QString::fromUtf8(logs.back().szDeviceName), QStringLiteral("Pier Recorder"));

    // Pressing stop on the idle window again logs nothing more.
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnStop, Qt::LeftButton);
    QCOMPARE(LogCount(8), stops + 1);

    page->StopAllPlayback(false);
    for (int n = 0; n < DeviceRecordMainWgt::kWndCount; ++n)
        QCOMPARE(page->WndInfo(n)->iPlayState, 0);
    QCOMPARE(LogCount(8), stops + 2);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    QCOMPARE(m_render->GetPortCount(), 0);
}

void TestDeviceRecordPlay::refusedPortBindingClosesTheStream()
{
    // A render component that was never started hands out no ports.
    Nexa::CRenderInstance idle;
    TalClientApp().m_pRenderComponent = idle.CreateRenderInstance();
    {
        auto page = ShownPage();
        QVERIFY(page);
        QVERIFY(!page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
        QCOMPARE(page->WndInfo(0)->iPlayState, 0);
        QVERIFY(!page->PlayByFile(0, uint32_t(m_spans[0].startSecs + 5), -1));
        QCOMPARE(m_playback->GetSessionCount(), 0);
    }
    TalClientApp().m_pRenderComponent = m_render;
}

void TestDeviceRecordPlay::firstDataAppliesTheOverlayChoices_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("ruleChoice");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("obj");
    QTest::newRow("settings show them, the window's choice holds") << true << 0 << 0 << 1;
    QTest::newRow("settings hide them") << false << 1 << 0 << 0;
}

void TestDeviceRecordPlay::firstDataAppliesTheOverlayChoices()
{
    QFETCH(bool, shown);
    QFETCH(int, ruleChoice);
    QFETCH(int, rule);
    QFETCH(int, obj);
    Nexa::CIvsDrawInstance ivs;
    TalClientApp().m_pIvsDrawComponent = ivs.CreateIvsDrawInstance();
    const bool wasShown = QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule;
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = shown;
    {
        auto page = ShownPage();
        QVERIFY(page);
        PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
        info->bIvsRule = ruleChoice;
        QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(m_spans[0].startSecs + 5), -1, false));
        QVERIFY(WaitPlaying(*page, 0));
        QCOMPARE(info->bIvsRule, rule);
        QCOMPARE(info->bIvsObj, obj);
        page->StopAllPlayback(false);
    }
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = wasShown;
    TalClientApp().m_pIvsDrawComponent = nullptr;
}

QTEST_MAIN(TestDeviceRecordPlay)
#include "tst_devicerecordplay.moc"
