// Clicks, menus, adding, renaming and deleting organisations.
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"

#include <QAction>
#include <QCursor>
#include <QTreeWidgetItem>

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxmenu.h"
#include "ui_videotalkdeptreewidget.h"

namespace {
constexpr int kMaxLevel = 5;
} // namespace

void VideoTalkDepTreeWidget::OnClicked(QTreeWidgetItem* pClickItem, bool bLeft)
{
    if (pClickItem) {
        // A click on an item's expand mark only opens or closes its branch.
        const QPoint at = mapFromGlobal(QCursor::pos());
        if (InBranchBand(ItemDepth(pClickItem), at.x()))
            return;
    }
    m_ignoreNextChange = false;
    if (bLeft) {
        if (pClickItem) {
            m_pCurItem = pClickItem;
            emit SignalClickDepItem(GetItemOrganizationId(pClickItem));
        }
        return;
    }
    if (!m_editable)
        return;
    if (pClickItem) {
        GetItemOrganization(pClickItem, m_curOrganization);
        ShowItemMenu(pClickItem);
    } else {
        ShowEmptyAreaMenu();
    }
}

void VideoTalkDepTreeWidget::OnClickDepTreeItem(QTreeWidgetItem*, int) {}

void VideoTalkDepTreeWidget::OnItemExpanded(QTreeWidgetItem*) {}

