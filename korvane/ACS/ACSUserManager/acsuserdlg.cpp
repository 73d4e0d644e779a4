#include "ACS/ACSUserManager/acsuserdlg.h"

#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdetailedinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlgform.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "ACS/ACSUserManager/fingerprintcapture.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"
#include "meridmodel/acsuserdatamanager.h"

ACSUserDlg::ACSUserDlg(const ACSServices& services, SavePersonFn savePerson, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, CloseButton)
    , m_services(services)
    , m_savePerson(std::move(savePerson))
    , m_pUi(new ACSUserDlgForm)
{
    m_pUi->SetupUi(GetCentralWidget(), m_services);
    setFixedSize(700, 500);

    m_pUi->tabPersonInfo->setTabText(0, tr("Basic Info"));
    m_pUi->tabPersonInfo->setTabText(1, tr("Fingerprint Info"));
    m_pUi->tabPersonInfo->setTabText(2, tr("Detailed Info"));
    SetButtonText(Ok, tr("Finish"));
    SetButtonText(Other, tr("Continue"));
    SetTitle(tr("Add User"));

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSUserDlg::OnClickOKBtn);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSUserDlg::OnClickCancelBtn);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &ACSUserDlg::OnClickContinueAddBtn);
    connect(m_pUi->tabPersonInfo, &QTabWidget::currentChanged, this, &ACSUserDlg::OnClickTab);
    connect(this, &ACSUserDlg::SignalAlarmCallBack, this, &ACSUserDlg::OnAlarmCallBack);
    connect(m_pUi->tabBasicInfo, &ACSUserBasicInfoWidget::SignalGetPersonIDEvent, this, &ACSUserDlg::OnGetPersonIDEvent);
}

ACSUserDlg::~ACSUserDlg()
{
    LeaveAlarmHub();
    delete m_pUi;
}

ACSUserBasicInfoWidget* ACSUserDlg::BasicInfoPage() const
{
    return m_pUi->tabBasicInfo;
}

ACSUserFingerPrintInfoWidget* ACSUserDlg::FingerprintPage() const
{
    return m_pUi->tabFingerprintInfo;
}

ACSUserDetailedInfoWidget* ACSUserDlg::DetailedInfoPage() const
{
    return m_pUi->tabDetailedInfo;
}

void ACSUserDlg::SetDefaultDepartment(int iDepID)
{
    m_pUi->tabBasicInfo->SetDepartmentID(static_cast<unsigned long>(iDepID));
}

int ACSUserDlg::SetPerson(const MeridModel::_PERSON& person)
{
    const bool editing = person.personCode != 0;
    SetTitle(editing ? tr("Edit User") : tr("Add User"));
    SetButtonVisible(Other, !editing);
    m_uPersonCode = person.personCode;

    m_pUi->tabPersonInfo->setCurrentIndex(0);
    m_pUi->tabBasicInfo->InitPersonInfo(person);
    m_pUi->tabFingerprintInfo->SetPersonInfo(person);
    m_pUi->tabDetailedInfo->SetPersonDetail(person);

    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    if (hub.isNull())
        return -1;
    // A second SetPerson (after "Continue") must not register the dialog twice.
    LeaveAlarmHub();
    m_alarmHub = hub;
    m_alarmHub->AddACSListener(this);
    return 0;
}

bool ACSUserDlg::SaveUser(qint64& departmentId)
{
    MeridModel::_PERSON person;
    const bool basic = m_pUi->tabBasicInfo->GetPersonInfo(person);
    departmentId = person.departmentId;
    if (!basic || !m_pUi->tabFingerprintInfo->GetPersonInfo(person) || !m_pUi->tabDetailedInfo->GetPersonDetail(person))
        return false;
    // Only a stored person is linked: a link under a code the store refused would belong to whoever is
    // stored under it next.
    if (m_savePerson && !m_savePerson(static_cast<unsigned long>(m_uPersonCode), person))
        return false;
    LinkPersonToDepartment(person);
    return true;
}

void ACSUserDlg::OnClickOKBtn()
{
    qint64 departmentId = 0;
    if (!SaveUser(departmentId))
        return;
    m_pUi->tabBasicInfo->StopCardReading();
    m_pUi->tabFingerprintInfo->StopCapture();
    LeaveAlarmHub();
    hide();
}

void ACSUserDlg::OnClickContinueAddBtn()
{
    if (m_services.personStore && m_services.personStore->GetAllPersonCount() >= kMaxPersons) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The max count of persons is 20000."),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    qint64 departmentId = 0;
    if (!SaveUser(departmentId))
        return;
    MeridModel::_PERSON next;
    next.departmentId = departmentId;
    SetPerson(next);
}

void ACSUserDlg::OnClickCancelBtn()
{
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to cancel?"),
                                             LXGUI::LXMessageBox::Cancel | LXGUI::LXMessageBox::Ok) !=
        LXGUI::LXMessageBox::Ok)
        return;
    LeaveAlarmHub();
    m_pUi->tabBasicInfo->StopCardReading();
    m_pUi->tabFingerprintInfo->StopCapture();
    hide();
}

void ACSUserDlg::OnCloseBtmClicked()
{
    OnClickCancelBtn();
}

void ACSUserDlg::OnClickTab(int iIndex)
{
    if (iIndex != 0)
        m_pUi->tabBasicInfo->HideDepartmentTree();
}

void ACSUserDlg::LeaveAlarmHub()
{
    if (!m_alarmHub.isNull())
        m_alarmHub->RemoveACSListener(this);
    m_alarmHub.reset();
}

int ACSUserDlg::OnACSEventOccur(const AlarmEvent_t& event)
{
    if (event.key.AlarmType != kFingerprintCaptureType)
        return 0;
    const FingerprintCapture_t capture = ParseFingerprintCapture(event.baExtraData);
    emit SignalAlarmCallBack(capture.strFinger, event.key.AlarmType, capture.bSuccess);
    return 0;
}

int ACSUserDlg::OnACSEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

void ACSUserDlg::OnAlarmCallBack(QString strFinger, int iType, bool bRet)
{
    if (iType == kFingerprintCaptureType)
        m_pUi->tabFingerprintInfo->OnCaptureResult(strFinger, bRet);
}

void ACSUserDlg::OnGetPersonIDEvent(QString strCertificateNumber, QString strAddress, QDate dtBirthDay, int iSex,
                                    QString strNation)
{
    MeridModel::_PERSON person;
    m_pUi->tabDetailedInfo->GetPersonDetail(person);
    person.certificateNo = strCertificateNumber;
    person.mailingAddress = strAddress;
    person.sex = iSex;
    if (dtBirthDay.isValid())
        person.birthday = dtBirthDay;
    if (!strNation.isEmpty())
        person.nation = strNation;
    m_pUi->tabDetailedInfo->SetPersonDetail(person);
}
