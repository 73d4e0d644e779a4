/*
 * Keeps a working copy of the alarm schemes and moves one scheme at a time between it and the
 * notify, video and defence-time pages. SaveCurrentScheme collects the pages into the entry of the
 * key in use and ShowCurrentScheme loads the pages for the key now chosen, so a change of source
 * or kind has to save first, then switch the key, then show. A door with an event type is held in
 * m_currentKey, a controller's alarm input in m_alarmInKey. Init creates the pages, so it must run
 * before any of this. OnSave passes on what differs from m_storedSchemes.
 */
#include "ACS/ACSLogManager/acseventschemeeditor.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "ACS/ACSLogManager/acseventcopytopopup.h"
#include "ACS/ACSLogManager/acseventnotifyeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/alarmschemechanges.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/schemetabstrip.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "System/qsystem.h"
#include "View/Common/alarmtypename.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"

namespace {
const char kStyleSheet[] = "./Skin/theme1/ACS/ACSEventSchemeEditor.css";
// Init puts this type into m_alarmInKey, and the marks and copies of alarm inputs use it as well.
constexpr int kExternalAlarm = 2;
// Must equal the constant of the same name in acseventschemeeditor_sources.cpp, which decides
// there whether a device node becomes a source.
constexpr int kControllerType = 12;
// Neighbouring tab buttons overlap by this much.
// Start page setting: the last window layout is restored at start-up.
constexpr int kRestoreLayoutPage = 4;
} // namespace

ACSEventSchemeEditor::ACSEventSchemeEditor(const ACSServices& services, QWidget* parent)
    : SchemeEditorBase(parent), m_ui(new Form), m_services(services)
{
    m_ui->setupUi(this);
    // The base class receives widgets that setupUi has just created, so these two calls cannot
    // change places.
    SetSharedWidgets(m_ui->treeAlarmIn, m_ui->wndSettings, m_ui->btnExternalAlarm, m_ui->btnOpenStatus);
}

ACSEventSchemeEditor::~ACSEventSchemeEditor()
{
    // The children die after this body, and a list or tree may still report a change while it goes; by then
    // the form is gone, so nothing of theirs may reach the page any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The tree goes before its model, so it never holds a model that is gone.
    delete m_tree;
    m_tree = nullptr;
    delete m_treeModel;
    m_treeModel = nullptr;
    delete m_ui;
}

void ACSEventSchemeEditor::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;

    // The path is relative to the working directory; when the file cannot be opened the page goes
    // on without a style sheet.
    QFile sheet(QString::fromLatin1(kStyleSheet));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    // setupUi left btnAlarm checked, so the page starts on the alarm kind.
    m_currentOption = m_ui->buttonGroupType->checkedButton();
    m_alarmInKey.AlarmType = kExternalAlarm;
    BuildDeviceTree();
    m_ui->treeAlarmIn->setItemDelegate(new QNoFocusItemDelegate(this));

    // The three editors must exist before OnOptionBtnClicked is called below, because it ends by
    // loading a scheme into them.
    m_notifyEditor = new ACSEventNotifyEditor(m_ui->wndSubSetting);
    m_videoEditor = new ACSEventVideoEditor(m_services, m_ui->wndSubSetting);
    m_defenceTimeEditor = new QAlarmDefenceTimeEditor(m_ui->wndSubSetting);
    auto* pages = new QHBoxLayout(m_ui->wndSubSetting);
    pages->setContentsMargins(0, 0, 0, 0);
    for (QWidget* page : {static_cast<QWidget*>(m_notifyEditor), static_cast<QWidget*>(m_videoEditor),
                          static_cast<QWidget*>(m_defenceTimeEditor)})
        pages->addWidget(page);

    FillEventTypeLists();
    FitAlarmInColumns();
    m_ui->treeAlarmIn->viewport()->installEventFilter(this);

    connect(m_ui->buttonGroupType, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ACSEventSchemeEditor::OnOptionBtnClicked);
    connect(m_ui->buttonGroupTab, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ACSEventSchemeEditor::OnTabBtnClicked);
    connect(m_ui->btnOpenStatus, &QAbstractButton::toggled, this, &ACSEventSchemeEditor::OnOpenStatusChanged);
    connect(m_ui->btnSave, &QAbstractButton::clicked, this, &ACSEventSchemeEditor::OnSave);
    connect(m_ui->btnCopyTo, &QAbstractButton::clicked, this, &ACSEventSchemeEditor::OnCopyTo);

    OnOptionBtnClicked();
    OnTabBtnClicked();
    // Must follow OnOptionBtnClicked, which enables the settings pane: with no source chosen yet,
    // this call disables that pane and the option column.
    SetSource(QString(), -1);

    // Both copies start equal. Edits go into m_schemes, while m_storedSchemes stays as the
    // baseline OnSave compares with.
    AlarmSchemeManager::GetInstance()->GetAllAlarmSchemes(m_schemes);
    m_storedSchemes = m_schemes;
}

