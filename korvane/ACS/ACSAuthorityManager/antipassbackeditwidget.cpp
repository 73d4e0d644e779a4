/*
 * Runs the add and edit dialog for one rule on a private copy, m_rule. SetAntiPassBack resets the
 * dialog and fills that copy, then OnSelCboItem picks the layout for the controller: fixed route
 * choices, or the panel with its two steps. Which of the two panels is hidden is the state that
 * later code asks for, through CentralShown and RoutesShown. OK leads from the panel's first step
 * to NextStep and otherwise to SaveRule, which gathers the fields into m_rule, hides the dialog
 * and passes the rule to the owner. SetAntiPassBack has to run before the dialog is used for
 * another rule.
 */
#include "ACS/ACSAuthorityManager/antipassbackeditwidget.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegExpValidator>
#include <QScreen>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidgetform.h"
#include "ACS/ACSAuthorityManager/antipassbackroutechoice.h"
#include "ACS/ACSAuthorityManager/antipassbackruleowner.h"
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxspinbox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kAntiPassBackRules = 6;
constexpr int kDoorChannel = 6;
constexpr int kNameBytes = 20;
constexpr int kRemarkBytes = 300;
// A centralized controller holds three rules.
constexpr int kCentralRules = 3;
const QSize kOrdinarySize(500, 460);
const QSize kCentralSize(580, 550);
// The choices an ordinary controller with two reader pairs offers.
const int kTwoPairChoices[] = {0, 1, 4, 6, 7};
// An index into the route choices, not a count. It is also listed in kTwoPairChoices, so the
// preselected button is visible with two pairs as well as with more.
constexpr int kChoice13And24 = 4;

// Reader numbers as the route patterns write them: two characters each, run together.
QString PatternOf(const std::vector<int32_t>& readers)
{
    // The result is compared with the patterns of the route table, so the format must stay the
    // same on both sides. Readers {1, 3} give "0103"; a number above 99 is cut to its first two
    // digits.
    QString text;
    for (const int32_t reader : readers)
        text += QStringLiteral("%1").arg(reader, 2, 10, QLatin1Char('0')).left(2);
    return text;
}
} // namespace

// The dynamic_cast leaves m_owner null when the parent does not take rules; SaveRule then ends
// after hiding the dialog.
AntiPassBackEditWidget::AntiPassBackEditWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, CloseButton)
    , m_deviceManager(services.deviceManager)
    , m_treeExpand(services.treeExpand)
    , m_rightManager(services.rightManager)
    , m_owner(dynamic_cast<AntiPassBackRuleOwner*>(parent))
    , m_form(new AntiPassBackEditWidgetForm)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    // Creates the widgets that the connections and validators below use, so it has to come first.
    m_form->SetupUi(GetCentralWidget(), services);
    setFixedSize(kOrdinarySize);
    SetTitle(tr("Add Open Door Route"));

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &AntiPassBackEditWidget::OnOKBtnClicked);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &AntiPassBackEditWidget::OnBtnCancelClicked);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &AntiPassBackEditWidget::OnPreBtnClicked);
    connect(m_form->cmbController, &AcsComboBoxTreeCtrl::SignalSeletedNode, this,
            &AntiPassBackEditWidget::OnSelCboItem);
    connect(m_form->EditName, &QLineEdit::textChanged, this, &AntiPassBackEditWidget::OnEditChanged);
    connect(m_form->lineRemark, &QLineEdit::textChanged, this, &AntiPassBackEditWidget::OnEditChanged);
    m_form->cmbController->SetTreeType(1, 0);

    m_form->CentralizeAntiModel->hide();
    m_form->cmbTimeZone->setEditable(false);
    const QRegExp forbidden(QStringLiteral("[^\\\\/:;*?\"\\<\\>|]*"), Qt::CaseSensitive);
    m_form->EditName->setValidator(new QRegExpValidator(forbidden, m_form->EditName));
    m_form->lineRemark->setValidator(new QRegExpValidator(forbidden, m_form->lineRemark));
}

