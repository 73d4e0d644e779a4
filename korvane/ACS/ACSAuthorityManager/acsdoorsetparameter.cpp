#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <QRegExp>
#include <QRegExpValidator>
#include <QResizeEvent>
#include <QTimer>

#include "ACS/ACSAuthorityManager/acschoiceonlycombo.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/acsdoorwritestore.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
constexpr int kOkButton = LXGUI::LXCustomDialog::Ok;
} // namespace

AcsDoorSetParameter::AcsDoorSetParameter(const AcsDoorSetServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent,
                            LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_pForm(new AcsDoorSetParameterForm)
{
    // The answers reach the dialog from the module's thread as queued signals.
    qRegisterMetaType<OrbSdk::DevConfigEx_Base*>("OrbSdk::DevConfigEx_Base*");
    qRegisterMetaType<int64_t>("int64_t");

    InitForm();
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetEscapeEnabled(false);
    m_pSectionSet = new AcsDoorSectionMethodSet(this);
    InitConnections();
    InitValidators();

    if (m_services.devConfig)
        m_bCallbackRegistered = m_services.devConfig->RegisterCallback(&AcsDoorSetParameter::OnDevConfigCallback, this) == 0;
    m_pUnansweredCheck = new QTimer(this);
    m_pUnansweredCheck->setInterval(kUnansweredCheckSeconds * 1000);
    connect(m_pUnansweredCheck, &QTimer::timeout, this, &AcsDoorSetParameter::CheckUnansweredWrites);
    // Writes an earlier dialog or run left unanswered: no answer to them comes any more, their doors tell.
    if (m_services.rightManager) {
        std::vector<std::pair<int64_t, int>> unreadable;
        m_unanswered = AcsDoorWriteStore::Load(m_services.rightManager->PersonStoreHandle(), &unreadable);
        if (!m_unanswered.empty())
            QTimer::singleShot(0, this, &AcsDoorSetParameter::CheckUnansweredWrites);
        // Their rows stay, with the slot uses they hold: what the door follows is not known.
        if (!unreadable.empty())
            QTimer::singleShot(0, this, [this, unreadable] { TellUnreadableWrites(unreadable); });
    }
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("AcsDoorSetParameter.css"), QStringLiteral("theme1/ACS"));
}

AcsDoorSetParameter::~AcsDoorSetParameter()
{
    // Returns only once a running callback has ended: none reaches the dialog afterwards.
    if (m_bCallbackRegistered && m_services.devConfig)
        m_services.devConfig->UnregisterCallback(&AcsDoorSetParameter::OnDevConfigCallback, this);
    if (m_pCfgData)
        m_pCfgData->Release();
    m_pCfgData = nullptr;
    if (m_services.rightManager)
        m_services.rightManager->ForgetDoorParameterDialog();
}

void AcsDoorSetParameter::InitForm()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    ui.SetupUi(GetCentralWidget());
    resize(660, 588);
    setMinimumSize(580, 510);
    setMaximumSize(660, 600);
    SetCloseAnimaEnable(false);

    ui.cmbDoorStatus->addItem(tr("Normal"), 0);
    ui.cmbDoorStatus->addItem(tr("KeepOpen"), 2);
    ui.cmbDoorStatus->addItem(tr("KeepClose"), 1);
    ui.spinHolderTime->setValue(2);
    ui.spinTimeOutTime->setValue(60);
    for (Facetta::VoComboBox* box : {ui.cmbHolidayTimeGroup, ui.cmbOpenTimeGroup, ui.cmbCloseTimeGroup}) {
        box->setEditable(true);
        box->addItem(tr("Unopened"), 0u);
    }
    // Editable, so that a code without an item can show as a text ("Unknown", "Multi Card").
    ui.cmbDoorOpenStyle->setEditable(true);
    // Only for that: a typed text would become an item without a zone or method, and be written to the door.
    for (Facetta::VoComboBox* box :
         {ui.cmbHolidayTimeGroup, ui.cmbOpenTimeGroup, ui.cmbCloseTimeGroup, ui.cmbDoorOpenStyle})
        MakeComboChoiceOnly(box);
    ui.btnSectionDetail->hide();

    for (LXGUI::LXSwitchButton* button :
         {ui.btnAlarmEnable, ui.btnSensorEnable, ui.btnLockTongueEnable, ui.btnEnable})
        button->setToggle(true);
    ui.btnEnable->setToolTip(tr("Hide"));
    m_bAlarmEnable = false;
    m_bSensorEnable = false;
    m_bLockTongueEnable = false;
    m_bDoorShown = true;
}

