#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QWidget;
class AcsComboBoxTreeCtrl;
namespace Facetta {
class LXLineEditEx;
class VoComboBox;
class VoPersonImage;
}
namespace LXGUI {
class LXDateTimeEdit;
class LXLineEdit;
}

// The widget tree of a person's basic-information tab. It only creates, names, sizes and lays out the
// widgets on the page it is given; the page fills and drives them through these pointers.
struct ACSUserBasicInfoForm
{
    QGridLayout* gridLayout_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QSpacerItem* topSpacer = nullptr;
    QLabel* label = nullptr;
    Facetta::LXLineEditEx* EditPersonID = nullptr;
    QLabel* label_2 = nullptr;
    Facetta::LXLineEditEx* EditPersonName = nullptr;
    QLabel* label_3 = nullptr;
    Facetta::VoComboBox* cboPersonDeps = nullptr;
    QLabel* label_4 = nullptr;
    LXGUI::LXLineEdit* EditPersonCardNO = nullptr;
    Facetta::VoComboBox* SelectCardIDType = nullptr;
    QLabel* label_5 = nullptr;
    Facetta::VoComboBox* cboPersonCardType = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXLineEdit* EditPersonCardPwd = nullptr;
    QLabel* label_7 = nullptr;
    LXGUI::LXLineEdit* EditOpenDoorPwd = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXLineEdit* lineEditTime = nullptr;
    QLabel* label_UsingTimePrompt = nullptr;
    QLabel* label_10 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblFaceDataCount = nullptr;
    AcsComboBoxTreeCtrl* cmbDeviceSelect = nullptr;
    QSpacerItem* faceSpacer = nullptr;
    QWidget* wdtExtract = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* btnExtract = nullptr;
    QSpacerItem* extractSpacer = nullptr;
    QLabel* label_9 = nullptr;
    LXGUI::LXDateTimeEdit* dateTimeStartTm = nullptr;
    LXGUI::LXDateTimeEdit* dateTimeEndTm = nullptr;
    QWidget* widget_3 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* lblInterval = nullptr;
    QLabel* label_13 = nullptr;
    QSpacerItem* validitySpacer = nullptr;
    QSpacerItem* bottomSpacer = nullptr;
    QWidget* widget_2 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QSpacerItem* photoLeftSpacer = nullptr;
    Facetta::VoPersonImage* lblPersonPic = nullptr;
    QSpacerItem* photoRightSpacer = nullptr;
    QLabel* lblPersonPicTip = nullptr;
    QSpacerItem* photoBottomSpacer = nullptr;

    // Builds the tree on the page (once), sets the tab order and the captions.
    void SetupUi(QWidget* page);
    void RetranslateUi(QWidget* page);
};
