/*
 * Keeps the pointers to the card type dialog's widgets, layouts and spacers together in one plain
 * object. It has no base class and no destructor, so destroying it frees none of what it points
 * to. SetupUi takes the widget to build on, while RetranslateUi takes nothing and so has only
 * these pointers to work with.
 */
#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
class PixmapButtonEx;

namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXRadioButton;
}

// The card type dialog's widget tree: the four card kinds, the CPU card section and the card-number
// display toggle, laid out on the dialog's content widget.
class ACSSetCardTypeDlgForm
{
public:
    void SetupUi(QWidget* form);
    void RetranslateUi();

    // Each pointer starts null, so nothing may be reached through this object before the pointers
    // have been assigned.
    QGridLayout* gridLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    LXGUI::LXRadioButton* rdoBtnID = nullptr;
    QLabel* lblIdImage = nullptr;
    QLabel* lblIdCard = nullptr;
    LXGUI::LXRadioButton* rdoBtnIC = nullptr;
    QLabel* lblIcImage = nullptr;
    QLabel* lblIcCard = nullptr;
    LXGUI::LXRadioButton* rdoBtnCPU = nullptr;
    QLabel* lblCpuImage = nullptr;
    QLabel* lblCpuCard = nullptr;
    LXGUI::LXRadioButton* rdoBtnChinaID = nullptr;
    QLabel* lblChinaIDImage = nullptr;
    QLabel* lblChinaIdentity = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QWidget* wdtCpuSet = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lblCpuPwd = nullptr;
    LXGUI::LXLineEdit* lineEditPwd = nullptr;
    QLabel* lblCpuPwdConfirm = nullptr;
    LXGUI::LXLineEdit* lineEditConfirPwd = nullptr;
    QLabel* lblCpuPsam = nullptr;
    LXGUI::LXComboBox* cmbPSAM = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    PixmapButtonEx* btnCardShowType = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
};
