#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/multicarddetailwidget.h"
#include "ACS/ACSAuthorityManager/multicardlistwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr int kColumnWidths[MultiCardListWidget::ColCount] = {40, 150, 100, 100, 80};
const char kUserGroupIcon[] = "./Skin/theme1/devmanage/LinkToDevCfg.png";
} // namespace

MultiCardListWidget::MultiCardListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new MultiCardListWidgetForm)
{
    InitMultiCardList();
    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &MultiCardListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &MultiCardListWidget::OnBnClickedBtnDel);
    connect(m_pUi->btnUserGroup, &QPushButton::clicked, this, &MultiCardListWidget::OnBnClickedBtnUserGroup);
    connect(m_pUi->btnAddUserGroup, &QPushButton::clicked, this, &MultiCardListWidget::OnBnClickedBtnUserGroup);
    if (RightManagerAnalyse* rights = m_services.rightManager)
        connect(rights, &RightManagerAnalyse::SignalDeviceNameChange, this, &MultiCardListWidget::OnDeviceNameChange);
    if (m_services.deviceManager)
        m_bObserving = m_services.deviceManager->AddObserver(this) == 0;
    // The observer events come on the library's thread; these carry them over.
    connect(this, &MultiCardListWidget::SignalDelDevice, this, &MultiCardListWidget::OnDelDevice);
    connect(this, &MultiCardListWidget::SignalModifyChannel, this, &MultiCardListWidget::OnModifyChannel);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("MultiCardListWidget.css"), QStringLiteral("/theme1/ACS/"));
}

MultiCardListWidget::~MultiCardListWidget()
{
    // Returns once a delivery in progress has ended: no event reaches the page afterwards.
    if (m_bObserving)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.rightManager)
        disconnect(m_services.rightManager, nullptr, this, nullptr);
    m_pUi->m_pMultiCardTablelist->setModel(nullptr);
    delete m_pModel;
}

void MultiCardListWidget::InitMultiCardList()
{
    m_pUi->SetupUi(this, m_services.rightManager);
    m_pUi->wdtRemind->hide();
    InitButtons();
    LXGUI::LXTableView* view = m_pUi->m_pMultiCardTablelist;
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    m_pModel->SetupListTable(view,
                             {QStringLiteral(" "), tr("DeviceName"), tr("MultiCardDoor"), tr("MultiCardDoor Enable"),
                              tr("Operation")},
                             kColumnWidths[ColCheck]);
    // Never sorted nor filtered: the view's rows are the model's.
    m_pProxy = new QListSortFilterProxyModel(this);
    m_pProxy->setSourceModel(m_pModel);
    view->setModel(m_pProxy);
    connect(view, &QAbstractItemView::clicked, this, &MultiCardListWidget::MultiCardIndexChange);
    TickRowsWithHeaderBox(view, m_pModel);
    if (m_services.rightManager)
        m_services.rightManager->GetMultiCards(m_vecMultiCard);
    ShowMultiCard();
    SetNoUserGroupRemindWidgetVisible(!HasUserGroups());
}

void MultiCardListWidget::InitButtons()
{
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
    const QIcon icon(QPixmap(QString::fromLatin1(kUserGroupIcon)).copy(0, 0, 18, 18));
    m_pUi->btnUserGroup->setIcon(icon);
    m_pUi->btnAddUserGroup->setIcon(icon);
    m_pUi->btnAddUserGroup->setText(m_pUi->btnUserGroup->text());
}

LXGUI::LXTableView* MultiCardListWidget::Table() const
{
    return m_pUi->m_pMultiCardTablelist;
}

MultiCardDetailWidget* MultiCardListWidget::GroupsView() const
{
    return m_pUi->m_clsMultiCardInfoShow;
}

Facetta::LXImpPushButton* MultiCardListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* MultiCardListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

Facetta::LXImpPushButton* MultiCardListWidget::UserGroupButton() const
{
    return m_pUi->btnUserGroup;
}

Facetta::LXImpPushButton* MultiCardListWidget::AddUserGroupButton() const
{
    return m_pUi->btnAddUserGroup;
}

QWidget* MultiCardListWidget::Reminder() const
{
    return m_pUi->wdtRemind;
}

QWidget* MultiCardListWidget::OperationCell(int row) const
{
    return m_pUi->m_pMultiCardTablelist->indexWidget(m_pProxy->index(row, ColOperation));
}

LXGUI::LXSwitchButton* MultiCardListWidget::EnableSwitch(int row) const
{
    return OperateCellSwitch(m_pUi->m_pMultiCardTablelist->indexWidget(m_pProxy->index(row, ColEnable)));
}

void MultiCardListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeContents(event->size().width(), event->size().height());
}

