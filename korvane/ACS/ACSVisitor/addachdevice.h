#pragma once

#include <memory>

#include <QString>

#include "lxgui/lxcustomdialog.h"

class AddACHDeviceForm;
class QLineEdit;

// "ACH Device set": how the client reaches the visitor identity-card terminal (address, port, user name,
// password). The visitor page creates it once, fills it with SetConnectInfo at every opening, runs it
// modally and reads the values back with GetConnectInfo only when it was accepted; the dialog stores
// nothing. Its title tells whether the reader is connected to the terminal now.
class AddACHDevice : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit AddACHDevice(QWidget* parent = nullptr);
    ~AddACHDevice() override;

    void SetConnectInfo(int port, const QString& ip, const QString& user, const QString& password);
    void GetConnectInfo(int& port, QString& ip, QString& user, QString& password) const;
    void MoveToScreenCenter();
    // The fields' checks, in the order address, port, user name; the first failure is shown at its field.
    bool CheckInput();
    void FocusField(QLineEdit* field);

    AddACHDeviceForm* Form() const { return m_pUi.get(); }

public slots:
    void OnBtnAddClicked();
    void OnEditIPChanged(const QString& text);
    void OnEditPortChanged(const QString& text);
    void OnEditUserChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<AddACHDeviceForm> m_pUi;
};