// Defined here because the header only declares the form struct, and unique_ptr needs the complete
// type to delete it.
AntiPassBackEditWidget::~AntiPassBackEditWidget() = default;

AccessControlUI::CentralizeAntiPassBackWidget* AntiPassBackEditWidget::Panel() const
{
    return m_form->CentralizeAntiModel;
}

bool AntiPassBackEditWidget::CentralShown() const
{
    // isHidden reports the panel's own hide and show calls. isVisible would also be false while
    // the dialog itself is not on screen, which would mislead code that runs before it is shown.
    return !m_form->CentralizeAntiModel->isHidden();
}

bool AntiPassBackEditWidget::RoutesShown() const
{
    return !m_form->wdtOldAntiModel->isHidden();
}

// Kept apart from the top rows because an ordinary controller hides just these, while the second
// step of a centralized one hides both sets.
void AntiPassBackEditWidget::SetCentralRowsVisible(bool visible)
{
    m_form->lblTimeZone->setVisible(visible);
    m_form->cmbTimeZone->setVisible(visible);
    m_form->lblResetTime->setVisible(visible);
    m_form->spinResetTime->setVisible(visible);
    m_form->lblRemark->setVisible(visible);
    m_form->lineRemark->setVisible(visible);
}

void AntiPassBackEditWidget::SetTopRowsVisible(bool visible)
{
    m_form->lblDevice->setVisible(visible);
    m_form->cmbController->setVisible(visible);
    m_form->lblName->setVisible(visible);
    m_form->EditName->setVisible(visible);
}

// The given rule is copied, so edits do not reach the caller's object. The order matters: the rule
// and the preselected time zone are set first, then the time zones are loaded, then the controller
// is chosen, and the stored route is shown last.
void AntiPassBackEditWidget::SetAntiPassBack(const Nexa::AcsAntiPassBack_t* rule, int mode)
{
    m_mode = mode;
    SetTopRowsVisible(true);
    SetButtonText(Ok, tr("OK"));
    // A controller without reader pairs chosen last time left OK off.
    SetButtonEnable(Ok, true);
    SetButtonVisible(Other, false);
    m_preselectedTimeZone = 0;
    m_form->EditName->clear();
    m_form->lineRemark->clear();

    if (rule) {
        m_rule = *rule;
        m_preselectedTimeZone = rule->TimeZoneID;
    } else {
        m_rule = Nexa::AcsAntiPassBack_t();
        m_rule.KeyID = 0;
        m_rule.Enable = 1;
        m_rule.ResetTime = 30;
        m_rule.DoorIdx = 0;
        m_rule.AntiPassBackType = 0;
        // A new rule starts in the ordinary layout because no controller is chosen yet. For an
        // edited rule, OnSelCboItem sets the layout from the rule's controller.
        SetCentralRowsVisible(false);
        m_form->CentralizeAntiModel->hide();
        m_form->spinResetTime->setValue(30);
        m_form->wdtOldAntiModel->show();
        setFixedSize(kOrdinarySize);
    }
    // Needs m_preselectedTimeZone, and must come before OnSelCboItem, which looks at whether the
    // list is empty.
    LoadTimeZones();

    if (mode == 1) {
        SetTitle(tr("Add Open Door Route"));
        m_usedDevices.clear();
        if (m_rightManager)
            m_rightManager->GetRuleUsedDoors(kAntiPassBackRules, m_usedDevices);
        // An ordinary controller with a rule, and a centralized one with three, take no further rule.
        QList<int64_t> disabled;
        // The list holds one entry per rule, so a controller can occur in it several times. A
        // centralized controller with two rules is added twice; its count of 2 is below 3, so
        // removeAll takes out both entries and it stays selectable. With three rules it stays
        // disabled.
        for (const qint64 id : m_usedDevices)
            disabled.append(id);
        std::vector<int64_t> central;
        if (m_treeExpand)
            m_treeExpand->GetAllInExpandListDevice(central);
        for (const int64_t id : central) {
            if (m_usedDevices.count(id) < kCentralRules)
                disabled.removeAll(id);
        }
        m_form->cmbController->SetDisabledIds(disabled);
        m_form->cmbController->SetReadOnly(false);
        m_form->cmbController->SetText(QString());
        m_form->cmbController->SetSelectedId(0);
        m_selectedDevice = 0;
    } else {
        SetTitle(tr("Edit Open Door Route"));
        m_form->EditName->setText(m_rule.AntiPassBackName);
        // Zero gets the call below past the early return in OnSelCboItem. Otherwise, editing two
        // rules of one controller in turn would leave the first rule's contents in the panel.
        m_selectedDevice = 0;
        OnSelCboItem(m_rule.DeviceID);
        m_selectedDevice = m_rule.DeviceID;
        m_form->cmbController->SetText(m_rule.strDeviceName);
        m_form->cmbController->SetSelectedId(m_rule.DeviceID);
        m_form->cmbController->SetReadOnly(true);
    }
    // Comes after the controller is chosen, because ShowRouteChoices checks a default choice that
    // the stored route must replace.
    ShowReadRoutes(m_rule, mode);
    update();
}

