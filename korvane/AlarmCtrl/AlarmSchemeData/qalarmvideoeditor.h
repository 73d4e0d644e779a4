#pragma once

#include <QModelIndex>
#include <QWidget>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class LinkVideoBinder;
class QAlarmVideoModel;
class QAlarmVideoView;
class QHBoxLayout;
class QSplitControl;
class QVideoWindow;
class QVBoxLayout;

namespace MeridComponent {
class GroupTreeCtrl;
}

// The linked-video page of a scheme: sources of the device tree (channels, cameras, a recorder's multi-play
// picture, e-maps, whole devices and groups) are bound to the windows of a pop-up layout by double click,
// menu or drag; the preview names each window's source and the table below edits the bindings. It edits
// a private copy of one record; bindings cut off by a smaller layout are kept aside and come back when the
// layout grows again.
class QAlarmVideoEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmVideoEditor(QWidget* parent = nullptr);
    ~QAlarmVideoEditor() override;

    void SetLinkVideoInfo(const LinkVideoInfo_t& info);
    int GetLinkVideoInfo(LinkVideoInfo_t* info) const;

    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }
    QVideoWindow* Preview() const { return m_preview; }
    QAlarmVideoView* Table() const { return m_table; }
    QAlarmVideoModel* Model() const { return m_model; }
    QSplitControl* SplitControl() const { return m_splitControl; }

public slots:
    void OnDeleteChannel(int row);
    void OnTableViewRowChanged();
    void OnFocusChanged(int previous, int current);
    void OnWndChangeOrder(int a, int b);
    void OnUpdateSplit(SplitInfo_t info);
    void OnAcceptDropSplitWnd(void* data, void* kind);
    void OnGroupTreeDBClick(const QModelIndex& index);
    void OnGroupTreeClick(const QModelIndex& index, int button);
    void OnBindMultiPlay();
    void OnBindIPC();
    void OnBindChannel();
    void OnBindEmap();
    void OnSplitWndRClick(int window, int x, int y);
    void OnRemoveBinds();
    void OnRemoveAllBinds();
    void OnBindDevChannels();
    void OnBindGroupChannels();
    void DealWithAlarmhostTree();

private:
    void SetupUi();
    void BuildDeviceTree();

    QHBoxLayout* m_horizontalLayout = nullptr;
    QWidget* m_wndDev = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    QVideoWindow* m_preview = nullptr;
    QWidget* m_wndSplitBtn = nullptr;
    QSplitControl* m_splitControl = nullptr;
    QAlarmVideoView* m_table = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    QAlarmVideoModel* m_model = nullptr;
    LinkVideoBinder* m_binder = nullptr;
};
