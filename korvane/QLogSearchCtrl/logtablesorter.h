#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QStringList>

class QStandardItem;
class QTreeView;

// Sorts one result table of the log search page by a header section. A sort acts on the rows shown, through
// the view's sort proxy, by the sort keys the fillers stored in the cells (the shown value first, the other
// columns as tie-breaks), and afterwards numbers the "No." column down the table as shown, continuing from
// the rows of the earlier pages. The same call after every fill and page change keeps the operator's order.
class LogTableSorter : public QObject
{
    Q_OBJECT
public:
    struct Layout
    {
        QList<int> refusedSections;   // sections without keys: a click on them changes nothing
        int freeTextColumn = -1;      // never sorted, also not when asked directly
        bool timePreSort = false;     // sort by time first when a new column is chosen (client table)
    };

    // The view's model must be the table's sort proxy. page() and rowsPerPage() tell the numbering. The owner
    // connects the header's clicks and passes them on to SortBySection as the operator's.
    LogTableSorter(QTreeView* view, const Layout& layout, std::function<int()> page,
                   std::function<int()> rowsPerPage, QObject* parent = nullptr);

    // The layouts of the page's client, device and alarm tables.
    static Layout ClientTable();
    static Layout DeviceTable();
    static Layout AlarmTable();

    // Stores the sort keys of a cell: their number and the texts, most significant first.
    static void SetSortKeys(QStandardItem* item, const QStringList& keys);

    // Sorts by the section. fromHeader: the operator clicked it (the header has already moved its
    // indicator); otherwise a direct call after a fill or a page change with the header's current section.
    void SortBySection(int section, bool fromHeader);
    // The direct call after a fill or a page change: the header's current section, as the operator left it.
    void Resort();
    int SortColumn() const { return m_column; }
    Qt::SortOrder SortOrder() const { return m_order; }

private:
    void Renumber();

    QTreeView* m_view;
    Layout m_layout;
    std::function<int()> m_page;
    std::function<int()> m_rowsPerPage;
    int m_column = 1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    int m_preSortColumn = 1;
};
