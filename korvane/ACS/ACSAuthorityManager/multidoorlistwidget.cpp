#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStandardItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/qstyletableview.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"

namespace {
// The header role the skinned table views read to draw a header cell as a title.
constexpr int kHeaderRole = 367;
constexpr int kRuleRole = Qt::UserRole;
constexpr int kCentralLockType = 1;

// A queue's code: its door numbers as two digits each, without separator.
QString QueueCode(const Nexa::AcsMultiDoorQueue_t& queue)
{
    QString code;
    for (const int32_t door : queue.vecDoorIndex)
        code += QString::number(door).rightJustified(2, QLatin1Char('0'), true);
    return code;
}

} // namespace

MultiDoorListWidget::MultiDoorListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    qRegisterMetaType<int64_t>("int64_t");
    RightManagerAnalyse* rights = m_services.rightManager;
    m_answerWait.reset(new AcsRuleAnswerWait([rights](unsigned milliseconds) {
        if (rights)
            rights->ProcessEventsFor(milliseconds);
    }));
    InitUi();

    connect(m_btnAdd, &QPushButton::clicked, this, &MultiDoorListWidget::OnBnClickedBtnAdd);
    connect(m_btnDel, &QPushButton::clicked, this, &MultiDoorListWidget::OnBnClickedBtnDel);
    if (rights)
        connect(rights, &RightManagerAnalyse::SignalDeviceNameChange, this, &MultiDoorListWidget::OnDeviceNameChange);
    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);
    if (m_services.accessControl)
        m_services.accessControl->AddObserver(this);
    connect(this, &MultiDoorListWidget::SignalDelDevice, this, &MultiDoorListWidget::OnDelDevice);
    connect(this, &MultiDoorListWidget::SignalSetAbLock, this, &MultiDoorListWidget::OnSetAbLock,
            Qt::QueuedConnection);
}

MultiDoorListWidget::~MultiDoorListWidget()
{
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.accessControl)
        m_services.accessControl->RemoveObserver(this);
    if (m_services.rightManager)
        disconnect(m_services.rightManager, &RightManagerAnalyse::SignalDeviceNameChange, this,
                   &MultiDoorListWidget::OnDeviceNameChange);
    m_pMultiDoorLockTablelist->setModel(nullptr);
    delete m_pModel;
    ClearMultiDoorLock();
}

void MultiDoorListWidget::InitUi()
{
    SetupForm();
    SetButtonTexts();
    InitTable();
    if (m_services.rightManager)
        m_services.rightManager->GetMultiDoors(m_vecMultiDoorLock);
    ShowMultiDoorLock();
}

void MultiDoorListWidget::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MultiDoorListWidget"));
    resize(762, 480);
    setWindowTitle(QStringLiteral("MultiDoorListWidget"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    const QMargins styled = m_verticalLayout->contentsMargins();
    m_verticalLayout->setContentsMargins(1, 0, styled.right(), styled.bottom());

    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setFixedHeight(50);
    m_horizontalLayout = new QHBoxLayout(m_widget);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(10);
    m_horizontalLayout->setContentsMargins(10, 0, 0, 0);
    QFont font;
    font.setPointSize(9);
    m_btnAdd = new Facetta::LXImpPushButton(m_widget);
    m_btnAdd->setObjectName(QStringLiteral("m_btnAdd"));
    m_btnDel = new Facetta::LXImpPushButton(m_widget);
    m_btnDel->setObjectName(QStringLiteral("m_btnDel"));
    for (Facetta::LXImpPushButton* button : {m_btnAdd, m_btnDel}) {
        button->setFixedSize(70, 24);
        button->setFont(font);
        button->setText(QString());
        m_horizontalLayout->addWidget(button);
    }
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_verticalLayout->addWidget(m_widget);

    m_pMultiDoorLockTablelist = new LXGUI::LXTableView(this);
    m_pMultiDoorLockTablelist->setObjectName(QStringLiteral("m_pMultiDoorLockTablelist"));
    m_verticalLayout->addWidget(m_pMultiDoorLockTablelist);
}

void MultiDoorListWidget::SetButtonTexts()
{
    m_btnDel->setText(QObject::tr("Delete"));
    m_btnAdd->setText(QObject::tr("Add"));
}

void MultiDoorListWidget::InitTable()
{
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    const QString headers[ColCount] = {QStringLiteral(" "), tr("Device Name"), tr("Rule Name"), tr("Remark"),
                                       tr("MultiDoorLock Enable"), tr("Operation")};
    for (int column = 0; column < ColCount; ++column) {
        m_pModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::DisplayRole);
        m_pModel->setHeaderData(column, Qt::Horizontal, true, kHeaderRole);
    }
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    auto* header = new LXGUI::LXHeaderView(Qt::Horizontal, m_pMultiDoorLockTablelist);
    m_pMultiDoorLockTablelist->setHeader(header);

    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pModel);
    m_pMultiDoorLockTablelist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pMultiDoorLockTablelist->header()->setStretchLastSection(true);
    m_pMultiDoorLockTablelist->setModel(m_pProxyModel);
    TickRowsWithHeaderBox(m_pMultiDoorLockTablelist, m_pModel);
    connect(m_pMultiDoorLockTablelist, &QAbstractItemView::clicked, this,
            &MultiDoorListWidget::MultiDoorLockIndexChange);
}

void MultiDoorListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = (m_pMultiDoorLockTablelist->width() - 260) / 3;
    const int widths[ColCount] = {40, width, width, width, 110, 100};
    for (int column = 0; column < ColCount; ++column)
        m_pMultiDoorLockTablelist->setColumnWidth(column, widths[column]);
}

Nexa::AcsMultiDoorLock_t* MultiDoorListWidget::RuleAtRow(int row) const
{
    const QStandardItem* item = row >= 0 ? m_pModel->item(row, ColCheck) : nullptr;
    return item ? item->data(kRuleRole).value<Nexa::AcsMultiDoorLock_t*>() : nullptr;
}

Nexa::AcsMultiDoorLock_t* MultiDoorListWidget::FindRule(uint32_t keyId)
{
    for (Nexa::AcsMultiDoorLock_t& rule : m_vecMultiDoorLock) {
        if (rule.KeyID == keyId)
            return &rule;
    }
    return nullptr;
}

int MultiDoorListWidget::RowOfCellWidget(const QWidget* widget) const
{
    const QWidget* viewport = m_pMultiDoorLockTablelist->viewport();
    while (widget && widget->parentWidget() != viewport)
        widget = widget->parentWidget();
    if (!widget)
        return -1;
    const QModelIndex index = m_pMultiDoorLockTablelist->indexAt(widget->geometry().center());
    return index.isValid() ? m_pProxyModel->mapToSource(index).row() : -1;
}

QWidget* MultiDoorListWidget::OperationCell(int row) const
{
    return m_pMultiDoorLockTablelist->indexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColOperation)));
}

LXGUI::LXSwitchButton* MultiDoorListWidget::EnableSwitch(int row) const
{
    QWidget* cell = m_pMultiDoorLockTablelist->indexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColEnable)));
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

void MultiDoorListWidget::SelectRow(int row)
{
    QItemSelectionModel* selection = m_pMultiDoorLockTablelist->selectionModel();
    if (!selection)
        return;
    selection->clearSelection();
    const QModelIndex first = m_pProxyModel->mapFromSource(m_pModel->index(row, 0));
    const QModelIndex last = m_pProxyModel->mapFromSource(m_pModel->index(row, ColCount - 1));
    selection->select(QItemSelection(first, last), QItemSelectionModel::Select);
}

void MultiDoorListWidget::RefreshMultiDoorLock(Nexa::AcsMultiDoorLock_t& rule) const
{
    rule.strDeviceShowName.clear();
    MeridLogic::TabDevice_t device;
    if (rule.DeviceID != 0 && m_services.deviceManager
        && m_services.deviceManager->GetDeviceInfo(rule.DeviceID, device) == 0)
        rule.strDeviceShowName = QString::fromUtf8(device.m_name.c_str());
    if (rule.LockType == kCentralLockType)
        return;

    rule.Remark.clear();
    if (rule.vecDoorQueue.empty()) {
        rule.Enable = 0;
        rule.Remark = tr("No Door Lock");
        return;
    }
    const auto kindText = [this](const Nexa::AcsMultiDoorQueue_t& queue) {
        const QString code = QueueCode(queue);
        if (code == QLatin1String("0102"))
            return tr("1-2 Two Door Lock");
        if (code == QLatin1String("0304"))
            return tr("3-4 Two Door Lock");
        if (code == QLatin1String("010203"))
            return tr("1-2-3 Three Door Lock");
        if (code == QLatin1String("01020304"))
            return tr("1-2-3-4 Four Door Lock");
        return QString();
    };
    rule.Remark = kindText(rule.vecDoorQueue[0]);
    if (rule.vecDoorQueue.size() >= 2)
        rule.Remark += QLatin1Char(';') + kindText(rule.vecDoorQueue[1]);
}

