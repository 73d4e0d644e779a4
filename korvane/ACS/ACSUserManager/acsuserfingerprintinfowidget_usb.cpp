// Enrolment on the USB fingerprint instrument: the whole capture runs inside the Add click on the GUI
// thread, so every wait is cut into short sleeps with events processed around them; that is what lets
// the window repaint and a second click (Stop) reach the page while the capture runs.

#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSound>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxpushbutton.h"
#include "misc/hexnet.h"
#include "wkl/dprintlog.h"

namespace {

constexpr uint16_t kInstrumentTimeOutMs = 5000;
constexpr int kMaxPressAttempts = 15;
constexpr int kPresses = 3;
constexpr uint16_t kTemplateEntry = 1;
constexpr uint16_t kMergeScoreAccepted = 100;

uint32_t TableWord(const uint8_t* table, int offset)
{
    return uint32_t(table[offset]) | uint32_t(table[offset + 1]) << 8 | uint32_t(table[offset + 2]) << 16
           | uint32_t(table[offset + 3]) << 24;
}

QPixmap SuccessCollectImage()
{
    return QPixmap(QStringLiteral("./Skin/theme1/ACS/SuccessCollect.png")).copy(0, 0, 50, 50);
}

} // namespace

void ACSUserFingerPrintInfoWidget::ShowPressTaken(int press)
{
    if (press < 0 || press >= kPresses)
        return;
    const QPixmap taken = SuccessCollectImage();
    m_pFinger[press]->SetPixmaps(taken, taken, taken, taken, taken);
}

int ACSUserFingerPrintInfoWidget::OpenUsbInstrument()
{
    Hexnet::SetTimeOutValue(kInstrumentTimeOutMs);
    // The reader password is a secret of the installation: it goes to the instrument, never to a log,
    // and neither does the password word the table gives.
    const uint32_t readerPassword = QSystem::GetInstance()->m_SettingsInfo.FingerReaderPassword;
    uint32_t address = Hexnet::kAnyAddress;
    uint32_t password = readerPassword;
    uint8_t table[Hexnet::kParaTableBytes] = {};
    uint16_t status = 0;
    if (Hexnet::CmdReadParaTable(table, &status)) {
        address = TableWord(table, Hexnet::kParaTableAddressOffset);
        password = TableWord(table, Hexnet::kParaTablePasswordOffset);
        WKL_INFO("fingerprint instrument address word 0x%08X", unsigned(address));
        if (address != Hexnet::kAnyAddress) {
            // A module set to its own address answers only to it: make it answer any address again,
            // under the reader password.
            Hexnet::CmdSetDeviceAddress(Hexnet::kAnyAddress, &status);
            Hexnet::CmdSetPsw(readerPassword, &status);
            address = Hexnet::kAnyAddress;
            password = readerPassword;
        }
    }
    m_iUsbReaderOpen = Hexnet::ConfigCommParameterUDisk(address, password);
    return m_iUsbReaderOpen;
}

void ACSUserFingerPrintInfoWidget::StartUsbCapture()
{
    if (!OpenUsbInstrument()) {
        ShowPrompt(tr("It is failure to open udisk."));
        return;
    }
    m_pWait->StartWait();
    m_pBtnAdd->setText(tr("Stop"));
    m_pLabelFinger->setText(tr("Please Press Finger"));
    RunUsbCapture();
    m_pWait->StopWait();
    m_pBtnAdd->setText(tr("Collect"));
}

void ACSUserFingerPrintInfoWidget::RunUsbCapture()
{
    ShowFingerPicture(QStringLiteral("./Skin/theme1/ACS/Fingers.png"));
    QString sound;
    if (CollectThreePresses() && MergeAndReadTemplate()) {
        m_pLabelFinger->setText(tr("Successfully Collect Fingerprint"));
        ShowFingerPicture(QStringLiteral("./Skin/theme1/ACS/SuccessFinger.png"));
        sound = QStringLiteral("fingsuccessfulYi");
    } else {
        m_pLabelFinger->setText(tr("Failed to Collect"));
        ShowFingerPicture(QStringLiteral("./Skin/theme1/ACS/DefineFinger.png"));
        m_pLabelFinger1->clear();
        sound = QStringLiteral("fingfailureYi");
    }
    PlaySound(GetSoundPath(sound));
}

