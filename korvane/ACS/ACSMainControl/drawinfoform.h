#pragma once

#include <QList>
#include <Qt>
#include <QString>

class QLabel;
class QStandardItemModel;
class QWidget;

namespace LXGUI {
class LXHeaderView;
class LXTableView;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The form and table behaviour the card and face extraction dialogs share: the controller name above a
// table whose column 0 numbers and ticks the rows.
struct DrawInfoForm
{
    QLabel* labelTitle = nullptr;
    LXGUI::LXTableView* table = nullptr;
    // Draws the select-all box of column 0 and reports its clicks; the dialog ticks the rows.
    LXGUI::LXHeaderView* header = nullptr;

    // caption: the translated "Device Title:".
    void Setup(QWidget* form, const QString& formName, const QString& tableName, const QString& caption);

    // Gives the table the model with the shared view settings and column widths.
    void SetupView(QStandardItemModel* model, const QList<int>& widths) const;

    // A click on a header: the sortable columns sort by the header's order, any other restores the sort
    // remembered in column and order. Then the rows are numbered afresh from the top.
    void SortOrRestore(QStandardItemModel* model, int clicked, const QList<int>& sortable, int& column,
                       int& order) const;

    // Keeps the select-all box and the rows' ticks in agreement from now on: a row unticked by hand
    // unticks the box, the last row ticked by hand ticks it. Rows added later start as the box shows
    // (NewRowCheckState).
    void FollowRowChecks(QStandardItemModel* model) const;
};

// How a row added now starts: ticked while the select-all box is ticked, so that records arriving after
// the operator ticked every row are ticked too.
Qt::CheckState NewRowCheckState(const QStandardItemModel* model);

// Gives every row's item of the column the state; the header's select-all box there shows the same state.
void SetAllRowsCheckState(QStandardItemModel* model, int column, Qt::CheckState state);
// Ticks or unticks every row; the header's select-all box shows the same state.
void SetAllRowsChecked(QStandardItemModel* model, bool checked);
// Removes every row and unticks the select-all box, so the next extraction starts with nothing ticked.
void ClearRows(QStandardItemModel* model);
// The rows whose column 0 is ticked, in table order.
QList<int> CheckedRows(const QStandardItemModel* model);
void RenumberRows(QStandardItemModel* model);

// The department extracted persons go to: the first (lowest identifier) whose top-level name is name in
// any letter case, else the lowest of all; 0 when the store has none.
qint64 FindDefaultDepartment(const MeridModel::ACSUserDataManager* persons, const QString& name);
// Creates the top-level department name when the store has none at all, as extraction does. Gives the
// department found, else the new one's identifier (also when writing it failed); found tells which.
qint64 EnsureDefaultDepartment(MeridModel::ACSUserDataManager* persons, const QString& name, bool& found);
