/*
 * Builds the radiometry page and turns clicks on its device tree and rule boxes into queries and
 * chart lines. A click on a thermal channel asks the SDK for its rules, and RebuildRuleBoxes makes
 * a tick box for each rule of the chosen meter type. Ticking a box goes through
 * OnCheckStateChanged, which adds or removes lines once an interval is set. Rules, samples and the
 * two box maps are tied together by rule index and box pointer, so they are reset together.
 */
#include "FormView/IOTReport/radiometryreport.h"

#include <QButtonGroup>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItem>

#include "FormView/IOTReport/radiometrychart.h"
#include "System/qsystem.h"
#include "View/Common/devicenodemenu.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcheckbox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "ui_radiometryreport.h"

namespace {
// The tree is limited to this device type, and a clicked node must have it before its rules are
// requested.
constexpr int kThermalDeviceType = 18;
constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
} // namespace

RadiometryReport::RadiometryReport(const Services& services, QWidget* parent)
    : QWidget(parent), ui(new Ui::RadiometryReport), m_services(services)
{
    // A queued connection stores its argument as a metatype, so the type is registered before a
    // message can be sent through SignalRadiometryMessage.
    qRegisterMetaType<RadiometryMessage>();
    SetupForm();
    SetupTree();
    SetupChart();
    ui->lineChart->hide();
    QPixmap people(QStringLiteral("./Skin/theme1/FormView/default_people.png"));
    if (!people.isNull())
        ui->lblPic->setPixmap(people.scaled(ui->lblPic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));

    connect(this, &RadiometryReport::SignalQueryFinish, this, &RadiometryReport::OnQueryFinish);
    connect(this, &RadiometryReport::SignalUpdateRuleList, this, &RadiometryReport::OnUpdateRuleList);
    connect(this, &RadiometryReport::SignalUpdateLineList, this, &RadiometryReport::OnUpdateLineList);
    // Queued by force, so that the slot runs later in the page's own thread, whichever thread
    // emits.
    connect(this, &RadiometryReport::SignalRadiometryMessage, this, &RadiometryReport::OnRadiometryMessage,
            Qt::QueuedConnection);
    // Registered last, when the widgets and connections that an answer needs exist.
    if (m_services.dataQuery != nullptr)
        m_services.dataQuery->RegisterCallback(&RadiometryReport::SdkCallback, this);
}

RadiometryReport::~RadiometryReport()
{
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    // The callback goes before anything it could reach; Unregister waits for a call under way.
    if (m_services.dataQuery != nullptr)
        m_services.dataQuery->UnregisterCallback(&RadiometryReport::SdkCallback, this);
    m_services.dataQuery = nullptr;
    // The control goes before the model it shows.
    delete m_pGroupTreeCtrl;
    delete m_pGroupTreeModel;
    delete ui;
}

void RadiometryReport::SetupForm()
{
    ui->setupUi(this);
    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetTimeout(10);
    m_pWaitingWidget->SetEscapeEnabled(false);

    const QDate today = QDate::currentDate();
    ui->dateTime->SetSelDate(QDateTime(today, QTime(0, 0, 0)), QDateTime(today, QTime(23, 59, 59)));
    ui->dateTime->ClearRecord();
    ui->dateTime->SetRestrcitDateRange(1);

    connect(ui->btnQuery, &QPushButton::clicked, this, &RadiometryReport::OnQuery);
    connect(ui->btnExport, &QPushButton::clicked, this, &RadiometryReport::OnExport);

    ui->rdbCentigrade->setChecked(true);
    m_pUnitGroup = new QButtonGroup(this);
    // The ids 0 for Celsius and 1 for Fahrenheit are what OnDegreeDayChange receives.
    m_pUnitGroup->addButton(ui->rdbCentigrade, 0);
    m_pUnitGroup->addButton(ui->rdbFahrenheit, 1);
    connect(m_pUnitGroup, &QButtonGroup::idClicked, this,
            &RadiometryReport::OnDegreeDayChange);

    // The items go in before the connection, because the first one moves the current index from -1
    // to 0 and would already run OnMetaTypeChanged.
    ui->cmbStatisticalType->addItems({tr("Point"), tr("Line"), tr("Region")});
    connect(ui->cmbStatisticalType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RadiometryReport::OnMetaTypeChanged);

    for (const int minutes : {5, 10, 20, 30})
        ui->cmbInrerval->addItem(tr("%1 Minutes").arg(minutes), minutes);
    // Index 3 is 30 minutes. It too is set before the connection, so OnIntervalChanged does not
    // run while the form is being built.
    ui->cmbInrerval->setCurrentIndex(3);
    connect(ui->cmbInrerval, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RadiometryReport::OnIntervalChanged);

    connect(ui->chkALL, &QCheckBox::stateChanged, this, &RadiometryReport::OnCheckStateChanged);
}

