#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "lxgui/lxcustomdialog.h"

class QModelIndex;
class QStandardItemModel;
class QWidget;

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
struct ChannelRecord;
}

// What the "Copy to" windows of the scheme editors have in common: a device tree with check boxes that opens
// above its parent (the editor's copy button), remembers the checked nodes and, on OK, hands the source
// identifiers the checked nodes stand for to the editor in one signal and closes. Which nodes the tree offers
// and which identifier a node makes are the concrete window's.
class SchemeCopyToPopup : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    ~SchemeCopyToPopup() override;

    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }

signals:
    // Never empty; at most once.
    void SignalCopyTo(QList<QString> targets);

public slots:
    void OnOk();
    void OnCancel();
    void OnGroupTreeChkChanged(const QModelIndex& index, bool checked);

protected:
    // formName names the central widget, as each window's form does.
    SchemeCopyToPopup(const QString& formName, QWidget* parent);

    // Builds the checkable tree over model into the window; the caller then narrows what it lists.
    MeridComponent::GroupTreeCtrl* CreateTree(MeridLogic::IDeviceManager* devices, QStandardItemModel* model);
    // Lays the tree into the window once it lists what it should.
    void PlaceTree();
    QWidget* TreeHolder() const { return m_treeHolder; }

    // The source identifier a checked node stands for, empty when it stands for none.
    virtual QString SourceOf(int nodeKind, qint64 nodeId) const = 0;
    // The device a checked node belongs to when that device is online, else -1 (a removed device or channel
    // has none); channel receives the node's channel when the node is one.
    static qint64 OnlineDeviceOf(MeridLogic::IDeviceManager* devices, int nodeKind, qint64 nodeId, bool& channelFound,
                                 MeridLogic::ChannelRecord& channel);

private:
    void PlaceAboveParent();

    QWidget* m_treeHolder = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    // Checked nodes by kind and identifier: the tree model builds its items afresh whenever a device comes,
    // goes or changes state, so item pointers would not outlive the popup.
    QSet<QPair<int, qint64>> m_checked;
};
