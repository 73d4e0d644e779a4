/*
 * Shows the stored anti-passback rules as table rows and keeps them in step with the controllers.
 * Rules go from rightManager into the cache m_vecAntiPassBack, and ShowAntiPassBack builds the
 * rows from there. Rows carry the device and key ids, by which other methods get back to a cached
 * rule. Logic events enter through ResponseEvent: answers go to m_pAnswerWait for the operation
 * that waits, and a deleted controller goes by signal to OnDelDevice, which holds off while an
 * operation runs.
 */
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"

#include <QHeaderView>
#include <QMetaType>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/antipassbacklistwidgetform.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

// Lets a rule travel inside a QVariant and, once registered in the constructor, as an argument of
// a queued signal.
Q_DECLARE_METATYPE(Nexa::AcsAntiPassBack_t)

namespace {
constexpr int kCheckWidth = 40;
constexpr int kFixedColumnsWidth = 260;
constexpr int kSwitchWidth = 100;
constexpr int kOperationWidth = 100;
// A device deleted during an operation is dealt with once the operation has ended.
constexpr int kDeletedDeviceRetryMs = 100;
} // namespace

AntiPassBackListWidget::AntiPassBackListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new AntiPassBackListWidgetForm)
{
    m_pAnswerWait = new AcsRuleAnswerWait(
        [this](unsigned milliseconds) { Pause(milliseconds); }, this);
    // The order is fixed: the models must exist before rows are added, and the rules must be
    // loaded before ReloadAntiPassBack fetches them.
    InitTable();
    if (m_services.rightManager)
        m_services.rightManager->LoadAntiPassBacks();
    ReloadAntiPassBack();

    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &AntiPassBackListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &AntiPassBackListWidget::OnBnClickedBtnDel);
    if (m_services.accessControl)
        m_services.accessControl->AddObserver(this);
    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);

    qRegisterMetaType<Nexa::AcsAntiPassBack_t>("AcsAntiPassBack_t");
    // Queued connections look argument types up by the name written in the signal, so the typedef
    // needs registering under that very name. SignalDelDevice and its slot use it.
    qRegisterMetaType<int64_t>("int64_t");
    if (m_services.rightManager)
        connect(m_services.rightManager, &RightManagerAnalyse::SignalDeviceNameChange, this,
                &AntiPassBackListWidget::OnDeviceNameChange);
    connect(this, &AntiPassBackListWidget::SignalDelDevice, this, &AntiPassBackListWidget::OnDelDevice);
}

AntiPassBackListWidget::~AntiPassBackListWidget()
{
    // No observer call reaches the page once these have returned.
    if (m_services.accessControl)
        m_services.accessControl->RemoveObserver(this);
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    // The view lets go of the models first. The item model was created without a parent, so it has
    // to be deleted by hand; the proxy is a child of the page.
    m_pUi->m_pAntiPassBackTablelist->setModel(nullptr);
    delete m_pModel;
    ClearAntiPassBack();
}

LXGUI::LXTableView* AntiPassBackListWidget::Table() const
{
    return m_pUi->m_pAntiPassBackTablelist;
}

Facetta::LXImpPushButton* AntiPassBackListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* AntiPassBackListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* AntiPassBackListWidget::OperationCell(int row) const
{
    // Cell widgets are kept under indexes of the view's model, which is the proxy, so the lookup
    // uses a proxy index.
    return Table()->indexWidget(m_pProxyModel->index(row, ColOperation));
}

LXGUI::LXSwitchButton* AntiPassBackListWidget::EnableSwitch(int row) const
{
    QWidget* cell = Table()->indexWidget(m_pProxyModel->index(row, ColEnable));
    // Null when the row has no cell widget, for instance when the row number is out of range.
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

void AntiPassBackListWidget::InitTable()
{
    m_pUi->SetupUi(this);
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));

    const QStringList headers = {QStringLiteral(" "), tr("Device Name"), tr("Rule Name"), tr("Remark"),
                                 tr("AntiPassBack Enable"), tr("Operation")};
    m_pModel = new AcsStandardItemModel(0, headers.size(), nullptr);
    LXGUI::LXTableView* view = m_pUi->m_pAntiPassBackTablelist;
    m_pModel->SetupListTable(view, headers, kCheckWidth);
    // Never sorted nor filtered: a row of the view is the same row of the item model.
    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pModel);
    view->setModel(m_pProxyModel);
    view->header()->setStretchLastSection(true);
    TickRowsWithHeaderBox(view, m_pModel);
}

void AntiPassBackListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LXGUI::LXTableView* view = m_pUi->m_pAntiPassBackTablelist;
    // The three text columns share what is left: a view 1160 wide gives (1160 - 260) / 3 = 300 to
    // each. The check, switch and operation columns ask for 240 of the 260, and the remainder goes
    // to the last column, which stretches.
    const int width = (view->width() - kFixedColumnsWidth) / 3;
    view->setColumnWidth(ColCheck, kCheckWidth);
    view->setColumnWidth(ColDevice, width);
    view->setColumnWidth(ColName, width);
    view->setColumnWidth(ColRemark, width);
    view->setColumnWidth(ColEnable, kSwitchWidth);
    view->setColumnWidth(ColOperation, kOperationWidth);
}

// ---- reloading and showing ----

void AntiPassBackListWidget::ReloadAntiPassBack()
{
    // Cleared first, so without a rightManager the table becomes empty instead of showing old
    // rules.
    m_vecAntiPassBack.clear();
    if (m_services.rightManager)
        m_services.rightManager->GetAntiPassBacks(m_vecAntiPassBack);
    ShowAntiPassBack();
}

void AntiPassBackListWidget::ShowAntiPassBack()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // New rows start unticked, so a tick left in the header would not match them.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (const Nexa::AcsAntiPassBack_t& rule : m_vecAntiPassBack)
        AddRow(rule);
}

void AntiPassBackListWidget::ClearAntiPassBack()
{
    // A fresh vector gives the storage back.
    std::vector<Nexa::AcsAntiPassBack_t>().swap(m_vecAntiPassBack);
}

// Takes the rule by value because BuildRouteText may change its remark and Enable. The cache keeps
// the stored values, and the changes serve the display only.
void AntiPassBackListWidget::AddRow(Nexa::AcsAntiPassBack_t rule)
{
    if (rule.AntiPassBackType == 0)
        BuildRouteText(rule);
    MeridLogic::IDevice* device = TakeDevice(rule.DeviceID);
    // A rule whose controller is not found gets no row but stays in the cache. A row number is
    // therefore no index into m_vecAntiPassBack; go through RowKeyId and CachedRule.
    if (!device)
        return;
    // The name is copied before Release, after which the device must not be used.
    const QString deviceName = QString::fromStdString(device->GetName());
    device->Release();

    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    m_pModel->setItem(row, ColCheck, check);
    m_pModel->setData(m_pModel->index(row, ColDevice), deviceName, Qt::EditRole);
    // RowDeviceId reads this role back. The rule's DoorIdx lies beside it under the next role, and
    // the KeyID under the name column, where RowKeyId looks.
    m_pModel->setData(m_pModel->index(row, ColDevice), QVariant::fromValue<qlonglong>(rule.DeviceID), Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColDevice), QVariant::fromValue<qulonglong>(qulonglong(rule.DoorIdx)),
                      Qt::UserRole + 1);
    m_pModel->setData(m_pModel->index(row, ColName), rule.AntiPassBackName, Qt::EditRole);
    m_pModel->setData(m_pModel->index(row, ColName), QVariant::fromValue<qulonglong>(rule.KeyID), Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColRemark), rule.AntiPassRemark, Qt::EditRole);

    LXGUI::LXTableView* view = m_pUi->m_pAntiPassBackTablelist;
    auto* operation = static_cast<ACSTableOperateItemWidget*>(CreateEditDeleteOperateWidget(this));
    if (QPushButton* remove = operation->GetOperateButton(ACSTableOperateItemWidget::BtnDelete))
        connect(remove, &QPushButton::clicked, this, &AntiPassBackListWidget::OnClickListDeleteBtn);
    if (QPushButton* edit = operation->GetOperateButton(ACSTableOperateItemWidget::BtnEdit))
        connect(edit, &QPushButton::clicked, this, &AntiPassBackListWidget::OnClickListEditBtn);
    // The view takes ownership of a widget set for an index and drops it with the row, so pointers
    // to these cells must not outlive a reload.
    view->setIndexWidget(m_pProxyModel->index(row, ColOperation), operation);

    auto* switchCell = new ACSTableOperateItemWidget(this);
    auto* enable = new LXGUI::LXSwitchButton(this);
    switchCell->AddOperateWidget(enable);
    connect(enable, &LXGUI::LXSwitchButton::toggled, this, &AntiPassBackListWidget::OnClickEnable);
    enable->setToggle(rule.Enable != 0);
    view->setIndexWidget(m_pProxyModel->index(row, ColEnable), switchCell);
}

