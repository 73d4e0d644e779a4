/*
 * Lays a row of small buttons over a label and passes their clicks on as signals of its own. The
 * row is not held by a layout: PlaceButtons computes it afresh after construction, after each
 * change of which buttons are shown, and on every resize.
 */
#include "facetta/vopersonimage.h"

#include <QPushButton>

namespace Facetta {

namespace {
constexpr int kButtonSize = 24;
// Also the distance between the row and the bottom edge.
constexpr int kButtonGap = 4;
}

VoPersonImage::VoPersonImage(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    m_upload = AddButton("btnUploadPic", tr("Upload picture"));
    m_camera = AddButton("btnCamera", tr("Camera"));
    m_idCard = AddButton("btnIDCard", tr("Read ID card"));
    m_visitorSnap = AddButton("btnVistorSnap", tr("Visitor snapshot"));
    connect(m_upload, &QPushButton::clicked, this, &VoPersonImage::SignalClickUploadPicBtn);
    connect(m_camera, &QPushButton::clicked, this, &VoPersonImage::SignalCameraBtnClick);
    connect(m_idCard, &QPushButton::clicked, this, &VoPersonImage::SignalIDCardBtnClick);
    connect(m_visitorSnap, &QPushButton::clicked, this, &VoPersonImage::SignalVistorSnapBtnClick);
    PlaceButtons();
}

void VoPersonImage::SetShowUpLoadButton(bool show)
{
    m_upload->setVisible(show);
    // Must follow setVisible, because PlaceButtons reads the new hidden state to choose the
    // buttons in the row.
    PlaceButtons();
}

void VoPersonImage::SetShowCaptureButton(bool show)
{
    m_camera->setVisible(show);
    PlaceButtons();
}

void VoPersonImage::SetShowVistorCaptureButton(bool show)
{
    m_visitorSnap->setVisible(show);
    PlaceButtons();
}

void VoPersonImage::SetShowIDCardButton(bool show)
{
    m_idCard->setVisible(show);
    PlaceButtons();
}

void VoPersonImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    PlaceButtons();
}

QPushButton* VoPersonImage::AddButton(const char* objectName, const QString& toolTip)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

void VoPersonImage::PlaceButtons()
{
    // Hidden buttons leave no gap: the shown ones stay centred in one row along the bottom edge.
    QList<QPushButton*> shown;
    // isHidden tells a button switched off from one merely not on screen yet; isVisible would be
    // false for all of them until the label itself is shown.
    for (QPushButton* button : {m_upload, m_camera, m_idCard, m_visitorSnap})
        if (!button->isHidden())
            shown.append(button);
    // Three buttons take 3 * 24 + 2 * 4 = 80; in a label 120 wide they start at x = 20, 48 and 76.
    // With none shown, qMax keeps the gap count from becoming -1.
    const int rowWidth = shown.size() * kButtonSize + qMax(0, shown.size() - 1) * kButtonGap;
    int x = (width() - rowWidth) / 2;
    const int y = height() - kButtonSize - kButtonGap;
    for (QPushButton* button : shown) {
        button->move(x, y);
        x += kButtonSize + kButtonGap;
    }
}

} // namespace Facetta
