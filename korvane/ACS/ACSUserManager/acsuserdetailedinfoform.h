#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QTextEdit;
class QVBoxLayout;
class QWidget;

namespace LXGUI {
class LXComboBox;
class LXDateEdit;
class LXDateTimeEdit;
class LXLineEdit;
class LXRadioButton;
} // namespace LXGUI

namespace Ui {

// The widget tree of the person dialog's "Detailed Info" tab: one container with the Chinese layout and
// one with the layout of every other language. It only builds, names, sizes and captions the widgets; the
// page fills the lists, sets limits and connections, and shows one of the containers.
class ACSUserDetailedInfoWidget
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    LXGUI::LXComboBox* cboCetificatetype = nullptr;
    LXGUI::LXLineEdit* lineEditnation = nullptr;
    QLabel* label = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLabel* label_11 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXRadioButton* radioBtnRale = nullptr;
    LXGUI::LXRadioButton* radioBtnFemale = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_10 = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_2 = nullptr;
    LXGUI::LXLineEdit* lineEditNativeplace = nullptr;
    LXGUI::LXComboBox* cboMarrige = nullptr;
    QLabel* label_5 = nullptr;
    LXGUI::LXLineEdit* lineEditCetificateNO = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_4 = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QSpacerItem* horizontalSpacer_3 = nullptr;
    QLabel* label_15 = nullptr;
    LXGUI::LXLineEdit* lineEditOrganization = nullptr;
    QLabel* label_14 = nullptr;
    LXGUI::LXLineEdit* lineEditAcademictitle = nullptr;
    QLabel* label_16 = nullptr;
    LXGUI::LXLineEdit* lineEditTechnologyLevel = nullptr;
    QLabel* label_17 = nullptr;
    LXGUI::LXLineEdit* lineEditMailAddress = nullptr;
    QLabel* label_18 = nullptr;
    QLabel* label_19 = nullptr;
    QLabel* label_7 = nullptr;
    LXGUI::LXComboBox* cboEduBk = nullptr;
    LXGUI::LXLineEdit* lineEditPhone = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXLineEdit* lineEditEmail = nullptr;
    QLabel* label_9 = nullptr;
    QTextEdit* lineEditRemark = nullptr;
    LXGUI::LXDateEdit* dateEditBirthday = nullptr;
    LXGUI::LXDateTimeEdit* dateEditOut = nullptr;
    LXGUI::LXDateTimeEdit* dateEditIn = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXComboBox* cboHandicapped = nullptr;

    QWidget* widgetEn = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QGridLayout* gridLayoutEn = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXRadioButton* radioBtnRaleEn = nullptr;
    LXGUI::LXRadioButton* radioBtnFemaleEn = nullptr;
    QSpacerItem* horizontalSpacer_4 = nullptr;
    QLabel* label_20 = nullptr;
    LXGUI::LXLineEdit* lineEditCetificateNOEn = nullptr;
    LXGUI::LXComboBox* cboCetificatetypeEn = nullptr;
    QLabel* label_21 = nullptr;
    QLabel* label_22 = nullptr;
    QLabel* label_23 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_38 = nullptr;
    QSpacerItem* verticalSpacer_2 = nullptr;
    LXGUI::LXComboBox* cboTitleEn = nullptr;
    LXGUI::LXLineEdit* lineEditPhoneEn = nullptr;
    QSpacerItem* horizontalSpacer_5 = nullptr;
    QLabel* label_36 = nullptr;
    LXGUI::LXLineEdit* lineEditEmailEn = nullptr;
    QLabel* label_26 = nullptr;
    QLabel* label_34 = nullptr;
    QLabel* label_37 = nullptr;
    LXGUI::LXLineEdit* lineEditMailAddressEn = nullptr;
    QSpacerItem* horizontalSpacer_6 = nullptr;
    LXGUI::LXLineEdit* lineEditOrganizationEn = nullptr;
    QLabel* label_27 = nullptr;
    LXGUI::LXLineEdit* lineEditAcademictitleEn = nullptr;
    QLabel* label_29 = nullptr;
    QLabel* label_33 = nullptr;
    QLabel* label_35 = nullptr;
    QTextEdit* lineEditRemarkEn = nullptr;
    LXGUI::LXDateEdit* dateEditBirthdayEn = nullptr;
    LXGUI::LXDateTimeEdit* dateEditInEn = nullptr;
    LXGUI::LXDateTimeEdit* dateEditOutEn = nullptr;
    QLabel* label_13 = nullptr;
    LXGUI::LXComboBox* cboHandicapped_en = nullptr;

    QSpacerItem* verticalSpacer_3 = nullptr;
    QSpacerItem* verticalSpacer_4 = nullptr;
};

} // namespace Ui
