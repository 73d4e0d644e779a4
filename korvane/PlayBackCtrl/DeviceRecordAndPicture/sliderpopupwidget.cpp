#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"

#include <QVBoxLayout>

#include "lxgui/lxslider.h"

// Builds a 20 by 120 frame whose 10-pixel margins at top and bottom leave exactly the slider's 100
// pixels. Qt::Popup makes it a top-level window even with a parent, so its position is in screen
// coordinates.
SliderPopupWidget::SliderPopupWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("SliderPopupWidget"));
    setWindowFlags(Qt::Popup);
    setFixedSize(20, 120);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 10, 0, 10);
    m_pSlider = new LXGUI::LXSlider(Qt::Vertical, this);
    m_pSlider->setFixedHeight(100);
    m_pSlider->SetHideNum(true);
    layout->addWidget(m_pSlider);
}

SliderPopupWidget::~SliderPopupWidget() = default;