void MultiCardListWidget::ResizeContents(int width, int height)
{
    for (int column = 0; column < ColCount; ++column)
        m_pUi->m_pMultiCardTablelist->setColumnWidth(column, kColumnWidths[column]);
    m_pUi->wdtRemind->setGeometry(0, 0, width, height);
    m_pUi->wdtManager->setGeometry(0, 0, width, height);
}

bool MultiCardListWidget::GeMultiCardExtraInfo(Nexa::AcsMultiCard_t* stuInfo)
{
    stuInfo->strDeviceName.clear();
    stuInfo->strDoorName.clear();
    if (stuInfo->DeviceID == 0)
        return false;
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(stuInfo->DeviceID, device) == 0)
        stuInfo->strDeviceName = QString::fromStdString(device.m_name);
    if (m_services.rightManager) {
        int64_t doorId = int64_t(stuInfo->DoorUniqueID);
        stuInfo->strDoorName =
            QString::fromStdString(m_services.rightManager->GetDoorChannelName(stuInfo->DeviceID, stuInfo->DoorID, doorId));
        stuInfo->DoorUniqueID = uint64_t(doorId);
    }
    return true;
}

bool MultiCardListWidget::GetMultiCardInfo(const QString& strMultiCardID, Nexa::AcsMultiCard_t*& pInfo)
{
    Nexa::AcsMultiCard_t* rule = FindCached(m_vecMultiCard, strMultiCardID);
    if (rule)
        pInfo = rule;
    return rule != nullptr;
}

Nexa::AcsMultiCard_t* MultiCardListWidget::RuleAtRow(int row)
{
    if (row < 0 || row >= m_pModel->rowCount())
        return nullptr;
    Nexa::AcsMultiCard_t* rule = nullptr;
    GetMultiCardInfo(m_pModel->index(row, ColCheck).data(Qt::UserRole).toString(), rule);
    return rule;
}

int MultiCardListWidget::RowOfCellChild(const QWidget* child) const
{
    return ::RowOfCellChild(m_pUi->m_pMultiCardTablelist, child);
}

void MultiCardListWidget::ShowGroupsOf(const Nexa::AcsMultiCard_t* rule)
{
    m_pUi->m_clsMultiCardInfoShow->SetMultiCardInfo(rule, Nexa::OperatorNone);
}

void MultiCardListWidget::ShowMultiCard()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // Fresh rows are unticked, and so is the check-all box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (auto it = m_vecMultiCard.begin(); it != m_vecMultiCard.end();) {
        GeMultiCardExtraInfo(&*it);
        if (it->strDeviceName.isEmpty() || it->strDoorName.isEmpty()) {
            // Its controller or door is gone: so is the rule, without asking any controller.
            if (m_services.rightManager)
                m_services.rightManager->DeleteMultiCard(it->KeyID);
            it = m_vecMultiCard.erase(it);
            continue;
        }
        AppendRow(*it);
        ++it;
    }
    m_iMode = Nexa::OperatorNone;
    m_pCurMultiCard = m_vecMultiCard.empty() ? nullptr : &m_vecMultiCard.front();
    ShowGroupsOf(m_pCurMultiCard);
}

void MultiCardListWidget::AppendRow(const Nexa::AcsMultiCard_t& rule)
{
    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    m_pModel->setItem(row, ColCheck, check);
    m_pModel->setData(m_pModel->index(row, ColCheck), rule.KeyID, Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColDevice), rule.strDeviceName, Qt::EditRole);
    m_pModel->setData(m_pModel->index(row, ColDevice), QString::number(rule.DeviceID), Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColDoor), rule.strDoorName, Qt::EditRole);
    m_pModel->setData(m_pModel->index(row, ColDoor), rule.DoorID, Qt::UserRole);

    LXGUI::LXTableView* view = m_pUi->m_pMultiCardTablelist;
    view->setIndexWidget(m_pProxy->index(row, ColEnable),
                         CreateSwitchOperateWidget(this, &MultiCardListWidget::OnClickEnable, rule.Enable));
    view->setIndexWidget(m_pProxy->index(row, ColOperation),
                         CreateEditDeleteOperateWidget(this, &MultiCardListWidget::OnTableItemBtnClicked));
}

void MultiCardListWidget::MultiCardIndexChange(const QModelIndex& index)
{
    Nexa::AcsMultiCard_t* rule = RuleAtRow(index.row());
    if (!rule)
        return;
    m_pCurMultiCard = rule;
    m_newMultiCard.reset();
    m_iMode = Nexa::OperatorNone;
    ShowGroupsOf(rule);
}

void MultiCardListWidget::ClearMultiCard()
{
    m_pCurMultiCard = m_newMultiCard ? m_newMultiCard.get() : nullptr;
    std::vector<Nexa::AcsMultiCard_t>().swap(m_vecMultiCard);
}

void MultiCardListWidget::OnBnClickedBtnImport()
{
}

void MultiCardListWidget::OnBnClickedBtnExport()
{
}

void MultiCardListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool MultiCardListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
