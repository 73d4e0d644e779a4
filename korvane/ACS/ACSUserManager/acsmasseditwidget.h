#pragma once

#include <functional>
#include <memory>

#include <QDateTime>

#include "lxgui/lxcustomdialog.h"
#include "meridmodel/acsperson.h"

class QMouseEvent;
class QTreeWidgetItem;
class ACSMassEditWidgetForm;
namespace MeridModel {
class ACSUserDataManager;
}

// "Edit": a department picked from a drop-down department tree and an optional validity period for the
// persons the opening page has checked. The dialog only collects the choice; a valid OK hands it to the
// opener's mass-edit handler, which applies it.
class ACSMassEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // Department (id 0: none chosen), validity start and end, and whether the validity is to be set.
    using MassEditHandler = std::function<void(const MeridModel::_DepartmentnodeInfo& department,
                                               const QDateTime& start, const QDateTime& end, bool setValidity)>;

    ACSMassEditWidget(MeridModel::ACSUserDataManager* store, MassEditHandler handler, QWidget* parent);
    ~ACSMassEditWidget() override;

    // Refills the department tree and resets every input; called before each modal run. The page's
    // department is not used.
    void LoadDepartmentTree(unsigned long departmentId);

    ACSMassEditWidgetForm* Form() const { return m_pUi.get(); }
    const MeridModel::_DepartmentnodeInfo& SelectedDepartment() const { return m_department; }

public slots:
    void OnClickOKBtn();
    void OnClickCancelBtn();
    void OnCloseBtmClicked() override;
    void OnSelectComboxDepartment();
    void OnClickDepartmentTreeItem(QTreeWidgetItem* item, int column);
    void OnClickedNull();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Adds the departments below the one named by path (empty: the top level) under parent (null: top).
    void ResetDepartment();
    void HideTreeAndDialog();

    std::unique_ptr<ACSMassEditWidgetForm> m_pUi;
    MeridModel::_DepartmentnodeInfo m_department;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    MassEditHandler m_handler;
};
