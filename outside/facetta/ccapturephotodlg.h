#pragma once

#include <QImage>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QPushButton;
class QTimer;

namespace Facetta {

// The camera dialog: a live view of the workstation's USB camera, a button that takes the current frame,
// and OK, which ends exec with 1 once a photo was taken. The photo is cut to a portrait around its middle.
class CCapturePhotoDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit CCapturePhotoDlg(QWidget* parent = nullptr);
    ~CCapturePhotoDlg() override;

    // Opens the camera and starts the live view. False (with a note in the view) when there is no camera.
    bool Init();
    void UnInit();
    // The taken photo cut to a portrait (3 : 4); null before a photo was taken.
    QImage GetCutPhoto() const { return m_cutPhoto; }

    QPushButton* CaptureButton() const { return m_captureButton; }

private slots:
    void OnFrameTimer();
    void OnCaptureClicked();
    void OnOk();
    void OnCancel();

private:
    QLabel* m_view = nullptr;
    QPushButton* m_captureButton = nullptr;
    QTimer* m_timer = nullptr;
    QImage m_lastFrame;
    QImage m_cutPhoto;
};

} // namespace Facetta