void MultiDoorListWidget::ShowMultiDoorLock()
{
    const bool currentIsNew = m_newMultiDoorLock && m_pCurMultiDoorLock == m_newMultiDoorLock.get();
    const bool hadCurrent = m_pCurMultiDoorLock && !currentIsNew;
    const uint32_t currentKey = hadCurrent ? m_pCurMultiDoorLock->KeyID : 0;
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Fresh rows are unticked, and so is the select-all box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    RightManagerAnalyse* rights = m_services.rightManager;
    for (auto rule = m_vecMultiDoorLock.begin(); rule != m_vecMultiDoorLock.end();) {
        RefreshMultiDoorLock(*rule);
        if (!rule->strDeviceShowName.isEmpty()) {
            ++rule;
            continue;
        }
        // The controller is gone: its rule goes from the store alone, with its time-zone slot.
        if (rights && rights->DeleteMultiDoor(rule->KeyID) == 0 && rule->LockType == kCentralLockType)
            rights->ReleaseDeviceTimeZone(rule->TimeZoneID, rule->DeviceID);
        rule = m_vecMultiDoorLock.erase(rule);
    }
    if (hadCurrent)
        m_pCurMultiDoorLock = FindRule(currentKey);
    for (Nexa::AcsMultiDoorLock_t& rule : m_vecMultiDoorLock)
        AppendRow(rule);
    if (m_pModel->rowCount() > 0)
        SelectRow(0);
}

void MultiDoorListWidget::AppendRow(Nexa::AcsMultiDoorLock_t& rule)
{
    auto* check = new QStandardItem();
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setData(QVariant::fromValue(&rule), kRuleRole);
    QList<QStandardItem*> items{check, new QStandardItem(rule.strDeviceShowName),
                                new QStandardItem(rule.MultiDoorLockName), new QStandardItem(rule.Remark),
                                new QStandardItem(), new QStandardItem()};
    for (QStandardItem* item : items)
        item->setEditable(false);
    m_pModel->appendRow(items);
    const int row = m_pModel->rowCount() - 1;

    auto* container = new ACSTableOperateItemWidget(this);
    auto* enable = new LXGUI::LXSwitchButton(this);
    container->AddOperateWidget(enable);
    connect(enable, &QAbstractButton::toggled, this, &MultiDoorListWidget::OnClickEnable);
    enable->setToggle(rule.Enable != 0);

    QWidget* operation = CreateEditDeleteOperateWidget(this);
    auto* cell = static_cast<ACSTableOperateItemWidget*>(operation);
    for (const int type : {ACSTableOperateItemWidget::BtnEdit, ACSTableOperateItemWidget::BtnDelete}) {
        if (QPushButton* button = cell->GetOperateButton(type))
            connect(button, &QPushButton::clicked, this, &MultiDoorListWidget::OnTableItemBtnClicked);
    }
    m_pMultiDoorLockTablelist->setIndexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColEnable)), container);
    m_pMultiDoorLockTablelist->setIndexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColOperation)),
                                              operation);
}

void MultiDoorListWidget::ClearMultiDoorLock()
{
    m_vecMultiDoorLock.clear();
    if (!m_newMultiDoorLock || m_pCurMultiDoorLock != m_newMultiDoorLock.get())
        m_pCurMultiDoorLock = nullptr;
}

void MultiDoorListWidget::MultiDoorLockIndexChange(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_pCurMultiDoorLock = RuleAtRow(m_pProxyModel->mapToSource(index).row());
    m_iMode = 0;
}

void MultiDoorListWidget::OnDeviceNameChange(int64_t deviceId, const QString name)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const Nexa::AcsMultiDoorLock_t* rule = RuleAtRow(row);
        if (rule && rule->DeviceID == deviceId)
            m_pModel->item(row, ColDevice)->setText(name);
    }
}

int MultiDoorListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceDeleted) {
        if (event->m_result == 0)
            emit SignalDelDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    } else if (event->m_eventId == MeridLogic::EventAbLockSet) {
        const auto* answer = static_cast<const MeridLogic::AccessRuleEvent*>(event);
        emit SignalSetAbLock(answer->m_deviceId, answer->m_index, answer->m_result == 0);
    }
    return 0;
}

int MultiDoorListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void MultiDoorListWidget::OnSetAbLock(const int64_t deviceId, const int lockIndex, const bool success)
{
    m_answerWait->Post(MeridLogic::EventAbLockSet, deviceId, lockIndex, success ? 0 : 1);
}

void MultiDoorListWidget::OnDelDevice(const int64_t deviceId)
{
    std::vector<uint32_t> keys;
    for (const Nexa::AcsMultiDoorLock_t& rule : m_vecMultiDoorLock) {
        if (rule.DeviceID == deviceId)
            keys.push_back(rule.KeyID);
    }
    bool deleted = false;
    for (const uint32_t key : keys)
        deleted = DeleteMultiDoorLock(key, false) || deleted;
    if (deleted)
        ShowMultiDoorLock();
}

void MultiDoorListWidget::OnBnClickedBtnImport()
{
}

void MultiDoorListWidget::OnBnClickedBtnExport()
{
}
