#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QModelIndex>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class IMultiCardEditOwner;
class QListSortFilterProxyModel;
class QMouseEvent;
class QStandardItem;
class QStandardItemModel;
class UnSelPersonModel;
struct MultiCardEditWidgetForm;
namespace LXGUI {
class LXComboBox;
class LXSpinBox;
}

// The add and modify dialog of one multi-card rule: one door and one to four user groups in the order in
// which they open it, each with its valid count (1 to its persons, at most 5) and its open type. Save checks
// the input and hands the rule to the page that opened the dialog, which downloads and stores it; the
// dialog itself writes and sends nothing.
class MultiCardEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // Columns of the chosen groups and of the candidates.
    enum SelectedColumn { SelCheck, SelName, SelUserCount, SelValidCount, SelOpenType, SelOperation, SelColumns };
    enum CandidateColumn { CandCheck, CandName, CandUserCount, CandColumns };
    // Where the valid-count cell keeps its bounds.
    static constexpr int kMinValidRole = Qt::UserRole + 1;
    static constexpr int kMaxValidRole = Qt::UserRole + 2;
    // A rule opens with one to four groups whose persons number at most 200 together and whose valid
    // counts add up to at most 5 (so no group asks for more than 5 either).
    static constexpr int kMaxGroups = 4;
    static constexpr int kMaxRulePersons = 200;
    static constexpr int kMaxRuleValidCount = 5;

    // The page that opens the dialog is its parent and, when it takes rules, its owner. The device manager,
    // the tree model and the authority database of the services are used; none is owned.
    explicit MultiCardEditWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~MultiCardEditWidget() override;

    // A copy of the rule for operation 1 add or 2 modify; false (after a notice) when adding while no user
    // group with persons exists: the dialog is then not to be run.
    bool SetMultiCardInfo(const Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e operation);

    // What a test reads and drives.
    const MultiCardEditWidgetForm& Form() const { return *m_form; }
    const Nexa::AcsMultiCard_t& Rule() const { return m_record; }
    QStandardItemModel* SelectedModel() const { return m_selectedModel; }
    UnSelPersonModel* CandidateModel() const { return m_candidateModel; }
    LXGUI::LXSpinBox* ValidCountEditor() const { return m_spinBox; }
    QWidget* SelectedCell(int row, int column) const;
    int PersonTotal() const { return m_personTotal; }
    int64_t CurrentDoor() const { return m_currentDoor; }

public slots:
    void OnBtnSearchClicked(QString& strSearchText);
    void OnDelUserClicked();
    void OnClearClicked();
    void OnSelectedUsersClicked(const QModelIndex& index);
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnUnSelectTableItemChanged(QStandardItem* item);
    void OnSeletedDoorNode(int64_t UniqueID);
    void OnSelectedUsersValidCountChange(int iValue);
    void OnTableItemBtnClicked();
    void OnCloseBtmClicked() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void InitButtons();
    void InitModels();
    void ShowSelectedGroups(const std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups);
    void ShowUnSelectedGroups(const std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups);
    void AddUserGroupToList(QStandardItem* check);
    // Appends a chosen row with fresh cell widgets; the caller keeps the chosen set and the total.
    void AppendSelectedRow(uint32_t keyId, const QString& name, int persons, int validCount, int openType);
    void PlaceRowWidgets(int row, int openType);
    void SwapSelectedRows(int a, int b);
    static int GetMaxValidCount(int persons);
    void UpdateUnSelectHeader();
    QWidget* CreateOperateWidget();
    LXGUI::LXComboBox* CreateOpenTypeComboBox(int openType);
    LXGUI::LXSpinBox* CreateValidCountSpinBox(int minimum, int maximum);
    // Every chosen row, the chosen set and the person total emptied.
    void RemoveAllSelected();
    // The valid-count editor hidden and editing no row.
    void StopEditing();
    // The chosen row of a cell widget or of a widget inside one; -1 when none.
    int SelectedRowOf(const QWidget* widget) const;
    QModelIndex SelectedViewIndex(int row, int column) const;
    static uint32_t RowKey(const QStandardItemModel* model, int row);
    static int RowPersons(const QStandardItemModel* model, int row, int column);
    int RowOpenType(int row) const;
    void Notice(const QString& text);
    bool Ask(const QString& text);

    ACSServices m_services;
    std::unique_ptr<MultiCardEditWidgetForm> m_form;
    IMultiCardEditOwner* m_owner = nullptr;
    Nexa::OperatorRight_e m_operation = Nexa::OperatorAdd;
    Nexa::AcsMultiCard_t m_record;
    QStandardItemModel* m_selectedModel = nullptr;
    QListSortFilterProxyModel* m_selectedProxy = nullptr;
    UnSelPersonModel* m_candidateModel = nullptr;
    QListSortFilterProxyModel* m_candidateProxy = nullptr;
    int m_personTotal = 0;
    // The door the chosen groups were checked against; 0 or -1 when there is none.
    int64_t m_currentDoor = 0;
    int m_editedRow = -1;
    LXGUI::LXSpinBox* m_spinBox = nullptr;
};
