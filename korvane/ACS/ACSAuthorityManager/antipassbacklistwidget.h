#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsantipassbackuser.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/antipassbackruleowner.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/imeridlogic.h"

class AcsRuleAnswerWait;
class AcsStandardItemModel;
class AntiPassBackEditWidget;
class QListSortFilterProxyModel;
struct AntiPassBackListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSwitchButton;
class LXTableView;
}
namespace MeridLogic {
class IDevice;
}

// The anti-passback page of the access-control module: the rules of the controllers with their enable
// switches. A local rule (type 0) goes to its controller as reader routes and per-door switches, a
// centralised rule (type 1) as one rule record with its time zone and persons downloaded after it; a change
// is stored only once the controller took it. One operation runs at a time: its answers are waited for by
// the page's answer wait, and an action started meanwhile is refused.
class AntiPassBackListWidget : public QWidget, public MeridLogic::IMeridLogicObserver, public AntiPassBackRuleOwner
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColDevice, ColName, ColRemark, ColEnable, ColOperation, ColCount };

    // Uses the services' device manager, access-control logic, tree model and authority database.
    explicit AntiPassBackListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~AntiPassBackListWidget() override;

    // Observer of the logic library (its thread): controller answers and deleted devices.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // The editor's OK, for a local rule (mode 1 adds, any other value edits) and for a centralised rule
    // with its person rows and their change states. A new rule gets its KeyID, a local rule its route text.
    void SaveLocalAntiPassBack(Nexa::AcsAntiPassBack_t& rule, int mode) override;
    void SaveCentralAntiPassBack(Nexa::AcsAntiPassBack_t& rule, Nexa::AcsAntiPassBackUserVector& users,
                                 int mode) override;

    // The remark of a local rule as the list shows it: its complete route pairs as "Reader1 andReader2
    // AntiPass; ", or "No AntiPass" (and the rule switched off) without routes.
    static void BuildRouteText(Nexa::AcsAntiPassBack_t& rule);
    // The doors (index below 32) the readers of the rule's routes stand at: reader n at door n - 1, or at
    // door (n - 1) / 2 on a controller whose doors have an entry and an exit reader.
    static std::array<bool, 32> MarkRouteDoors(const Nexa::AcsAntiPassBack_t& rule, bool bidirectional);

    // What a test reads and drives.
    const std::vector<Nexa::AcsAntiPassBack_t>& Rules() const { return m_vecAntiPassBack; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    LXGUI::LXSwitchButton* EnableSwitch(int row) const;
    QWidget* OperationCell(int row) const;
    AcsRuleAnswerWait* AnswerWait() const { return m_pAnswerWait; }
    AntiPassBackEditWidget* Editor() const { return m_pEditWidget; }

signals:
    void SignalDelDevice(int64_t iUniqueID);

private slots:
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void OnClickListEditBtn();
    void OnClickListDeleteBtn();
    void OnClickEnable(bool bCheck);
    void ShowAntiPassBack();
    void ClearAntiPassBack();
    void OnDeviceNameChange(int64_t iUniqueID, const QString& strName);
    void OnDelDevice(int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTable();
    void ReloadAntiPassBack();
    void AddRow(Nexa::AcsAntiPassBack_t rule);
    // The row of the cell widget that holds the sender; -1 when there is none.
    int SenderRow() const;
    int64_t RowDeviceId(int row) const;
    uint32_t RowKeyId(int row) const;
    Nexa::AcsAntiPassBack_t* CachedRule(uint32_t keyId);
    void ReplaceCachedRule(const Nexa::AcsAntiPassBack_t& rule);
    void RemoveCachedRule(uint32_t keyId);
    MeridLogic::IDevice* TakeDevice(int64_t deviceId) const;
    // Sends the rule as one record (enable as given) and expects its answer.
    void SendCentralConfig(const Nexa::AcsAntiPassBack_t& rule, bool enable);
    void SendRuleEnable(int64_t deviceId, int32_t door, bool enable);
    // Stores a rule the controller took: added (mode 1, with a new key) or saved; the row and the cache
    // follow only a stored rule. False when the store refused it.
    bool StoreSentRule(Nexa::AcsAntiPassBack_t& rule, int mode, bool findRowByKey);
    bool DeleteRuleAtRow(int row, QString& failures);
    void OpenEditor(const Nexa::AcsAntiPassBack_t* rule, int mode);
    void Pause(unsigned milliseconds);
    void Notice(const QString& text);
    bool Confirm(const QString& text);
    void BeginProgress();
    void EndProgress(const QString& text);

    ACSServices m_services;
    QScopedPointer<AntiPassBackListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    AcsRuleAnswerWait* m_pAnswerWait = nullptr;
    AntiPassBackEditWidget* m_pEditWidget = nullptr;
    std::vector<Nexa::AcsAntiPassBack_t> m_vecAntiPassBack;
};
