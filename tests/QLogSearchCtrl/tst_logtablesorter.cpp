/*
 * Drives LogTableSorter through real mouse clicks on a view's header and checks the row order, the
 * numbers in column 0 and the header's sort indicator. A test fills a small model with cell texts
 * plus a list of sort keys per cell, then sorts by a click, by SortBySection() or by Resort(), and
 * reads the result back through the proxy, so what is compared is the shown order. Refilling the
 * model does not sort by itself in these tests; Resort() follows when the page's content changes.
 * The page number and page size are shared with the sorter through callbacks.
 */
#include <QtTest>

#include <QHeaderView>
#include <QStandardItemModel>

#include "QLogSearchCtrl/logtablesorter.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "meridcomponent/styledcopytableview.h"

namespace {
// A client row of the operation log: time, user, type, device, channel, remarks.
struct ClientRow
{
    const char* time;
    const char* user;
    const char* type;
    const char* device;
    const char* channel;
};

// A table of the page: model, sort proxy and view, shown so that the header can be clicked.
struct Table
{
    // Declaration order matters: members are destroyed from the bottom up, so the sorter goes
    // before the view it points to, the view before its proxy, and the proxy before its source
    // model.
    QStandardItemModel model;
    QListSortFilterProxyModel proxy;
    StyledCopyTableView view;
    // The sorter's callbacks read these two at call time, so a test can change the page after
    // construction and the next sort numbers its rows accordingly.
    int page = 1;
    int rows = 20;
    std::unique_ptr<LogTableSorter> sorter;

    Table(int columns, const LogTableSorter::Layout& layout) : model(0, columns)
    {
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.header()->setStretchLastSection(true);
        view.resize(900, 400);
        // The header needs its geometry laid out before Click() can work out where a section lies.
        view.show();
        sorter.reset(new LogTableSorter(&view, layout, [this] { return page; }, [this] { return rows; }));
        // As the page routes them: the header's clicks are the operator's.
        QObject::connect(view.header(), &QHeaderView::sectionClicked, sorter.get(),
                         [this](int section) { sorter->SortBySection(section, true); });
    }

    // Cells may be shorter than the table is wide, as value(c) gives an empty string past the end.
    // Keys may not: keys[r][c] is indexed directly, so each row needs one entry per model column,
    // with an empty list for a column that gets no sort keys.
    void Fill(const QList<QStringList>& cells, const QList<QList<QStringList>>& keys)
    {
        // Removing the rows deletes the old items but keeps the columns, so columnCount() below
        // still gives the width set in the constructor.
        model.removeRows(0, model.rowCount());
        for (int r = 0; r < cells.size(); ++r) {
            QList<QStandardItem*> items;
            for (int c = 0; c < model.columnCount(); ++c) {
                auto* item = new QStandardItem(cells[r].value(c));
                if (!keys[r][c].isEmpty())
                    LogTableSorter::SetSortKeys(item, keys[r][c]);
                items << item;
            }
            // The model takes ownership of the items here.
            model.appendRow(items);
        }
    }

    // Each key list starts with the column's own value, followed by the time and then the other
    // fields, so rows with equal values are still ordered by time. Columns 0 and 6 get blank text
    // and no keys.
    void FillClient(const QList<ClientRow>& rows)
    {
        QList<QStringList> cells;
        QList<QList<QStringList>> keys;
        for (const ClientRow& row : rows) {
            const QString t = row.time, u = row.user, y = row.type, d = row.device, ch = row.channel;
            cells << QStringList{QString(), t, u, y, d, ch, QString()};
            keys << QList<QStringList>{{}, {t, u, y, d, ch}, {u, t, y, d, ch}, {y, t, u, d, ch},
                                       {d, t, u, y, ch}, {ch, t, u, y, d}, {}};
        }
        Fill(cells, keys);
    }

    // The shown texts of a column, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < proxy.rowCount(); ++r)
            texts << proxy.index(r, column).data().toString();
        return texts;
    }

