/*
 * Sets out how a caller drives the task dialog: choose the mode and hand over the store first,
 * then call SetTask, which reads both, and listen for SignalSaveTaskSuccessfully. The slots turn
 * input from the widgets into changes to the working task m_task, and the store sees them only
 * when OnSave runs. The getters give access to the dialog's own widgets and its working task
 * without passing on ownership.
 */
#pragma once

#include <vector>

#include <QString>

#include "RealPlayCtrl/monitorplaninfo.h"
#include "lxgui/lxcustomdialog.h"

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QTreeWidgetItem;
class QWidget;
class QChnlModel;
class QChnlView;
class QHorizontalHeaderButton;
class QRealPlayCtrl;
class QSplitControl;
class QTaskPlanPlayCtrlListener;
class QVideoWindow;
class QViewListCtrl;
class OptionWidgetManage;
class TaskPlanSchemeManager;
namespace MeridComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
}

// The "Task Editor": one task of a monitor plan (name, task time, split, and the channels each window
// cycles through), bound from the device trees or a saved view, previewed and saved to the plan store.
class QTaskWindow : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // Bounds of the task time in seconds, both included; 43200 seconds are 12 hours. The field's
    // validator and tooltip, TypedSpanTime and the message in OnSave share them.
    static constexpr int MinSpanTime = 5;
    static constexpr int MaxSpanTime = 43200;

    explicit QTaskWindow(QWidget* parent = nullptr);
    ~QTaskWindow() override;

    // Call it before SetTask, which either loads the named task or makes a new one depending on
    // this flag.
    void SetEditMode(bool edit) { m_editMode = edit; }
    // Lets OnSave delete a stored task that already has the chosen name; without it, that name is
    // refused.
    void SetReplaceExisting(bool replace) { m_replaceExisting = replace; }
    // The dialog does not delete the store, which must stay alive as long as the dialog uses it.
    // With no store, SetTask loads nothing and OnSave ends in a failure message.
    void SetSchemeManager(TaskPlanSchemeManager* store) { m_store = store; }
    // In new mode the task name passed in is not used; the first free "Task N" takes its place.
    void SetTask(const QString& planName, const QString& taskName);

    // A reference to the live copy: it changes with every edit and is valid only as long as the
    // dialog.
    const MonitorTask_t& WorkingTask() const { return m_task; }
    QLineEdit* NameField() const { return m_edtTaskName; }
    QLineEdit* TimeField() const { return m_edtTaskTime; }
    QVideoWindow* SplitWindow() const { return m_wndSplitWindow; }
    QSplitControl* SplitToolBar() const { return m_wndSplitToolBar; }
    QChnlView* Table() const { return m_tableView; }
    QChnlModel* TableModel() const { return m_model; }
    QHorizontalHeaderButton* TimeSpanHeaderButton() const { return m_btnAllTimeSpan; }
    QHorizontalHeaderButton* StreamHeaderButton() const { return m_btnAllStream; }
    QRealPlayCtrl* Preview() const { return m_wndPreview; }
    QPushButton* PreviewButton() const { return m_btnPreview; }
    MeridComponent::GroupTreeCtrl* GroupTree() const { return m_groupTree; }
    MeridComponent::RegionTreeCtrl* RegionTree() const { return m_regionTree; }
    QViewListCtrl* ViewTree() const { return m_viewTree; }
    bool IsGroupTreeMode() const { return m_treeMode; }

    // The label of a window with that many channels (-1: none bound yet).
    static QString WndText(int count);
    // Compares name, time, split and each window's channels, including their order. A window with
    // an empty list differs from a window with no entry.
    static bool IsSameTask(const MonitorTask_t& a, const MonitorTask_t& b);

signals:
    // Emitted once for each run of OnSave: false when the dialog stays open, true just before it
    // is accepted.
    void SignalSaveTaskSuccessfully(bool saved);

