#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/remotechecklistwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr int kCheckWidth = 40;
constexpr int kSwitchWidth = 100;
constexpr int kOperationWidth = 100;
} // namespace

RemoteCheckListWidget::RemoteCheckListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new RemoteCheckListWidgetForm)
{
    InitRemoteCheckTable();
    if (m_services.rightManager)
        m_services.rightManager->GetRemoteChecks(m_vecRemoteCheck);
    ShowRemoteCheck();
    if (m_vecRemoteCheck.empty())
        SetRemoteCheckData(-1, Nexa::OperatorNone);

    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &RemoteCheckListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &RemoteCheckListWidget::OnBnClickedBtnDel);
    if (RightManagerAnalyse* rights = m_services.rightManager) {
        connect(rights, &RightManagerAnalyse::SignalTimeZoneChange, this, &RemoteCheckListWidget::OnTimeZoneChange);
        connect(rights, &RightManagerAnalyse::SignalDeviceNameChange, this, &RemoteCheckListWidget::OnDeviceNameChange);
    }
    // The observer events come on the library's thread; these carry them over.
    connect(this, &RemoteCheckListWidget::SignalDelDevice, this, &RemoteCheckListWidget::OnDelDevice);
    connect(this, &RemoteCheckListWidget::SignalModifyChannel, this, &RemoteCheckListWidget::OnModifyChannel);
    if (m_services.deviceManager)
        m_bObserving = m_services.deviceManager->AddObserver(this) == 0;
}

RemoteCheckListWidget::~RemoteCheckListWidget()
{
    // Returns once a delivery in progress has ended: no event reaches the page afterwards.
    if (m_bObserving)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.rightManager)
        disconnect(m_services.rightManager, nullptr, this, nullptr);
    m_pUi->m_pRemoteCheckTablelist->setModel(nullptr);
    delete m_pProxy;
    delete m_pModel;
}

void RemoteCheckListWidget::InitRemoteCheckTable()
{
    m_pUi->SetupUi(this);
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    LXGUI::LXTableView* view = m_pUi->m_pRemoteCheckTablelist;
    m_pModel->SetupListTable(view,
                             {QStringLiteral(" "), tr("DeviceName"), tr("DoorName"), tr("CheckTimeGroup"),
                              tr("RemoteCheck Enable"), tr("Operation")},
                             kCheckWidth);
    // Never sorted: the view's rows are the model's.
    m_pProxy = new QListSortFilterProxyModel(nullptr);
    m_pProxy->setSourceModel(m_pModel);
    view->setModel(m_pProxy);
    connect(view, &QAbstractItemView::clicked, this, &RemoteCheckListWidget::RemoteCheckIndexChange);
    TickRowsWithHeaderBox(view, m_pModel);
}

LXGUI::LXTableView* RemoteCheckListWidget::Table() const
{
    return m_pUi->m_pRemoteCheckTablelist;
}

Facetta::LXImpPushButton* RemoteCheckListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* RemoteCheckListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* RemoteCheckListWidget::OperationCell(int row) const
{
    return m_pUi->m_pRemoteCheckTablelist->indexWidget(m_pProxy->index(row, ColOperation));
}

LXGUI::LXSwitchButton* RemoteCheckListWidget::EnableSwitch(int row) const
{
    return OperateCellSwitch(m_pUi->m_pRemoteCheckTablelist->indexWidget(m_pProxy->index(row, ColEnable)));
}

void RemoteCheckListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LXGUI::LXTableView* view = m_pUi->m_pRemoteCheckTablelist;
    const int nameWidth = (view->width() - 260) / 3;
    view->setColumnWidth(ColCheck, kCheckWidth);
    view->setColumnWidth(ColDevice, nameWidth);
    view->setColumnWidth(ColDoor, nameWidth);
    view->setColumnWidth(ColTimeZone, nameWidth);
    view->setColumnWidth(ColEnable, kSwitchWidth);
    view->setColumnWidth(ColOperation, kOperationWidth);
}

void RemoteCheckListWidget::GetDeviceAndDoorName(Nexa::AcsRemoteCheck_t& rule) const
{
    rule.strDeviceName.clear();
    rule.strDoorName.clear();
    MeridLogic::LogicDeviceInfo device;
    if (rule.DeviceID > 0 && m_services.deviceManager
        && m_services.deviceManager->GetDeviceInfo(rule.DeviceID, device) == 0)
        rule.strDeviceName = QString::fromStdString(device.m_name);
    if (m_services.rightManager)
        rule.strDoorName =
            QString::fromStdString(m_services.rightManager->GetDoorChannelName(rule.DeviceID, rule.DoorID, rule.DoorUniqueID));
}

