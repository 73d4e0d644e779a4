/*
 * Builds the page and moves schemes between the working copy m_schemes and the four sub-editors.
 * SaveCurrentScheme collects the editors' values under the key in use, and LoadScheme spreads one
 * scheme over them again. OnSave and OnCopyTo collect first, then hand the copy to the store or
 * open the target popup, whose mode picks the alarm types to copy. Device changes come in through
 * NotifyEvent on another thread and are queued to the GUI thread. The destructor has to cut the
 * observer link and the children's signals before it deletes the form.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmcopytopopup.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmouteditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "AlarmCtrl/AlarmSchemeData/schemetabstrip.h"
#include "System/qsystem.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
// The alarm type of external inputs: the constructor fixes it in m_alarmInKey, and
// RefreshSchemeMarks uses it to mark the input tree.
const int kExternalAlarm = 2;
// Relative to the working directory. If the sheet cannot be opened, the page simply keeps its
// inherited style.
const char kStyleSheet[] = "./Skin/theme1/AlarmCtrl/QAlarmSchemeEditor.css";
// Neighbouring tab buttons overlap by this much.

QPushButton* NewOptionButton(QWidget* parent, const char* name, QButtonGroup* group)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFixedHeight(40);
    button->setFocusPolicy(Qt::NoFocus);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the one before it;
    // the handlers rely on a single checked button.
    group->addButton(button);
    return button;
}

QAlarmListItemView* NewTypeList(QWidget* parent, const char* name)
{
    auto* list = new QAlarmListItemView(parent);
    list->setObjectName(QLatin1String(name));
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

QPushButton* NewTabButton(QWidget* parent, const char* name, QButtonGroup* group)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    // Just the width is fixed; LayoutTabButtons passes the container's height to the strip.
    button->setFixedWidth(120);
    button->setFocusPolicy(Qt::NoFocus);
    group->addButton(button);
    return button;
}
} // namespace

void QAlarmSchemeEditor::Form::setupUi(QFrame* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QAlarmSchemeEditor"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(967, 820);
    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    wndDevTree = new QWidget(page);
    wndDevTree->setObjectName(QStringLiteral("wndDevTree"));
    wndDevTree->setFixedWidth(200);
    horizontalLayout->addWidget(wndDevTree);

    wndOption = new QWidget(page);
    wndOption->setObjectName(QStringLiteral("wndOption"));
    wndOption->setFixedWidth(200);
    verticalLayout = NewColumn(wndOption, "verticalLayout", 1);
    buttonGroupType = new QButtonGroup(page);
    buttonGroupType->setObjectName(QStringLiteral("buttonGroupType"));
    btnChnnel = NewOptionButton(wndOption, "btnChnnel", buttonGroupType);
    // One option has to be checked from the start, because the constructor takes the group's
    // checked button as m_lastOption.
    btnChnnel->setChecked(true);
    btnAlarmHost = NewOptionButton(wndOption, "btnAlarmHost", buttonGroupType);
    btnAlarmIn = NewOptionButton(wndOption, "btnAlarmIn", buttonGroupType);
    btnDevError = NewOptionButton(wndOption, "btnDevError", buttonGroupType);
    wndContainer = new QWidget(wndOption);
    wndContainer->setObjectName(QStringLiteral("wndContainer"));
    verticalLayout_5 = NewColumn(wndContainer, "verticalLayout_5", 0);
    listChannel = NewTypeList(wndContainer, "listChannel");
    verticalLayout_5->addWidget(listChannel);
    treeAlarmIn = NewAlarmInTree(wndContainer);
    verticalLayout_5->addWidget(treeAlarmIn);
    listDefence = NewTypeList(wndContainer, "listDefence");
    verticalLayout_5->addWidget(listDefence);
    listAlarmHost = NewTypeList(wndContainer, "listAlarmHost");
    verticalLayout_5->addWidget(listAlarmHost);
    listDevError = NewTypeList(wndContainer, "listDevError");
    verticalLayout_5->addWidget(listDevError);
    // The casts give the braced list one element type, without which the loop does not compile.
    // The order here is the order on screen.
    for (QWidget* widget : {static_cast<QWidget*>(btnChnnel), static_cast<QWidget*>(btnAlarmHost),
                            static_cast<QWidget*>(btnAlarmIn), static_cast<QWidget*>(btnDevError), wndContainer})
        verticalLayout->addWidget(widget);
    horizontalLayout->addWidget(wndOption);

    // Has to come before the tab buttons, which are created in wndTabContainer and join
    // buttonGroupTab.
    BuildHeadingAndTabs(page, true);
    btnNotify = NewTabButton(wndTabContainer, "btnNotify", buttonGroupTab);
    btnNotify->setChecked(true);
    btnVideo = NewTabButton(wndTabContainer, "btnVideo", buttonGroupTab);
    btnAlarmOut = NewTabButton(wndTabContainer, "btnAlarmOut", buttonGroupTab);
    btnDefTime = NewTabButton(wndTabContainer, "btnDefTime", buttonGroupTab);
    BuildPagesAndButtons(horizontalLayout);

    // Comes last, since it sets texts on buttons such as btnSave that must exist by then.
    retranslateUi(page);
}

void QAlarmSchemeEditor::Form::retranslateUi(QFrame* /*page*/)
{
    // Form has no tr of its own, so the class name is given as the translation context; another
    // string here would leave existing translations unfound.
    const char* context = "QAlarmSchemeEditor";
    btnChnnel->setText(QCoreApplication::translate(context, "Channel Event"));
    btnAlarmHost->setText(QCoreApplication::translate(context, "Alarm Host Event"));
    btnAlarmIn->setText(QCoreApplication::translate(context, "External Alarm"));
    btnDevError->setText(QCoreApplication::translate(context, "Device Error"));
    btnNotify->setText(QCoreApplication::translate(context, "Notify"));
    btnVideo->setText(QCoreApplication::translate(context, "Link Video"));
    btnAlarmOut->setText(QCoreApplication::translate(context, "Alarm Out"));
    btnDefTime->setText(QCoreApplication::translate(context, "Defence Time"));
    btnCopyTo->setText(QCoreApplication::translate(context, "Copy to"));
    btnSave->setText(QCoreApplication::translate(context, "Save"));
}