void AntiPassBackEditWidget::LoadTimeZones()
{
    m_form->cmbTimeZone->clear();
    QList<TimeZone_t> zones;
    if (m_rightManager)
        m_rightManager->GetTimeZoneList(zones);
    // An empty combo box is the sign for "no time zones" that OnSelCboItem and NextStep test with
    // count().
    if (zones.isEmpty())
        return;
    int current = 0;
    for (const TimeZone_t& zone : zones) {
        // The index is taken before the item is added, so count() is the place it will get: for a
        // match on the third zone it is 2. Without a match the first zone is selected.
        if (zone.TimeZoneID == m_preselectedTimeZone)
            current = m_form->cmbTimeZone->count();
        m_form->cmbTimeZone->addItem(zone.TimeZoneName, QVariant::fromValue<uint>(zone.TimeZoneID));
    }
    m_form->cmbTimeZone->setCurrentIndex(current);
}

// Switches the dialog to the layout of the chosen controller. An id that gives no device leaves
// the current layout as it is.
void AntiPassBackEditWidget::OnSelCboItem(int64_t deviceId)
{
    if (deviceId == m_selectedDevice)
        return;
    m_selectedDevice = deviceId;
    MeridLogic::IDevice* device = m_deviceManager ? m_deviceManager->GetDevice(deviceId) : nullptr;
    if (!device) {
        update();
        return;
    }
    // Undoes the disabling that ShowRouteChoices did for an earlier controller, so it must run
    // before that method is called again below.
    SetButtonEnable(Ok, true);

    if (m_treeExpand && m_treeExpand->DeviceIsInExpandList(deviceId)) {
        // This is just a notice; the step is refused later, in NextStep.
        if (m_form->cmbTimeZone->count() == 0)
            Notify(tr("Please add timezone first!"));
        setFixedSize(kCentralSize);
        m_form->EditName->setText(m_rule.AntiPassBackName);
        m_form->lineRemark->setText(m_rule.AntiPassRemark);
        m_form->spinResetTime->setValue(m_rule.ResetTime);
        m_form->CentralizeAntiModel->show();
        SetCentralRowsVisible(true);
        m_form->wdtOldAntiModel->hide();
        device->Release();
        // Set before LoadRule so that the rule handed to the panel already names the chosen
        // controller.
        m_rule.DeviceID = deviceId;
        m_form->CentralizeAntiModel->LoadRule(m_deviceManager, &m_rule);
        // The panel's step and the button text change together, since OnOKBtnClicked decides by
        // the step what the button does.
        m_form->CentralizeAntiModel->SetCurrentStep(0);
        SetButtonText(Ok, tr("NextStep"));
        update();
        return;
    }

    SetButtonText(Ok, tr("OK"));
    setFixedSize(kOrdinarySize);
    SetCentralRowsVisible(false);
    m_form->CentralizeAntiModel->hide();
    m_form->wdtOldAntiModel->show();
    // On a bidirectional controller the channel count is taken as the number of pairs, so 4
    // channels give 4. On others two channels make a pair: 4 give 2, and a single one gives 0,
    // which turns OK off.
    int pairs = device->GetChannelCount(kDoorChannel);
    if (!(m_treeExpand && m_treeExpand->IsBidirectionDevice(deviceId)))
        pairs /= 2;
    device->Release();
    ShowRouteChoices(pairs);
    update();
}