void RadiometryReport::SetupTree()
{
    if (m_pGroupTreeModel == nullptr)
        m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_services.devices, 1, this);
    if (m_pGroupTreeCtrl == nullptr)
        m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->SetDeviceManager(m_services.devices);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->EnableCheckBox(false);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->AddDeviceWhiteList(kThermalDeviceType);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this,
            &RadiometryReport::OnGroupTreeClick);
    m_pGroupTreeCtrl->show();
}

void RadiometryReport::Notify(const QString& text, const QString& title)
{
    if (m_services.notify)
        m_services.notify(title, text, 1);
}

void RadiometryReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The form does not place the tree control; it is laid over wgtDevTreeCtrl by hand and has to
    // follow it at each resize.
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->setGeometry(ui->wgtDevTreeCtrl->geometry());
}

void RadiometryReport::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect tree = ui->wgtDevTreeCtrl->geometry();
    const int x1 = tree.right() + 10;
    const int x2 = width() - 10;
    // The date box may sit inside another widget, so its lower edge is mapped to the page's
    // coordinates before the painter uses it.
    const int y = ui->dateTime->mapTo(this, QPoint(0, ui->dateTime->height())).y() + 10;
    painter.setPen(QColor(26, 29, 32));
    painter.drawLine(x1, y, x2, y);
    painter.setPen(QColor(77, 82, 89));
    painter.drawLine(x1, y + 1, x2, y + 1);
    painter.setPen(QColor(58, 62, 67));
    painter.drawRect(tree.adjusted(-5, -5, 5, 5));
}

void RadiometryReport::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden() is true for a page that was itself hidden, not for one whose parent is merely out
    // of sight, so such a page still counts as open.
    QRecoverSubWndBase::AnswerRequest(request, THM_IMAGE_MODULE, !isHidden());
}

// --- the device tree ----------------------------------------------------------------------------------

void RadiometryReport::OnGroupTreeClick(QModelIndex index, int button)
{
    QStandardItem* item = m_pGroupTreeCtrl->GetItem(index);
    // The menu branch returns before any member changes, so opening a menu keeps the chosen device
    // and channel.
    if (button == 2) {
        ExecDeviceNodeMenu(m_services.devices, item, this);
        return;
    }
    // Dropped up front, so a click on a group or on a device of another type leaves no device
    // chosen.
    m_nDeviceId = 0;
    if (button != 1 || item == nullptr)
        return;
    const qint64 nodeId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    const bool thermal = item->data(MeridModel::TreeRoleDeviceType).toInt() == kThermalDeviceType;
    if (kind == kNodeDevice) {
        m_bThermalNode = thermal;
        if (!thermal)
            return;
        if (nodeId != m_nDeviceId)
            ClearRules();
        m_nDeviceId = nodeId;
        return;
    }
    if (kind != kNodeChannel)
        return;
    m_bThermalNode = thermal;
    if (!thermal)
        return;
    // Another channel makes the boxes and samples meaningless. A second click on the same channel
    // keeps them and just asks for the rules again.
    if (nodeId != m_nChannelNodeId)
        ClearRules();
    m_nChannelNodeId = nodeId;
    // Besides returning the number, this fills m_nDeviceId with the channel's device, which the
    // rule query below needs.
    const int channel = ChannelNumber(&m_nDeviceId);
    if (m_services.dataQuery == nullptr) {
        Notify(tr("Query data failed!"), QObject::tr("Prompt"));
        return;
    }
    if (m_services.dataQuery->QueryRadiometryRules(m_nDeviceId, channel) != 0) {
        Notify(tr("Query data failed!"), QObject::tr("Prompt"));
        return;
    }
    // Waiting starts once the request is accepted, so a refused one leaves no wait behind. Answers
    // come through the queued signal and cannot be applied before this line, however fast they
    // are.
    m_pWaitingWidget->StartWaiting();
}

// --- the rule boxes -----------------------------------------------------------------------------------

void RadiometryReport::ClearRules()
{
    m_listRules.clear();
    ui->lineChart->clearChartData();
    RebuildRuleBoxes();
    m_fYMin = 0;
    m_fYMax = 0;
}

// Maps index 0, 1, 2 to meter type 1, 2, 3; an index outside these, such as -1 for no selection,
// counts as point.
int RadiometryReport::MeterType() const
{
    const int index = ui->cmbStatisticalType->currentIndex();
    return index == 1 ? 2 : index == 2 ? 3 : 1;
}

