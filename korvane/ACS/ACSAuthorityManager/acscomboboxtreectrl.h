#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsdevicetree.h"

class QLabel;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class RightManagerAnalyse;
namespace Facetta {
class VoComboBox;
}
namespace LXGUI {
class LXLineEdit;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

// The door and device picker of the access-control and intercom editors: an editable combo box that drops
// down the device tree. Single selection picks a door (door tree) or a device (device tree) with a click
// and reports it through SignalSeletedNode; with check boxes on, ticks keep a list of ids and a text of
// names each followed by ";". Read-only, a label (single) or a read-only line edit (multiple) stands in for
// the combo box. Offline devices and the doors of offline controllers cannot be picked.
class AcsComboBoxTreeCtrl : public QWidget
{
    Q_OBJECT
public:
    // The device manager feeds the trees; the tree-expand object gives the door tree its sub-controllers;
    // the authority database tells which doors are switched off. A null one leaves out what needs it.
    explicit AcsComboBoxTreeCtrl(QWidget* parent = nullptr, MeridLogic::IDeviceManager* deviceManager = nullptr,
                                 MeridModel::ACSTreeModelExpand* treeExpand = nullptr,
                                 RightManagerAnalyse* rightManager = nullptr);
    ~AcsComboBoxTreeCtrl() override;

    // For forms built before their page knows the services; takes effect at the next SetTreeType.
    void SetServices(MeridLogic::IDeviceManager* deviceManager, MeridModel::ACSTreeModelExpand* treeExpand,
                     RightManagerAnalyse* rightManager);

    // Tree kind 0 door tree, 1 device tree; device family 1 video intercom, any other access control.
    void SetTreeType(int treeKind, int deviceFamily);
    void SetText(const QString& text);
    // Undoes the last pick.
    void RefreshText();
    int64_t GetSelectedId() const { return m_selectedId; }
    void SetSelectedId(int64_t id);
    void GetSelectedIds(QList<int64_t>& ids) const { ids = m_selectedIds; }
    void SetSelectedIds(const QList<int64_t>& ids);
    void SetDisabledIds(const QList<int64_t>& ids);
    void HideNodeDevice(const QSet<qint64>& deviceIds);
    void SetCheckable(bool checkable);
    void SetReadOnly(bool readOnly);
    void ShowTreePopup(bool show);

    AcsDeviceTree* Popup() const { return m_popup; }
    Facetta::VoComboBox* Combo() const { return m_cmbDataSelect; }

signals:
    void SignalSeletedNode(int64_t id);

public slots:
    void OnClicked(const QModelIndex& index, int button);
    void OnDBClicked(const QModelIndex& index);
    void OnChecked(const QModelIndex& index, bool checked);
    void OnSelectCmbController();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupUi();
    void Pick(const QModelIndex& index);
    void PlacePopup();
    void RefreshTreeState();
    int RefreshNodeState(const QModelIndex& index);
    void ApplyCheck(const QModelIndex& index, bool checked);
    bool IsNodeOnline(int64_t id, int kind) const;
    void AppendSelectedName(const QString& name);
    void RemoveSelectedName(const QString& name);
    void ExpandNode(QStandardItem* item);
    bool IsVisibleItem(QStandardItem* item) const;
    QString PlaceholderText() const;

    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;

    QLabel* m_lblName = nullptr;
    LXGUI::LXLineEdit* m_lineDataReadOnly = nullptr;
    Facetta::VoComboBox* m_cmbDataSelect = nullptr;
    // Owned, but the parent may have deleted it first (the picker can sit further down the parent).
    QPointer<AcsDeviceTree> m_popup;
    QStandardItemModel* m_model = nullptr;

    int64_t m_selectedId = 0;
    int m_mode = -1;               // the node kind that can be picked: 2 device, 3 door
    bool m_readOnly = false;
    QList<int64_t> m_disabledIds;
    int m_popupHeight = 330;
    int64_t m_previousId = 0;
    QString m_text;
    QList<int64_t> m_selectedIds;
    bool m_checkable = false;
    std::vector<QStandardItem*> m_visibleItems;
};