void AcsDoorSetParameter::InitConnections()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &AcsDoorSetParameter::OnClickOKBtn);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &AcsDoorSetParameter::OnClickCancelBtn);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             ui.btnSectionDetail, ui.btnInIsIn, ui.btnOutIsIn, ui.chbBreakIn, ui.chbTimeOut, ui.chbDuress})
        connect(button, &QAbstractButton::clicked, this, &AcsDoorSetParameter::OnBtnClicked);
    for (LXGUI::LXSwitchButton* button :
         {ui.btnSensorEnable, ui.btnLockTongueEnable, ui.btnEnable, ui.btnAlarmEnable})
        connect(button, &QAbstractButton::toggled, this, &AcsDoorSetParameter::OnBtnClicked);
    // Always queued: the callback never runs the dialog's handling on the module's thread.
    connect(this, &AcsDoorSetParameter::sgnGetInfo, this, &AcsDoorSetParameter::OnGetCfg, Qt::QueuedConnection);
    connect(this, &AcsDoorSetParameter::sgnSetInfo, this, &AcsDoorSetParameter::OnSetCfg, Qt::QueuedConnection);
    connect(ui.cmbDoorStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AcsDoorSetParameter::OnDoorStatusTypeIndexChanged);
    for (Facetta::LXLineEditEx* edit : {ui.lineDoorName, ui.lineInReaderName, ui.lineOutReaderName})
        connect(edit, &QLineEdit::textChanged, this, &AcsDoorSetParameter::OnNameTextChanged);
    connect(ui.btnNewHolidayEnable, &QAbstractButton::toggled, this, &AcsDoorSetParameter::OnbtnNewHolidayEnableClicked);
    // However the dialog goes (OK, Cancel, its close button, Escape, a failed read), the week's sections of its
    // door go with it: left open, their OK would write them into the record of the next door opened.
    connect(this, &QDialog::finished, m_pSectionSet, &QWidget::close);
}

void AcsDoorSetParameter::InitValidators()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    // Reader names: anything but the characters a file name may not hold.
    const QRegExp readerName(QStringLiteral("[^\\\\/:*?\"<>|]*"), Qt::CaseSensitive);
    ui.lineInReaderName->setValidator(new QRegExpValidator(readerName, ui.lineInReaderName));
    ui.lineOutReaderName->setValidator(new QRegExpValidator(readerName, ui.lineOutReaderName));
    // Door names: ASCII letters, digits, space and a set of punctuation, and letters from Greek to the end of
    // the CJK ideographs.
    const QRegExp doorName(QStringLiteral("[a-zA-Z0-9 ._!@()\\[\\]{};',=+&^%~`\\-\\x0370-\\x9FA5]*"),
                           Qt::CaseSensitive);
    ui.lineDoorName->setValidator(new QRegExpValidator(doorName, ui.lineDoorName));
}

void AcsDoorSetParameter::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
}

void AcsDoorSetParameter::SetOkButtonEnable(bool enable)
{
    SetButtonEnable(kOkButton, enable);
}

void AcsDoorSetParameter::SetOkButtonVisible(bool visible)
{
    SetButtonVisible(kOkButton, visible);
}

void AcsDoorSetParameter::ApplyWeekSections()
{
    if (m_pCfgData)
        m_pSectionSet->GetWeekSections(m_pCfgData);
}