// --- the scheme of the key in use ------------------------------------------------------------------------

void ACSEventSchemeEditor::SaveCurrentScheme()
{
    // m_currentOption decides which key is meant, not the checked button: when a kind is clicked
    // the group has already checked the new button, while the values on screen still belong to the
    // former kind.
    AlarmEventKey_t key;
    if (!KeyInUse(m_currentOption == m_ui->btnExternalAlarm, key))
        return;
    // Taken by reference, so fields the editors do not write keep their values. A key without an
    // entry gets a default one here.
    AlarmScheme_t& scheme = m_schemes[key];
    scheme.bOpen = m_ui->btnOpenStatus->isToggled();
    m_notifyEditor->GetSchemeBaseInfo(scheme.stBaseInfo);
    m_videoEditor->GetLinkVideoInfo(scheme.stLinkVideoInfo);
    m_videoEditor->GetLinkDoorInfo(scheme.lstLinkDoor);
    m_defenceTimeEditor->GetDefenceTime(scheme.lstDefenceTime);
}

void ACSEventSchemeEditor::ShowCurrentScheme()
{
    const AlarmEventKey_t key = ShownKey();
    m_ui->lblSettingType->setText(GetAlarmTypeName(key.AlarmType));
    // Held by value, so a write to m_schemes while the widgets are being loaded cannot change the
    // part still to be loaded.
    const AlarmScheme_t scheme = SchemeToShow(key);
    RefreshSchemeMarks();
    LoadScheme(scheme);
    // Doors are linked to a controller's alarm inputs, not to a door's own events.
    m_videoEditor->SetDoorPageEnabled(m_ui->btnExternalAlarm->isVisible());
}

// Counterpart of SaveCurrentScheme: a field added to one needs its line in the other. SetSource
// also calls it with a default scheme to reset the pages when nothing is chosen.
void ACSEventSchemeEditor::LoadScheme(const AlarmScheme_t& scheme)
{
    m_ui->btnOpenStatus->setToggle(scheme.bOpen);
    m_notifyEditor->SetSchemeBaseInfo(scheme.stBaseInfo);
    m_videoEditor->SetLinkVideoInfo(scheme.stLinkVideoInfo);
    m_videoEditor->SetLinkDoorInfo(scheme.lstLinkDoor);
    m_defenceTimeEditor->SetDefenceTime(scheme.lstDefenceTime);
}

void ACSEventSchemeEditor::RefreshSchemeMarks()
{
    if (m_ui->btnExternalAlarm->isChecked()) {
        MarkAlarmInputs(kExternalAlarm);
        return;
    }
    const QList<QPair<QAbstractButton*, QPair<QAlarmListItemView*, QList<int>>>> kinds{
        {m_ui->btnAlarm, {m_ui->listAlarm, GetACSAlarmTypes()}},
        {m_ui->btnAbnormal, {m_ui->listAbnormal, GetACSAbnormalEventTypes()}},
        {m_ui->btnNormal, {m_ui->listNormal, GetACSNormalEventTypes()}},
    };
    for (const auto& kind : kinds) {
        // The lists of unchecked kinds are hidden; they get their marks when their button is
        // clicked, since OnOptionBtnClicked ends in ShowCurrentScheme.
        if (!kind.first->isChecked())
            continue;
        for (const int type : kind.second.second)
            kind.second.first->SetItemMark(type, IsSchemeOpen(AlarmEventKey_t(m_currentKey.strEventSource, type)));
    }
}

// --- operator actions ------------------------------------------------------------------------------------

void ACSEventSchemeEditor::OnOpenStatusChanged(bool /*on*/)
{
    ApplyOpenStatus();
}

// Works from the checked button rather than the clicked one, so Init can call it directly to show
// the first page.
void ACSEventSchemeEditor::OnTabBtnClicked()
{
    LayoutTabButtons();
    const QList<QPair<QAbstractButton*, QWidget*>> pages{
        {m_ui->btnNotify, m_notifyEditor},
        {m_ui->btnVideo, m_videoEditor},
        {m_ui->btnDefTime, m_defenceTimeEditor},
    };
    SchemeTabStrip::ShowCheckedPage(pages);
}

