#pragma once

#include <QLabel>

class QPushButton;

namespace Facetta {

// A person's photo with the buttons that give it a new one, in a row along its bottom edge: a picture
// file, a USB camera, an ID card and a visitor snapshot. The widget only reports the clicks; the owner
// takes the picture and shows it as the label's pixmap.
class VoPersonImage : public QLabel
{
    Q_OBJECT
public:
    explicit VoPersonImage(QWidget* parent = nullptr);

    void SetShowUpLoadButton(bool show);
    void SetShowCaptureButton(bool show);
    void SetShowVistorCaptureButton(bool show);
    void SetShowIDCardButton(bool show);

signals:
    void SignalClickUploadPicBtn();
    void SignalCameraBtnClick();
    void SignalIDCardBtnClick();
    void SignalVistorSnapBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* AddButton(const char* objectName, const QString& toolTip);
    void PlaceButtons();

    QPushButton* m_upload = nullptr;
    QPushButton* m_camera = nullptr;
    QPushButton* m_idCard = nullptr;
    QPushButton* m_visitorSnap = nullptr;
};

} // namespace Facetta
