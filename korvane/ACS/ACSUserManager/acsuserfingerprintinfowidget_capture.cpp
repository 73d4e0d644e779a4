// Capturing a fingerprint: the Add button's start and stop, a capture on a controller's or attendance
// terminal's reader through the access-control module with its start waits and check timer, the results
// the person dialog hands on, and the prompt sounds.
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSound>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeWidget>

#include "System/qsystem.h"
#include "View/MainForm/mywait.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

namespace {
// Check ticks (one a second) a started controller capture waits for its result.
constexpr int kCaptureTicks = 20;
constexpr int kWaitStepMs = 50;
} // namespace

int ACSUserFingerPrintInfoWidget::FingerLimit() const
{
    return m_iTemplateKind == 2 ? 2 : 3;
}

QString ACSUserFingerPrintInfoWidget::ControllerFailureSoundPath()
{
    const bool chinese = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    return QDir::currentPath() +
           (chinese ? QStringLiteral("/sound/fingfailureldu.wav") : QStringLiteral("/sound/fingerfailure-en.wav"));
}

void ACSUserFingerPrintInfoWidget::EnsureSoundObject()
{
    if (!m_pSound)
        m_pSound = new QSound(GetSoundPath(QStringLiteral("fputdown")));
}

void ACSUserFingerPrintInfoWidget::PlaySound(const QString& path)
{
    // Before the first capture start there is no sound object, and so no sound.
    if (m_pSound)
        QSound::play(path);
}

void ACSUserFingerPrintInfoWidget::WaitMs(int ms)
{
    for (int step = 0; step < ms / kWaitStepMs && !m_bStopRequested; ++step) {
        QCoreApplication::processEvents();
        QThread::msleep(kWaitStepMs);
        QCoreApplication::processEvents();
    }
}

void ACSUserFingerPrintInfoWidget::OnClickAddBtn()
{
    if (m_pBtnAdd->text() != tr("Collect")) {
        // The caption "Stop": the press ends the running capture.
        m_bStopRequested = true;
        ResetCaptureDisplay();
        return;
    }
    ShowUnCollectIndicators();
    m_bStopRequested = false;
    if (m_pSound)
        m_pSound->stop();
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    const int rows = m_pFingerModel->rowCount();
    m_iUsbReaderOpen = 0;
    const int kind = m_pCboFingerReader->currentIndex();
    if (m_iTemplateKind != 2 && rows >= 3) {
        ShowPrompt(tr("The max count of finger is less than 3."));
        return;
    }
    if (m_iTemplateKind == 2 && rows >= 2) {
        ShowPrompt(tr("The max count of  xAg finger is less than 2."));
        return;
    }
    if (kind == KindControllerReader || kind == KindAttendance) {
        // The caption stays "Collect" until the module confirms the start.
        if (m_deviceManager && m_accessControl && m_deviceManager->IsDeviceOnline(m_i64DeviceId)) {
            m_pWait->StartWait();
            m_accessControl->CaptureFingerprint(m_i64DeviceId, m_iDoorNo, std::to_string(m_iReaderNo));
        }
        return;
    }
    StartUsbCapture();
}

int ACSUserFingerPrintInfoWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // The library's thread: only the signal crosses to the GUI thread.
    if (event && event->m_eventId == MeridLogic::EventFingerprintCaptureStarted)
        emit signalsCapturefinger(event->m_result == 0);
    return 0;
}

int ACSUserFingerPrintInfoWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void ACSUserFingerPrintInfoWidget::OnSlotCaptureFinger(bool bSuccess)
{
    if (!bSuccess) {
        m_pWait->StopWait();
        m_pLabelFinger->setText(tr("Failure register!"));
        PlaySound(ControllerFailureSoundPath());
        return;
    }
    m_bCaptureIdle = false;
    m_pBtnAdd->setText(tr("Stop"));
    m_pLabelFinger->setText(tr("Please Press Finger to Collect"));
    m_pLabelFinger1->setText(tr("Put you finger on the figerpreint reader, pleaserepeat it 2 times."));
    EnsureSoundObject();
    // The device takes its presses during these waits; a result or a stop may come inside them.
    WaitMs(3000);
    if (m_bStopRequested)
        return;
    WaitMs(4000);
    if (m_bStopRequested)
        return;
    if (m_iTemplateKind == 2)
        WaitMs(2000);
    if (!m_bCaptureIdle)
        m_checkTimer.start(1000);
}

void ACSUserFingerPrintInfoWidget::OnTimerCheckFinger()
{
    if (m_bCaptureIdle) {
        m_checkTimer.stop();
        return;
    }
    if (++m_iCheckTicks < kCaptureTicks)
        return;
    // Capture idle stays false: a result that comes late is still taken.
    m_iCheckTicks = 0;
    m_checkTimer.stop();
    m_pBtnAdd->setText(tr("Collect"));
    m_pWait->StopWait();
    ShowFingerPicture(QStringLiteral("./Skin/theme1/ACS/finger.png"));
    m_pLabelFinger->setText(tr("Failure register!"));
    m_pLabelFinger1->clear();
    PlaySound(ControllerFailureSoundPath());
}

void ACSUserFingerPrintInfoWidget::OnCaptureResult(const QString& strFinger, bool bSuccess)
{
    m_pWait->StopWait();
    m_bCaptureIdle = true;
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    m_bIgnoreNextChange = false;
    if (m_bStopRequested)
        return;
    if (!bSuccess) {
        m_pLabelFinger->setText(tr("Failed register!"));
        m_pLabelFinger1->clear();
        m_pBtnAdd->setText(tr("Collect"));
        return;
    }
    if (m_pFingerModel->rowCount() >= FingerLimit())
        return;  // a full list drops the result
    AppendCapturedFinger(strFinger);
    if (m_iTemplateKind == 0 && strFinger.size() > kShortTemplateChars)
        m_iTemplateKind = 2;
    m_pLabelFinger->setText(tr("Successfully register!"));
    m_pLabelFinger1->clear();
    m_pBtnAdd->setText(tr("Collect"));
    PlaySound(GetSoundPath(QStringLiteral("fingsuccessfuldu")));
}

void ACSUserFingerPrintInfoWidget::StopCapture()
{
    m_bStopRequested = true;
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    m_iPressCount = 0;
    m_pTreeWidgetController->hide();
    if (m_pSound)
        m_pSound->stop();
    m_pLabelFinger->clear();
}
