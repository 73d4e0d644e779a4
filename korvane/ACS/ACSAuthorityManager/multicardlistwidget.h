#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QModelIndex>
#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/imulticardeditowner.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/imeridlogic.h"

class AcsStandardItemModel;
class MultiCardDetailWidget;
class QListSortFilterProxyModel;
struct MultiCardListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSwitchButton;
class LXTableView;
}

// The multi-card rules of the access controllers: one rule per door, naming the user groups whose persons
// open it together. Every change goes to the controllers first and is stored only when they took it; the
// page's own copy of the rules follows what is stored. While no user group exists a reminder covers the
// page and leads to the user-group manager.
class MultiCardListWidget : public QWidget, public MeridLogic::IMeridLogicObserver, public IMultiCardEditOwner
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDevice, ColDoor, ColEnable, ColOperation, ColCount };

    // Uses the device manager and the authority database of the services; none is owned. The editor and
    // the user-group manager take their services from the page.
    explicit MultiCardListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~MultiCardListWidget() override;

    const ACSServices& Services() const { return m_services; }

    // The editor's Save: downloads, then stores the rule.
    int ApplyMultiCardEdit(const Nexa::AcsMultiCard_t* rule, int mode) override;
    // The editor's Cancel.
    void CancelMultiCardEdit() override;

    // Logic observer: device deleted (1017) and channel renamed (1028), on the library's thread; only
    // re-emitted.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // What a test reads and drives.
    const std::vector<Nexa::AcsMultiCard_t>& MultiCards() const { return m_vecMultiCard; }
    const Nexa::AcsMultiCard_t* CurrentRule() const { return m_pCurMultiCard; }
    int Mode() const { return m_iMode; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    MultiCardDetailWidget* GroupsView() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    Facetta::LXImpPushButton* UserGroupButton() const;
    Facetta::LXImpPushButton* AddUserGroupButton() const;
    QWidget* Reminder() const;
    LXGUI::LXSwitchButton* EnableSwitch(int row) const;
    QWidget* OperationCell(int row) const;

signals:
    void SignalDelDevice(const int64_t iUniqueID);
    void SignalModifyChannel(const int64_t iUniqueID, const QString strName);

private slots:
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnImport();
    void OnBnClickedBtnExport();
    void OnBnClickedBtnDel();
    void OnClickEnable(bool bCheck);
    void ShowMultiCard();
    void ClearMultiCard();
    void EditMultiCard(int nRow);
    void MultiCardIndexChange(const QModelIndex& index);
    void OnBnClickedBtnUserGroup();
    void OnDeviceNameChange(int64_t iUniqueID, const QString strName);
    void OnDelDevice(const int64_t iUniqueID);
    void OnModifyChannel(const int64_t iUniqueID, const QString strName);
    void SetNoUserGroupRemindWidgetVisible(bool bVisible);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitMultiCardList();
    void InitButtons();
    // The device and door names and the door channel of the rule; false for a rule without a device.
    bool GeMultiCardExtraInfo(Nexa::AcsMultiCard_t* stuInfo);
    // The page's rule with that key.
    bool GetMultiCardInfo(const QString& strMultiCardID, Nexa::AcsMultiCard_t*& pInfo);
    void AppendRow(const Nexa::AcsMultiCard_t& rule);
    // The rule of a row (its key under the check column), null when the page has none.
    Nexa::AcsMultiCard_t* RuleAtRow(int row);
    // The row of a widget placed in a cell (the cell widget is its parent); -1 when none.
    int RowOfCellChild(const QWidget* child) const;
    // Shows the rule in the groups view, or with null none.
    void ShowGroupsOf(const Nexa::AcsMultiCard_t* rule);
    // Whether any user group exists, asked of the authority database.
    bool HasUserGroups() const;

    void OpenMultiCardEditor(Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e mode);
    // Runs the user-group manager modally over the page.
    void RunUserGroupManager();
    // Downloads the record with its groups to every controller of the rule; true when they took it.
    bool DownMultiCard(Nexa::AcsMultiCard_t& rule);
    bool DeleteMultiCardRow(int iRow, bool bDownload);
    void ResizeContents(int width, int height);
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    QScopedPointer<MultiCardListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;        // no parent; deleted by the destructor
    QListSortFilterProxyModel* m_pProxy = nullptr;
    // Rows find their rule by key; the list changes only together with a rebuild of the table.
    std::vector<Nexa::AcsMultiCard_t> m_vecMultiCard;
    // A list element, or m_newMultiCard while adding, or null.
    Nexa::AcsMultiCard_t* m_pCurMultiCard = nullptr;
    std::unique_ptr<Nexa::AcsMultiCard_t> m_newMultiCard;
    int m_iMode = -1;
    bool m_bObserving = false;
};
