/*
 * Sets up the traffic tables and keeps rule rows, their widgets and the rule objects in step. A
 * row's widget carries its rule's address as an integer: RuleRowData packs it, SetRuleRowData
 * stores it, and RuleRowAddress unpacks it for RuleOfRow, which casts it back to the page's rule
 * type. The name checks hand back the refusal as text, while the free-name functions try the
 * numbers from 1 up to a limit.
 */
#include "Traffic/trafficrows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalrulerows.h"

void InitRowTable(QTableWidget* table)
{
    if (!table)
        return;
    table->setColumnCount(1);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void RenameCurrentRule(QTableWidget* rules, NormalRuleItem* rule, const QString& name)
{
    if (!rule)
        return;
    // A non-null rule requires a current row that has a widget.
    RuleRowWidget(rules, rules->currentRow())->SetRuleName(name);
    rule->strName = name;
}

qlonglong RuleRowData(const void* rule)
{
    // The number owns nothing, so the rule has to outlive every lookup through its row, and the
    // row must be given new data when the rule is replaced.
    return qlonglong(reinterpret_cast<quintptr>(rule));
}

quintptr RuleRowAddress(QTableWidget* rules, int row)
{
    QRuleItemWidget* widget = RuleRowWidget(rules, row);
    return widget ? quintptr(widget->GetData().toLongLong()) : 0;
}

void SetRuleRowData(QTableWidget* rules, int row, const QVariant& data)
{
    RuleRowWidget(rules, row)->SetData(data);
}

void RemoveRuleTableRow(QTableWidget* rules, int row)
{
    rules->removeRow(row);
    // The row after the removed one now sits at row itself, so renumbering starts there: removing
    // row 1 of 0..3 turns the indexes 2 and 3 into 1 and 2.
    for (int r = row; r < rules->rowCount(); ++r)
        if (QRuleItemWidget* later = RuleRowWidget(rules, r))
            later->SetIndex(later->GetIndex() - 1);
}

QStringList RuleRowNames(QTableWidget* rules)
{
    QStringList names;
    for (int r = 0; r < rules->rowCount(); ++r)
        names << (RuleRowWidget(rules, r) ? RuleRowWidget(rules, r)->GetRuleName() : QString());
    return names;
}

QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name)
{
    if (previousRow >= 0 && name.isEmpty())
        return QCoreApplication::translate("TrafficRows", "Rule name can't be empty!");
    if (rules && RuleNameTakenByOtherRow(rules, name, previousRow))
        return QCoreApplication::translate("TrafficRows", "Rule name can't repeat!");
    return QString();
}

// For the names A, B, A and row -1, row 0 is compared with rows 1 and 2 and the repeat is found.
// With row 1, only B is checked, against rows 0 and 2, and the two A's do not matter.
QString SceneNameRefusal(int rows, const std::function<QString(int row)>& nameAt, int row)
{
    for (int r = 0; nameAt && r < rows; ++r) {
        if (row >= 0 && r != row)
            continue;
        const QString name = nameAt(r);
        if (name.isEmpty())
            return QCoreApplication::translate("TrafficRows", "Scene name can't be empty!");
        // Checking every row, each looks only at the rows after it.
        for (int other = (row >= 0 ? 0 : r + 1); other < rows; ++other)
            if (other != r && nameAt(other) == name)
                return QCoreApplication::translate("TrafficRows", "Scene name can't repeat!");
    }
    return QString();
}

namespace {

// pattern holds %1 for the number.
QString FreeNumberedName(const char* pattern, int most, const std::function<bool(const QString&)>& taken)
{
    for (int n = 1; n <= most; ++n) {
        // The number goes in after translation, so that the lookup key stays the constant pattern.
        // Callers mark that pattern with QT_TRANSLATE_NOOP, since Qt's extraction tool cannot see
        // a text passed in a variable.
        const QString name = QCoreApplication::translate("TrafficRows", pattern).arg(n);
        if (!taken(name))
            return name;
    }
    return QString();
}

} // namespace

QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken)
{
    return FreeNumberedName(QT_TRANSLATE_NOOP("TrafficRows", "Scene%1"), most, taken);
}

QString FreeRuleName(int most, const std::function<bool(const QString&)>& taken)
{
    return FreeNumberedName(QT_TRANSLATE_NOOP("TrafficRows", "Rule%1"), most, taken);
}
