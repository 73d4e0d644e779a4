#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

#include <QLabel>
#include <QSound>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "View/Common/pixmapbuttonex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxpushbutton.h"

namespace {
// Check ticks (one a second) a started controller capture waits for its result.
constexpr int kCaptureTicks = 20;
}

int ACSUserFingerPrintInfoWidget::FingerLimit() const
{
    return m_iTemplateKind == 2 ? 2 : 3;
}

// Starting a capture belongs to the reader paths (USB instrument, controller reader); here the page only
// refuses a start that could not add a fingerprint.
void ACSUserFingerPrintInfoWidget::OnClickAddBtn()
{
    if (m_pBtnAdd->text() != tr("Collect")) {
        // A capture runs: the click asks it to stop.
        m_bStopRequested = true;
        ResetCaptureDisplay();
        return;
    }
    const QPixmap unCollect = QPixmap(QStringLiteral("./Skin/theme1/ACS/unCollect.png")).copy(0, 0, 50, 50);
    for (PixmapButtonEx* indicator : m_pFinger)
        indicator->SetPixmaps(unCollect, unCollect, unCollect, unCollect, unCollect);
    m_bStopRequested = false;
    if (m_pSound)
        m_pSound->stop();
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    m_iUsbReaderOpen = 0;
    const int rows = m_pFingerModel->rowCount();
    if (m_iTemplateKind != 2 && rows >= 3) {
        ShowPrompt(tr("The max count of finger is less than 3."));
        return;
    }
    if (m_iTemplateKind == 2 && rows >= 2) {
        ShowPrompt(tr("The max count of  xAg finger is less than 2."));
        return;
    }
    if (m_pCboFingerReader->currentIndex() != 1 && m_pCboFingerReader->currentIndex() != 2)
        StartUsbCapture();
}

void ACSUserFingerPrintInfoWidget::OnSlotCaptureFinger(bool bSuccess)
{
    if (!bSuccess) {
        m_pLabelFinger->setText(tr("Failure register!"));
        return;
    }
    m_bCaptureIdle = false;
    m_pBtnAdd->setText(tr("Stop"));
    m_pLabelFinger->setText(tr("Please Press Finger to Collect"));
    m_pLabelFinger1->setText(tr("Put you finger on the figerpreint reader, pleaserepeat it 2 times."));
    m_iCheckTicks = 0;
    m_checkTimer.start();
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
    ShowFingerPicture(QStringLiteral("./Skin/theme1/ACS/finger.png"));
    m_pLabelFinger->setText(tr("Failure register!"));
    m_pLabelFinger1->clear();
}

void ACSUserFingerPrintInfoWidget::OnCaptureResult(const QString& strFinger, bool bSuccess)
{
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
    const int rows = m_pFingerModel->rowCount();
    if (rows >= FingerLimit())
        return;  // a full list drops the result
    const QString name = NextFingerName();
    m_strNameSlots[rows] = name;
    AddFingerRow(name, strFinger);
    if (m_iTemplateKind == 0 && strFinger.size() > kShortTemplateChars)
        m_iTemplateKind = 2;
    m_pLabelFinger->setText(tr("Successfully register!"));
    m_pLabelFinger1->clear();
    m_pBtnAdd->setText(tr("Collect"));
    if (m_pSound)
        QSound::play(GetSoundPath(QStringLiteral("fingsuccessfuldu")));
}

void ACSUserFingerPrintInfoWidget::StopCapture()
{
    m_bStopRequested = true;
    m_checkTimer.stop();
    m_iCheckTicks = 0;
    m_iPressCount = 0;
    m_pTreeWidgetController->hide();
    m_pLabelFinger->clear();
}