QAlarmSchemeEditor::QAlarmSchemeEditor(QWidget* parent) : SchemeEditorBase(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
    SetSharedWidgets(m_ui->treeAlarmIn, m_ui->wndSettings, m_ui->btnAlarmIn, m_ui->btnOpenStatus);
    // The manager is remembered so that the destructor unregisters from the very object used here.
    // An event that arrives during construction does no harm to the tree still to be built:
    // NotifyEvent queues its work until the event loop runs.
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(this);

    QFile sheet(QString::fromLatin1(kStyleSheet));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    m_lastOption = m_ui->buttonGroupType->checkedButton();
    m_alarmInKey.AlarmType = kExternalAlarm;

    InitDeviceTree();
    m_ui->treeAlarmIn->setItemDelegate(new QNoFocusItemDelegate(this));

    // The editors must exist before OnTabBtnClicked runs further down, as it pairs each of them
    // with its tab. All four share one layout.
    m_notifyEditor = new QAlarmNotifyEditor(m_ui->wndSubSetting);
    m_outEditor = new QAlarmOutEditor(m_ui->wndSubSetting);
    m_videoEditor = new QAlarmVideoEditor(m_ui->wndSubSetting);
    m_defenceTimeEditor = new QAlarmDefenceTimeEditor(m_ui->wndSubSetting);
    auto* editors = new QHBoxLayout(m_ui->wndSubSetting);
    editors->setContentsMargins(0, 0, 0, 0);
    for (QWidget* editor : {static_cast<QWidget*>(m_notifyEditor), static_cast<QWidget*>(m_outEditor),
                            static_cast<QWidget*>(m_videoEditor), static_cast<QWidget*>(m_defenceTimeEditor)})
        editors->addWidget(editor);

    InitTypeLists();
    FitAlarmInColumns();
    m_ui->treeAlarmIn->viewport()->installEventFilter(this);

    // buttonClicked is raised by clicks and not by setChecked, which is why the constructor calls
    // both handlers itself below.
    connect(m_ui->buttonGroupType, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QAlarmSchemeEditor::OnOptionBtnClicked);
    connect(m_ui->buttonGroupTab, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QAlarmSchemeEditor::OnTabBtnClicked);
    connect(m_ui->btnOpenStatus, &QAbstractButton::toggled, this, &QAlarmSchemeEditor::OnOpenStatusChanged);
    connect(m_ui->btnSave, &QAbstractButton::clicked, this, &QAlarmSchemeEditor::OnSave);
    connect(m_ui->btnCopyTo, &QAbstractButton::clicked, this, &QAlarmSchemeEditor::OnCopyTo);

    // Brings option panel, tab page and source to a defined start: an empty source with kind -1
    // means that nothing is picked. The lists, the tree and the editors have to be in place by
    // now.
    OnOptionBtnClicked();
    OnTabBtnClicked();
    SelectSource(QString(), -1);

    AlarmSchemeManager::GetInstance()->GetAllAlarmSchemes(m_schemes);
    // The alarm host button is hidden here under every interface language except "zh_cn".
    if (QSystem::GetInstance()->m_SettingsInfo.LanguageCode != QLatin1String("zh_cn"))
        m_ui->btnAlarmHost->hide();
}

