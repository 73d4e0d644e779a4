#include <QtTest>
#include <QStandardItemModel>

#include "meridcomponent/styledcopytableview.h"

class TestStyledCopyTableView : public QObject
{
    Q_OBJECT
private slots:
    void headerCheckFollowsTheRows();
};

namespace {
QStandardItemModel* CheckableRows(int rows, QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Device %1").arg(row + 1));
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
        model->appendRow({item, new QStandardItem(QStringLiteral("10.0.0.%1").arg(row + 1))});
    }
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    return model;
}

int HeaderState(const QAbstractItemModel* model)
{
    return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
}

int CheckedRows(const QAbstractItemModel* model)
{
    int checked = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        checked += model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1 : 0;
    return checked;
}
} // namespace

void TestStyledCopyTableView::headerCheckFollowsTheRows()
{
    StyledCopyTableView view;
    QStandardItemModel* model = CheckableRows(300, &view);
    view.setModel(model);

    // The header box checks and unchecks every row.
    view.ToggleHeaderCheck();
    QCOMPARE(CheckedRows(model), 300);
    QCOMPARE(HeaderState(model), int(Qt::Checked));
    // One row unchecked by hand clears the header box; checked again, it sets it.
    model->item(7)->setCheckState(Qt::Unchecked);
    QCOMPARE(HeaderState(model), int(Qt::Unchecked));
    model->item(7)->setCheckState(Qt::Checked);
    QCOMPARE(HeaderState(model), int(Qt::Checked));
    view.ToggleHeaderCheck();
    QCOMPARE(CheckedRows(model), 0);
    QCOMPARE(HeaderState(model), int(Qt::Unchecked));

    // With most rows checked, the header box checks the rest.
    for (int row = 1; row < 300; ++row)
        model->item(row)->setCheckState(Qt::Checked);
    QCOMPARE(HeaderState(model), int(Qt::Unchecked));
    view.ToggleHeaderCheck();
    QCOMPARE(CheckedRows(model), 300);
    QCOMPARE(HeaderState(model), int(Qt::Checked));

    // A row without a check box leaves the header unchecked after the others were checked.
    view.ToggleHeaderCheck();
    auto* plain = new QStandardItem(QStringLiteral("Group"));
    model->appendRow(plain);
    view.ToggleHeaderCheck();
    QCOMPARE(CheckedRows(model), 300);
    QCOMPARE(HeaderState(model), int(Qt::Unchecked));
}

QTEST_MAIN(TestStyledCopyTableView)
#include "tst_styledcopytableview.moc"
