// The ACH identity-card reader: its read-outs open the registration form filled, its connection is set in
// the device dialog.
#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include "ACS/ACSVisitor/addachdevice.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

// Shorter numbers are no identity-card number to look a visitor up by.
constexpr int kMinCertificateLength = 5;
// The card type the registration form gives every visitor.
constexpr int kVisitorCardType = 2;

} // namespace

int VisitorManagerWidget::OnPersonIDEvent(Cardix::PersonIDEvent_t event)
{
    switch (event.kind) {
    case 1:
        emit SignalPersonIDEventOccur(event);
        break;
    case 2:
        emit SignalTextNotification(tr("ACH Device Online"));
        break;
    case 3:
        emit SignalTextNotification(tr("ACH Device offline"));
        break;
    default:
        break;
    }
    return 0;
}

void VisitorManagerWidget::OnIDEventOccur(const Cardix::PersonIDEvent_t& stuEvent)
{
    Notify(tr("receive visitor request."));
    MeridModel::_PERSON person;
    if (stuEvent.certificateNumber.size() >= kMinCertificateLength && m_services.personStore)
        m_services.personStore->GetPersonByCertificateNumber(stuEvent.certificateNumber, person);
    if (person.personCode != 0 && person.cardType != kVisitorCardType) {
        // An employee's card must not turn them into a visitor: the form stays as it is.
        Prompt(tr("The identity card belongs to a person who is not a visitor."), LXGUI::LXMessageBox::Yes);
        return;
    }
    if (person.personCode != 0) {
        // A returning visitor may come in today.
        const QDate today = QDate::currentDate();
        person.validFrom = QDateTime(today, QTime(0, 0, 0));
        person.validTo = QDateTime(today, QTime(23, 59, 59));
        person.visitTime = QDateTime::currentDateTime();
    }
    person.departmentId = static_cast<qint64>(m_uDepartment);
    if (stuEvent.birthday.isValid()) {
        person.birthday = stuEvent.birthday;
        person.sex = stuEvent.sex;
    }
    person.name = stuEvent.name;
    person.certificateNo = stuEvent.certificateNumber;
    person.mailingAddress = stuEvent.address;

    VisitorDetailInfoWidget* form = m_pUi->VisitorDetailWidget;
    form->SetPersonInfo(person, true, true);
    form->SetPersonPictures(stuEvent.idPicturePath, stuEvent.picturePath);
    form->show();
    m_curPerson = person;
    SetEditMode(true);
}

void VisitorManagerWidget::OnASHDeviceSet()
{
    if (!m_pAddACHDevice)
        m_pAddACHDevice = new AddACHDevice(this);
    m_pAddACHDevice->MoveToScreenCenter();
    m_pAddACHDevice->SetConnectInfo(m_iDevicePort, m_strDeviceAddress, m_strDeviceUser, m_strDevicePassword);
    if (m_pAddACHDevice->exec() != 1)
        return;
    m_pAddACHDevice->GetConnectInfo(m_iDevicePort, m_strDeviceAddress, m_strDeviceUser, m_strDevicePassword);
    // Settings the store did not take would be gone at the next start: the operator hears of it, and the
    // reader is not switched to them. The dialog shows them again for another try.
    if (m_services.personStore
        && !m_services.personStore->SetAchConnectInfo(m_iDevicePort, m_strDeviceAddress, m_strDeviceUser,
                                                      m_strDevicePassword)) {
        Prompt(tr("ACH Device set save failure!"), LXGUI::LXMessageBox::Yes);
        return;
    }
    ConnectDevice();
}