QList<QObject*> RadiometryReport::RuleBoxes() const
{
    QList<QObject*> boxes;
    for (QWidget* box : ui->wndRulesChk->Widgets())
        boxes.append(box);
    return boxes;
}

void RadiometryReport::RebuildRuleBoxes()
{
    // Resetting chkALL emits stateChanged; the guard stops OnCheckStateChanged from acting on it
    // while boxes and maps are being emptied.
    m_bCheckGuard = true;
    ui->wndRulesChk->Clear();
    // Both maps are keyed by box pointers, which mean nothing once the boxes are cleared.
    m_mapBoxRule.clear();
    m_mapBoxLine.clear();
    ui->lineChart->clearChartData();
    m_fYMin = 0;
    m_fYMax = 0;
    ui->chkALL->setCheckState(Qt::Unchecked);
    m_bCheckGuard = false;

    const int meterType = MeterType();
    int boxes = 0;
    for (int i = 0; i < m_listRules.size(); ++i) {
        const RadiometryRuleItem& rule = m_listRules.at(i);
        if (rule.meterType != meterType)
            continue;
        auto* box = new LXGUI::LXCheckBox(rule.name, ui->wndRulesChk);
        box->setFixedSize(125, 24);
        box->setChecked(false);
        // The colour index counts the boxes shown, while m_mapBoxRule keeps the place in the whole
        // list. With rule types 1, 3, 1 and point chosen, the boxes get colours 0 and 1 but rules
        // 0 and 2.
        box->setProperty(RadiometryChart::kColourIndexProperty, boxes++);
        connect(box, &QCheckBox::stateChanged, this, &RadiometryReport::OnCheckStateChanged);
        ui->wndRulesChk->AddWidget(box);
        box->setVisible(true);
        m_mapBoxRule.insert(box, i);
    }
    ResetSamples();
    ui->chkALL->setVisible(boxes > 1);
    ui->wndRulesChk->update();
}

// Makes one empty list per rule, whatever its type, so that a rule's index also finds its samples.
void RadiometryReport::ResetSamples()
{
    m_listSamples.clear();
    for (int i = 0; i < m_listRules.size(); ++i)
        m_listSamples.append(QList<RadiometrySample>());
}

// The rules are kept, but the rebuild empties the samples, so m_bDataArrived is lowered with them.
void RadiometryReport::OnMetaTypeChanged(int /*index*/)
{
    m_bDataArrived = false;
    RebuildRuleBoxes();
}

// Keeps chkALL and the rule boxes in step and passes on what changed to the chart. Ticking boxes
// from here emits stateChanged again, so the guard is up for the whole body; a return added below
// must lower it first.
void RadiometryReport::OnCheckStateChanged(int state)
{
    auto* sender = qobject_cast<QCheckBox*>(QObject::sender());
    if (sender == nullptr || m_bCheckGuard)
        return;
    m_bCheckGuard = true;
    const QList<QObject*> boxes = RuleBoxes();
    if (sender == ui->chkALL) {
        // Setting PartiallyChecked in code makes the box tristate, so a click can produce that
        // state; it is taken as a wish to tick everything.
        if (state == Qt::PartiallyChecked) {
            ui->chkALL->setCheckState(Qt::Checked);
            state = Qt::Checked;
        }
        const bool target = state != Qt::Unchecked;
        QList<QObject*> changed;
        for (QObject* object : boxes) {
            auto* box = static_cast<QCheckBox*>(object);
            // Boxes already in the wanted state are left out, so a line that is shown is not added
            // a second time.
            if (box->isChecked() != target) {
                box->setChecked(target);
                changed.append(box);
            }
        }
        // The interval starts at -1; until it is positive, ticking changes the boxes and leaves
        // the chart alone.
        if (m_nInterval > 0) {
            if (state == Qt::Checked)
                AddLines(changed);
            else
                for (QObject* box : changed)
                    RemoveLine(box);
        }
    } else {
        int checked = 0;
        for (QObject* box : boxes)
            checked += static_cast<QCheckBox*>(box)->isChecked() ? 1 : 0;
        // With three boxes, none ticked gives Unchecked, one or two PartiallyChecked and three
        // Checked.
        ui->chkALL->setCheckState(checked == 0              ? Qt::Unchecked
                                  : checked == boxes.size() ? Qt::Checked
                                                            : Qt::PartiallyChecked);
        if (m_nInterval > 0) {
            if (state == Qt::Checked)
                AddLines({sender});
            else
                RemoveLine(sender);
        }
    }
    m_bCheckGuard = false;
}
