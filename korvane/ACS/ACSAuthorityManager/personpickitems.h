#pragma once

#include <cstdint>

class QStandardItem;
class QStandardItemModel;
class QString;
class QStringList;

// The items of the person pickers of the rule editors (candidates beside the chosen persons).

// Column titles from the first column on, each drawn as a title, the first one ticked off.
void SetPickHeaders(QStandardItemModel* model, const QStringList& texts);
// An unticked check item of a row.
QStandardItem* NewPickTickItem();
// The person ID shown, the person code kept in the user role.
QStandardItem* NewPersonNumberItem(const QString& number, uint32_t personCode);
// The stored name of the default department in the operator's language; any other name as it is.
QString ShownDepartment(const QString& department);