bool ACSUserFingerPrintInfoWidget::CollectThreePresses()
{
    WaitMs(500);
    m_iPressCount = 0;
    if (m_iUsbReaderOpen == 0)
        return false;
    uint16_t status = 0;
    Hexnet::CmdDelChar(kTemplateEntry, &status);
    EnsureSoundObject();

    const QString pressTexts[kPresses] = {tr("First Finger Collect...."), tr("Second Finger Collect...."),
                                          tr("Three Finger Collect....")};
    int attempts = 0;
    while (attempts < kMaxPressAttempts && m_iPressCount < kPresses) {
        m_pSound->stop();
        PlaySound(GetSoundPath(QStringLiteral("fputdown")));
        m_pLabelFinger->setText(tr("Please Press Finger"));
        m_pLabelFinger1->setText(pressTexts[m_iPressCount]);

        WaitMs(1500);
        m_pWait->StopWait();
        if (m_bStopRequested)
            break;
        QCoreApplication::processEvents();
        status = 0;
        if (!Hexnet::CmdGetRedressImage(0, &status))
            break;
        if (status != Hexnet::kImageTaken) {
            ++attempts;
            if (m_bStopRequested)
                break;
            // Nothing on the window still counts as a press; a blurred image asks for the press again.
            if (status != Hexnet::kImageNoFinger)
                continue;
        } else {
            if (!Hexnet::CmdUpLoadRedressImage(0))
                break;
            ShowPressTaken(m_iPressCount);
            if (!Hexnet::CmdGenChar(uint32_t(m_iPressCount + 1), &status) || status != 0)
                break;
        }

        if (++m_iPressCount == kPresses)
            break;

        m_pSound->stop();
        WaitMs(100);
        PlaySound(GetSoundPath(QStringLiteral("fmovef")));
        m_pLabelFinger->setText(tr("Move Finger"));
        m_pLabelFinger1->setText(m_iPressCount == 1 ? tr("Please wait Second Finger Collect....")
                                                    : tr("Please wait Threed Finger Collect...."));
        if (m_bStopRequested)
            break;
        // Wait for the finger to leave the window before asking for the next press.
        status = 0;
        while (Hexnet::CmdGetRedressImage(0, &status) && status != Hexnet::kImageNoFinger
               && status != Hexnet::kImageBlurred && !m_bStopRequested) {
            WaitMs(100);
            QCoreApplication::processEvents();
            m_pSound->stop();
            PlaySound(GetSoundPath(QStringLiteral("fmovef")));
            WaitMs(1500);
            status = 0;
        }
    }
    return m_iPressCount == kPresses;
}

bool ACSUserFingerPrintInfoWidget::MergeAndReadTemplate()
{
    if (m_iUsbReaderOpen == 0)
        return false;
    uint16_t first = 0;
    uint16_t second = 0;
    if (!Hexnet::CmdMergeChar(&first, &second) || first != kMergeScoreAccepted || second != 0)
        return false;
    uint16_t position = 0;
    first = second = 0;
    if (!Hexnet::CmdStoreChar(kTemplateEntry, &position, &first, &second) || first != 0 || second != 0)
        return false;
    QByteArray buffer(Hexnet::kTemplateBufferBytes, '\0');
    uint16_t status = 0;
    if (!Hexnet::CmdReadCharDirect_xAlg(kTemplateEntry, reinterpret_cast<uint8_t*>(buffer.data()), &status))
        return false;
    const QString templateText = QString::fromLatin1(buffer.left(Hexnet::kTemplateBytes).toBase64());

    AppendCapturedFinger(templateText);
    return true;
}