    // Aims at the middle of the section, away from the edges where a press would start a column
    // resize. The position is in viewport coordinates, so the event goes to the header's viewport
    // and not to the header itself.
    void Click(int section)
    {
        QHeaderView* header = view.header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

// The arrival order is sorted by none of the columns, and amy appears twice so that sorting by
// user leaves a tie for the time to settle.
const QList<ClientRow> kClientRows = {
    {"2026-12-18 08:00:02", "bob", "Start Play", "Gate", "Cam 1"},
    {"2026-12-18 08:00:01", "amy", "Stop Play", "Yard", "Cam 2"},
    {"2026-12-18 08:00:04", "carl", "Add Device", "Gate", ""},
    {"2026-12-18 08:00:03", "amy", "Start Play", "Hall", "Cam 1"},
};
} // namespace

class TestLogTableSorter : public QObject
{
    Q_OBJECT
private slots:
    void headerClicksSortAndReverse();
    void sectionsWithoutKeysChangeNothing();
    void numbersContinueFromEarlierPages();
    void equalKeysFallBackToTheTime();
    void nextPageKeepsTheOperatorsOrder();
};

// Covers both directions on the time column and on the user column, including how ties are
// ordered.
void TestLogTableSorter::headerClicksSortAndReverse()
{
    Table table(7, LogTableSorter::ClientTable());
    table.FillClient(kClientRows);
    table.sorter->Resort();
    // Before the first click the header's own order holds; a click reverses it.
    const QStringList first = table.Column(1);
    QVERIFY(first == (QStringList{"2026-12-18 08:00:01", "2026-12-18 08:00:02", "2026-12-18 08:00:03",
                                  "2026-12-18 08:00:04"})
            || first == (QStringList{"2026-12-18 08:00:04", "2026-12-18 08:00:03", "2026-12-18 08:00:02",
                                     "2026-12-18 08:00:01"}));
    table.Click(1);
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(table.Column(1), reversed);
    table.Click(1);
    QCOMPARE(table.Column(1), first);

    // "User" ascending, amy's two rows by time; then descending.
    table.Click(2);
    QCOMPARE(table.Column(2), (QStringList{"amy", "amy", "bob", "carl"}));
    QCOMPARE(table.Column(1).mid(0, 2), (QStringList{"2026-12-18 08:00:01", "2026-12-18 08:00:03"}));
    QCOMPARE(table.view.header()->sortIndicatorSection(), 2);
    table.Click(2);
    QCOMPARE(table.Column(2), (QStringList{"carl", "bob", "amy", "amy"}));
    // Descending turns the tie-break round as well: amy's 08:00:03 row now stands above her
    // 08:00:01 row.
    QCOMPARE(table.Column(1).mid(2), (QStringList{"2026-12-18 08:00:03", "2026-12-18 08:00:01"}));
    QCOMPARE(table.sorter->SortOrder(), Qt::DescendingOrder);
    // The numbers follow the shown position and not the row, so they still count upwards after a
    // descending sort.
    QCOMPARE(table.Column(0), (QStringList{"1", "2", "3", "4"}));
}

void TestLogTableSorter::sectionsWithoutKeysChangeNothing()
{
    Table client(7, LogTableSorter::ClientTable());
    client.FillClient(kClientRows);
    client.Click(3);
    const QStringList order = client.Column(3);
    // A clickable Qt header moves its own sort indicator before it emits sectionClicked, so the
    // indicator must be back on section 3, ascending, by the time the click has been handled.
    for (int section : {0, 6}) {
        client.Click(section);
        QCOMPARE(client.Column(3), order);
        QCOMPARE(client.view.header()->sortIndicatorSection(), 3);
        QCOMPARE(client.view.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    Table alarm(9, LogTableSorter::AlarmTable());
    alarm.Fill({{"", "t2", "Motion", "Occur", "Gate", "Cam", "note", "", ""},
                {"", "t1", "Lost", "Occur", "Gate", "Cam", "note", "", ""}},
               {{{}, {"t2"}, {"Motion"}, {"Occur"}, {"Gate"}, {"Cam"}, {}, {}, {}},
                {{}, {"t1"}, {"Lost"}, {"Occur"}, {"Gate"}, {"Cam"}, {}, {}, {}}});
    alarm.Click(1);
    // Recorded instead of spelled out, because the first click on the time column may give either
    // direction; only its staying the same matters below.
    const QStringList times = alarm.Column(1);
    for (int section : {0, 6, 7, 8}) {
        alarm.Click(section);
        QCOMPARE(alarm.Column(1), times);
        QCOMPARE(alarm.view.header()->sortIndicatorSection(), 1);
    }
    // The free-text column asked for directly keeps the order too.
    alarm.sorter->SortBySection(6, false);
    QCOMPARE(alarm.Column(1), times);
    QCOMPARE(alarm.view.header()->sortIndicatorSection(), 1);
}

void TestLogTableSorter::numbersContinueFromEarlierPages()
{
    Table device(5, LogTableSorter::DeviceTable());
    device.page = 3;
    QList<QStringList> cells;
    QList<QList<QStringList>> keys;
    for (int i = 0; i < 20; ++i) {
        // Counts the minutes down from 08:59 for i = 0 to 08:40 for i = 19, padded to two digits
        // so that text order equals time order.
        const QString time = QStringLiteral("2026-12-18 08:%1:00").arg(59 - i, 2, 10, QLatin1Char('0'));
        cells << QStringList{QString(), time, "admin", "Config.Save", "{}"};
        keys << QList<QStringList>{{}, {time, "admin", "Config.Save"}, {"admin", time, "Config.Save"},
                                   {"Config.Save", time, "admin"}, {}};
    }
    device.Fill(cells, keys);
    // Section 0 holds the numbers and has no keys, so the sort lands on the time in column 1
    // instead.
    device.sorter->SortBySection(0, false);
    QCOMPARE(device.sorter->SortColumn(), 1);
    const QStringList numbers = device.Column(0);
    // Page 3 with 20 rows a page starts at (3 - 1) * 20 + 1 = 41 and ends at 60.
    QCOMPARE(numbers.first(), QStringLiteral("41"));
    QCOMPARE(numbers.last(), QStringLiteral("60"));
    for (int i = 1; i < numbers.size(); ++i)
        QCOMPARE(numbers[i].toInt(), numbers[i - 1].toInt() + 1);
}

void TestLogTableSorter::equalKeysFallBackToTheTime()
{
    Table alarm(9, LogTableSorter::AlarmTable());
    const auto row = [](const char* time, const char* type) {
        return QList<QStringList>{{}, {time, type, "Occur", "Gate", "Cam"}, {type, time, "Occur", "Gate", "Cam"},
                                  {"Occur", time, type, "Gate", "Cam"}, {"Gate", time, type, "Occur", "Cam"},
                                  {"Cam", time, type, "Occur", "Gate"}, {}, {}, {}};
    };
    alarm.Fill({{"", "t3", "Motion"}, {"", "t1", "Motion"}, {"", "t2", "Lost"}},
               {row("t3", "Motion"), row("t1", "Motion"), row("t2", "Lost")});
    alarm.Click(2);
    QCOMPARE(alarm.Column(2), (QStringList{"Lost", "Motion", "Motion"}));
    // The two Motion rows arrive as t3, t1. Comparing the type alone with a stable sort would
    // leave them that way; the second key puts t1 first.
    QCOMPARE(alarm.Column(1), (QStringList{"t2", "t1", "t3"}));
}

void TestLogTableSorter::nextPageKeepsTheOperatorsOrder()
{
    Table table(7, LogTableSorter::ClientTable());
    table.FillClient(kClientRows);
    // The first click sorts by user ascending, the second turns it to descending.
    table.Click(2);
    table.Click(2);
    QCOMPARE(table.sorter->SortOrder(), Qt::DescendingOrder);

    // Page 2 comes in arrival order; the page's direct call sorts it as the operator chose.
    table.page = 2;
    table.FillClient({{"2026-12-18 09:00:00", "dan", "Stop Play", "Gate", "Cam 1"},
                      {"2026-12-18 09:00:01", "zoe", "Stop Play", "Gate", "Cam 1"},
                      {"2026-12-18 09:00:02", "eve", "Stop Play", "Gate", "Cam 1"}});
    table.sorter->Resort();
    // The users descend here, while the times alone would give dan, zoe, eve or its reverse, so a
    // sort that fell back to the time column would be noticed. Numbering starts at (2 - 1) * 20 +
    // 1 = 21.
    QCOMPARE(table.Column(2), (QStringList{"zoe", "eve", "dan"}));
    QCOMPARE(table.Column(0), (QStringList{"21", "22", "23"}));
}

QTEST_MAIN(TestLogTableSorter)
#include "tst_logtablesorter.moc"
