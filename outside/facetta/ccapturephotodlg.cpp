/*
 * Shows a live camera preview and lets the user cut a portrait photo from it. Init starts a timer
 * that fetches frames; each good frame is kept at full size and drawn scaled. Capture cuts the
 * photo from the kept frame and enables Ok, which closes the dialog with 1, while Cancel closes it
 * with 0. Both stop the timer first.
 */
#include "facetta/ccapturephotodlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "facetta/simusbcamera.h"

namespace Facetta {

CCapturePhotoDlg::CCapturePhotoDlg(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
{
    setObjectName(QStringLiteral("CCapturePhotoDlg"));
    SetTitle(tr("Take Photo"));
    auto* layout = new QVBoxLayout(GetCentralWidget());
    m_view = new QLabel(GetCentralWidget());
    m_view->setObjectName(QStringLiteral("CapturePhotoView"));
    m_view->setFixedSize(320, 240);
    m_view->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_view, 0, Qt::AlignHCenter);
    m_captureButton = new QPushButton(tr("Capture"), GetCentralWidget());
    m_captureButton->setObjectName(QStringLiteral("CapturePhotoButton"));
    m_captureButton->setEnabled(false);
    layout->addWidget(m_captureButton, 0, Qt::AlignHCenter);
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    SetButtonEnable(Ok, false);

    connect(m_timer, &QTimer::timeout, this, &CCapturePhotoDlg::OnFrameTimer);
    connect(m_captureButton, &QPushButton::clicked, this, &CCapturePhotoDlg::OnCaptureClicked);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &CCapturePhotoDlg::OnOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &CCapturePhotoDlg::OnCancel);
}

CCapturePhotoDlg::~CCapturePhotoDlg()
{
    UnInit();
}

bool CCapturePhotoDlg::Init()
{
    // A cut from an earlier run is dropped, so Ok stays disabled until a new capture.
    m_cutPhoto = QImage();
    SetButtonEnable(Ok, false);
    if (!SimUsbCamera::IsPresent()) {
        m_view->setText(tr("No camera found."));
        m_captureButton->setEnabled(false);
        return false;
    }
    m_captureButton->setEnabled(true);
    // Draws the first frame at once rather than after the first 100 ms interval.
    OnFrameTimer();
    m_timer->start();
    return true;
}

void CCapturePhotoDlg::UnInit()
{
    m_timer->stop();
}

void CCapturePhotoDlg::OnFrameTimer()
{
    const QImage frame = SimUsbCamera::GrabFrame();
    if (frame.isNull()) {
        // When frames stop coming, the preview ends but an earlier cut is kept, and Ok can still
        // accept it.
        m_timer->stop();
        m_captureButton->setEnabled(false);
        m_view->setText(tr("No camera found."));
        return;
    }
    m_lastFrame = frame;
    m_view->setPixmap(QPixmap::fromImage(frame.scaled(m_view->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void CCapturePhotoDlg::OnCaptureClicked()
{
    if (m_lastFrame.isNull())
        return;
    const int height = m_lastFrame.height();
    // The cut is 3:4 over the full height and centred: a 640x480 frame gives a width of 360
    // starting at x = 140. A frame narrower than that keeps its whole width.
    const int width = qMin(m_lastFrame.width(), height * 3 / 4);
    m_cutPhoto = m_lastFrame.copy((m_lastFrame.width() - width) / 2, 0, width, height);
    SetButtonEnable(Ok, true);
}

void CCapturePhotoDlg::OnOk()
{
    if (m_cutPhoto.isNull())
        return;
    UnInit();
    done(1);
}

void CCapturePhotoDlg::OnCancel()
{
    UnInit();
    done(0);
}

} // namespace Facetta
