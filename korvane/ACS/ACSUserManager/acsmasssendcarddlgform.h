#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
class VoComboBox;
}
namespace LXGUI {
class LXLineEdit;
class LXPushButton;
class LXSwitchButton;
class LXTableView;
}

// The widget tree of the mass-send-card dialog. It only creates, names, sizes and lays out the widgets on
// the content widget it is given; the dialog fills and drives them through these pointers.
struct ACSMassSendCardDlgForm
{
    QTreeWidget* treeWidgetController = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label = nullptr;
    Facetta::VoComboBox* cboSendCardType = nullptr;
    Facetta::VoComboBox* cboSendToType = nullptr;
    Facetta::LXImpPushButton* btnStartRead = nullptr;
    QLabel* lblEnableSearch = nullptr;
    LXGUI::LXSwitchButton* btnEnableSearch = nullptr;
    QLabel* lbSearchKey = nullptr;
    LXGUI::LXLineEdit* lineEditSearchKey = nullptr;
    Facetta::LXImpPushButton* BtnGetInfo = nullptr;
    QWidget* wdtCards = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* MassSendCardInfoTop = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* lblNoCardTypePersonCount = nullptr;
    LXGUI::LXTableView* tableWidgetPerson = nullptr;
    QWidget* wdtDetail = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_4 = nullptr;
    LXGUI::LXLineEdit* lineEditID = nullptr;
    QLabel* label_5 = nullptr;
    LXGUI::LXLineEdit* lineEditName = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXLineEdit* lineEditCard = nullptr;
    QLabel* lblDep = nullptr;
    LXGUI::LXLineEdit* lineEditDep = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXLineEdit* lineEditStartTm = nullptr;
    QLabel* label_9 = nullptr;
    LXGUI::LXLineEdit* lineEditEndTm = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    LXGUI::LXPushButton* btnReSend = nullptr;
    QLabel* lblPrompt = nullptr;

    // Builds the widgets on the dialog's content widget.
    void setupUi(QWidget* content);
    void retranslateUi(QWidget* content);
};
