#include "ACS/ACSUserManager/deptreewidget.h"

#include <QCursor>
#include <QStandardItem>
#include <QTimer>
#include <QVBoxLayout>

#include "ACS/ACSUserManager/departmentname.h"
#include "ACS/ACSUserManager/deplistitemdelegate.h"
#include "facetta/voaddgroup.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/deptreemodel.h"
#include "meridmodel/deptreeproxymodel.h"

namespace AccessControlUI {

using MeridModel::DepTreeModel;

namespace {
const int kRightButton = 2;
const int kAnswerYes = 0x4000;
const int kAnswerNo = 0x10000;

// The x band of the branch indicator of an item of each level, in the widget's coordinates.
bool InBranchBand(int level, int x)
{
    switch (level) {
    case 1:
        return x >= 2 && x <= 20;
    case 2:
        return x >= 22 && x <= 40;
    case 3:
        return x >= 45 && x <= 60;
    case 4:
        return x >= 64 && x <= 80;
    default:
        return false;
    }
}
} // namespace

DepTreeWidget::DepTreeWidget(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<MeridModel::Department_NodeInfo_t>("Department_NodeInfo_t");
    qRegisterMetaType<MeridModel::Department_NodeInfo_t>("MeridModel::Department_NodeInfo_t");
    SetupUi();

    m_pTreeModel = new DepTreeModel(this);
    m_pProxyModel = new MeridModel::DepTreeProxyModel(this);
    m_pProxyModel->SetModel(m_pTreeModel);

    treeDepartment->setHeaderHidden(true);
    treeDepartment->setAcceptDrops(true);
    treeDepartment->setDragEnabled(true);
    treeDepartment->setDragDropMode(QAbstractItemView::NoDragDrop);
    treeDepartment->setDropIndicatorShown(true);
    treeDepartment->setAutoScroll(false);
    treeDepartment->setTextElideMode(Qt::ElideRight);
    treeDepartment->setModel(m_pProxyModel);
    // The header knows its sections only once a model with a column is set; each rebuild sets it again.
    m_pTreeModel->setColumnCount(1);
    treeDepartment->SetColumnResizeToContents(0);
    treeDepartment->setAnimated(true);
    treeDepartment->setFocusPolicy(Qt::NoFocus);
    connect(treeDepartment, &LXGUI::LXTreeView::SignalClicked, this, &DepTreeWidget::OnClicked);

    m_pSearchTreeBar->ClearTextContent();
    connect(m_pSearchTreeBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &DepTreeWidget::OnClickDepartmentTreeSeartchBtn);

    // An import stores thousands of departments one after the other, letting events through between them:
    // the first insert of a burst reloads the tree at once, the ones after it at most once a period.
    m_insertReload = new QTimer(this);
    m_insertReload->setSingleShot(true);
    m_insertReload->setInterval(kInsertReloadMs);
    connect(m_insertReload, &QTimer::timeout, this, &DepTreeWidget::OnInsertReloadDue);

    m_pAddDialog = new Facetta::VoAddGroup(this);
    m_pAddDialog->SetTitle(tr("New Department"));
    m_pAddDialog->SetToolTip(tr("Please input the department name!"));
    m_pAddDialog->SetIsCloseAfterSave(false);
    m_pAddDialog->SetMaxLen(DepartmentNameMaxBytes());
    m_pAddDialog->SetNameRegExp(DepartmentNamePattern());
    m_pAddDialog->SetLenCheckType(0);
    m_pAddDialog->hide();
    // The dialog names the parent only with its save-and-new signal; OK carries the name alone.
    connect(m_pAddDialog, &Facetta::VoAddGroup::SignalNewName, this,
            [this](const QString& name) { OnNewDepartment(m_pAddDialog->GetParentGroupID(), name); });
    connect(m_pAddDialog, &Facetta::VoAddGroup::SignalSaveAndNew, this, &DepTreeWidget::OnSaveAndNewDepartment);

    m_pDelegate = new DepListItemDelegate(treeDepartment);
    connect(m_pDelegate, &DepListItemDelegate::SignalEditFinished, this, &DepTreeWidget::OnEditingFinished);
    connect(m_pDelegate, &DepListItemDelegate::SignalNameRefused, this, &DepTreeWidget::AddTextNotification);
    treeDepartment->setItemDelegateForColumn(0, m_pDelegate);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSDepTreeWidget.css"), QStringLiteral("theme1/ACS"));
}

DepTreeWidget::~DepTreeWidget() = default;

void DepTreeWidget::SetupUi()
{
    setObjectName(QStringLiteral("DepTreeWidget"));
    resize(201, 864);
    setWindowTitle(QStringLiteral("DepTreeWidget"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    wgtBk = new QWidget(this);
    wgtBk->setObjectName(QStringLiteral("wgtBk"));
    verticalLayout_2 = new QVBoxLayout(wgtBk);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(0, 10, 0, 0);
    m_pSearchTreeBar = new LXGUI::LXSearchEdit(wgtBk);
    m_pSearchTreeBar->setObjectName(QStringLiteral("m_pSearchTreeBar"));
    m_pSearchTreeBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSearchTreeBar->setMinimumSize(0, 22);
    m_pSearchTreeBar->setMaximumSize(16777215, 22);
    treeDepartment = new LXGUI::LXTreeView(wgtBk);
    treeDepartment->setObjectName(QStringLiteral("treeDepartment"));
    treeDepartment->setFrameShape(QFrame::NoFrame);
    treeDepartment->setLineWidth(0);
    verticalLayout_2->addWidget(m_pSearchTreeBar);
    verticalLayout_2->addWidget(treeDepartment);
    verticalLayout->addWidget(wgtBk);
    QMetaObject::connectSlotsByName(this);
}

void DepTreeWidget::ConnectStore()
{
    if (!m_pUserManager)
        return;
    using Store = MeridModel::ACSUserDataManager;
    connect(m_pUserManager, &Store::SignalInsertDep, this, &DepTreeWidget::OnAddDep);
    connect(m_pUserManager, &Store::SignalDepPersonChange, this, &DepTreeWidget::OnDepPersonChange);
    connect(m_pUserManager, &Store::SignalModifyDep, this, &DepTreeWidget::OnModifyDep);
    connect(m_pUserManager, &Store::SignalRemoveDep, this, &DepTreeWidget::OnRemoveDep);
}

void DepTreeWidget::DisconnectStore()
{
    if (!m_pUserManager)
        return;
    using Store = MeridModel::ACSUserDataManager;
    disconnect(m_pUserManager, &Store::SignalInsertDep, this, &DepTreeWidget::OnAddDep);
    disconnect(m_pUserManager, &Store::SignalDepPersonChange, this, &DepTreeWidget::OnDepPersonChange);
    disconnect(m_pUserManager, &Store::SignalModifyDep, this, &DepTreeWidget::OnModifyDep);
    disconnect(m_pUserManager, &Store::SignalRemoveDep, this, &DepTreeWidget::OnRemoveDep);
}

void DepTreeWidget::LoadDepartments(MeridModel::ACSUserDataManager* store, int treeType)
{
    DisconnectStore();
    m_pUserManager = store;
    ConnectStore();
    m_pTreeModel->SetUserManager(store);
    m_pTreeModel->SetTreeType(treeType != 0 ? 1 : 0);
    m_treeType = treeType;
    m_ignoreNext = false;
    ReloadTree();
    treeDepartment->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void DepTreeWidget::ReloadTree()
{
    m_ignoreNext = false;
    // What an insert left for later is in this reload.
    m_insertsPending = false;
    m_pTreeModel->InitDepTree(false);
    m_pTreeModel->setColumnCount(1);
    treeDepartment->SetColumnResizeToContents(0);
    m_personTotal = m_pTreeModel->GetPersonSize();
    if (m_pProxyModel->rowCount() > 0)
        treeDepartment->setCurrentIndex(m_pProxyModel->index(0, 0));
    m_pSearchTreeBar->setVisible(m_searchVisible);
    emit SignalUpdatePersonSize(ulong(m_personTotal));
}

void DepTreeWidget::SelectRoot()
{
    const QModelIndex root = treeDepartment->rootIndex();
    if (treeDepartment->currentIndex().isValid() && root.isValid())
        treeDepartment->setCurrentIndex(root);
}

ulong DepTreeWidget::GetSelectedDepID()
{
    QModelIndex index = treeDepartment->currentIndex();
    if (!index.isValid() && m_pProxyModel->rowCount() > 0)
        index = m_pProxyModel->index(0, 0);
    MeridModel::Department_NodeInfo_t department;
    if (!index.isValid() || !m_pTreeModel->GetDepInfo(m_pProxyModel->mapToSource(index), department))
        return 0;
    m_curDepartment = department;
    return ulong(department.id);
}

QString DepTreeWidget::GetSelectedDepText()
{
    QModelIndex index = treeDepartment->currentIndex();
    if (!index.isValid())
        index = treeDepartment->rootIndex();
    MeridModel::Department_NodeInfo_t department;
    if (!index.isValid() || !m_pUserManager
        || !m_pTreeModel->GetDepInfo(m_pProxyModel->mapToSource(index), department))
        return QString();
    m_curDepartment = department;
    return m_pUserManager->ChangeDepStuToString(department);
}

QStandardItem* DepTreeWidget::ItemOf(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return nullptr;
    return m_pTreeModel->itemFromIndex(m_pProxyModel->mapToSource(proxyIndex));
}

QString DepTreeWidget::NameOf(const QStandardItem* item) const
{
    QString name;
    int count = 0;
    m_pTreeModel->SplitLabel(item->text(), name, count);
    return name;
}

void DepTreeWidget::RelabelFromName(QStandardItem* item, const QString& name)
{
    const int count = m_treeType == 0 && m_pUserManager
        ? m_pUserManager->GetPersonDepSzie(item->data(DepTreeModel::DepIdRole).toLongLong())
        : 0;
    item->setText(m_pTreeModel->LabelOf(name, count));
}

void DepTreeWidget::OnClicked(QModelIndex iIndex, int iMouseButton)
{
    if (m_ignoreNext) {
        m_ignoreNext = false;
        return;
    }
    QStandardItem* item = ItemOf(iIndex);
    const qint64 id = item ? item->data(DepTreeModel::DepIdRole).toLongLong() : 0;
    const int level = item ? item->data(DepTreeModel::DepLevelRole).toInt() : 0;
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    if (InBranchBand(level, mouse.x()))
        return;
    treeDepartment->setCurrentIndex(iIndex);
    if (iMouseButton != kRightButton) {
        emit sgnClickDepItem(ulong(item ? id : 0));
        return;
    }
    if (!m_menuEnabled)
        return;
    if (item) {
        m_curDepartment = MeridModel::Department_NodeInfo_t();
        m_pTreeModel->GetDepInfo(id, m_curDepartment);
        m_pAddDialog->SetParentGroupID(id);
        ShowItemMenu(item, iIndex);
        return;
    }
    LXGUI::LXMenu menu(this);
    QAction* add = menu.addAction(QObject::tr("Add Department"));
    if (menu.exec(QCursor::pos()) == add) {
        m_addAtTopLevel = true;
        m_pAddDialog->EmptyEditLine();
        m_pAddDialog->SetParentGroupID(-1);
        m_pAddDialog->exec();
    }
}

void DepTreeWidget::ShowItemMenu(QStandardItem* item, const QModelIndex& index)
{
    const int level = item->data(DepTreeModel::DepLevelRole).toInt();
    LXGUI::LXMenu menu(this);
    QAction* add = level < MeridModel::ACSUserDataManager::MaxDepartmentLevels()
        ? menu.addAction(QObject::tr("Add Department"))
        : nullptr;
    QAction* edit = menu.addAction(QObject::tr("Edit Name"));
    QAction* remove = menu.addAction(QObject::tr("Del Department"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == add) {
        m_addAtTopLevel = false;
        OnAddDepartment(item);
    } else if (chosen == edit) {
        item->setText(NameOf(item));
        treeDepartment->edit(index);
    } else if (chosen == remove) {
        DeleteDepartment(item);
    }
}

void DepTreeWidget::OnAddDepartment(QStandardItem* pClickItem)
{
    if (!pClickItem)
        return;
    if (pClickItem->data(DepTreeModel::DepLevelRole).toInt() > 4) {
        AddTextNotification(tr("There are most 5 levels."));
        return;
    }
    m_pAddDialog->EmptyEditLine();
    m_pAddDialog->exec();
}

bool DepTreeWidget::TopLevelNameTaken(const QString& name) const
{
    if (!m_pUserManager)
        return false;
    QMap<qint64, MeridModel::Department_NodeInfo_t> departments;
    m_pUserManager->GetMapDepartmentInfo(departments);
    const QString wanted = name.toUpper();
    for (const MeridModel::Department_NodeInfo_t& department : qAsConst(departments)) {
        if (department.levelNames.value(0).toUpper() == wanted)
            return true;
    }
    return false;
}

bool DepTreeWidget::SiblingNameTaken(const QStandardItem* parent, const QString& name, const QStandardItem* self) const
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row);
        if (child != self && NameOf(child).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DepTreeWidget::AddUnder(qlonglong parentId, const QString& name)
{
    qint64 parent = 0;
    if (m_addAtTopLevel) {
        if (TopLevelNameTaken(name)) {
            AddTextNotification(tr("The department already exists."));
            return;
        }
    } else {
        const QStandardItem* parentItem = m_pTreeModel->GetItem(parentId);
        if (!parentItem)
            return;
        if (SiblingNameTaken(parentItem, name, nullptr)) {
            AddTextNotification(tr("The department already exists."));
            return;
        }
        parent = parentId;
    }
    m_pAddDialog->CanCloseDialog();
    DisconnectStore();
    m_pTreeModel->AddDep(parent, name);
    ConnectStore();
}

void DepTreeWidget::OnNewDepartment(qlonglong iParentID, QString strName)
{
    AddUnder(iParentID, strName);
}

void DepTreeWidget::OnSaveAndNewDepartment(qlonglong iUniqueID, QString strName)
{
    AddUnder(iUniqueID, strName);
}

void DepTreeWidget::OnEditingFinished(QModelIndex iIndex, QString strNewText, QString strOldText)
{
    if (!iIndex.isValid())
        return;
    if (m_ignoreNext) {
        m_ignoreNext = false;
        return;
    }
    QStandardItem* item = ItemOf(iIndex);
    if (!item)
        return;
    const QString name = strNewText.trimmed();
    if (name.isEmpty() || strNewText == strOldText) {
        m_ignoreNext = true;
        if (name.isEmpty())
            AddTextNotification(tr("Please input department."));
        RelabelFromName(item, strOldText);
        return;
    }
    const qint64 id = item->data(DepTreeModel::DepIdRole).toLongLong();
    if (item->data(DepTreeModel::DepLevelRole).toInt() == 1) {
        if (TopLevelNameTaken(name)) {
            m_ignoreNext = true;
            AddTextNotification(tr("The one level department already exists."));
            RelabelFromName(item, strOldText);
            return;
        }
    } else {
        const QStandardItem* parent = item->parent() ? item->parent() : m_pTreeModel->invisibleRootItem();
        if (SiblingNameTaken(parent, name, item)) {
            m_ignoreNext = true;
            AddTextNotification(tr("The department already exists."));
            RelabelFromName(item, strOldText);
            return;
        }
    }
    DisconnectStore();
    const bool renamed = m_pTreeModel->ModifyDep(id, name);
    ConnectStore();
    if (renamed) {
        MeridModel::Department_NodeInfo_t after;
        m_pTreeModel->GetDepInfo(id, after);
        const MeridModel::Department_NodeInfo_t before = m_curDepartment;
        emit sgnUpdateDep(before, after);
        m_curDepartment = after;
    }
    RelabelFromName(item, name);
}

void DepTreeWidget::DeleteDepartment(QStandardItem* item)
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                            tr("Are you sure to delete the department?"),
                                                            kAnswerYes | kAnswerNo);
    if (answer != kAnswerYes)
        return;
    const qint64 id = item->data(DepTreeModel::DepIdRole).toLongLong();
    if (m_pUserManager && m_pUserManager->CheckPersonIsExist(id)) {
        AddTextNotification(tr("Can't delete the department because there are persons."));
        return;
    }
    // Removing a department with departments below it would leave them without a parent.
    if (item->rowCount() > 0) {
        AddTextNotification(tr("Can't delete the department because there are sub-departments."));
        return;
    }
    DisconnectStore();
    const bool removed = m_pTreeModel->DelDep(id);
    ConnectStore();
    if (!removed)
        return;
    const QModelIndex current = treeDepartment->currentIndex();
    MeridModel::Department_NodeInfo_t department;
    if (current.isValid() && m_pTreeModel->GetDepInfo(m_pProxyModel->mapToSource(current), department))
        emit sgnClickDepItem(ulong(department.id));
    else
        emit sgnClickDepItem(0);
}

void DepTreeWidget::UpdateDepPersonCount(ulong uDepID)
{
    QStandardItem* item = m_pTreeModel->GetItem(qint64(uDepID));
    if (!item)
        return;
    QString name;
    int oldCount = 0;
    m_pTreeModel->SplitLabel(item->text(), name, oldCount);
    RelabelFromName(item, name);
    int newCount = 0;
    m_pTreeModel->SplitLabel(item->text(), name, newCount);
    if (newCount == oldCount)
        return;
    for (QStandardItem* ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        RelabelFromName(ancestor, NameOf(ancestor));
    QList<QStandardItem*> below{item};
    for (int i = 0; i < below.size(); ++i) {
        QStandardItem* node = below.at(i);
        RelabelFromName(node, NameOf(node));
        for (int row = 0; row < node->rowCount(); ++row)
            below << node->child(row);
    }
    m_personTotal = m_personTotal - oldCount + newCount;
    emit SignalUpdatePersonSize(ulong(m_personTotal));
}

void DepTreeWidget::OnClickDepartmentTreeSeartchBtn(QString& strKeyword)
{
    strKeyword = strKeyword.trimmed();
    if (strKeyword.isEmpty()) {
        OnClickClearTreeSeartchBtn();
        return;
    }
    m_ignoreNext = false;
    m_pProxyModel->Search(QString());
    m_pProxyModel->Search(strKeyword);
    treeDepartment->expandAll();
    SendRootDepartment();
}

void DepTreeWidget::OnClickClearTreeSeartchBtn()
{
    m_ignoreNext = false;
    m_pProxyModel->Search(QString());
    SendRootDepartment();
}

void DepTreeWidget::SendRootDepartment()
{
    const QModelIndex root = treeDepartment->rootIndex();
    MeridModel::Department_NodeInfo_t department;
    if (root.isValid() && m_pTreeModel->GetDepInfo(m_pProxyModel->mapToSource(root), department))
        emit sgnClickDepItem(ulong(department.id));
}

void DepTreeWidget::OnAddDep(ulong uDepID)
{
    Q_UNUSED(uDepID);
    if (m_insertReload->isActive()) {
        m_insertsPending = true;
        return;
    }
    ReloadTree();
    m_insertReload->start();
}

void DepTreeWidget::OnInsertReloadDue()
{
    // Nothing came since the last reload: the burst is over and the next insert reloads at once again.
    if (!m_insertsPending)
        return;
    ReloadTree();
    m_insertReload->start();
}

void DepTreeWidget::OnModifyDep(ulong uDepID)
{
    Q_UNUSED(uDepID);
    ReloadTree();
}

void DepTreeWidget::OnRemoveDep(ulong uDepID)
{
    Q_UNUSED(uDepID);
    ReloadTree();
}

void DepTreeWidget::OnDepPersonChange(ulong uDepID)
{
    UpdateDepPersonCount(uDepID);
}

void DepTreeWidget::AddTextNotification(QString strMsg)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(strMsg);
}

} // namespace AccessControlUI
