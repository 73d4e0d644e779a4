#pragma once

#include <cstdint>
#include <vector>

#include <QModelIndex>
#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/imeridlogic.h"

class AcsStandardItemModel;
class QListSortFilterProxyModel;
struct RemoteCheckListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSwitchButton;
class LXTableView;
}

// The remote-check page of the access-control module: one rule per door at which an opening is first
// confirmed from the client, with the time zone in which that applies. Every change is downloaded to the
// controllers first and stored only when they took it; the rows follow renamed doors and time zones, and a
// deleted controller takes its rules along (without asking any controller).
class RemoteCheckListWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDevice, ColDoor, ColTimeZone, ColEnable, ColOperation, ColCount };

    // Uses the authority database, the device manager and the tree model of the services; the editor
    // takes the same services.
    explicit RemoteCheckListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~RemoteCheckListWidget() override;

    // The editor's Save: downloads and stores the rule (mode 1 add, 2 modify); 0 stored, -1 not.
    int CommitRemoteCheck(Nexa::AcsRemoteCheck_t& rule, int mode);
    // The editor's Cancel: the current row is selected again.
    void RestoreSelection();

    const ACSServices& Services() const { return m_services; }
    // What a test reads and drives.
    const std::vector<Nexa::AcsRemoteCheck_t>& RemoteChecks() const { return m_vecRemoteCheck; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    LXGUI::LXSwitchButton* EnableSwitch(int row) const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iRow; }
    int LastOperation() const { return m_emOper; }

    // Observer of the device manager: called on the library's thread, only re-emitted.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDelDevice(const int64_t iUniqueID);
    void SignalModifyChannel(const int64_t iUniqueID, const QString strName);

public slots:
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void OnTableItemBtnClicked();
    void OnClickEnable(bool bCheck);
    void ShowRemoteCheck();
    void SetRemoteCheckData(int iRow, Nexa::OperatorRight_e emOper = Nexa::OperatorNone);
    void RemoteCheckIndexChange(const QModelIndex& index);
    void OnDeviceNameChange(int64_t iUniqueID, const QString strName);
    void OnDelDevice(const int64_t iUniqueID);
    void OnModifyChannel(const int64_t iUniqueID, const QString strName);
    void OnTimeZoneChange(qlonglong lTimeZoneID, const QString strName);
    void OnBnClickedBtnQuery();
    void ClearRemoteCheck();
    void OnBnClickedBtnImport();
    void OnBnClickedBtnExport();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitRemoteCheckTable();
    void OpenRemoteCheckEditor(const Nexa::AcsRemoteCheck_t& rule, int mode);
    bool FindRemoteCheck(uint32_t keyId, Nexa::AcsRemoteCheck_t& rule) const;
    Nexa::AcsRemoteCheck_t* CachedRemoteCheck(uint32_t keyId);
    bool DeleteRemoteCheckAtRow(int row, bool download);
    void SelectRow(int row);
    void GetDeviceAndDoorName(Nexa::AcsRemoteCheck_t& rule) const;
    void AppendRow(const Nexa::AcsRemoteCheck_t& rule);
    uint32_t KeyIdAtRow(int row) const;
    // The row of a widget placed in a cell (the cell widget is its parent); -1 when none.
    int RowOfCellChild(const QWidget* child) const;
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    QScopedPointer<RemoteCheckListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxy = nullptr;
    std::vector<Nexa::AcsRemoteCheck_t> m_vecRemoteCheck;
    int m_iRow = 0;
    int m_emOper = -1;
    bool m_bObserving = false;
};
