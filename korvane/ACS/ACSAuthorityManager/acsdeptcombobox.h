#pragma once

#include <QString>
#include <QWidget>

class AcsDepTreeDlg;
namespace Facetta {
class VoComboBox;
}
namespace MeridModel {
class ACSUserDataManager;
}

// Chooses one department of the access-control person store: an editable combo box that drops down the
// department tree in a popup. A click on a department takes it, shows its text and reports it through
// SignalDepartChange; text typed into the box is neither taken nor reported.
class AcsDeptComboBox : public QWidget
{
    Q_OBJECT
public:
    // The store (not owned) feeds the tree at each Reload.
    explicit AcsDeptComboBox(QWidget* parent = nullptr, MeridModel::ACSUserDataManager* store = nullptr);
    ~AcsDeptComboBox() override;

    // For forms built before their page knows the store; takes effect at the next Reload.
    void SetUserDataManager(MeridModel::ACSUserDataManager* store) { m_store = store; }

    // Loads the tree afresh and hides the popup; the chosen department stays, even one no longer there.
    void Reload(bool showSearch);
    // Forgets the chosen department and empties the box, without a signal.
    void Clear();
    QString GetDepartment() const { return m_department; }
    unsigned int GetDepartmentId() const { return m_departmentId; }
    // Opens the popup below the box as a press does (also while the picker is disabled), or hides it.
    void ShowTreePopup(bool show);

    Facetta::VoComboBox* Combo() const { return m_combo; }
    AcsDepTreeDlg* Popup() const { return m_popup; }

signals:
    void SignalDepartChange(QString departmentText);

public slots:
    void OnClickDepartCombox();
    void OnClickDepartTreeItem(ulong departmentId);

private:
    void PlacePopup();

    MeridModel::ACSUserDataManager* m_store = nullptr;
    Facetta::VoComboBox* m_combo = nullptr;
    QString m_department;
    unsigned int m_departmentId = 0;
    AcsDepTreeDlg* m_popup = nullptr;
};
