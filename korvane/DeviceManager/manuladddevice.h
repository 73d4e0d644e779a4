#pragma once

#include <QString>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QWidget;
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
}
namespace Facetta {
class LXLineEditEx;
}

// Adds one device by hand (also continuously, one after another) or modifies the connection data of a
// listed device. The dialog checks the fields, the add limits and duplicates, and hands the device to the
// device manager; the device list page shows the answer.
class ManulAddDevice : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit ManulAddDevice(QWidget* parent = nullptr);
    ~ManulAddDevice() override;

    // mode 0: add (id -1); mode 1: modify the device with that id.
    void SetMode(qint64 deviceId, int mode);

    struct Form
    {
        QLabel* lblTitle = nullptr;
        Facetta::LXLineEditEx* editDevName = nullptr;
        QLabel* lblRegister = nullptr;
        LXGUI::LXComboBox* cmbRegister = nullptr;
        QLabel* labIPaddress = nullptr;
        Facetta::LXLineEditEx* editTxtIP = nullptr;
        QWidget* wgtPort = nullptr;
        QLabel* lblPort = nullptr;
        Facetta::LXLineEditEx* editDevPort = nullptr;
        QLabel* lblGroup = nullptr;
        LXGUI::LXComboBox* cmbGroupName = nullptr;
        QLabel* lblUser = nullptr;
        Facetta::LXLineEditEx* editUserName = nullptr;
        QLabel* lblPsw = nullptr;
        LXGUI::LXLineEdit* editPassWord = nullptr;
    };
    const Form& Ui() const { return m_ui; }

public slots:
    void OnBtnAddClicked();
    void OnBtnContinuousAddClicked();
    void OnEditChanged(const QString& text);
    void OnEditIPChanged(const QString& text);
    void OnEditPortChanged(const QString& text);
    void OnEditUserChanged(const QString& text);
    void OnCmbRegisterChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupUi();
    void InitControls();
    void InitAddMode();
    void InitModifyMode();
    void ResetAddFields();
    void FillGroups();
    void FocusEdit(QLineEdit* edit);
    void ShowFieldError(Facetta::LXLineEditEx* edit, const QString& text);
    bool AddOrModifyDevice();
    bool CheckAddLimits();
    bool CheckInput();
    int CheckDuplicate(const QString& name, const QString& address, quint32 port, int loginType) const;
    int LoginTypeToSend() const;
    QString AddressText() const;

    Form m_ui;
    qint64 m_deviceId = -1;
    // The login type of the device being modified, kept as it is (-1 when not loaded).
    int m_storedLoginType = -1;
};