public slots:
    void OnSave();
    void OnCancel();
    void OnCloseBtmClicked() override;
    void OnColse();
    void OnTaskNameChanged();
    void OnTaskTimeChanged();
    void OnSplitChanged(SplitInfo_t split);
    void OnFocusChanged(int previous, int current);
    void OnWndChangeOrder(int first, int second);
    void OnSplitWndRClick(int wnd, int x, int y);
    void OnRemoveBinds();
    void OnRemoveAllBinds();
    void OnPlayChannel(int row);
    void OnMoveUpChannel(int row);
    void OnMoveDownChannel(int row);
    void OnDeleteChannel(int row);
    void OnUpdateAllTimeSpanBtn();
    void OnUpdateAllStreamTypeBtn();
    void OnUpdateAllTimeSpan(int seconds);
    void OnUpdateAllStreamType(int streamType);
    void OnClosePreview();
    void OnEmapReturn(int wnd);

    void OnGroupTreeClick(const QModelIndex& index, int button);
    void OnRegionTreeClick(const QModelIndex& index, int button);
    void OnGroupTreeDBClick(const QModelIndex& index);
    void OnRegionTreeDBClick(const QModelIndex& index);
    void OnAcceptDropSplitWnd(void* data, void* kind);
    void OnViewItemDBClick(QTreeWidgetItem* item, int column);
    void OnBindChannel();
    void OnBindIPC();
    void OnBindEmap();
    void OnBindDevChannels();
    void OnBindGroupChannels();
    void OnBindRegionChannels();
    void OnBindMultiPlay();

public:
    // Binding, also for the page's tests: a window of -1 is the selected window.
    void BindGroupTreeNode(qint64 id, int kind);
    void BindRegionTreeNode(qint64 id, int kind);
    void BindAllGroupChannels(qint64 groupId);
    void BindAllDeviceChannels(qint64 deviceId);
    void BindAllRegionChannels(qint64 regionId);
    void BindChannel(qint64 channelId, int wnd);
    void BindIpc(qint64 deviceId, int wnd);
    void BindEmap(qint64 mapId, int wnd);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitUi();
    void InitTrees();
    void HideAlarmControllers();
    void InitPreview();
    void Connect();
    void RefreshTaskView();
    void UpdateWndText(int wnd);
    bool AddChannelToWnd(int wnd, const ChnlInfo_t& chnl);
    void AttachSelectedWnd();
    void DropUnusedWindows();
    MonitorTask_t NewTask(const QString& name) const;
    MonitorTask_t ReferenceTask() const;
    bool CanBind(qint64 id, int kind) const;
    void BindChannelId(int wnd, const QString& channelId);
    void BindVisibleNodes(const std::vector<QStandardItem*>& nodes, bool regionTree);
    // The selected node of the tree shown, with its id and kind; false when none.
    bool SelectedNode(qint64& id, int& kind) const;
    // The span time the field holds, or -1 when it is not a whole number within the bounds.
    int TypedSpanTime() const;

    QString m_planName;
    // The name under which the store holds the task being edited, used to load, compare and modify
    // it; a rename updates it only after a successful save. In new mode it is the proposed name.
    QString m_startName;
    // The working copy. The table's model points to a list inside its channel map, so entries must
    // not be erased while the model is bound to them.
    MonitorTask_t m_task;
    TaskPlanSchemeManager* m_store = nullptr;
    bool m_editMode = false;
    bool m_replaceExisting = false;
    // Set once in the constructor: true when the configured device tree type is 0 or there are no
    // settings.
    bool m_treeMode = true;

    // The widgets created in InitUi are deleted through their Qt parents, so the destructor
    // deletes none of them.
    QWidget* m_form = nullptr;
    QWidget* m_wndLeftBar = nullptr;
    QPushButton* m_btnDev = nullptr;
    QWidget* m_wndDev = nullptr;
    QPushButton* m_btnView = nullptr;
    QWidget* m_wndView = nullptr;
    QPushButton* m_btnPreview = nullptr;
    QRealPlayCtrl* m_wndPreview = nullptr;
    QLineEdit* m_edtTaskName = nullptr;
    QLineEdit* m_edtTaskTime = nullptr;
    QVideoWindow* m_wndSplitWindow = nullptr;
    QSplitControl* m_wndSplitToolBar = nullptr;
    QChnlView* m_tableView = nullptr;
    QChnlModel* m_model = nullptr;
    QHorizontalHeaderButton* m_btnAllTimeSpan = nullptr;
    QHorizontalHeaderButton* m_btnAllStream = nullptr;
    QTaskPlanPlayCtrlListener* m_previewListener = nullptr;
    OptionWidgetManage* m_options = nullptr;
    MeridComponent::GroupTreeCtrl* m_groupTree = nullptr;
    MeridComponent::RegionTreeCtrl* m_regionTree = nullptr;
    // May be null, so the destructor checks it before telling the view manager to drop it.
    QViewListCtrl* m_viewTree = nullptr;
};
