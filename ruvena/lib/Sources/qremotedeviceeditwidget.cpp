#include "Sources/qremotedeviceeditwidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegExp>
#include <QSpinBox>

#include <cstring>

#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"

namespace {

const QString kGb28181 = QStringLiteral("GB2818");

template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    CopyTextToField(text, field, int(N));
}

template <size_t N>
QString FieldText(const char (&field)[N])
{
    return QString::fromLocal8Bit(field, int(strnlen(field, N)));
}

void SelectData(QComboBox* box, const QVariant& data)
{
    box->setCurrentIndex(box->findData(data));
}

} // namespace

QRemoteDeviceEditWidget::QRemoteDeviceEditWidget(QWidget* parent) : QDialog(parent)
{
    std::memset(static_cast<void*>(&m_device), 0, sizeof m_device);
    BuildForm();
    FillChoosers();
    SetInputRules();
    QMetaObject::connectSlotsByName(this);
}

QRemoteDeviceEditWidget::~QRemoteDeviceEditWidget() = default;

void QRemoteDeviceEditWidget::SetDeviceInfo(const QList<IvsRemoteDevice*>* others, const IvsRemoteDevice* device)
{
    m_others = others;
    m_edtDevName->setEnabled(!device);
    m_spChlCount->setEnabled(!device);
    if (device) {
        std::memcpy(static_cast<void*>(&m_device), device, sizeof m_device);
        return;
    }
    std::memset(static_cast<void*>(&m_device), 0, sizeof m_device);
    m_device.nSize = int32_t(sizeof m_device);
    m_device.nPort = 37777;
    m_device.nVideoChannelCount = 1;
    std::strcpy(m_device.szVendor, "Halvern");
    std::strcpy(m_device.szProtocol, "Halvern3");
    std::strcpy(m_device.szDeviceClass, "IPC");
    m_device.nLocalPort = 5060;
}

void QRemoteDeviceEditWidget::ShowDeviceInfo()
{
    m_edtDevName->setText(FieldText(m_device.szName));
    m_edtDevIP->setText(FieldText(m_device.szIp));
    m_spDevPort->setValue(m_device.nPort);
    m_spChlCount->setValue(m_device.nVideoChannelCount);
    SelectData(m_cmbDevClass, FieldText(m_device.szDeviceClass));
    SelectData(m_cmbDefinition, int(m_device.nDefinition));
    SelectData(m_cmbProtocolType, FieldText(m_device.szProtocol));
    SelectData(m_cmbVendor, FieldText(m_device.szVendor));
    m_edtUserName->setText(FieldText(m_device.szUser));
    m_edtPassWord->setText(FieldText(m_device.szPassword));
    m_edtConfirmPw->setText(FieldText(m_device.szPassword));
    m_edtDevAddress->setText(FieldText(m_device.szAddress));
    m_spDevLocalPort->setValue(m_device.bGB28181 ? m_device.nLocalPort : 5060);
    m_edtDevNum->setText(m_device.bGB28181 ? FieldText(m_device.szDeviceNumber) : QString());
    m_widGB28181->setVisible(FieldText(m_device.szProtocol) == kGb28181);
}

void QRemoteDeviceEditWidget::GetDeviceInfo(IvsRemoteDevice* out) const
{
    if (out)
        std::memcpy(static_cast<void*>(out), &m_device, sizeof m_device);
}

void QRemoteDeviceEditWidget::on_m_cmbProtocolType_currentIndexChanged(int index)
{
    if (index >= 0)
        m_widGB28181->setVisible(m_cmbProtocolType->itemData(index).toString() == kGb28181);
}

void QRemoteDeviceEditWidget::on_m_btnOK_clicked()
{
    const QString warning = CheckInput();
    if (!warning.isEmpty()) {
        ShowIvsMessage(2, warning, nullptr);
        return;
    }
    TakeControls();
    done(QDialog::Accepted);
}

void QRemoteDeviceEditWidget::on_m_btnCancel_clicked()
{
    done(QDialog::Rejected);
}

QString QRemoteDeviceEditWidget::CheckInput() const
{
    const QString name = m_edtDevName->text();
    const QString ip = m_edtDevIP->text();
    if (name.isEmpty())
        return tr("Remote device name can't be empty!");
    if (ip.isEmpty())
        return tr("Remote device IP can't be empty!");
    if (!QRegExp(IpPattern(), Qt::CaseSensitive).exactMatch(ip))
        return tr("Please enter right IP!");
    if (m_edtUserName->text().isEmpty())
        return tr("User name can't be empty!");
    if (m_edtPassWord->text() != m_edtConfirmPw->text())
        return tr("Two passwords are different!");
    if (!m_others)
        return QString();

    const QByteArray name8 = name.toLocal8Bit();
    const QByteArray ip8 = ip.toLocal8Bit();
    const int port = m_spDevPort->value();
    if (name8 != QByteArray(m_device.szName)) {
        for (const IvsRemoteDevice* other : *m_others)
            if (other && name8 == QByteArray(other->szName))
                return tr("Remote device name repeat!");
    }
    if (ip8 != QByteArray(m_device.szIp) || port != m_device.nPort) {
        for (const IvsRemoteDevice* other : *m_others)
            if (other && ip8 == QByteArray(other->szIp) && port == other->nPort)
                return tr("Remote device IP and port repeat!");
    }
    if (m_cmbProtocolType->currentData().toString() == kGb28181 && m_edtDevNum->text().isEmpty())
        return tr("Device number can't be empty!");
    return QString();
}

void QRemoteDeviceEditWidget::TakeControls()
{
    const QString protocol = m_cmbProtocolType->currentData().toString();
    m_device.bEnable = 1;
    PutText(m_device.szName, m_edtDevName->text());
    PutText(m_device.szDeviceId, m_edtDevName->text());
    PutText(m_device.szIp, m_edtDevIP->text());
    m_device.nPort = m_spDevPort->value();
    m_device.nVideoChannelCount = m_spChlCount->value();
    PutText(m_device.szDeviceClass, m_cmbDevClass->currentData().toString());
    m_device.nDefinition = m_cmbDefinition->currentData().toInt();
    PutText(m_device.szProtocol, protocol);
    PutText(m_device.szVendor, m_cmbVendor->currentData().toString());
    PutText(m_device.szUser, m_edtUserName->text());
    PutText(m_device.szPassword, m_edtPassWord->text());
    PutText(m_device.szAddress, m_edtDevAddress->text());
    m_device.bGB28181 = protocol == kGb28181 ? 1 : 0;
    m_device.nLocalPort = m_spDevLocalPort->value();
    PutText(m_device.szDeviceNumber, m_edtDevNum->text());
}
