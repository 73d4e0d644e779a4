#pragma once

#include <cstdint>

#include <QModelIndex>
#include <QWidget>

class QResizeEvent;

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace Ui {
class VideoTalkQuerySelectTree;
}

// The small fixed-size popup through which an intercom record query page picks the one door station whose
// records it queries: the application's device group tree narrowed to groups and door stations. A click on
// a station reports its id; a click on anything else reports nothing. The page owns the popup, turns it into
// a Qt popup window, shows it under its device field and hides it again; hiding keeps the tree as it was.
class VideoTalkQuerySelectTree : public QWidget
{
    Q_OBJECT
public:
    // The device manager and the shared group tree model are borrowed for the popup's lifetime.
    VideoTalkQuerySelectTree(MeridLogic::IDeviceManager* deviceManager, MeridModel::GroupTreeModel* groupTreeModel,
                             QWidget* parent);
    ~VideoTalkQuerySelectTree() override;

signals:
    void SignalDeviceSelected(int64_t iDeviceID);

protected slots:
    // Reads the tree's selected item, not the arguments: the item is the node the operator just clicked.
    void OnGroupTreeClicked(QModelIndex iIndex, int iMouseButton);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitGroupTree(MeridLogic::IDeviceManager* deviceManager, MeridModel::GroupTreeModel* groupTreeModel);

    Ui::VideoTalkQuerySelectTree* m_pUi = nullptr;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
};