void RemoteCheckListWidget::ShowRemoteCheck()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Fresh rows are unticked, and so is the check-all box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (Nexa::AcsRemoteCheck_t& rule : m_vecRemoteCheck) {
        GetDeviceAndDoorName(rule);
        // A rule whose controller and door are both gone stays stored, unseen.
        if (rule.strDeviceName.isEmpty() && rule.strDoorName.isEmpty())
            continue;
        AppendRow(rule);
    }
}

void RemoteCheckListWidget::AppendRow(const Nexa::AcsRemoteCheck_t& rule)
{
    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    m_pModel->setItem(row, ColCheck, check);
    auto set = [this, row](int column, const QString& text, const QString& key) {
        const QModelIndex index = m_pModel->index(row, column);
        if (!text.isNull())
            m_pModel->setData(index, text, Qt::EditRole);
        m_pModel->setData(index, key, Qt::UserRole);
    };
    set(ColCheck, QString(), QString::number(rule.KeyID));
    set(ColDevice, rule.strDeviceName, QString::number(rule.DeviceID));
    set(ColDoor, rule.strDoorName, QString::number(rule.DoorUniqueID));
    const QString zoneName = m_services.rightManager ? m_services.rightManager->GetTimeZoneName(rule.TimeZoneID) : QString();
    set(ColTimeZone, zoneName, QString::number(rule.TimeZoneID));

    LXGUI::LXTableView* view = m_pUi->m_pRemoteCheckTablelist;
    view->setIndexWidget(m_pProxy->index(row, ColEnable),
                         CreateSwitchOperateWidget(this, &RemoteCheckListWidget::OnClickEnable, rule.Enable != 0));
    view->setIndexWidget(m_pProxy->index(row, ColOperation),
                         CreateEditDeleteOperateWidget(this, &RemoteCheckListWidget::OnTableItemBtnClicked));
}

uint32_t RemoteCheckListWidget::KeyIdAtRow(int row) const
{
    return m_pModel->index(row, ColCheck).data(Qt::UserRole).toString().toUInt();
}

int RemoteCheckListWidget::RowOfCellChild(const QWidget* child) const
{
    return ::RowOfCellChild(m_pUi->m_pRemoteCheckTablelist, child);
}

bool RemoteCheckListWidget::FindRemoteCheck(uint32_t keyId, Nexa::AcsRemoteCheck_t& rule) const
{
    return CopyCached(m_vecRemoteCheck, keyId, rule);
}

Nexa::AcsRemoteCheck_t* RemoteCheckListWidget::CachedRemoteCheck(uint32_t keyId)
{
    return FindCached(m_vecRemoteCheck, keyId);
}

void RemoteCheckListWidget::SelectRow(int row)
{
    QItemSelectionModel* selection = m_pUi->m_pRemoteCheckTablelist->selectionModel();
    if (!selection || row < 0 || row >= m_pModel->rowCount())
        return;
    const QItemSelection whole(m_pProxy->index(row, 0), m_pProxy->index(row, ColCount - 1));
    selection->select(whole, QItemSelectionModel::ClearAndSelect);
}

void RemoteCheckListWidget::SetRemoteCheckData(int iRow, Nexa::OperatorRight_e emOper)
{
    m_iRow = iRow;
    m_emOper = emOper;
    if (iRow < 0)
        return;
    SelectRow(iRow);
    if (emOper != Nexa::OperatorModify)
        return;
    Nexa::AcsRemoteCheck_t rule;
    if (FindRemoteCheck(KeyIdAtRow(iRow), rule))
        OpenRemoteCheckEditor(rule, Nexa::OperatorModify);
}

void RemoteCheckListWidget::RemoteCheckIndexChange(const QModelIndex& index)
{
    SetRemoteCheckData(index.row(), Nexa::OperatorNone);
}

void RemoteCheckListWidget::RestoreSelection()
{
    SetRemoteCheckData(m_iRow, Nexa::OperatorNone);
}

void RemoteCheckListWidget::OnBnClickedBtnQuery()
{
    if (m_services.rightManager)
        m_services.rightManager->GetRemoteChecks(m_vecRemoteCheck);
    ShowRemoteCheck();
}

void RemoteCheckListWidget::ClearRemoteCheck()
{
    std::vector<Nexa::AcsRemoteCheck_t>().swap(m_vecRemoteCheck);
}

void RemoteCheckListWidget::OnBnClickedBtnImport()
{
}

void RemoteCheckListWidget::OnBnClickedBtnExport()
{
}

void RemoteCheckListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool RemoteCheckListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