void AntiPassBackEditWidget::ShowRouteChoices(int pairs)
{
    LXGUI::LXRadioButton* const* choices = m_form->rdoRoutes;
    const int count = AntiPassBackEditWidgetForm::kRoutes;
    for (int i = 0; i < count; ++i) {
        // One pair shows choice 0, two pairs show the five of kTwoPairChoices, three or more show
        // the full set, and zero or less shows none.
        bool shown = pairs > 2;
        if (pairs == 1)
            shown = i == 0;
        else if (pairs == 2)
            shown = std::find(std::begin(kTwoPairChoices), std::end(kTwoPairChoices), i) != std::end(kTwoPairChoices);
        else if (pairs <= 0)
            shown = false;
        choices[i]->setVisible(shown);
    }
    if (pairs <= 0) {
        // Hiding a button does not uncheck it, and GetReadRoutes looks at the check alone. With OK
        // left on, a choice checked for an earlier controller could still be saved.
        SetButtonEnable(Ok, false);
        return;
    }
    // The buttons form an exclusive group, so checking this one clears the previous choice.
    choices[pairs == 1 ? 0 : kChoice13And24]->setChecked(true);
}

void AntiPassBackEditWidget::ShowReadRoutes(const Nexa::AcsAntiPassBack_t& rule, int mode)
{
    m_form->spinResetTime->setValue(rule.ResetTime);
    // Reader groups of a centralized rule are shown by its own panel, so the radio buttons do not
    // apply.
    if (rule.AntiPassBackType == 1)
        return;
    if (mode == 1) {
        for (LXGUI::LXRadioButton* choice : m_form->rdoRoutes)
            choice->show();
    }
    const auto& choices = AntiPassBackRouteChoices();
    // Routes are read two at a time, first and second readers. Readers {1, 3} and {2, 4} give
    // "0103:0204". Writing the test as i + 1 < size() copes with an empty list and skips a last
    // route without a partner. A pair that matches no pattern leaves the checked button as it was.
    for (size_t i = 0; i + 1 < rule.vecRoutes.size(); i += 2) {
        const QString text = QStringLiteral("%1:%2").arg(PatternOf(rule.vecRoutes[i].vecReaders),
                                                          PatternOf(rule.vecRoutes[i + 1].vecReaders));
        for (int c = 0; c < AntiPassBackEditWidgetForm::kRoutes; ++c) {
            if (text == QLatin1String(choices[c].pattern))
                m_form->rdoRoutes[c]->setChecked(true);
        }
    }
}

void AntiPassBackEditWidget::GetReadRoutes(std::vector<Nexa::AcsAntiPassBackRoute_t>& routes) const
{
    // Ends with two routes or none, because the exclusive group allows one checked button at most.
    // Both routes carry the rule's KeyID, which is 0 for a new rule.
    routes.clear();
    const auto& choices = AntiPassBackRouteChoices();
    for (int c = 0; c < AntiPassBackEditWidgetForm::kRoutes; ++c) {
        if (!m_form->rdoRoutes[c]->isChecked())
            continue;
        Nexa::AcsAntiPassBackRoute_t first;
        first.AntiPassBackID = m_rule.KeyID;
        first.vecReaders = choices[c].first;
        Nexa::AcsAntiPassBackRoute_t second;
        second.AntiPassBackID = m_rule.KeyID;
        second.vecReaders = choices[c].second;
        routes.push_back(first);
        routes.push_back(second);
    }
}

