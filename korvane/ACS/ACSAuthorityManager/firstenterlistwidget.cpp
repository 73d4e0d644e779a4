#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidgetform.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr int kColumnWidths[FirstEnterListWidget::ColCount] = {40, 110, 100, 100, 80, 90, 60};
} // namespace

FirstEnterListWidget::FirstEnterListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new FirstEnterListWidgetForm)
{
    InitFirstEnterList();

    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &FirstEnterListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &FirstEnterListWidget::OnBnClickedBtnDel);
    if (RightManagerAnalyse* rights = m_services.rightManager) {
        connect(rights, &RightManagerAnalyse::SignalTimeZoneChange, this, &FirstEnterListWidget::OnTimeZoneChange);
        connect(rights, &RightManagerAnalyse::SignalDeviceNameChange, this, &FirstEnterListWidget::OnDeviceNameChange);
    }
    // The observer events come on the library's thread; these carry them over, queued.
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &FirstEnterListWidget::SignalDelDevice, this, &FirstEnterListWidget::OnDelDevice);
    connect(this, &FirstEnterListWidget::SignalModifyChannel, this, &FirstEnterListWidget::OnDoorNameChange);
    if (m_services.deviceManager)
        m_bObserving = m_services.deviceManager->AddObserver(this) == 0;
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("FirstEnterListWidget.css"), QStringLiteral("/theme1/ACS/"));
}

FirstEnterListWidget::~FirstEnterListWidget()
{
    // Returns once a delivery in progress has ended: no event reaches the page afterwards.
    if (m_bObserving)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.rightManager)
        disconnect(m_services.rightManager, nullptr, this, nullptr);
    m_pUi->m_pFirstEnterTablelist->setModel(nullptr);
    delete m_pProxy;
    delete m_pModel;
}

void FirstEnterListWidget::InitFirstEnterList()
{
    m_pUi->SetupUi(this, m_services);
    InitButtonText();
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    LXGUI::LXTableView* view = m_pUi->m_pFirstEnterTablelist;
    m_pModel->SetupListTable(view,
                             {QStringLiteral(" "), tr("DeviceName"), tr("FirstEnterDoor"), tr("FirstEnterTimeGroup"),
                              tr("FirstEnter Enable"), tr("Status"), tr("Operation")},
                             kColumnWidths[ColCheck]);
    // Never sorted: the view's rows are the model's.
    m_pProxy = new QListSortFilterProxyModel(nullptr);
    m_pProxy->setSourceModel(m_pModel);
    view->setModel(m_pProxy);
    connect(view, &QAbstractItemView::clicked, this, &FirstEnterListWidget::FirstEnterIndexChange);
    TickRowsWithHeaderBox(view, m_pModel);

    if (RightManagerAnalyse* rights = m_services.rightManager) {
        rights->LoadFirstEnters();
        rights->GetFirstEnters(m_vecFirstEnter);
    }
    ShowFirstEnter();
    SetFirstEnterData(m_vecFirstEnter.empty() ? -1 : 0, Nexa::OperatorNone);
}

void FirstEnterListWidget::InitButtonText()
{
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
}

LXGUI::LXTableView* FirstEnterListWidget::Table() const
{
    return m_pUi->m_pFirstEnterTablelist;
}

FirstEnterDetailWidget* FirstEnterListWidget::Detail() const
{
    return m_pUi->m_pFirstEnterDetail;
}

Facetta::LXImpPushButton* FirstEnterListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* FirstEnterListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* FirstEnterListWidget::OperationCell(int row) const
{
    return m_pUi->m_pFirstEnterTablelist->indexWidget(m_pProxy->index(row, ColOperation));
}

LXGUI::LXSwitchButton* FirstEnterListWidget::EnableSwitch(int row) const
{
    return OperateCellSwitch(m_pUi->m_pFirstEnterTablelist->indexWidget(m_pProxy->index(row, ColEnable)));
}

void FirstEnterListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (int column = 0; column < ColCount; ++column)
        m_pUi->m_pFirstEnterTablelist->setColumnWidth(column, kColumnWidths[column]);
}

bool FirstEnterListWidget::GeFirstEnterExtraInfo(Nexa::AcsFirstEnterCard_t* stuInfo)
{
    stuInfo->strDeviceName.clear();
    if (stuInfo->DeviceID == 0)
        return false;
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(stuInfo->DeviceID, device) == 0)
        stuInfo->strDeviceName = QString::fromStdString(device.m_name);
    RightManagerAnalyse* rights = m_services.rightManager;
    stuInfo->strDoorName =
        rights ? QString::fromStdString(rights->GetDoorChannelName(stuInfo->DeviceID, int(stuInfo->DoorID),
                                                                   stuInfo->DoorUniqueID))
               : QString();
    stuInfo->strTimeZoneName = stuInfo->TimeZoneID != 0 && rights ? rights->GetTimeZoneName(stuInfo->TimeZoneID)
                                                                  : QString();
    if (stuInfo->strTimeZoneName.isEmpty())
        stuInfo->strTimeZoneName = tr("All Day Timezone");
    return true;
}

QString FirstEnterListWidget::GetStatusDescribe(Nexa::CFG_ACCESS_FIRSTENTER_STATUS emStatus)
{
    switch (emStatus) {
    case Nexa::ACCESS_FIRSTENTER_STATUS_KEEPOPEN:
        return tr("KeepOpen");
    case Nexa::ACCESS_FIRSTENTER_STATUS_NORMAL:
        return tr("Normal");
    default:
        return tr("Unknown");
    }
}

