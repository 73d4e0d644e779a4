#pragma once

#include <QDialog>
#include <QList>

#include "netsdk/ivsanalysesource.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The modal dialog in which the operator adds a remote device of the analyser or edits one: name, address,
// port, channel count, class, definition, protocol, vendor, log-in and, for GB28181, local port and device
// number. OK checks the input, also against the other remote devices (no repeated name, no repeated address
// with port), and only then takes the controls into the edited record.
//
// Use: SetDeviceInfo (the other devices, the device or null for a new one), ShowDeviceInfo, exec; on
// Accepted GetDeviceInfo.
class QRemoteDeviceEditWidget : public QDialog
{
    Q_OBJECT

public:
    explicit QRemoteDeviceEditWidget(QWidget* parent = nullptr);
    ~QRemoteDeviceEditWidget() override;

    void SetDeviceInfo(const QList<IvsRemoteDevice*>* others, const IvsRemoteDevice* device);
    void ShowDeviceInfo();
    void GetDeviceInfo(IvsRemoteDevice* out) const;

public slots:
    void on_m_cmbProtocolType_currentIndexChanged(int index);
    void on_m_btnOK_clicked();
    void on_m_btnCancel_clicked();

private:
    void BuildForm();
    void FillChoosers();
    void SetInputRules();
    // A dotted IPv4 address, parts 0-255.
    static QString IpPattern();
    // The first failed check's warning; empty when the input passes.
    QString CheckInput() const;
    void TakeControls();

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    QLineEdit* m_edtDevName = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* m_edtDevIP = nullptr;
    QLabel* label_3 = nullptr;
    QSpinBox* m_spDevPort = nullptr;
    QLabel* label_4 = nullptr;
    QSpinBox* m_spChlCount = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* m_cmbDevClass = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* m_cmbDefinition = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* m_cmbProtocolType = nullptr;
    QLabel* label_12 = nullptr;
    QComboBox* m_cmbVendor = nullptr;
    QWidget* m_widGB28181 = nullptr;
    QLabel* label_13 = nullptr;
    QSpinBox* m_spDevLocalPort = nullptr;
    QLabel* label_14 = nullptr;
    QLineEdit* m_edtDevNum = nullptr;
    QWidget* widget_3 = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* m_edtUserName = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* m_edtPassWord = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* m_edtConfirmPw = nullptr;
    QLabel* label_11 = nullptr;
    QLineEdit* m_edtDevAddress = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;

    const QList<IvsRemoteDevice*>* m_others = nullptr;
    IvsRemoteDevice m_device;
};
