/*
 * Shows a scheme's three notification switches and moves their state to and from an
 * AlarmSchemeBase_t. Turning on the mail switch by hand runs OnOpenEmail, which checks the system
 * configuration and, when mail is not set up, offers the configuration dialog; unless the settings
 * are complete afterwards, the switch goes back to off. Loading through SetSchemeBase skips that
 * check, so a stored scheme can show mail as on while the settings are incomplete.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "System/qsystem.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// The system configuration dialog scrolls to its Event page once it is up.
const int kEventPageDelayMs = 300;
} // namespace

struct QAlarmNotifyEditor::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    LXGUI::LXSwitchButton* btnAlarmSound = nullptr;
    LXGUI::LXSwitchButton* btnEmapTinkle = nullptr;
    LXGUI::LXSwitchButton* btnSendEmail = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

void QAlarmNotifyEditor::Form::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QAlarmNotifyEditor"));
    page->resize(336, 326);
    page->setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(17, 22, 10, 10);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);

    // The four arrays run in parallel and the row index picks from each, so a new or moved switch
    // needs the same position in all of them. The pointers have to be filled before
    // retranslateUi() uses the labels.
    QLabel** labels[] = {&label, &label_2, &label_3};
    LXGUI::LXSwitchButton** switches[] = {&btnAlarmSound, &btnEmapTinkle, &btnSendEmail};
    const char* labelNames[] = {"label", "label_2", "label_3"};
    const char* switchNames[] = {"btnAlarmSound", "btnEmapTinkle", "btnSendEmail"};
    for (int row = 0; row < 3; ++row) {
        QLabel* text = new QLabel(page);
        text->setObjectName(QLatin1String(labelNames[row]));
        text->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        gridLayout->addWidget(text, row, 0);
        auto* button = new LXGUI::LXSwitchButton(page);
        button->setObjectName(QLatin1String(switchNames[row]));
        button->setMinimumSize(36, 0);
        button->setMaximumSize(36, QWIDGETSIZE_MAX);
        gridLayout->addWidget(button, row, 1);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
        *labels[row] = text;
        *switches[row] = button;
    }
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addItem(new QSpacerItem(20, 261, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

void QAlarmNotifyEditor::Form::retranslateUi()
{
    // The context must stay the class name, so that these texts are found beside those of tr().
    label->setText(QCoreApplication::translate("QAlarmNotifyEditor", "Alarm Sound:"));
    label_2->setText(QCoreApplication::translate("QAlarmNotifyEditor", "EMap Twinkle:"));
    label_3->setText(QCoreApplication::translate("QAlarmNotifyEditor", "Send Mail:"));
}

QAlarmNotifyEditor::QAlarmNotifyEditor(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
    // The slot runs inside the toggling call, so that call returns only after the prompt and the
    // dialog are closed.
    connect(m_ui->btnSendEmail, &QAbstractButton::toggled, this, &QAlarmNotifyEditor::OnOpenEmail,
            Qt::DirectConnection);
}

QAlarmNotifyEditor::~QAlarmNotifyEditor()
{
    delete m_ui;
}

void QAlarmNotifyEditor::SetSchemeBase(const AlarmSchemeBase_t* base)
{
    if (base == nullptr)
        return;
    // setToggle reports nothing, so loading a stored scheme never runs the mail check.
    m_ui->btnAlarmSound->setToggle(base->bOpenSound);
    m_ui->btnEmapTinkle->setToggle(base->bEmapTwinkle);
    m_ui->btnSendEmail->setToggle(base->bSendEmail);
}

int QAlarmNotifyEditor::GetSchemeBase(AlarmSchemeBase_t* base) const
{
    if (base == nullptr)
        return 0;
    // Writes just these three fields; whatever else the caller's structure holds is left alone.
    base->bOpenSound = m_ui->btnAlarmSound->isToggled();
    base->bEmapTwinkle = m_ui->btnEmapTinkle->isToggled();
    base->bSendEmail = m_ui->btnSendEmail->isToggled();
    return 0;
}

void QAlarmNotifyEditor::SetAlarmHostMode(bool alarmHost)
{
    // The switches are only hidden and keep their state, so GetSchemeBase still reports it for an
    // alarm host.
    for (QWidget* widget : {static_cast<QWidget*>(m_ui->label_2), static_cast<QWidget*>(m_ui->btnEmapTinkle),
                            static_cast<QWidget*>(m_ui->label_3), static_cast<QWidget*>(m_ui->btnSendEmail)})
        widget->setVisible(!alarmHost);
}

bool QAlarmNotifyEditor::IsMailReady()
{
    const SystemConfigInfo_t& settings = QSystem::GetInstance()->m_SystemConfig;
    // Emptiness is tested before first(), which must not be called on an empty list. Only the
    // first receiver counts: a list of an empty entry and a filled one is not ready.
    return settings.SMTPSwitch && !settings.SMTPRecieverList.isEmpty() && !settings.SMTPRecieverList.first().isEmpty();
}

void QAlarmNotifyEditor::OnOpenEmail()
{
    if (!m_ui->btnSendEmail->isToggled() || IsMailReady())
        return;
    const int answer = LXGUI::LXMessageBox::ShowInformation(
        nullptr, tr("Prompt"), tr("The SMTP setting is not enabled. Do you want to edit it right now?"),
        LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok) {
        m_ui->btnSendEmail->setToggle(false);
        return;
    }
    {
        QSystemConfigDlg dialog(nullptr);
        // Has to come before exec(), which does not return until the dialog is closed.
        dialog.ShowEventPage(kEventPageDelayMs);
        dialog.exec();
    }
    // The settings are read again rather than the dialog's result, so closing it without
    // completing the mail setup also turns the switch off.
    if (!IsMailReady())
        m_ui->btnSendEmail->setToggle(false);
}