QAlarmSchemeEditor::~QAlarmSchemeEditor()
{
    // Done first, so that no further events are asked for. A call that NotifyEvent has already
    // queued is dropped by Qt, because this page is its context object.
    if (m_observed != nullptr)
        m_observed->RemoveObserver(this);
    // The children die after this body, and a tree or list may still report a change while it goes; by then
    // the form is gone, so nothing of theirs may reach the page any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    delete m_ui;
}

// --- the scheme of the current key --------------------------------------------------------------------

void QAlarmSchemeEditor::SaveCurrentScheme()
{
    AlarmEventKey_t key;
    // m_lastOption is asked and not the checked button: at a click the group has already moved its
    // check before buttonClicked is raised, so the checked button need not be the one the editors
    // were filled for. Without a key in use nothing is stored.
    if (!KeyInUse(m_lastOption == m_ui->btnAlarmIn, key))
        return;
    // Indexing adds an entry for a key that has none, so a pair configured for the first time gets
    // its scheme here.
    AlarmScheme_t& scheme = m_schemes[key];
    scheme.bOpen = m_ui->btnOpenStatus->isToggled();
    m_notifyEditor->GetSchemeBase(&scheme.stBaseInfo);
    m_videoEditor->GetLinkVideoInfo(&scheme.stLinkVideoInfo);
    // This list is cleared and refilled, so links whose channel no longer exists drop out of the
    // scheme at this point.
    m_outEditor->GetLinkAlarmOuts(scheme.lstLinkAlarmOut);
    m_defenceTimeEditor->GetDefenceTime(scheme.lstDefenceTime);
}

void QAlarmSchemeEditor::ShowCurrentScheme()
{
    const AlarmEventKey_t key = ShownKey();
    m_ui->lblSettingType->setText(GetAlarmTypeText(key.AlarmType, true));
    // A copy of its own: if loading raises signals that change m_schemes, the values still to be
    // loaded stay as they were.
    const AlarmScheme_t scheme = SchemeToShow(key);
    RefreshSchemeMarks();
    LoadScheme(scheme);
}

