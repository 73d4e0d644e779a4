#pragma once

#include <QSet>
#include <QTreeView>

class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;

namespace MeridLogic {
class IDeviceManager;
}

namespace MeridComponent {

// The device tree control of the client components: shows a tree model of the model library, can hide
// channel and e-map nodes and devices of given types, and reports clicks with the mouse button.
class GroupTreeCtrl : public QTreeView
{
    Q_OBJECT
public:
    explicit GroupTreeCtrl(QWidget* parent = nullptr);

    void SetDeviceManager(MeridLogic::IDeviceManager* manager);
    void SetModel(QStandardItemModel* model);
    void HideNodeEmap(bool hide);
    void HideNodeChannel(bool hide);
    void AddDeviceBlackList(int deviceType);
    // Makes the item current and visible; null does nothing.
    void SelectItem(QStandardItem* item);
    QStandardItem* GetSelectedItem() const;
    // The model item at an index of this view.
    QStandardItem* ItemAt(const QModelIndex& index) const;

signals:
    void SignalClicked(QModelIndex index, int button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The tree models build their nodes afresh on every change of the device list or a device's state:
    // the current node is kept by its kind and id across the rebuild.
    void RememberCurrent();
    void RestoreCurrent();

    QStandardItemModel* m_source = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    int m_rememberedKind = 0;
    qint64 m_rememberedId = -1;
};

} // namespace MeridComponent
