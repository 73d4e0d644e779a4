#include "RealPlayCtrl/Ptz/qpresetwidget.h"

#include "RealPlayCtrl/Ptz/qpresetdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"

namespace {
// Button type of the compact panel's "Set": registered, but it carries no command.
const int kPanelSetType = 16;
} // namespace

QPresetWidget::QPresetWidget(QWidget* parent) : QDlgSkin(parent)
{
    // The window flags of the skinned dialog make it a part of its parent's face, not a window.
    m_box = new LXGUI::LXComboBox(this);
    m_box->setGeometry(0, 35, 184, 24);

    // The five state images of both buttons are cells of one strip, side by side.
    const QPixmap strip(QStringLiteral("./Skin/theme1/real/preset_btn.png"));
    QRect cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = QRect(72 * i, 0, 71, 24);
    m_locate = CreateSkinButton(strip, cells, tr("Location to"));
    m_locate->setGeometry(15, 62, 71, 24);
    m_set = CreateSkinButton(strip, cells, tr("Set"));
    m_set->setGeometry(100, 62, 71, 24);
    connect(m_set, &QPushButton::clicked, this, &QPresetWidget::OnShowPresetDlg);

    m_dialog = new QPresetDlg(this);

    if (QPtzFunc* func = FindPtzFunc(this)) {
        func->SetComboBox(0, m_box);
        func->SetButton(kPanelSetType, m_set);
    }
}

// The panel is never shown, so neither is the dialog from here.
void QPresetWidget::OnShowPresetDlg()
{
}
