#pragma once

#include <vector>

#include <QStandardItemModel>

#include "meridmodel/acsperson.h"

namespace MeridModel {

class ACSUserDataManager;

// A page of the person store's current result as a table: column 0 a check box per row, then the person's
// texts. Kind 1 is the visitor list (Name, Phone, Interviewee, Certificate NO, Visit time, End Invaild time,
// and an empty column 7 for the page's row buttons); it shows the store's visitors. The store is not owned.
class UserModel : public QStandardItemModel
{
    Q_OBJECT
public:
    // Where the person code of a row is kept (column 0).
    static constexpr int PersonCodeRole = Qt::UserRole + 1;
    static constexpr int VisitorKind = 1;

    UserModel(ACSUserDataManager* store, int kind, QObject* parent = nullptr);

    int GetKind() const { return m_kind; }
    // Makes every visitor (kind 1; another kind: every person of the department) the store's current
    // result, sorted by the latest visit, and loads its block (1000 persons a block, from 0).
    void InitUser(ulong departmentId, int block);
    // Fills the rows with page (from 1) of the store's current result, pageSize persons a page, whether
    // InitUser or a query of the store made it. The number of rows.
    int InitPersonData(int pageSize, int page, ulong departmentId);
    // The person code of a row; 0 for a row that does not exist.
    qint64 GetPersonID(int row) const;
    // Stores a new person (its code as given, the store's next one for 0) and takes it into the current
    // result. False, nothing stored, when the store refuses it or already holds MaxPersonCount persons.
    bool AddPerson(const _PERSON& person);
    // Stores the record over the person of that code and shows it in its row. False when not stored.
    bool ModifyPerson(qint64 personCode, const _PERSON& person);

private:
    void SetHeaders();
    void SetRow(int row, const _PERSON& person);

    ACSUserDataManager* m_store = nullptr;
    int m_kind = VisitorKind;
};

} // namespace MeridModel
