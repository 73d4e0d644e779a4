#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QWidget>

#include "meridlogic/videotalkpersonrecords.h"

class AddGroup;
class QTreeWidgetItem;
class VideoTalkPersonDataManage;
class VideoTalkRelateDeviceDlg;

namespace Ui {
class VideoTalkDepTreeWidget;
}

using MeridLogic::VideoTalkOrganization_t;

// The intercom organisations as a tree beside the resident list: add (five levels at most for new ones),
// rename in place, delete, link door stations, search, expand or collapse all and copy the device tree's
// organisations. Every change goes through the person data store; the tree keeps its own copy of the
// store's list and builds from that copy only. Tells the resident page which organisation is chosen.
class VideoTalkDepTreeWidget : public QWidget
{
    Q_OBJECT
public:
    // The store is the application's person data (VideoTalkPersonDataManage::Instance()).
    explicit VideoTalkDepTreeWidget(QWidget* parent = nullptr);
    ~VideoTalkDepTreeWidget() override;

    // Reloads the store's organisations and rebuilds the tree with the first top-level one selected.
    void ReloadOrganizations(int unused);
    // The first selected organisation (0 for none); it also becomes the current record.
    int64_t GetCurrentOrganizationId();
    void SelectFirstOrganization();
    // Items built from now on take the flag: editable in place, right-click menus.
    void SetEditable(bool editable);
    // The first selected organisation's names from the top down, joined by "\"; empty for none.
    QString GetSelectedOrganizationPath();
    void DeselectAll();
    bool HasTopLevelItemNamed(const QString& name);

signals:
    // The organisation the resident page is to show; 0 for none.
    void SignalClickDepItem(qint64 iDepID);
    void SignalClickTree(QTreeWidgetItem* pClickItem, bool bLeft);
    // The organisation the page shows was renamed.
    void SignalUpdateDep(int64_t iDepartmentID, QString strName);
    void SignalDoubleClickDepItem(QString strCurDep);
    void SignalAddDepFailed(QString& strError);

private slots:
    void OnAddDepartment();
    void OnNewDepartment(QString strName);
    void OnSaveAndNewDepartment(qlonglong iUniqueID, QString strName);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnClickDepTreeItem(QTreeWidgetItem* item, int column);
    void OnClickDepartmentTreeSeartchBtn(QString& strKeyword);
    void OnClickClearTreeSeartchBtn();
    void OnClicked(QTreeWidgetItem* pClickItem, bool bLeft);
    void OnDoubleClickDepTreeItem(QTreeWidgetItem* item, int column);
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnSyncDepFromDeviceTree();
    void expandAllTreeWidgetItem();
    void ShrinkAllTreeWidgetItem();
    void OnRelateDevice(int64_t iDepID);

private:
    void SetupButtons();
    // Building from the own copy.
    void RebuildTree(bool noSelect);
    std::vector<VideoTalkOrganization_t> CollectTopLevel();
    std::vector<VideoTalkOrganization_t> CollectChildren(const VideoTalkOrganization_t& org);
    void BuildItems(QTreeWidgetItem* parent, const std::vector<VideoTalkOrganization_t>& orgs);
    QTreeWidgetItem* MakeItem(const QString& name, int64_t id) const;
    // Menus.
    void ShowItemMenu(QTreeWidgetItem* item);
    void ShowEmptyAreaMenu();
    void DeleteOrganization(QTreeWidgetItem* item);
    void RunNameDialog();
    // Adding.
    void AddTopLevelOrganization(const QString& name);
    void AddChildOrganization(QTreeWidgetItem* parentItem, const QString& name);
    void AddFromDialog(const QString& name);
    bool IsAtMaxLevel() const;
    // Duplicate names, letter case ignored.
    bool TopLevelNameExists(const QString& name, int64_t excludedId) const;
    bool ChildNameExists(QTreeWidgetItem* item, const QString& name) const;
    bool SiblingNameExists(QTreeWidgetItem* item, const QString& name) const;
    void RenameInCopy(const QString& name, int64_t id);
    // Searching: visits the children of an item of the given level against the found flags.
    void SearchChildren(QTreeWidgetItem* item, int level, const QString& keyword, bool* found);
    void ExpandOrShrinkAll(bool expand);
    void ExpandOrShrinkBelow(QTreeWidgetItem* item, int depth, bool expand);
    // Items and records.
    static int64_t GetItemOrganizationId(const QTreeWidgetItem* item);
    QString GetItemOrganization(QTreeWidgetItem* item, VideoTalkOrganization_t& record);
    void LoadCurrentOrganization(VideoTalkOrganization_t& record, int64_t id);
    static int ItemDepth(const QTreeWidgetItem* item);
    // Whether an x of the widget lies in the branch band of an item of that depth.
    static bool InBranchBand(int depth, int x);
    static VideoTalkOrganization_t EmptyRecord();
    QTreeWidgetItem* FirstSelectedItem() const;
    void ShowNotice(const QString& text);
    bool AskYes(const QString& text);

    std::unique_ptr<Ui::VideoTalkDepTreeWidget> m_ui;
    VideoTalkPersonDataManage* m_store = nullptr;
    std::vector<VideoTalkOrganization_t> m_organizations;
    bool m_addAtTopLevel = false;
    VideoTalkOrganization_t m_curOrganization;
    QList<int64_t> m_placedIds;
    AddGroup* m_pAddDialog = nullptr;
    VideoTalkRelateDeviceDlg* m_pRelateDialog = nullptr;
    bool m_editable = true;
    QTreeWidgetItem* m_pCurItem = nullptr;
    QString m_oldName;
    bool m_ignoreNextChange = false;
};