// ---- rows and cache ----

int AntiPassBackListWidget::SenderRow() const
{
    // Works only in a slot called by a signal from a button or switch in a cell. The sender's
    // parent is taken as the cell, and the cell's top left corner is looked up in the view. Gives
    // -1 when there is no such sender or no row at that point.
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget())
        return -1;
    LXGUI::LXTableView* view = m_pUi->m_pAntiPassBackTablelist;
    const QModelIndex index = view->indexAt(button->parentWidget()->geometry().topLeft());
    return index.isValid() ? m_pProxyModel->mapToSource(index).row() : -1;
}

int64_t AntiPassBackListWidget::RowDeviceId(int row) const
{
    return m_pModel->index(row, ColDevice).data(Qt::UserRole).toLongLong();
}

uint32_t AntiPassBackListWidget::RowKeyId(int row) const
{
    // Stored as a 64-bit value for QVariant and narrowed back here. A row that does not exist
    // gives 0.
    return uint32_t(m_pModel->index(row, ColName).data(Qt::UserRole).toULongLong());
}

// The pointer leads into the vector, so a reload or RemoveCachedRule makes it invalid. Do not keep
// it across a wait.
Nexa::AcsAntiPassBack_t* AntiPassBackListWidget::CachedRule(uint32_t keyId)
{
    for (Nexa::AcsAntiPassBack_t& rule : m_vecAntiPassBack) {
        if (rule.KeyID == keyId)
            return &rule;
    }
    return nullptr;
}

void AntiPassBackListWidget::ReplaceCachedRule(const Nexa::AcsAntiPassBack_t& rule)
{
    // A rule that is not in the cache is ignored, not added.
    if (Nexa::AcsAntiPassBack_t* cached = CachedRule(rule.KeyID))
        *cached = rule;
}

void AntiPassBackListWidget::RemoveCachedRule(uint32_t keyId)
{
    for (auto it = m_vecAntiPassBack.begin(); it != m_vecAntiPassBack.end(); ++it) {
        if (it->KeyID == keyId) {
            m_vecAntiPassBack.erase(it);
            // erase invalidates the iterator, so the loop has to end here.
            return;
        }
    }
}

MeridLogic::IDevice* AntiPassBackListWidget::TakeDevice(int64_t deviceId) const
{
    // Can be null. A caller that gets a device has to release it, as AddRow does.
    return m_services.deviceManager ? m_services.deviceManager->GetDevice(deviceId) : nullptr;
}

// ---- route text and route doors ----

void AntiPassBackListWidget::BuildRouteText(Nexa::AcsAntiPassBack_t& rule)
{
    // A rule without routes is shown as switched off, whatever its stored Enable says.
    if (rule.vecRoutes.empty()) {
        rule.Enable = 0;
        rule.AntiPassRemark = tr("No AntiPass");
        return;
    }
    // Each reader number is written in two characters and the list read back two at a time, so a
    // number above 99 shows its first two digits only.
    const auto readerList = [](const Nexa::AcsAntiPassBackRoute_t& route) {
        // Readers {1, 3} are joined to "0103" and read back as 1 and 3, which gives "Reader1/3"
        // before translation. toInt drops the leading zeros. A route without readers gives an
        // empty text.
        QString joined;
        for (const int32_t reader : route.vecReaders)
            joined += QStringLiteral("%1").arg(reader, 2, 10, QLatin1Char('0')).left(2);
        if (joined.size() < 2)
            return QString();
        QString text = tr("Reader") + QString::number(joined.mid(0, 2).toInt());
        for (int at = 2; at + 1 < joined.size(); at += 2)
            text += tr("/") + QString::number(joined.mid(at, 2).toInt());
        return text;
    };
    rule.AntiPassRemark.clear();
    // Takes routes 0 and 1, then 2 and 3, and so on. Of three routes the last has no partner and
    // is left out.
    for (size_t pair = 0; 2 * pair + 1 < rule.vecRoutes.size(); ++pair) {
        rule.AntiPassRemark += readerList(rule.vecRoutes[2 * pair]) + QStringLiteral(" ") + tr("and") +
                               readerList(rule.vecRoutes[2 * pair + 1]) + tr(" AntiPass") + tr("; ");
    }
}

