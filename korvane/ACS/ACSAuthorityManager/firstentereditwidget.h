#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class AcsComboBoxTreeCtrl;
class ACSUserSelectWidget;
class IFirstEnterEditOwner;
class QListSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class UnSelPersonModel;
struct FirstEnterEditWidgetForm;
namespace LXGUI {
class LXComboBox;
}
namespace MeridModel {
struct _PERSON;
}

// The dialog in which the operator adds a first-card rule or changes one: its door, time zone, status and
// the persons whose card opens the door first. Save hands the rule to its host, the page that is its
// parent, which stores it; once stored, the dialog stores the rule's persons, closes, and has the rule and
// its persons' marks downloaded to the door's controller. Without a host Save only closes.
class FirstEnterEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    enum SelectedColumn { SelCheck = 0, SelNumber, SelName, SelDepartment, SelOperation, SelColumns };
    enum CandidateColumn { CandCheck = 0, CandNumber, CandName, CandDepartment, CandColumns };

    // The parent is the host when it takes rules (IFirstEnterEditOwner). The device manager, tree model,
    // authority database and person store of the services are used; none is owned.
    explicit FirstEnterEditWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~FirstEnterEditWidget() override;

    // Mode 1 adds (a fresh rule with its new key), 2 edits; called once before the dialog runs.
    void SetFirstEnterInfo(const Nexa::AcsFirstEnterCard_t* rule, int mode);

    // What a test reads and drives.
    AcsComboBoxTreeCtrl* DoorPicker() const;
    LXGUI::LXComboBox* TimeZoneChoice() const;
    LXGUI::LXComboBox* StatusChoice() const;
    ACSUserSelectWidget* PersonPicker() const;
    QStandardItemModel* SelectedModel() const { return m_selectedModel; }
    UnSelPersonModel* CandidateModel() const { return m_candidateModel; }
    const Nexa::AcsFirstEnterCard_t& Rule() const { return m_rule; }
    int Mode() const { return m_mode; }
    int64_t CurrentDoor() const { return m_currentDoor; }
    QString SearchKey() const { return m_searchKey; }

public slots:
    void InitTimeZone();
    void OnBtnSearchClicked(QString& strSearchText);
    void OnDelUserClicked();
    void OnClearClicked();
    void OnDepartChange(QString strName);
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnCloseBtmClicked() override;
    void OnUnSelectTableItemChanged(QStandardItem* item);
    void OnSeletedDoorNode(int64_t UniqueID);
    void OnTableItemDeleteClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitPersonModels();
    void ShowSelectedUsers(const std::vector<Nexa::AcsFirstEnterCardUser_t>& users);
    void AppendSelectedRow(uint32_t personCode, const QString& number, const QString& name,
                           const QString& department);
    void QueryUnSelectedUsers();
    void ShowUnSelectedUsers(const std::vector<MeridModel::_PERSON>& persons);
    void AddSelectedUser(QStandardItem* item);
    void RemoveSelectedRow(int row);
    void ClearSelectedRows();
    void RefreshUnSelectedHeader();
    void ConnectCandidateChanges();
    void DisconnectCandidateChanges();
    // The time zones offered for the door, after the all-day one; none when the door is unknown.
    void RebuildTimeZones(int64_t door);
    // The persons the selected table lists, in table order, as fresh rows of the rule.
    std::vector<Nexa::AcsFirstEnterCardUser_t> CollectSelectedUsers() const;
    void Notice(const QString& text);
    bool Ask(const QString& text);

    ACSServices m_services;
    std::unique_ptr<FirstEnterEditWidgetForm> m_pUi;
    IFirstEnterEditOwner* m_host = nullptr;

    int m_mode = 0;
    Nexa::AcsFirstEnterCard_t m_rule;
    std::vector<Nexa::AcsFirstEnterCardUser_t> m_oldUsers;
    int64_t m_currentDoor = -1;
    QString m_searchKey;

    QStandardItemModel* m_selectedModel = nullptr;
    QListSortFilterProxyModel* m_selectedProxy = nullptr;
    UnSelPersonModel* m_candidateModel = nullptr;
    QListSortFilterProxyModel* m_candidateProxy = nullptr;
};
