#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXLineEdit;
class LXPushButton;
}

// The widgets of the Event page: sound choice on top, the mail group below. Built once on the page by
// SetupUi; the page owns this object, the widgets belong to the page.
class QSystemEventCfgForm
{
public:
    void SetupUi(QWidget* page);
    void RetranslateUi(QWidget* page);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    LXGUI::LXCheckBox* chkLoop = nullptr;
    LXGUI::LXCheckBox* chkGlobalWav = nullptr;

    QWidget* comboCotainer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXComboBox* comboEventClass = nullptr;
    LXGUI::LXComboBox* comboEventChannel = nullptr;
    LXGUI::LXComboBox* comboEventAlarm = nullptr;
    LXGUI::LXComboBox* comboEventDevice = nullptr;
    LXGUI::LXComboBox* comboTHMEventDevice = nullptr;

    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QWidget* wndWavs = nullptr;
    QPushButton* btnWav = nullptr;

    LXGUI::LXCheckBox* chkSMTP = nullptr;
    QWidget* wndSMTP = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_10 = nullptr;
    LXGUI::LXLineEdit* edtServer = nullptr;
    LXGUI::LXLineEdit* edtPort = nullptr;
    LXGUI::LXLineEdit* edtUser = nullptr;
    LXGUI::LXLineEdit* edtPwd = nullptr;
    LXGUI::LXLineEdit* edtSender = nullptr;
    LXGUI::LXLineEdit* edtReciver1 = nullptr;
    LXGUI::LXLineEdit* edtReciver2 = nullptr;
    LXGUI::LXLineEdit* edtReciver3 = nullptr;
    LXGUI::LXLineEdit* edtReciver4 = nullptr;
    LXGUI::LXLineEdit* edtReciver5 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel1 = nullptr;
    QPushButton* btnDel2 = nullptr;
    QPushButton* btnDel3 = nullptr;
    QPushButton* btnDel4 = nullptr;
    LXGUI::LXComboBox* cmbEncryptStyle = nullptr;
    LXGUI::LXLineEdit* edtInterval = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    LXGUI::LXPushButton* btnTest = nullptr;
};
