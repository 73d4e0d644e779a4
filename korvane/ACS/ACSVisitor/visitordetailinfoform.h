#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;
namespace Facetta {
class LXLineEditEx;
class VoComboBox;
class VoPersonImage;
}
namespace LXGUI {
class LXDateCalendar;
class LXDateTimeEdit;
class LXLineEdit;
class LXRadioButton;
}

// The widget tree of the visitor registration form. It only creates, names, sizes and lays out the widgets
// on the form it is given; the form fills and drives them through these pointers.
struct VisitorDetailInfoForm
{
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    Facetta::VoPersonImage* lblPersonIDPic = nullptr;
    Facetta::VoPersonImage* lblPersonCapturePic = nullptr;
    QLabel* label_3 = nullptr;
    LXGUI::LXLineEdit* EditInterviewee = nullptr;
    QWidget* widget = nullptr;
    QFrame* line = nullptr;
    QLabel* label_2 = nullptr;
    Facetta::LXLineEditEx* EditPersonName = nullptr;
    QLabel* label = nullptr;
    QWidget* wgtSex = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXRadioButton* radioBtnRale = nullptr;
    LXGUI::LXRadioButton* radioBtnFemale = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXDateCalendar* dateEditBirthday = nullptr;
    QLabel* label_12 = nullptr;
    LXGUI::LXLineEdit* lineEditCetificateNO = nullptr;
    QLabel* label_14 = nullptr;
    LXGUI::LXLineEdit* lineEditPhone = nullptr;
    QLabel* lblCardNo = nullptr;
    LXGUI::LXLineEdit* EditPersonCardNO = nullptr;
    Facetta::VoComboBox* SelectCardIDType = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXLineEdit* lineEditTime = nullptr;
    QLabel* label_10 = nullptr;
    LXGUI::LXDateTimeEdit* dateTimeVisitor = nullptr;
    QLabel* label_9 = nullptr;
    LXGUI::LXDateTimeEdit* dateTimeStartTm = nullptr;
    LXGUI::LXDateTimeEdit* dateTimeEndTm = nullptr;
    QWidget* wgtInterval = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lblInterval = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* lblDoorGroup = nullptr;
    LXGUI::LXLineEdit* lineEditDoorGroup = nullptr;

    // Builds the tree on the form (once), sets the tab order and the captions.
    void SetupUi(QWidget* form);
    void RetranslateUi(QWidget* form);
};
