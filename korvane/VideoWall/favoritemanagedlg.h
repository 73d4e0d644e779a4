#pragma once

#include <QMap>
#include <map>

#include "VideoWall/favoritetypes.h"
#include "lxgui/lxdialog.h"

class QModelIndex;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace LXGUI {
class LXCheckBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}

// The "Manage Favorite" dialog: the device tree with check boxes on the left, ">>" to file the checked
// channels and single-channel devices into the selected favourite, the favourites with add and delete
// buttons, and the entries of the favourite last clicked with a delete button and a check-all box. Every
// action goes to the favourite store at once; closing the dialog undoes nothing.
class FavoriteManageDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit FavoriteManageDlg(QWidget* parent = nullptr);

    QTreeWidget* FavoriteList() const { return m_wgtFavorite; }
    QTreeWidget* ChannelList() const { return m_treeWidget; }
    MeridComponent::GroupTreeCtrl* DeviceTree() const { return m_groupTree; }
    LXGUI::LXCheckBox* CheckAllBox() const { return m_checkBox; }
    QPushButton* MoveToButton() const { return m_btnMoveTo; }
    QPushButton* AddFavoriteButton() const { return m_btnAddFavorite; }
    QPushButton* DeleteFavoriteButton() const { return m_btnDeleteFavorite; }
    QPushButton* DeleteChannelButton() const { return m_btnDeleteChannel; }

public slots:
    void onShowChannels(QTreeWidgetItem* row, int column);
    void onBtnAddFavorite(bool checked);
    void onBtnDeleteFavorite(bool checked);
    void OnAddFavoriteMgrGroup(const QString& name);
    void OnMoveToFavorite();
    void OnBtnDeleteChannel(bool checked);
    void OnTreeWidgetItemChanged(QTreeWidgetItem* row, int column);
    void OnCheckAll();
    void OnGroupTreeItemChecked(const QModelIndex& index, bool checked);

private:
    void BuildForm();
    void ListFavorites();
    void SetCheckAllFromRows();
    QTreeWidgetItem* MakeChannelRow(int itemId, int groupId, const FavoriteChannel_t& channel, bool checked,
                                    const QIcon& icon) const;

    QTreeWidget* m_wgtFavorite = nullptr;
    QTreeWidget* m_treeWidget = nullptr;
    QWidget* m_wgtGroupTree = nullptr;
    QPushButton* m_btnGroupTree = nullptr;
    QPushButton* m_btnMoveTo = nullptr;
    QPushButton* m_btnAddFavorite = nullptr;
    QPushButton* m_btnDeleteFavorite = nullptr;
    QPushButton* m_btnDeleteChannel = nullptr;
    LXGUI::LXCheckBox* m_checkBox = nullptr;
    MeridComponent::GroupTreeCtrl* m_groupTree = nullptr;
    MeridModel::GroupTreeModel* m_groupModel = nullptr;

    QMap<int, int> m_checkMarks;  // ITEMID -> check state last seen in the channel list
    std::map<int, FavoriteGroup_t> m_groups;
    std::map<int, FavoriteChannel_t> m_items;
    int m_shownGroupId = -1;  // the favourite whose entries the channel list shows
};
