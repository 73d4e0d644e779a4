#pragma once

#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QAbstractItemView;
class QAlarmVideoModel;
class QVideoWindow;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// The linked video of one scheme as the linked-video pages edit it (the general scheme editor's and the
// access-control one's): nodes of a device tree bound to the windows of a split preview, the table of bound
// windows kept in step with the preview's focus, and layouts that park the bindings of the windows they cut
// off and bring them back when the windows return. It holds a private copy of one record; the page owns the
// preview, the table and its model, and hands the operator's actions here.
class LinkVideoBinder : public QObject
{
    Q_OBJECT
public:
    // devices and treeModel may be null: nothing is then bound from the tree.
    LinkVideoBinder(QVideoWindow* preview, QAbstractItemView* table, QAlarmVideoModel* model,
                    MeridLogic::IDeviceManager* devices, MeridModel::GroupTreeModel* treeModel, QObject* parent);

    // The tree whose visible nodes a group or a device of many channels binds, and whose double clicks bind.
    void SetTree(MeridComponent::GroupTreeCtrl* tree) { m_tree = tree; }

    void SetInfo(const LinkVideoInfo_t& info);
    // The layout and the bindings of its windows; parked bindings are left out.
    void GetInfo(LinkVideoInfo_t& info) const;

    static QString VideoSource(qint64 id, int number);
    static LinkVideoChannel_t NewBinding(const QString& id, int streamType);

    // Each false when nothing was bound (no such window, not a video channel).
    bool SetWndLinkVideo(int window, const LinkVideoChannel_t& binding);
    // window -1: the selected one.
    bool BindChannel(qint64 channelId, int window);
    bool BindIPC(qint64 deviceId, int window);
    bool BindEmap(qint64 mapId, int window);
    // A camera binds itself; another device its visible nodes, from the selected window on.
    void BindDeviceChannels(qint64 deviceId);
    // The group's visible nodes, from the selected window on.
    void BindGroupChannels(qint64 groupId);
    void BindNode(qint64 id, int kind);
    int DeviceTypeOf(qint64 deviceId) const;

    // The operator's actions on the tree, the preview and the table.
    void BindDoubleClicked(const QModelIndex& index);
    void BindDropped(void* data, void* kind);
    void SwapWindows(int a, int b);
    void RemoveSelectedBind();
    void RemoveAllBinds();
    void DeleteRow(int row);
    void ChangeSplit(const SplitInfo_t& info);

public slots:
    void OnFocusChanged(int previous, int current);
    void OnTableViewRowChanged();

private:
    void BindVisibleItems(int kind, qint64 id);
    void UpdateWndText(int window);
    void UpdateAllWndText();
    void SelectTableRowOfWindow(int window);
    void ConnectTableSelection(bool on);
    void ConnectPreviewFocus(bool on);

    QVideoWindow* m_preview;
    QAbstractItemView* m_table;
    QAlarmVideoModel* m_model;
    MeridLogic::IDeviceManager* m_devices;
    MeridModel::GroupTreeModel* m_treeModel;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;

    LinkVideoInfo_t m_info;
    // Bindings of windows that a smaller layout cut off, kept for the layout growing again; never handed out.
    QMap<int, LinkVideoChannel_t> mapHiddenLinkVideo;
};
