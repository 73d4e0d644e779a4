#pragma once

#include <list>
#include <map>
#include <string>

#include <QWidget>

#include "FormView/IOTReport/checkedchannel.h"

class QModelIndex;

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
class QComboxDevTree;
}

// The pop-up channel picker of the report pages: the device tree with check boxes and "OK". OK reports the
// checked channels' identifiers and clears the checks. At most kMaxChecked channels stay checked.
class QComboxDevTree : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChecked = 36;

    QComboxDevTree(MeridLogic::IDeviceManager* devices, QWidget* parent = nullptr);
    ~QComboxDevTree() override;

    MeridComponent::GroupTreeCtrl* TreeCtrl() const { return m_pGroupTreeCtrl; }
    QWidget* OkButton() const;

signals:
    void sgnOK(std::list<std::string> channels);

public slots:
    void OnBtnOKClicked();
    void OnGroupTreeClicked(const QModelIndex& index, int button);
    void OnGroupTreeChecked(const QModelIndex& index, bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::QComboxDevTree* ui = nullptr;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    std::list<std::string> m_listChannels;
    std::map<std::string, CheckedChannel> m_mapCheckedChannel;
};