void FirstEnterListWidget::ShowFirstEnter()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The rows come back unticked, and so does the header's box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (auto it = m_vecFirstEnter.begin(); it != m_vecFirstEnter.end();) {
        GeFirstEnterExtraInfo(&*it);
        if (it->strDeviceName.isEmpty() || it->strDoorName.isEmpty()) {
            // Its controller or door is gone: the rule goes without a word to any controller.
            if (m_services.rightManager)
                m_services.rightManager->DeleteFirstEnter(it->KeyID);
            it = m_vecFirstEnter.erase(it);
            continue;
        }
        AppendRow(*it);
        ++it;
    }
}

void FirstEnterListWidget::AppendRow(const Nexa::AcsFirstEnterCard_t& rule)
{
    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    m_pModel->setItem(row, ColCheck, check);
    auto set = [this, row](int column, const QString& text, const QVariant& key) {
        const QModelIndex index = m_pModel->index(row, column);
        if (!text.isNull())
            m_pModel->setData(index, text, Qt::EditRole);
        if (key.isValid())
            m_pModel->setData(index, key, Qt::UserRole);
    };
    set(ColCheck, QString(), QString::number(rule.KeyID));
    set(ColDevice, rule.strDeviceName, QString::number(rule.DeviceID));
    set(ColDoor, rule.strDoorName, QString::number(rule.DoorUniqueID));
    set(ColTimeZone, rule.strTimeZoneName, QString::number(rule.TimeZoneID));
    set(ColStatus, GetStatusDescribe(static_cast<Nexa::CFG_ACCESS_FIRSTENTER_STATUS>(rule.Status)), QVariant());

    LXGUI::LXTableView* view = m_pUi->m_pFirstEnterTablelist;
    view->setIndexWidget(m_pProxy->index(row, ColEnable),
                         CreateSwitchOperateWidget(this, &FirstEnterListWidget::OnClickEnable, rule.Enable != 0));
    view->setIndexWidget(m_pProxy->index(row, ColOperation),
                         CreateEditDeleteOperateWidget(this, &FirstEnterListWidget::OnTableItemBtnClicked));
}

uint32_t FirstEnterListWidget::KeyIdAtRow(int row) const
{
    return m_pModel->index(row, ColCheck).data(Qt::UserRole).toString().toUInt();
}

int FirstEnterListWidget::RowOfCellChild(const QWidget* child) const
{
    return ::RowOfCellChild(m_pUi->m_pFirstEnterTablelist, child);
}

bool FirstEnterListWidget::GetFirstEnterByID(Nexa::AcsFirstEnterCard_t& stuInfo, uint32_t iKeyID) const
{
    return CopyCached(m_vecFirstEnter, iKeyID, stuInfo);
}

void FirstEnterListWidget::SaveFirstEnter(const Nexa::AcsFirstEnterCard_t& stuInfo)
{
    if (Nexa::AcsFirstEnterCard_t* cached = FindCached(m_vecFirstEnter, stuInfo.KeyID))
        *cached = stuInfo;
}

void FirstEnterListWidget::SelectRow(int iRow)
{
    QItemSelectionModel* selection = m_pUi->m_pFirstEnterTablelist->selectionModel();
    if (!selection)
        return;
    selection->clearSelection();
    if (iRow < 0 || iRow >= m_pModel->rowCount())
        return;
    const QItemSelection whole(m_pProxy->index(iRow, 0), m_pProxy->index(iRow, ColCount - 1));
    selection->select(whole, QItemSelectionModel::Select);
}

void FirstEnterListWidget::SetFirstEnterData(int iRow, Nexa::OperatorRight_e emOper)
{
    m_iRow = iRow;
    if (iRow < 0) {
        m_emOper = Nexa::OperatorNone;
        m_pUi->m_pFirstEnterDetail->SetFirstEnterInfo(nullptr, Nexa::OperatorNone);
        return;
    }
    SelectRow(iRow);
    Nexa::AcsFirstEnterCard_t rule;
    if (!GetFirstEnterByID(rule, KeyIdAtRow(iRow))) {
        m_emOper = Nexa::OperatorNone;
        m_pUi->m_pFirstEnterDetail->SetFirstEnterInfo(nullptr, Nexa::OperatorNone);
        return;
    }
    m_emOper = emOper;
    if (emOper == Nexa::OperatorModify)
        OpenFirstEnterEditor(&rule, Nexa::OperatorModify);
    else
        m_pUi->m_pFirstEnterDetail->SetFirstEnterInfo(&rule, emOper);
}

void FirstEnterListWidget::FirstEnterIndexChange(const QModelIndex& index)
{
    SetFirstEnterData(index.row(), Nexa::OperatorNone);
}

void FirstEnterListWidget::RefreshFirstEnterData()
{
    SetFirstEnterData(m_iRow, Nexa::OperatorNone);
}

void FirstEnterListWidget::ChooseFirstRow()
{
    SetFirstEnterData(m_vecFirstEnter.empty() ? -1 : 0, Nexa::OperatorNone);
}

void FirstEnterListWidget::ClearFirstEnter()
{
    std::vector<Nexa::AcsFirstEnterCard_t>().swap(m_vecFirstEnter);
}

void FirstEnterListWidget::OnBnClickedBtnImport()
{
}

void FirstEnterListWidget::OnBnClickedBtnExport()
{
}

void FirstEnterListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool FirstEnterListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
