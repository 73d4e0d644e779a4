#pragma once

#include <cstdint>
#include <vector>

#include <QModelIndex>
#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/ifirstentereditowner.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/imeridlogic.h"

class AcsStandardItemModel;
class FirstEnterDetailWidget;
class QListSortFilterProxyModel;
struct FirstEnterListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSwitchButton;
class LXTableView;
}

// The first-card-open page of the access-control module: one rule per door naming the time zone in which
// the door waits for the first card of one of the rule's persons, and what the door does then (stays in
// normal mode or keeps open). The persons of the chosen rule show beside the list. A rule is stored with its
// persons first and downloaded after (by the editor); a switched rule is downloaded first and stored after;
// a deleted rule's persons are marked, the deletion downloaded, then the rule row goes. Rows follow renamed
// doors, devices and time zones, and a deleted controller takes its rules along without any download.
class FirstEnterListWidget : public QWidget, public MeridLogic::IMeridLogicObserver, public IFirstEnterEditOwner
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDevice, ColDoor, ColTimeZone, ColEnable, ColStatus, ColOperation, ColCount };

    // Uses the authority database, the device manager and the person store of the services (none owned);
    // the editor takes the same services. The rules are loaded once, here.
    explicit FirstEnterListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~FirstEnterListWidget() override;

    const ACSServices& Services() const { return m_services; }

    // The editor's OK: stores the rule (emOper 1 add, 2 edit) and its slot reference; downloads nothing.
    // 0 stored; otherwise nothing changed and a notice was shown.
    int CommitFirstEnter(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper) override;
    // The editor's Cancel: a Modify shows the current row's persons again.
    void CancelFirstEnterEdit() override;
    // SetFirstEnterData (current row, 0): after the editor's OK and whenever the frame shows the page.
    void RefreshFirstEnterData() override;

    // What a test reads and drives.
    const std::vector<Nexa::AcsFirstEnterCard_t>& FirstEnters() const { return m_vecFirstEnter; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    FirstEnterDetailWidget* Detail() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    LXGUI::LXSwitchButton* EnableSwitch(int row) const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iRow; }
    int Operation() const { return m_emOper; }

    // Observer of the device manager: called on the library's thread, only re-emitted.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDelDevice(int64_t iUniqueID);
    void SignalModifyChannel(int64_t iUniqueID, QString strName);

public slots:
    void OnTableItemBtnClicked();
    void OnClickEnable(bool bCheck);
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnImport();
    void OnBnClickedBtnExport();
    void OnBnClickedBtnDel();
    void ClearFirstEnter();
    void SetFirstEnterData(int iRow, Nexa::OperatorRight_e emOper = Nexa::OperatorNone);
    void FirstEnterIndexChange(const QModelIndex& index);
    // Fills the record's device, door and time-zone names (and its door channel); false for device 0.
    bool GeFirstEnterExtraInfo(Nexa::AcsFirstEnterCard_t* stuInfo);
    QString GetStatusDescribe(Nexa::CFG_ACCESS_FIRSTENTER_STATUS emStatus);
    void OnTimeZoneChange(qlonglong lTimeZoneID, QString strName);
    void OnDeviceNameChange(int64_t iUniqueID, QString strName);
    void OnDelDevice(int64_t iUniqueID);
    void OnDoorNameChange(int64_t iUniqueID, QString strName);
    // Copies the rule over the page's entry of the same key.
    void SaveFirstEnter(const Nexa::AcsFirstEnterCard_t& stuInfo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitFirstEnterList();
    void InitButtonText();
    // Rebuilds the table from the page's list; rules whose device or door can no longer be named leave the
    // database and the list on the way.
    void ShowFirstEnter();
    void AppendRow(const Nexa::AcsFirstEnterCard_t& rule);
    void SelectRow(int iRow);
    bool GetFirstEnterByID(Nexa::AcsFirstEnterCard_t& stuInfo, uint32_t iKeyID) const;
    // Runs the rule editor modally with the page as its owner.
    void OpenFirstEnterEditor(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper);
    // Marks the rule's persons deleted, gives back its slot, downloads the deletion (with bDownload) and
    // deletes the rule; true also when the row's rule is not in the list. A failure after the slot was
    // given back takes the reference again.
    bool DeleteFirstEnterRow(int iRow, bool bDownload);
    // After a delete: the first row chosen, or none.
    void ChooseFirstRow();
    uint32_t KeyIdAtRow(int row) const;
    // The row of a widget placed in a cell (the cell widget is its parent); -1 when none.
    int RowOfCellChild(const QWidget* child) const;
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    QScopedPointer<FirstEnterListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxy = nullptr;
    std::vector<Nexa::AcsFirstEnterCard_t> m_vecFirstEnter;
    int m_iRow = 0;
    int m_emOper = -1;
    bool m_bObserving = false;
};
