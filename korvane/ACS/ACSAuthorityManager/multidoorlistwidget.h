#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QModelIndex>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/imultidooreditowner.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/imeridlogic.h"

class AcsRuleAnswerWait;
class AcsStandardItemModel;
class QHBoxLayout;
class QListSortFilterProxyModel;
class QVBoxLayout;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSwitchButton;
class LXTableView;
}
namespace MeridLogic {
struct AbLockConfig;
}

// The multi-door interlock rules of the access controllers. A plain controller's interlock (LockType 0)
// goes out through the authority download; a centralized controller's (LockType 1) is sent straight to
// the controller as an interlock configuration and counts as written only once the controller answered
// it. Every change reaches the controllers first and is stored only when they took it.
class MultiDoorListWidget : public QWidget, public MeridLogic::IMeridLogicObserver, public IMultiDoorEditOwner
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDevice, ColName, ColRemark, ColEnable, ColOperation, ColCount };

    // Uses the device manager, the access-control module and the authority database of the services;
    // none is owned. The rule editor takes its services from the page.
    explicit MultiDoorListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~MultiDoorListWidget() override;

    const ACSServices& Services() const { return m_services; }

    // The editor's OK, after it hid itself: sends, then stores. 0 saved, -1 not (nothing kept).
    int SaveMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode) override;
    // The editor's Cancel.
    void CancelMultiDoorLock() override;

    // Logic observer: device deleted (1017) and interlock answers (1184), on the library's thread.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // What a test reads and drives.
    const std::vector<Nexa::AcsMultiDoorLock_t>& Rules() const { return m_vecMultiDoorLock; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const { return m_pMultiDoorLockTablelist; }
    Facetta::LXImpPushButton* AddButton() const { return m_btnAdd; }
    Facetta::LXImpPushButton* DeleteButton() const { return m_btnDel; }
    LXGUI::LXSwitchButton* EnableSwitch(int row) const;
    QWidget* OperationCell(int row) const;
    AcsRuleAnswerWait& AnswerWait() const { return *m_answerWait; }
    int Mode() const { return m_iMode; }
    const Nexa::AcsMultiDoorLock_t* CurrentRule() const { return m_pCurMultiDoorLock; }

signals:
    void SignalDelDevice(const int64_t deviceId);
    void SignalSetAbLock(const int64_t deviceId, const int lockIndex, const bool success);

public slots:
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnImport();
    void OnBnClickedBtnExport();
    void OnBnClickedBtnDel();
    void OnClickEnable(bool on);
    void ShowMultiDoorLock();
    void ClearMultiDoorLock();
    void EditMultiDoorLock(int row);
    void MultiDoorLockIndexChange(const QModelIndex& index);
    void OnDeviceNameChange(int64_t deviceId, const QString name);
    void OnDelDevice(const int64_t deviceId);
    void OnSetAbLock(const int64_t deviceId, const int lockIndex, const bool success);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUi();
    void SetupForm();
    void SetButtonTexts();
    void InitTable();

    // The record a table row carries, null when none.
    Nexa::AcsMultiDoorLock_t* RuleAtRow(int row) const;
    // The model row of a cell widget (or one of its children) placed in the table; -1 when none.
    int RowOfCellWidget(const QWidget* widget) const;
    void SelectRow(int row);
    // The shown controller name and, for a plain controller, the lock kind as remark.
    void RefreshMultiDoorLock(Nexa::AcsMultiDoorLock_t& rule) const;
    void AppendRow(Nexa::AcsMultiDoorLock_t& rule);

    void ShowEditWidget(Nexa::AcsMultiDoorLock_t* rule, int mode);
    // The time-zone slot references a save of a centralized rule moved: the stored version's released,
    // the edited one's taken.
    struct TimeZoneSlotMove
    {
        bool released = false;
        uint32_t releasedZone = 0;
        int64_t releasedDevice = 0;
        bool taken = false;
        uint32_t takenZone = 0;
        int64_t takenDevice = 0;
    };
    // The controller step of a save: the download for a plain controller; for a centralized one the slot
    // references move to the edited time zone, then the configuration and the time zone go out. False
    // when a step failed.
    bool SendMultiDoorLock(const Nexa::AcsMultiDoorLock_t& rule, int mode, TimeZoneSlotMove& move);
    // Gives back what a failed save took and takes back what it released.
    void UndoTimeZoneSlotMove(const TimeZoneSlotMove& move);
    // The interlock configurations of centralized rules, sent and answered; the caller holds the answer
    // wait. False when one was refused or not answered in time (reported to the operator).
    bool DownAbLock(bool showProgress, const Nexa::AcsMultiDoorLock_t& rule);
    bool DownAbLocks(bool showProgress, const std::vector<Nexa::AcsMultiDoorLock_t>& rules);
    bool WaitAbLockResults(bool showProgress, const QString& failureText);
    // Sends one configuration and says which answer it waits for.
    void SendAbLock(const Nexa::AcsMultiDoorLock_t& rule);
    // Removes the rule of that key: first from the controller when download is set, then from the store.
    // The key, not the row, names it: a question or a wait before it may have rebuilt the table.
    bool DeleteMultiDoorLock(uint32_t keyId, bool download);
    // The list element of that key, null when none.
    Nexa::AcsMultiDoorLock_t* FindRule(uint32_t keyId);
    // Whether an operation is waiting for the controllers: the page starts no second one meanwhile.
    bool IsBusy() const;

    ACSServices m_services;
    QVBoxLayout* m_verticalLayout = nullptr;
    QWidget* m_widget = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    LXGUI::LXTableView* m_pMultiDoorLockTablelist = nullptr;
    AcsStandardItemModel* m_pModel = nullptr;       // no parent; deleted by the destructor
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    std::unique_ptr<AcsRuleAnswerWait> m_answerWait;

    // Rows point into the list: it changes only together with a full rebuild of the table.
    std::vector<Nexa::AcsMultiDoorLock_t> m_vecMultiDoorLock;
    // A list element, or m_newMultiDoorLock while adding.
    Nexa::AcsMultiDoorLock_t* m_pCurMultiDoorLock = nullptr;
    std::unique_ptr<Nexa::AcsMultiDoorLock_t> m_newMultiDoorLock;
    int m_iMode = -1;
};
