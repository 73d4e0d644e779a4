// Searching, expanding and collapsing all, copying the device tree and linking door stations.
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"

#include <algorithm>
#include <iterator>

#include <QTreeWidgetItem>

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkrelatedevicedlg.h"
#include "ui_videotalkdeptreewidget.h"

namespace {
// The search and the expand-all walk look at the first five levels only.
constexpr int kSearchLevels = 5;

bool Matches(const QTreeWidgetItem* item, const QString& upperKeyword)
{
    return item->text(0).toUpper().contains(upperKeyword);
}

void Take(QTreeWidgetItem* item)
{
    item->setExpanded(true);
    item->setSelected(true);
}
} // namespace

void VideoTalkDepTreeWidget::OnClickDepartmentTreeSeartchBtn(QString& strKeyword)
{
    strKeyword = strKeyword.trimmed();
    if (strKeyword.isEmpty()) {
        OnClickClearTreeSeartchBtn();
        return;
    }
    m_ignoreNextChange = false;
    RebuildTree(true);
    const QString keyword = strKeyword.toUpper();
    // found[n]: a match was taken at level n, or below an item of level n, under this top-level item.
    bool found[kSearchLevels + 1] = {};
    ACSTreeWidget* tree = m_ui->treeDepartment;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (Matches(top, keyword) && !found[1]) {
            Take(top);
            found[1] = true;
            continue;
        }
        SearchChildren(top, 2, keyword, found);
        if (found[2])
            top->setExpanded(true);
        else
            top->setHidden(true);
        std::fill(std::begin(found), std::end(found), false);
    }
    if (tree->topLevelItemCount() > 0) {
        if (QTreeWidgetItem* selected = FirstSelectedItem())
            emit SignalClickDepItem(GetItemOrganizationId(selected));
    }
}

void VideoTalkDepTreeWidget::SearchChildren(QTreeWidgetItem* item, int level, const QString& keyword, bool* found)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (level == kSearchLevels) {
            if (Matches(child, keyword) && !found[level]) {
                Take(child);
                found[level] = true;
            } else {
                child->setHidden(true);
                child->setSelected(false);
            }
            continue;
        }
        if (Matches(child, keyword) && !found[level]) {
            Take(child);
            found[level] = true;
            continue;
        }
        SearchChildren(child, level + 1, keyword, found);
        if (found[level + 1]) {
            child->setExpanded(true);
            found[level] = true;
        } else {
            child->setHidden(true);
        }
    }
}

void VideoTalkDepTreeWidget::OnClickClearTreeSeartchBtn()
{
    m_ignoreNextChange = false;
    RebuildTree(false);
    if (QTreeWidgetItem* selected = FirstSelectedItem())
        emit SignalClickDepItem(GetItemOrganizationId(selected));
}

void VideoTalkDepTreeWidget::expandAllTreeWidgetItem()
{
    ExpandOrShrinkAll(true);
}

void VideoTalkDepTreeWidget::ShrinkAllTreeWidgetItem()
{
    ExpandOrShrinkAll(false);
}

void VideoTalkDepTreeWidget::ExpandOrShrinkAll(bool expand)
{
    ACSTreeWidget* tree = m_ui->treeDepartment;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ExpandOrShrinkBelow(tree->topLevelItem(i), 1, expand);
}

void VideoTalkDepTreeWidget::ExpandOrShrinkBelow(QTreeWidgetItem* item, int depth, bool expand)
{
    if (depth > kSearchLevels)
        return;
    item->setExpanded(expand);
    if (GetItemOrganizationId(item) == m_curOrganization.id)
        item->setSelected(true);
    for (int i = 0; i < item->childCount(); ++i)
        ExpandOrShrinkBelow(item->child(i), depth + 1, expand);
}

void VideoTalkDepTreeWidget::OnSyncDepFromDeviceTree()
{
    if (!AskYes(tr("Are you sure to sync the organization from the device tree?")))
        return;
    if (m_store->SyncOrganizationsFromDeviceTree())
        ShowNotice(tr("The organization sync ok."));
    else
        ShowNotice(tr("The organization sync error."));
    ReloadOrganizations(0);
}

void VideoTalkDepTreeWidget::OnRelateDevice(int64_t iDepID)
{
    if (!m_pRelateDialog)
        m_pRelateDialog = new VideoTalkRelateDeviceDlg(this, m_store);
    m_pRelateDialog->SetRelateDeviceInfo(m_curOrganization.deviceIds, m_curOrganization.id,
                                         QString::fromUtf8(m_curOrganization.name.c_str()));
    if (m_pRelateDialog->exec() == 1) {
        VideoTalkOrganization_t record = EmptyRecord();
        m_store->GetOrganization(iDepID, record);
        m_pRelateDialog->GetRelateDevices(record.deviceIds);
        m_store->UpdateOrganization(record);
    }
    delete m_pRelateDialog;
    m_pRelateDialog = nullptr;
}