void AntiPassBackEditWidget::OnOKBtnClicked()
{
    // The step counts only while the panel is shown; for an ordinary controller OK saves directly.
    if (CentralShown() && m_form->CentralizeAntiModel->GetCurrentStep() == 0)
        NextStep();
    else
        SaveRule();
}

void AntiPassBackEditWidget::ShowNameRequired()
{
    QToolTip::showText(m_form->EditName->mapToGlobal(QPoint(0, 0)), tr("Antipass name can't be null"),
                       m_form->EditName);
}

void AntiPassBackEditWidget::Prompt(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

void AntiPassBackEditWidget::Notify(const QString& text)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

void AntiPassBackEditWidget::NextStep()
{
    if (m_form->EditName->text().trimmed().isEmpty()) {
        ShowNameRequired();
        return;
    }
    if (m_form->cmbTimeZone->count() == 0) {
        Notify(tr("Please add timezone first!"));
        return;
    }
    if (m_form->cmbTimeZone->currentIndex() < 0) {
        QToolTip::showText(m_form->cmbTimeZone->mapToGlobal(QPoint(0, 0)), tr("Please select a timezone!"),
                           m_form->cmbTimeZone);
        return;
    }
    AccessControlUI::CentralizeAntiPassBackWidget* panel = m_form->CentralizeAntiModel;
    // Has to run before the checks below, which count m_rule.vecRoutes. The working copy therefore
    // changes even when the step is then refused.
    panel->CollectReaderGroups(&m_rule);
    const int routes = static_cast<int>(m_rule.vecRoutes.size());
    if (routes < 2) {
        Notify(tr("You must select two group at least!"));
        return;
    }
    // Fewer routes than groups means that some group gave none: with three groups and two routes
    // the step is refused.
    if (routes < panel->GetGroupCount()) {
        Notify(tr("Antipass group can't be null!"));
        return;
    }
    panel->SetCurrentStep(1);
    SetButtonText(Ok, tr("OK"));
    SetButtonText(Other, tr("PreStep"));
    SetButtonVisible(Other, true);
    // The rows are hidden but keep their values, and SaveRule reads name, reset time, time zone
    // and remark from them in the second step.
    SetTopRowsVisible(false);
    SetCentralRowsVisible(false);
}

// Runs its checks while filling m_rule, so a refusal can leave the copy partly updated. That does
// no lasting harm within the dialog, as the next OK writes these fields again.
void AntiPassBackEditWidget::SaveRule()
{
    AccessControlUI::CentralizeAntiPassBackWidget* panel = m_form->CentralizeAntiModel;
    const bool central = CentralShown();
    if (central && panel->GetSelectedPersonCount() == 0) {
        Prompt(tr("Please check person!"));
        return;
    }
    // The picker's own selection is the fallback when no choice has come through OnSelCboItem.
    const int64_t deviceId = m_selectedDevice != 0 ? m_selectedDevice : m_form->cmbController->GetSelectedId();
    if (deviceId == 0) {
        Prompt(tr("Please select device!"));
        return;
    }
    m_rule.DeviceID = deviceId;
    m_rule.AntiPassBackName = m_form->EditName->text();
    m_rule.ResetTime = m_form->spinResetTime->value();
    // An ordinary rule carries no time zone, so 0 replaces one left in the copy.
    if (!central)
        m_rule.TimeZoneID = 0;
    else if (m_form->cmbTimeZone->currentIndex() >= 0)
        m_rule.TimeZoneID = m_form->cmbTimeZone->currentData().toUInt();

    Nexa::AcsAntiPassBackUserVector persons;
    if (RoutesShown()) {
        if (m_form->EditName->text().trimmed().isEmpty()) {
            ShowNameRequired();
            return;
        }
        m_rule.AntiPassBackType = 0;
        m_rule.DoorIdx = 0;
        // An edited local rule arrives with its route text in this field, which must not be passed
        // on as a remark.
        m_rule.AntiPassRemark.clear();
        GetReadRoutes(m_rule.vecRoutes);
    } else {
        // A true result refuses the save. The check uses the time zone and device written to
        // m_rule above.
        if (m_rightManager && m_rightManager->CheckDeviceTimeZoneSlot(m_rule.TimeZoneID, m_rule.DeviceID)) {
            Prompt(tr("The max timezone count of one device is 128!"));
            return;
        }
        if (m_mode == 1) {
            // Needed for a new rule only, since an edited one keeps the index it has. The count
            // comes from the list read when the dialog was prepared. An index of -1 means no free
            // place, or no rightManager to ask.
            const int rules = m_usedDevices.count(deviceId);
            const int index = m_rightManager ? m_rightManager->GetFreeAntiPassBackIdx(deviceId) : -1;
            m_rule.DoorIdx = index;
            if (rules >= kCentralRules || index == -1) {
                Prompt(tr("The device has much more antipass!"));
                return;
            }
        }
        m_rule.AntiPassBackType = 1;
        m_rule.AntiPassRemark = m_form->lineRemark->text();
        panel->CollectPersons(persons);
    }

    // The checks are over at this point. Hiding comes first, so the dialog is off the screen while
    // the owner works on the rule.
    hide();
    if (!m_owner)
        return;
    if (m_rule.AntiPassBackType == 0)
        m_owner->SaveLocalAntiPassBack(m_rule, m_mode);
    else
        m_owner->SaveCentralAntiPassBack(m_rule, persons, m_mode);
}

// Reverses the last part of NextStep: step, button texts and both sets of rows go back together.
// The collected groups stay in m_rule until the next step collects them again.
void AntiPassBackEditWidget::OnPreBtnClicked()
{
    if (!CentralShown() || m_form->CentralizeAntiModel->GetCurrentStep() != 1)
        return;
    m_form->CentralizeAntiModel->SetCurrentStep(0);
    SetButtonText(Ok, tr("NextStep"));
    SetButtonVisible(Other, false);
    SetTopRowsVisible(true);
    SetCentralRowsVisible(true);
}

void AntiPassBackEditWidget::OnEditChanged(const QString& text)
{
    // An empty text needs no cutting and returns before sender() is asked.
    if (text.isEmpty())
        return;
    // sender() is set only inside a slot called by a signal, so a direct call of this method
    // changes nothing.
    auto* field = qobject_cast<QLineEdit*>(sender());
    if (!field)
        return;
    const int budget = field == m_form->EditName ? kNameBytes : kRemarkBytes;
    const QString cut = TruncateByLocal8BitBytes(text, budget);
    // Also ends the recursion: setText below emits textChanged again, and that second call finds
    // the text already within its budget.
    if (cut == text)
        return;
    const int cursor = field->cursorPosition();
    field->setText(cut);
    // setText moves the cursor to the end, so its place is restored. If it stood at 25 and the cut
    // text has 20 characters, it goes to 20.
    field->setCursorPosition(std::min(cursor, static_cast<int>(cut.size())));
}

void AntiPassBackEditWidget::OnBtnCancelClicked()
{
    // Edits stay in m_rule, which the next SetAntiPassBack overwrites.
    hide();
}

void AntiPassBackEditWidget::MoveToCenter()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1920, 1080);
    // Works from the ordinary size. On a 1920 by 1080 desktop the corner is at (710, 310).
    setGeometry((desktop.width() - kOrdinarySize.width()) / 2, (desktop.height() - kOrdinarySize.height()) / 2,
                kOrdinarySize.width(), kOrdinarySize.height());
}

void AntiPassBackEditWidget::mousePressEvent(QMouseEvent* event)
{
    // Closes the controller tree when the dialog itself is pressed; the base class still gets the
    // event for its own handling.
    m_form->cmbController->ShowTreePopup(false);
    LXGUI::LXCustomDialog::mousePressEvent(event);
}