void VideoTalkDepTreeWidget::ShowItemMenu(QTreeWidgetItem* item)
{
    LXGUI::LXMenu menu;
    QAction* add = IsAtMaxLevel() ? nullptr : menu.addAction(tr("Add organization"));
    QAction* edit = menu.addAction(tr("Edit organization"));
    QAction* del = menu.addAction(tr("Del organization"));
    QAction* link = menu.addAction(tr("Link device"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen && chosen == del) {
        DeleteOrganization(item);
        return;
    }
    if (chosen && chosen == add) {
        m_addAtTopLevel = false;
        OnAddDepartment();
    } else if (chosen && chosen == link) {
        const int64_t id = GetItemOrganizationId(item);
        if (id > 0)
            OnRelateDevice(id);
    } else if (chosen && chosen == edit) {
        m_oldName = item->text(0);
        m_ui->treeDepartment->editItem(item, 0);
    }
    emit SignalClickDepItem(m_curOrganization.id);
}

void VideoTalkDepTreeWidget::ShowEmptyAreaMenu()
{
    LXGUI::LXMenu menu;
    QAction* add = menu.addAction(tr("Add organization"));
    QAction* sync = menu.addAction(tr("Sync organization"));
    QAction* expand = menu.addAction(tr("Expand All"));
    QAction* shrink = menu.addAction(tr("Shrink All"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == add) {
        // A new top-level organisation is never too deep.
        m_addAtTopLevel = true;
        RunNameDialog();
    } else if (chosen == sync) {
        OnSyncDepFromDeviceTree();
    } else if (chosen == expand) {
        expandAllTreeWidgetItem();
    } else if (chosen == shrink) {
        ShrinkAllTreeWidgetItem();
    }
}

void VideoTalkDepTreeWidget::DeleteOrganization(QTreeWidgetItem* item)
{
    if (!AskYes(tr("Are you sure to delete the organization?"))) {
        emit SignalClickDepItem(m_curOrganization.id);
        return;
    }
    const int64_t id = GetItemOrganizationId(item);
    if (m_store->OrganizationHasPersons(id)) {
        ShowNotice(tr("Can't delete the organization because there are users."));
        emit SignalClickDepItem(m_curOrganization.id);
        return;
    }
    if (!m_store->DeleteOrganization(id)) {
        ShowNotice(tr("Delete the organization failure."));
        emit SignalClickDepItem(m_curOrganization.id);
        return;
    }
    for (QTreeWidgetItem* below = m_pCurItem; below; below = below->parent()) {
        if (below == item) {
            m_pCurItem = nullptr;
            break;
        }
    }
    if (QTreeWidgetItem* parent = item->parent())
        parent->removeChild(item);
    else
        m_ui->treeDepartment->takeTopLevelItem(m_ui->treeDepartment->indexOfTopLevelItem(item));
    delete item;
    m_store->GetOrganizations(m_organizations);
    if (QTreeWidgetItem* selected = FirstSelectedItem()) {
        m_pCurItem = selected;
        emit SignalClickDepItem(GetItemOrganizationId(selected));
    } else {
        emit SignalClickDepItem(0);
    }
}

void VideoTalkDepTreeWidget::OnAddDepartment()
{
    if (IsAtMaxLevel()) {
        ShowNotice(tr("There are most 5 levels."));
        return;
    }
    RunNameDialog();
}

void VideoTalkDepTreeWidget::RunNameDialog()
{
    m_pAddDialog->EmptyEditLine();
    m_pAddDialog->exec();
}

void VideoTalkDepTreeWidget::OnNewDepartment(QString strName)
{
    m_pAddDialog->EmptyEditLine();
    AddFromDialog(strName);
}

void VideoTalkDepTreeWidget::OnSaveAndNewDepartment(qlonglong, QString strName)
{
    AddFromDialog(strName);
}

void VideoTalkDepTreeWidget::AddFromDialog(const QString& name)
{
    if (m_addAtTopLevel) {
        AddTopLevelOrganization(name);
    } else if (QTreeWidgetItem* parent = FirstSelectedItem()) {
        AddChildOrganization(parent, name);
    }
}

void VideoTalkDepTreeWidget::AddTopLevelOrganization(const QString& name)
{
    if (TopLevelNameExists(name, 0)) {
        ShowNotice(tr("The organization already exists."));
        return;
    }
    const int64_t id = m_store->AddOrganizationPath(name);
    if (id > 0) {
        VideoTalkOrganization_t record = EmptyRecord();
        m_store->GetOrganization(id, record);
        m_organizations.push_back(record);
        m_ui->treeDepartment->addTopLevelItem(MakeItem(name, id));
    }
    m_pAddDialog->CanCloseDialog();
}

void VideoTalkDepTreeWidget::AddChildOrganization(QTreeWidgetItem* parentItem, const QString& name)
{
    if (ChildNameExists(parentItem, name)) {
        ShowNotice(tr("The organization already exists."));
        return;
    }
    m_pAddDialog->CanCloseDialog();
    const int64_t parentId = GetItemOrganizationId(parentItem);
    VideoTalkOrganization_t record;
    record.parentId = parentId;
    record.name = name.toUtf8().toStdString();
    const int64_t id = m_store->AddOrganization(record);
    if (id <= 0)
        return;
    record.id = id;
    m_organizations.push_back(record);
    for (VideoTalkOrganization_t& org : m_organizations) {
        if (org.id == parentId)
            org.childIds.insert(id);
    }
    parentItem->addChild(MakeItem(name, id));
}

bool VideoTalkDepTreeWidget::IsAtMaxLevel() const
{
    QTreeWidgetItem* item = FirstSelectedItem();
    return item && ItemDepth(item) >= kMaxLevel;
}

bool VideoTalkDepTreeWidget::TopLevelNameExists(const QString& name, int64_t excludedId) const
{
    for (const VideoTalkOrganization_t& org : m_organizations) {
        if (org.parentId <= 0 && org.id != excludedId &&
            QString::compare(QString::fromUtf8(org.name.c_str()), name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool VideoTalkDepTreeWidget::ChildNameExists(QTreeWidgetItem* item, const QString& name) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (QString::compare(item->child(i)->text(0), name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool VideoTalkDepTreeWidget::SiblingNameExists(QTreeWidgetItem* item, const QString& name) const
{
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* sibling = parent->child(i);
        if (sibling != item && QString::compare(sibling->text(0), name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void VideoTalkDepTreeWidget::RenameInCopy(const QString& name, int64_t id)
{
    for (VideoTalkOrganization_t& org : m_organizations) {
        if (org.id == id)
            org.name = name.toUtf8().toStdString();
    }
}

void VideoTalkDepTreeWidget::OnItemChanged(QTreeWidgetItem* item, int)
{
    if (m_ignoreNextChange) {
        m_ignoreNextChange = false;
        return;
    }
    const QString text = item->text(0).trimmed();
    const int64_t id = GetItemOrganizationId(item);
    // A refusal writes the old name back; the change that causes is dropped.
    if (text.isEmpty()) {
        m_ignoreNextChange = true;
        ShowNotice(tr("Please input organization."));
        item->setText(0, m_oldName);
        return;
    }
    if (text != item->text(0)) {
        // Shown trimmed; the change this causes stores the name.
        item->setText(0, text);
        return;
    }
    if (item->parent()) {
        if (SiblingNameExists(item, text)) {
            m_ignoreNextChange = true;
            ShowNotice(tr("The organization already exists."));
            item->setText(0, m_oldName);
            return;
        }
    } else if (TopLevelNameExists(text, id)) {
        m_ignoreNextChange = true;
        ShowNotice(tr("The one level organization already exists."));
        item->setText(0, m_oldName);
        return;
    }
    VideoTalkOrganization_t record;
    GetItemOrganization(item, record);
    if (record.parentId == m_curOrganization.parentId && record.parentId != 0 &&
        QString::fromUtf8(m_curOrganization.name.c_str()) == text)
        return;
    // The page is told the renamed item's own identifier: the current record need not be that item's
    // when the edit began with a double click.
    if (m_store->UpdateOrganization(record) && item == m_pCurItem)
        emit SignalUpdateDep(id, text);
    m_curOrganization = EmptyRecord();
    m_store->GetOrganization(id, m_curOrganization);
    RenameInCopy(text, id);
}

void VideoTalkDepTreeWidget::OnDoubleClickDepTreeItem(QTreeWidgetItem* item, int)
{
    m_ignoreNextChange = true;
    m_oldName = item->text(0);
    VideoTalkOrganization_t record;
    emit SignalDoubleClickDepItem(GetItemOrganization(item, record));
}