void QAlarmSchemeEditor::LoadScheme(const AlarmScheme_t& scheme)
{
    // Counterpart of SaveCurrentScheme. A new part of a scheme has to be added to both, or the
    // next collect would store whatever its editor happened to show.
    m_ui->btnOpenStatus->setToggle(scheme.bOpen);
    m_notifyEditor->SetSchemeBase(&scheme.stBaseInfo);
    m_videoEditor->SetLinkVideoInfo(scheme.stLinkVideoInfo);
    m_outEditor->SetLinkAlarmOuts(scheme.lstLinkAlarmOut);
    m_defenceTimeEditor->SetDefenceTime(scheme.lstDefenceTime);
}

void QAlarmSchemeEditor::RefreshSchemeMarks()
{
    // External inputs are marked in their own tree, where the rows are inputs; the lists below
    // hold the alarm types of the one source in m_currentKey.
    if (m_ui->btnAlarmIn->isChecked()) {
        MarkAlarmInputs(kExternalAlarm);
        return;
    }
    const QString source = m_currentKey.strEventSource;
    auto mark = [&](QAlarmListItemView* list, const QList<int>& types) {
        // The mark is set for closed schemes as well as open ones, which clears marks left over
        // from the source shown before.
        for (const int type : types)
            list->SetItemMark(type, IsSchemeOpen(AlarmEventKey_t(source, type)));
    };
    if (m_ui->btnChnnel->isChecked()) {
        mark(m_ui->listChannel, GetVideoAlarmTypes());
        mark(m_ui->listChannel, GetIvsAlarmTypes());
        mark(m_ui->listChannel, GetThermalAlarmTypes());
    } else if (m_ui->btnDevError->isChecked()) {
        mark(m_ui->listDevError, GetDeviceAlarmTypes());
    } else if (m_ui->btnAlarmHost->isChecked()) {
        mark(m_ui->listAlarmHost, GetAlarmHostAlarmTypes());
    }
}

// --- operator actions ----------------------------------------------------------------------------------

void QAlarmSchemeEditor::OnOpenStatusChanged()
{
    ApplyOpenStatus();
}

void QAlarmSchemeEditor::OnTabBtnClicked()
{
    LayoutTabButtons();
    // Ties each tab to its page. A further tab needs its button in setupUi and a pair here.
    const QList<QPair<QAbstractButton*, QWidget*>> pages{
        {m_ui->btnNotify, m_notifyEditor},
        {m_ui->btnVideo, m_videoEditor},
        {m_ui->btnAlarmOut, m_outEditor},
        {m_ui->btnDefTime, m_defenceTimeEditor},
    };
    SchemeTabStrip::ShowCheckedPage(pages);
}

void QAlarmSchemeEditor::LayoutTabButtons()
{
    SchemeTabStrip::Layout(m_ui->buttonGroupTab, m_ui->wndTabContainer->height());
}

void QAlarmSchemeEditor::OnSave()
{
    // Edits still sitting in the sub-editors are not in m_schemes yet; without this step the store
    // would get the pair on screen in its old state.
    SaveCurrentScheme();
    AlarmSchemeManager::GetInstance()->ModifyAlarmScheme(m_schemes);
}

