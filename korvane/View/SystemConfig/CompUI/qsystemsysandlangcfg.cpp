/*
 * Edits the network ability, the daily clock check and the language, and can set the device clocks
 * at once. The first two live in m_SystemConfig, the language number in m_SettingsInfo. Both ways
 * of starting a clock change, the button and switching the check box on by mouse, pass through
 * ConfirmDeviceTimeChange. Changes made by code, as in LoadConfig and RestoreDefault, bypass that
 * question but still reach OnChkStateChanged, which enables or disables the time field.
 */
#include "View/SystemConfig/CompUI/qsystemsysandlangcfg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QTime>

#include "LocalNvr/localvaultorlanguage.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/widgettextfixer.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtimeedit.h"

namespace {
// Button bits: joined with | they choose the buttons of the question, and the answer is compared
// with one of them.
const int kConfirmButton = 0x400;
const int kCancelButton = 0x2000;
// Used both to write and to parse the stored time, so changing it would make saved times
// unreadable. Without an AM/PM part, hh counts 24 hours: eight in the evening is 20:00:00.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QTime kDefaultCheckTime(8, 0, 0);

QSpacerItem* Spacer()
{
    return new QSpacerItem(62, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QHBoxLayout* Row(const char* name)
{
    // Has no parent yet; grid->addLayout takes ownership in SetupUi.
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(10);
    return row;
}
} // namespace

QSystemSysAndLangCfg::QSystemSysAndLangCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    WidgetTextFixer(btnTiming).FixGrowMinimumWidth();

    connect(btnTiming, &QPushButton::clicked, this, &QSystemSysAndLangCfg::OnCorrentingTime);
    connect(chkAutoCheckTime, &QCheckBox::stateChanged, this, &QSystemSysAndLangCfg::OnChkStateChanged);
    chkAutoCheckTime->installEventFilter(this);
    // The box starts unchecked and has sent no signal so far, so the time field is brought into
    // line by hand.
    OnChkStateChanged();

    // The second argument is the value that gets stored. It is not the list position: the third
    // entry, at index 2, stores 5.
    comboNetAbility->addItem(tr("Low"), 0);
    comboNetAbility->addItem(tr("Medium"), 4);
    comboNetAbility->addItem(tr("High"), 5);

    const QStringList& names = QSystem::GetInstance()->m_SettingsInfo.LanguageNames;
    comboLanguage->addItems(names);
    // With one language or none there is nothing to choose, so the list is disabled and the
    // restart hint hidden.
    const bool choice = names.size() > 1;
    comboLanguage->setEnabled(choice);
    lblTip->setVisible(choice);

    // Has to follow the filling of both lists, because it selects by position in them.
    RestoreDefault();
}

void QSystemSysAndLangCfg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemSysAndLangCfg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(396, 98);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* label = new QLabel(tr("Network Ability:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, 0, 0);
    QHBoxLayout* row0 = Row("horizontalLayout_3");
    comboNetAbility = new LXGUI::LXComboBox(this);
    comboNetAbility->setObjectName(QStringLiteral("comboNetAbility"));
    comboNetAbility->setFixedHeight(24);
    row0->addWidget(comboNetAbility);
    row0->addItem(Spacer());
    grid->addLayout(row0, 0, 1);

    chkAutoCheckTime = new LXGUI::LXCheckBox(tr("Auto Check Time"), this);
    chkAutoCheckTime->setObjectName(QStringLiteral("chkAutoCheckTime"));
    // Without keyboard focus from a click or Tab, the box is not toggled by the space bar, which
    // the mouse filter below would not see.
    chkAutoCheckTime->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(chkAutoCheckTime, 1, 0);
    QHBoxLayout* row1 = Row("horizontalLayout");
    auto* label_3 = new QLabel(tr("Everyday"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    row1->addWidget(label_3);
    timeEdit = new LXGUI::LXTimeEdit(this);
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setFixedHeight(24);
    timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    row1->addWidget(timeEdit);
    auto* label_4 = new QLabel(tr("or"), this);
    label_4->setObjectName(QStringLiteral("label_4"));
    row1->addWidget(label_4);
    btnTiming = new LXGUI::LXPushButton(tr("Check Time"), this);
    btnTiming->setObjectName(QStringLiteral("btnTiming"));
    btnTiming->setMinimumWidth(70);
    btnTiming->setFixedHeight(24);
    // In a dialog an auto-default button can be pressed by Enter; this one starts a clock change,
    // so it must be clicked.
    btnTiming->setAutoDefault(false);
    row1->addWidget(btnTiming);
    row1->addItem(Spacer());
    grid->addLayout(row1, 1, 1);

    auto* label_5 = new QLabel(tr("Language:"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label_5, 2, 0);
    QHBoxLayout* row2 = Row("horizontalLayout_2");
    comboLanguage = new LXGUI::LXComboBox(this);
    comboLanguage->setObjectName(QStringLiteral("comboLanguage"));
    comboLanguage->setFixedHeight(24);
    row2->addWidget(comboLanguage);
    lblTip = new QLabel(tr("Active after Restart"), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    row2->addWidget(lblTip);
    row2->addItem(Spacer());
    grid->addLayout(row2, 2, 1);

    setTabOrder(comboNetAbility, chkAutoCheckTime);
    setTabOrder(chkAutoCheckTime, timeEdit);
    setTabOrder(timeEdit, btnTiming);
}

bool QSystemSysAndLangCfg::SaveConfig()
{
    QSystem* system = QSystem::GetInstance();
    SystemConfigInfo_t& c = system->m_SystemConfig;
    // With no entry selected this stores 0, the value of "Low".
    c.NetAbility = comboNetAbility->currentIndex() >= 0 ? comboNetAbility->currentData().toInt() : 0;
    c.IsAutoCheckTime = chkAutoCheckTime->isChecked();
    // The time is kept even when the daily check is off, so it is still there when the check is
    // switched on again.
    c.AutoCheckTime = timeEdit->time().toString(kTimeFormat);

    // No language selected (the installation lists none, or not the stored one): the stored number stays,
    // rather than a number 0 that names no language.
    if (comboLanguage->currentIndex() < 0)
        return true;
    // Read before the assignment below overwrites it; the comparison decides whether the NVR's
    // language file has to be switched.
    const int previous = system->m_SettingsInfo.SelectedLanguage;
    // Languages are numbered from 1 and list positions from 0: the second entry is language 2.
    const int language = comboLanguage->currentIndex() + 1;
    system->m_SettingsInfo.SelectedLanguage = language;
    // The client's texts follow at the next start; the NVR reads its file afresh, so it follows now.
    if (language != previous)
        SwitchLocalVaultorLanguage(GetConfigDirectory(), language);
    return true;
}

void QSystemSysAndLangCfg::LoadConfig()
{
    QSystem* system = QSystem::GetInstance();
    const SystemConfigInfo_t& c = system->m_SystemConfig;
    const int ability = comboNetAbility->findData(c.NetAbility);
    // A stored value other than 0, 4 or 5 is not found and leaves the present selection alone.
    if (ability >= 0)
        comboNetAbility->setCurrentIndex(ability);
    // Does not go through eventFilter, so loading a switched-on check asks nothing.
    chkAutoCheckTime->setChecked(c.IsAutoCheckTime);
    timeEdit->setTime(QTime::fromString(c.AutoCheckTime, kTimeFormat));
    // Number 1 selects position 0. Number 0 gives -1, which clears the selection, and SaveConfig
    // then leaves the stored language untouched.
    comboLanguage->setCurrentIndex(system->m_SettingsInfo.SelectedLanguage - 1);
}

void QSystemSysAndLangCfg::RestoreDefault()
{
    // The last entry is "High", with the value 5; an entry appended later would become the
    // default.
    comboNetAbility->setCurrentIndex(comboNetAbility->count() - 1);
    chkAutoCheckTime->setChecked(true);
    timeEdit->setTime(kDefaultCheckTime);
    // The language has no default of its own: the stored one is selected again, so restoring
    // defaults never switches it.
    comboLanguage->setCurrentIndex(QSystem::GetInstance()->m_SettingsInfo.SelectedLanguage - 1);
}

bool QSystemSysAndLangCfg::IsChanged()
{
    QSystem* system = QSystem::GetInstance();
    const SystemConfigInfo_t& c = system->m_SystemConfig;
    if (comboNetAbility->currentIndex() >= 0 && comboNetAbility->currentData().toInt() != c.NetAbility)
        return true;
    if (chkAutoCheckTime->isChecked() != c.IsAutoCheckTime)
        return true;
    // Stored text that does not parse gives an invalid QTime, which differs from a valid time in
    // the field and so counts as a change.
    if (timeEdit->time() != QTime::fromString(c.AutoCheckTime, kTimeFormat))
        return true;
    // Without a selected language there is nothing the operator could have changed.
    return comboLanguage->currentIndex() >= 0
           && comboLanguage->currentIndex() + 1 != system->m_SettingsInfo.SelectedLanguage;
}

bool QSystemSysAndLangCfg::ConfirmDeviceTimeChange()
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(
        this, tr("Prompt"), tr("The operation will change the device time as the PC time. Are you sure to continue?"),
        kCancelButton | kConfirmButton);
    return answer == kConfirmButton;
}

bool QSystemSysAndLangCfg::eventFilter(QObject* object, QEvent* event)
{
    // The second press of a double click comes as its own event; it must pass the same question.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The event type is tested before the cast, since only mouse events may be treated as
    // QMouseEvent. Other buttons and other objects go on to the base class.
    if (object != chkAutoCheckTime || !press || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(object, event);
    // Switching the daily check on changes device clocks, so it needs the operator's word; off does not.
    if (!chkAutoCheckTime->isChecked() && !ConfirmDeviceTimeChange())
        return true;
    // The filter toggles the box itself and swallows the press, so that the box does not toggle a
    // second time on release. After a refused question the press is swallowed too, and the box
    // stays unchecked. This call still emits stateChanged, which updates the time field.
    chkAutoCheckTime->setChecked(!chkAutoCheckTime->isChecked());
    return true;
}

void QSystemSysAndLangCfg::OnChkStateChanged()
{
    // The button for an immediate check stays usable either way.
    timeEdit->setEnabled(chkAutoCheckTime->isChecked());
}

void QSystemSysAndLangCfg::OnCorrentingTime()
{
    if (!ConfirmDeviceTimeChange())
        return;
    // Taken after the question, so the mutex is not held while the operator decides; it is
    // released on return.
    QMutexLocker lock(&m_timeMutex);
    QSystem::GetInstance()->SyncAllDeviceTime();
}
