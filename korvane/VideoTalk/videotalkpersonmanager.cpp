#include "VideoTalk/videotalkpersonmanager.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "VideoTalk/CardManager/videotalkaddcarddlg.h"
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkeditcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/ostablelistoperatebtn.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/taltableview.h"
#include "ui_videotalkpersonmanager.h"

namespace {

// Header data the table component reads to draw its select-all box in column 0.
constexpr int kHeaderCheckBoxRole = 367;

} // namespace

VideoTalkPersonManager::VideoTalkPersonManager(const VideoTalkPersonManagerServices& services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_pStore(services.store ? services.store : VideoTalkPersonDataManage::Instance()),
      m_pUi(new Ui_VideoTalkPersonManagerDlg)
{
    m_pUi->setupUi(this);
    connect(m_pUi->m_btnSendCard, &QPushButton::clicked, this, &VideoTalkPersonManager::OnAddCard);
    connect(m_pUi->m_btnExport, &QPushButton::clicked, this, &VideoTalkPersonManager::OnClickExport);
    connect(m_pUi->m_btnImport, &QPushButton::clicked, this, &VideoTalkPersonManager::OnClickImport);
    connect(m_pUi->m_btnDelete, &QPushButton::clicked, this, &VideoTalkPersonManager::OnClickDelete);

    m_pUi->m_pSearchListBar->SetPlaceholderText(tr("Name/Card/RoomCode"));
    connect(m_pUi->m_pSearchListBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &VideoTalkPersonManager::OnClickPersonListSeartchBtn);

    InitTableView();
    InitDepartmentTree();

    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetEscapeEnabled(false);
    connect(m_pWaiting, &WaitingWidget::sgnUnNormalExit, this, &VideoTalkPersonManager::OnUnNormalExit);

    QString sheet;
    if (ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkCardManager.css"), sheet))
        setStyleSheet(sheet);
}

VideoTalkPersonManager::~VideoTalkPersonManager()
{
    DisconnectDownloadEnd();
    // The row widgets go with their rows, through the view, so that it keeps no widget it no longer has.
    RemoveAllRows();
    delete m_pAddDlg;
    delete m_pEditDlg;
    delete m_pProxyModel;
    delete m_pRowModel;
    delete m_pWaiting;
    delete m_pUi;
}

MeridComponent::TalTableView* VideoTalkPersonManager::PersonTable() const
{
    return m_pUi->m_pPersonTablelist;
}

VideoTalkDepTreeWidget* VideoTalkPersonManager::DepartmentTree() const
{
    return m_pUi->tvGroupTree;
}

OstTableListOperateBtn* VideoTalkPersonManager::RowButtons(int row) const
{
    if (!m_pTableView || !m_pProxyModel || row < 0 || row >= m_pProxyModel->rowCount())
        return nullptr;
    return qobject_cast<OstTableListOperateBtn*>(m_pTableView->indexWidget(m_pProxyModel->index(row, ColumnOperation)));
}

void VideoTalkPersonManager::InitTableView()
{
    m_pTableView = m_pUi->m_pPersonTablelist->GetQtableview();
    if (!m_pTableView)
        return;
    connect(m_pTableView->header(), &QHeaderView::sectionClicked, this, &VideoTalkPersonManager::OnTableViewHeaderClicked);

    m_listHeaderTexts = QStringList{tr("Department"), tr("RoomCode"), tr("Name"), tr("Card No."), tr("CardType")};
    m_pRowModel = new AcsStandardItemModel(0, m_listHeaderTexts.size() + 2, nullptr);
    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pRowModel);
    m_pUi->m_pPersonTablelist->SetModel(m_pProxyModel);

    m_pTableView->setTextElideMode(Qt::ElideMiddle);
    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pTableView->setAlternatingRowColors(true);
    // The store sorts, not the view; the header only reports its clicks (a view without sorting makes its
    // header unclickable when it gets its model).
    m_pTableView->header()->setSectionsClickable(true);

    m_pRowModel->setHeaderData(ColumnCheck, Qt::Horizontal, QString(), Qt::DisplayRole);
    m_pRowModel->setHeaderData(ColumnCheck, Qt::Horizontal, true, kHeaderCheckBoxRole);
    m_pRowModel->setHeaderData(ColumnCheck, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    for (int i = 0; i < m_listHeaderTexts.size(); ++i)
        m_pRowModel->setHeaderData(ColumnDepartment + i, Qt::Horizontal, m_listHeaderTexts.at(i), Qt::DisplayRole);
    m_pRowModel->setHeaderData(ColumnOperation, Qt::Horizontal, tr("Operation"), Qt::DisplayRole);
    m_pTableView->setColumnWidth(ColumnCheck, 40);

    connect(m_pUi->m_pPersonTablelist, &MeridComponent::TalTableView::SignalOnPerPage, this,
            [this](int) { OnPerPage(); });
    connect(m_pUi->m_pPersonTablelist, &MeridComponent::TalTableView::SignalOnPage, this, &VideoTalkPersonManager::OnPage);
    connect(m_pTableView, &QAbstractItemView::doubleClicked, this, &VideoTalkPersonManager::OnDoubleClickedTableIndex);
}

void VideoTalkPersonManager::InitDepartmentTree()
{
    VideoTalkDepTreeWidget* tree = m_pUi->tvGroupTree;
    if (!tree)
        return;
    tree->ReloadOrganizations(0);
    // Read before a first item is selected: a tree without a selection leaves the page on no department
    // until the operator clicks one.
    SetCurrentDepartment(tree->GetCurrentOrganizationId());
    connect(tree, &VideoTalkDepTreeWidget::SignalClickDepItem, this, &VideoTalkPersonManager::OnClickDepTreeItem);
    connect(tree, &VideoTalkDepTreeWidget::SignalUpdateDep, this, &VideoTalkPersonManager::OnSlotUpdateDep,
            Qt::QueuedConnection);
    tree->SetEditable(true);
    tree->SelectFirstOrganization();
}

void VideoTalkPersonManager::SetCurrentDepartment(qint64 id)
{
    m_iCurrentDepartment = id;
    MeridLogic::VideoTalkPersonQuery_t query;
    query.organizationId = id;
    query.keyword = m_strKeyword.toStdString();
    m_pStore->SetQueryCondition(query);
}

void VideoTalkPersonManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    table->SetColumnWidth(ColumnCheck, 30);
    table->SetColumnWidth(ColumnCardNo, 110);
    table->SetColumnWidth(ColumnName, 110);
    table->SetColumnWidth(ColumnCardType, 90);
    table->SetColumnWidth(ColumnRoomCode, 90);
    table->SetColumnWidth(ColumnDepartment, 160);
}

int VideoTalkPersonManager::Ask(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
}

void VideoTalkPersonManager::Notice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}