// Works out which kind of source is being copied, as the popup's mode: 1 for a channel, 2 for a
// device without a known channel, 3 for device type 1, 4 for an alarm host, 5 for an external
// input. With nothing to copy, or an unlisted device type, it returns without a popup.
void QAlarmSchemeEditor::OnCopyTo()
{
    int mode = 0;
    if (m_currentKey.strEventSource.isEmpty() || m_currentKey.AlarmType < 0) {
        if (m_alarmInKey.strEventSource.isEmpty())
            return;
        mode = 5;
    } else {
        // The source is four fields joined by "$", with the device first and the channel last:
        // "12$1$0$345" means device 12 and channel 345. The two in the middle are not needed here.
        const QStringList fields = m_currentKey.strEventSource.split(QLatin1Char('$'));
        if (fields.size() != 4)
            return;
        const qint64 deviceId = fields.at(0).toLongLong();
        const qint64 channelId = fields.at(3).toLongLong();
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        MeridLogic::IDevice* device = devices != nullptr ? devices->GetDevice(deviceId) : nullptr;
        if (device == nullptr)
            return;
        switch (device->GetDeviceType()) {
        case 1:
            mode = 3;
            break;
        case 2: case 3: case 4: case 5: case 13: case 14: case 17: case 18: {
            MeridLogic::ChannelRecord channel;
            // With "12$1$0$345" on a type 4 device, the mode is 1 if channel 345 is found and 2 if
            // not. devices cannot be null here, since device came from it.
            mode = devices->GetChannel(channelId, channel) == 0 ? 1 : 2;
            break;
        }
        case 15:
            mode = 4;
            break;
        default:
            break;
        }
        // Every path that got a device passes this line; that is why an unlisted type leaves mode
        // at 0 and returns after the release instead of inside the switch.
        device->Release();
        if (mode == 0)
            return;
    }
    // The copy is made from m_schemes, so the values on screen have to be in there before a target
    // can be chosen.
    SaveCurrentScheme();
    // An open popup is left as it is. A hidden one is replaced, because the mode is given at
    // construction and may differ this time.
    if (m_copyPopup != nullptr && m_copyPopup->isVisible())
        return;
    delete m_copyPopup;
    m_copyPopup = new QAlarmCopyToPopup(mode, m_ui->btnCopyTo);
    connect(m_copyPopup, &QAlarmCopyToPopup::SignalCopyTo, this, &QAlarmSchemeEditor::OnCopyToImp);
    m_copyPopup->show();
}

void QAlarmSchemeEditor::OnCopyToImp(QList<QString> targets)
{
    // The mode comes from the popup that sent the signal. Called directly, without a signal,
    // sender() is null and nothing is copied.
    auto* popup = qobject_cast<QAlarmCopyToPopup*>(sender());
    if (popup == nullptr)
        return;
    QList<int> types;
    QString source = m_currentKey.strEventSource;
    switch (popup->GetMode()) {
    case 1:
        // The type lists follow the kind of source, so a channel copy leaves the device error
        // schemes alone, while mode 3 takes video and device types together.
        types = GetChannelVideoAlarmTypes() + GetIvsAlarmTypes() + GetThermalAlarmTypes();
        break;
    case 2:
        types = GetDeviceAlarmTypesNoVoltage();
        break;
    case 3:
        types = GetBasicVideoAlarmTypes() + GetIvsAlarmTypes() + GetDeviceAlarmTypesWithVoltage();
        break;
    case 4:
        types = GetAlarmHostAlarmTypes();
        break;
    case 5:
        // External inputs keep their source in m_alarmInKey; in this mode m_currentKey names no
        // complete pair.
        source = m_alarmInKey.strEventSource;
        types = GetExternalAlarmTypes();
        break;
    default:
        return;
    }
    CopySchemes(source, targets, types);
}

// --- events ----------------------------------------------------------------------------------------------

void QAlarmSchemeEditor::customEvent(QEvent* event)
{
    // Only the saved-layout request, and only while the client reopens its layout at start.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (request == nullptr || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden tells whether the page itself was hidden; isVisible would also be false while a
    // parent window is not shown yet.
    QRecoverSubWndBase::AnswerRequest(request, EVENT_CFG_MODULE, !isHidden());
}

int QAlarmSchemeEditor::ResponseEvent(const MeridLogic::LogicEvent* /*event*/)
{
    return 0;
}

int QAlarmSchemeEditor::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    // The logic library's own thread: only the event is read here, the tree is touched on the GUI thread.
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceInfoChanged)
        return 0;
    // The cast holds because the event number was checked above. The identifier is copied out,
    // since the queued call runs after this function has returned and must not depend on the
    // event.
    const qint64 deviceId = static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId;
    QMetaObject::invokeMethod(this, [this, deviceId] { HideAlarmHostVideoChannelsOf(deviceId); }, Qt::QueuedConnection);
    return 0;
}