void ACSEventSchemeEditor::LayoutTabButtons()
{
    SchemeTabStrip::Layout(m_ui->buttonGroupTab, m_ui->wndTabContainer->height());
}

void ACSEventSchemeEditor::OnSave()
{
    // Brings the values on screen into m_schemes before the comparison, as they may not have been
    // stored there yet.
    SaveCurrentScheme();
    QSharedPointer<AlarmSchemeManager> store = AlarmSchemeManager::GetInstance();
    // Only the keys this page changed go over the store's schemes of now: a scheme another editor saved
    // since this page took its copy stays.
    AlarmSchemeMap current;
    store->GetAllAlarmSchemes(current);
    ApplyAlarmSchemeChanges(m_storedSchemes, m_schemes, current);
    store->ModifyAlarmScheme(current);
    // The baseline becomes the page's own copy, not current. Say another editor saved key B: with
    // current as baseline, the page's older B would count as a change and overwrite it at the next
    // save.
    m_storedSchemes = m_schemes;
}

void ACSEventSchemeEditor::OnCopyTo()
{
    int copyType = 0;
    // A door needs both a source and a chosen type. For a controller the type stays -1, so the
    // alarm input is tested instead.
    if (!m_currentKey.strEventSource.isEmpty() && m_currentKey.AlarmType >= 0) {
        // A door source such as 7$1$0$42 splits into four fields, device 7 first and channel 42
        // last.
        const QStringList fields = m_currentKey.strEventSource.split(QLatin1Char('$'));
        if (fields.size() != 4)
            return;
        MeridLogic::IDeviceManager* devices = m_services.deviceManager;
        const qint64 deviceId = fields.at(0).toLongLong();
        const qint64 channelId = fields.at(3).toLongLong();
        MeridLogic::IDevice* device = devices != nullptr ? devices->GetDevice(deviceId) : nullptr;
        if (device == nullptr)
            return;
        MeridLogic::ChannelRecord channel;
        if (device->GetDeviceType() == kControllerType && devices->GetChannel(channelId, channel) == 0)
            copyType = 1;
        // GetDevice handed out a reference that has to be given back; the early return above had
        // none to give back.
        device->Release();
    } else if (!m_alarmInKey.strEventSource.isEmpty()) {
        copyType = 2;
    }
    if (copyType == 0)
        return;
    // The copy starts from the working copy, so the edits on screen must be in it first.
    SaveCurrentScheme();
    auto* popup = new ACSEventCopyToPopup(m_services, copyType, m_ui->btnCopyTo);
    connect(popup, &ACSEventCopyToPopup::SignalCopyTo, this, &ACSEventSchemeEditor::OnCopyToImp);
    popup->show();
}

void ACSEventSchemeEditor::OnCopyToImp(QList<QString> targets)
{
    // The copy type is asked of the popup that sent the signal. Called directly rather than by a
    // signal, the slot has no sender and does nothing.
    auto* popup = qobject_cast<ACSEventCopyToPopup*>(sender());
    if (popup == nullptr)
        return;
    switch (popup->GetCopyType()) {
    case 1:
        CopyToDoors(targets);
        break;
    case 2:
        CopyToAlarmInputs(targets);
        break;
    default:
        break;
    }
}

void ACSEventSchemeEditor::CopyToDoors(const QList<QString>& targets)
{
    // Copies the types of all three kinds, not just the kind or type on screen.
    CopySchemes(m_currentKey.strEventSource, targets,
                GetACSAlarmTypes() + GetACSAbnormalEventTypes() + GetACSNormalEventTypes());
}

void ACSEventSchemeEditor::CopyToAlarmInputs(const QList<QString>& targets)
{
    CopySchemes(m_alarmInKey.strEventSource, targets, {kExternalAlarm});
}

// --- events ----------------------------------------------------------------------------------------------

void ACSEventSchemeEditor::customEvent(QEvent* event)
{
    // Only the saved-layout request, and only while the client reopens its last layout at start-up.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (request == nullptr || QSystem::GetInstance()->m_SystemConfig.InitialPage != kRestoreLayoutPage)
        return;
    // Unlike isVisible, isHidden does not turn true merely because a parent window is hidden.
    QRecoverSubWndBase::AnswerRequest(request, 1, !isHidden());
}
