#pragma once

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "View/splitinfo.h"

class LinkVideoBinder;
class PixmapButtonEx;
class QAlarmVideoModel;
class QButtonGroup;
class QStandardItem;
class QStandardItemModel;
class QStyleTableView;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}

// The "Link Video" page of the access-control event linkage editor: the linked video (layout and what
// each window shows) and the linked doors (each kept always open or always closed) of the scheme on screen.
// The page stores nothing; the editor loads both parts into it when it shows a scheme and reads them back
// before it leaves it or saves.
//
// The Video half binds nodes of the shared device tree to the windows of a split preview; the Door half,
// offered for a controller's alarm inputs only, lists the doors checked in a door tree. Door rows are
// always added through a queued call of the page to itself.
class ACSEventVideoEditor : public QWidget
{
    Q_OBJECT
public:
    struct Form;

    explicit ACSEventVideoEditor(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSEventVideoEditor() override;

    void SetLinkVideoInfo(const LinkVideoInfo_t& info);
    // The layout and the bindings of its windows (bindings parked by a smaller layout are left out).
    // Always 0.
    int GetLinkVideoInfo(LinkVideoInfo_t& info) const;
    void SetLinkDoorInfo(const QList<LinkDoor_t>& doors);
    // The listed doors that are still doors, once each, in ascending order of their identifier text.
    // Always 0.
    int GetLinkDoorInfo(QList<LinkDoor_t>& doors);
    // Whether the door half is offered (an alarm input of a controller is being edited).
    void SetDoorPageEnabled(bool enabled);
    bool IsDoorPageEnabled() const { return m_doorPageEnabled; }

    // What the page shows, for its owner and its tests.
    const Form& GetForm() const { return *m_ui; }
    QAlarmVideoModel* VideoModel() const { return m_videoModel; }
    MeridComponent::GroupTreeCtrl* DeviceTree() const { return m_deviceTree; }
    MeridComponent::GroupTreeCtrl* DoorTree() const { return m_doorTree; }
    MeridComponent::GroupTreeCtrl* CurrentTree() const { return m_currentTree; }
    QStyleTableView* DoorTable() const { return m_doorTable; }
    QStandardItemModel* DoorTableModel() const { return m_doorTableModel; }

signals:
    void SignalLoadLinkDoorInfo(QString doorId, bool alwaysOpen);

public slots:
    // Video half.
    void OnDeleteChannel(int row);
    void OnTableViewRowChanged();
    void OnFocusChanged(int previous, int current);
    void OnWndChangeOrder(int a, int b);
    void OnUpdateSplit(SplitInfo_t info);
    void OnAcceptDropSplitWnd(void* data, void* kind);
    void OnGroupTreeDBClick(const QModelIndex& index);
    void OnGroupTreeClick(const QModelIndex& index, int button);
    void OnSearchChanged();
    void OnSplitWndRClick(int window, int x, int y);
    void OnRemoveBinds();
    void OnRemoveAllBinds();
    void OnBtnGroupClicked(int id);
    // Door half.
    void OnDoorTableClicked(const QModelIndex& index);
    void OnCmbDoorControlChanged(int index);
    void OnBtnDelDoorClicked();
    void OnLoadLinkDoorInfo(QString doorId, bool alwaysOpen);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void RetranslateUi();
    void SetupSwitch();

    // Video half.
    void CreateDeviceTree();
    void ShowVideoHalf();

    // Door half.
    void CreateDoorTable();
    void CreateDoorTree();
    void ShowDoorHalf();
    PixmapButtonEx* MakeDeleteButton();
    void ClearDoorTable();
    // Adds the door rows already asked for, so that the table is complete before it is read or emptied.
    void FlushPendingDoorRows();
    bool DoorTableHolds(const QString& doorId) const;
    // Lists the checked doors of the door tree, with their remembered choice (Always Open when none).
    void ListCheckedDoors(bool useRememberedChoice);
    bool IsDoorItem(const QStandardItem* item) const;
    QStandardItem* DoorNode(qint64 doorId) const;
    void CloseControlBox();

    Form* m_ui;
    ACSServices m_services;

    QAlarmVideoModel* m_videoModel = nullptr;
    LinkVideoBinder* m_binder = nullptr;
    MeridComponent::GroupTreeCtrl* m_currentTree = nullptr;
    MeridComponent::GroupTreeCtrl* m_deviceTree = nullptr;

    MeridModel::GroupTreeModel* m_doorTreeModel = nullptr;
    MeridComponent::GroupTreeCtrl* m_doorTree = nullptr;
    QStyleTableView* m_doorTable = nullptr;
    QStandardItemModel* m_doorTableModel = nullptr;
    // The control choice of every door loaded or listed, by door identifier text; a deleted row's door
    // stays, so that listing it again brings its choice back.
    QMap<QString, LinkDoor_t> m_doorMap;
    QPersistentModelIndex m_openControlCell;
    QButtonGroup* m_switchGroup = nullptr;
    bool m_doorPageEnabled = false;
};