// Turns reader numbers, which start at 1, into door indexes, which start at 0. With two readers to
// a door, readers 1 and 2 mark door 0 and readers 3 and 4 mark door 1; otherwise reader 4 marks
// door 3. A door named by several readers is simply marked again.
std::array<bool, 32> AntiPassBackListWidget::MarkRouteDoors(const Nexa::AcsAntiPassBack_t& rule, bool bidirectional)
{
    std::array<bool, 32> doors{};
    for (const Nexa::AcsAntiPassBackRoute_t& route : rule.vecRoutes) {
        for (const int32_t reader : route.vecReaders) {
            const int door = bidirectional ? (reader - 1) / 2 : reader - 1;
            // Beyond the array. The break leaves this route's remaining readers unread, and the
            // loop goes on with the next route.
            if (door > 31)
                break;
            // The test on reader is not redundant: for reader 0 on a bidirectional controller, (0
            // - 1) / 2 rounds toward zero and would mark door 0.
            if (door >= 0 && reader >= 1)
                doors[size_t(door)] = true;
        }
    }
    return doors;
}

// ---- logic events ----

int AntiPassBackListWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceDeleted:
        // A result other than 0 means that the deletion did not succeed, so the rows stay. The
        // signal leaves the work to OnDelDevice; when emitted from another thread, it runs later
        // in the page's own thread.
        if (event->m_result == 0)
            emit SignalDelDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
        break;
    case MeridLogic::EventRuleEnableSet:
    case MeridLogic::EventOpenDoorRouteSet:
    case MeridLogic::EventCentralAntiPassBackSet:
        // The three kinds of answer are passed on without a look at their result, which is left to
        // the waiting side.
        m_pAnswerWait->Post(event);
        break;
    default:
        break;
    }
    return 0;
}

int AntiPassBackListWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

// ---- renamed and deleted controllers ----

void AntiPassBackListWidget::OnDeviceNameChange(int64_t iUniqueID, const QString& strName)
{
    // Goes through the whole table, since a centralized controller can have several rules. The
    // name is held in the rows alone, so the cache needs no change.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (RowDeviceId(row) == iUniqueID)
            m_pModel->setData(m_pModel->index(row, ColDevice), strName, Qt::EditRole);
    }
}

void AntiPassBackListWidget::OnDelDevice(int64_t iUniqueID)
{
    // Reloading now would take the rows away from under the operation that waits.
    if (m_pAnswerWait->IsBusy()) {
        // Tries again with the same id until the operation has ended. Because the page is the
        // timer's context object, the call is dropped if the page is destroyed first.
        QTimer::singleShot(kDeletedDeviceRetryMs, this, [this, iUniqueID] { OnDelDevice(iUniqueID); });
        return;
    }
    bool matched = false;
    // Rows are not removed inside the loop, so the row numbers stay valid; the reload afterwards
    // rebuilds the table.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (RowDeviceId(row) != iUniqueID)
            continue;
        matched = true;
        const uint32_t keyId = RowKeyId(row);
        // The cached rule goes only after the stored one was deleted. The reload below reads the
        // cache afresh, so a rule that could not be deleted comes back into it.
        if (m_services.rightManager && m_services.rightManager->DeleteAntiPassBack(keyId) == 0)
            RemoveCachedRule(keyId);
    }
    if (matched)
        ReloadAntiPassBack();
}

// ---- small helpers ----

void AntiPassBackListWidget::Pause(unsigned milliseconds)
{
    // Given to m_pAnswerWait as its means of waiting. Without a rightManager it returns at once.
    if (m_services.rightManager)
        m_services.rightManager->ProcessEventsFor(milliseconds);
}

void AntiPassBackListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool AntiPassBackListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}

void AntiPassBackListWidget::BeginProgress()
{
    // To be matched by EndProgress on each way out of an operation. Without a rightManager both do
    // nothing.
    if (m_services.rightManager)
        m_services.rightManager->BeginDownloadProgress(this, QString(), QString(), true);
}

void AntiPassBackListWidget::EndProgress(const QString& text)
{
    if (m_services.rightManager)
        m_services.rightManager->EndDownloadProgress(text);
}
