#pragma once

#include <vector>

#include <QModelIndex>
#include <QSet>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class DoorGroupEditHost;
class QStandardItem;
struct DoorGroupEditWidgetForm;
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXComboBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class ACSGroupTreeModel;
}

// The modal add and edit dialog of one door group: its name, its time zone and its doors, checked in a
// tree of the access-control controllers. OK checks the input against the other groups and the
// controllers' time-zone slots and hands the group to the host, which stores it; the dialog closes once it
// is stored and stays open with the input when the store refuses it. Cancel asks the host to show its
// current group again. Doors the tree does not offer while the dialog is open
// (offline controllers, doors switched off in their door parameters) stay in an edited group as stored.
class DoorGroupEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // Longest name, in bytes of the local 8-bit encoding.
    static constexpr int kNameBytes = 20;

    // Uses the services' device manager, tree-expand object and authority database; the host (usually the
    // list page, also the Qt parent) receives the results and may be null.
    DoorGroupEditWidget(const ACSServices& services, DoorGroupEditHost* host, QWidget* parent = nullptr);
    ~DoorGroupEditWidget() override;

    // The all-day time zone, then every stored time zone but the special ones; the first is selected.
    void InitTimeZones();
    // Loads the group (an empty one for null) and its stored doors. Mode 0 only shows, 1 adds, 2 edits.
    void SetDoorGroup(const DoorGroup_t* group, int mode);
    void CenterOnScreen();

    // What a test reads and drives.
    const DoorGroup_t& Group() const { return m_group; }
    int Mode() const { return m_mode; }
    const std::vector<DoorGroupDoor_t>& OldDoors() const { return m_oldDoors; }
    const std::vector<DoorGroupDoor_t>& NewDoors() const { return m_newDoors; }
    Facetta::LXLineEditEx* NameEdit() const;
    LXGUI::LXComboBox* TimeZoneBox() const;
    MeridComponent::GroupTreeCtrl* DoorTree() const;

public slots:
    void OnBtnOkClicked();
    void OnBtnCancelClicked();
    void OnEditChanged(const QString& text);
    void OnGroupItemChecked(const QModelIndex& index, bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshCheckMarks();
    void RefreshCheckMarks(QStandardItem* item);
    // The doors checked in the tree, then the stored doors the tree keeps from the operator.
    void CollectNewDoors();
    void PromptAtName(const QString& text);
    void Notice(const QString& text);

    ACSServices m_services;
    DoorGroupEditHost* m_host = nullptr;
    DoorGroupEditWidgetForm* m_pUi = nullptr;
    MeridModel::ACSGroupTreeModel* m_treeModel = nullptr;
    DoorGroup_t m_group;
    int m_mode = 0;
    std::vector<DoorGroupDoor_t> m_oldDoors;
    std::vector<DoorGroupDoor_t> m_newDoors;
    // The door channels of the stored doors, which the tree shows checked.
    QSet<qint64> m_groupChannelIds;
    // What the tree hides since the dialog was last shown.
    QSet<qint64> m_hiddenChannels;
    QSet<qint64> m_hiddenDevices;
    bool m_cancelling = false;
};
