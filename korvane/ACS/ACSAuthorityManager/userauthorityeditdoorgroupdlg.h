#pragma once

#include <cstdint>
#include <vector>

#include <QList>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "lxgui/lxcustomdialog.h"

class QListSortFilterProxyModel;
class QStandardItemModel;
class QVBoxLayout;
class RightManagerAnalyse;
namespace LXGUI {
class LXHeaderView;
class LXTableView;
}

// "Select Time Range": every door group with its time zone and a check box; the checked rows are the door
// groups one person (or visitor) is to hold. OK hands them over by signal and stores nothing; the dialog
// only ever hides, so its owner shows it again for the next person.
class UserAuthorityEditDoorGroupDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDoorGroup, ColTimeZone, ColCount };

    // The door groups come from the authority database (not owned; null lists none).
    UserAuthorityEditDoorGroupDlg(RightManagerAnalyse* rights, QWidget* parent);
    ~UserAuthorityEditDoorGroupDlg() override;

    // Every door group, checked where the person holds it; person 0 has none checked.
    void LoadDoorGroups(uint32_t personId);
    // Checks exactly the rows of these door groups; no row is added or removed.
    void SetCheckedDoorGroups(const QList<uint32_t>& doorGroupIds);
    // For a receiver of SignalAddOrDeleteDoorGroupUser that could not keep the choice: the dialog shows again
    // once OK's handling ends, with the ticks as the operator left them, to try again or cancel.
    void KeepChoiceOpen() { m_bKeepOpen = true; }

    QStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const { return m_tableDoorGroup; }

signals:
    void SignalAddOrDeleteDoorGroupUser(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& doorGroups);

public slots:
    void OnClickOKBtn();
    void OnClickCancelBtn();
    void OnCloseBtmClicked() override;

private:
    void SetupUi();
    void InitTable();

    RightManagerAnalyse* m_rights = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    LXGUI::LXTableView* m_tableDoorGroup = nullptr;
    LXGUI::LXHeaderView* m_pHeader = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    bool m_bKeepOpen = false;
};
