#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "meridmodel/acsperson.h"

class QListSortFilterProxyModel;
class QModelIndex;
class QStandardItemModel;
class UserSingleSelectDlgForm;
namespace MeridModel {
class ACSUserDataManager;
}

// Chooses one person of the person store: a frameless drop-down with a department picker and a
// number-or-name search above a table of persons. One press on a row keeps that person's code, emits
// SignalRowDoubleClicked and hides the picker; the opener reads the code with GetSelectedPersonId.
class UserSingleSelectDlg : public QWidget
{
    Q_OBJECT
public:
    // The store (not owned) answers the searches and feeds the department picker.
    UserSingleSelectDlg(MeridModel::ACSUserDataManager* store, QWidget* parent = nullptr);
    ~UserSingleSelectDlg() override;

    // The code of the last choice; 0 before any.
    unsigned int GetSelectedPersonId() const { return m_selectedPersonId; }
    // Reloads the departments and focuses the table, or the search box while the table is empty.
    void ReloadAndFocus();
    // Forgets the department choice and empties the table; the search text and the last choice stay.
    void Reset();
    QString GetDepartment() const;

    UserSingleSelectDlgForm* Form() const { return m_pUi.get(); }
    QStandardItemModel* PersonModel() const { return m_personModel; }

signals:
    void SignalRowDoubleClicked();

public slots:
    void OnBtnSearchClicked(QString& text);
    void OnDepartChange(QString department);
    void OnRowDoubleClicked(const QModelIndex& index);

private:
    void QueryPersons();
    void FillPersonTable(const std::vector<MeridModel::_PERSON>& persons);
    // Focuses parent when it is a line edit, else the first line edit among its descendants; false when
    // there is none.
    static bool FocusFirstLineEdit(QWidget* parent);

    std::unique_ptr<UserSingleSelectDlgForm> m_pUi;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    QString m_searchText;
    QStandardItemModel* m_personModel = nullptr;
    QListSortFilterProxyModel* m_sortProxy = nullptr;
    unsigned int m_selectedPersonId = 0;
};
