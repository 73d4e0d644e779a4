// The delete confirmation, the device login prompt, the checkable table and the row helpers of the list.

#include <QLabel>
#include <QStandardItemModel>
#include <QTest>

#include "DeviceManager/devaddtableview.h"
#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/devdeletetip.h"
#include "DeviceManager/logininfowidget.h"
#include "DeviceManager/qreplaceemptywithna.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"

// Each test builds its dialog or table on the stack, drives it through slots, signals, keys or
// mouse clicks, and compares what its getters and models then answer. deleteTipChoice takes its
// rows from deleteTipChoice_data and answers exec() through a static hook, as nobody is there to
// close the dialog. The table test chains a source model, the N/A proxy and the two views, so a
// check set in the source has to reach the selection and a click has to travel back. The last test
// calls static helpers and needs no widget.
class TestDevPageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void deleteTipChoice_data();
    void deleteTipChoice();
    void deleteTipKeepsItsSize();
    void loginPromptChecksFieldsInOrder();
    void loginPromptConfirmsWithEnterAndKeepsBlanks();
    void checksAndSelectionFollowEachOther();
    void proxyShowsNAOnlyWhereTheRowHasNothing();
    void channelCountHelpers();
};

void TestDevPageDialogs::deleteTipChoice_data()
{
    QTest::addColumn<int>("uncheck");  // 0 leave the box, 1 clear it
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("sync");
    // The box is expected to start checked, since "ok untouched" answers true without touching it.
    // Cancelling overrides the box: "cancel untouched" leaves it checked and still expects false.
    QTest::newRow("ok untouched") << 0 << true << 1 << true;
    QTest::newRow("ok cleared") << 1 << true << 1 << false;
    QTest::newRow("cancel untouched") << 0 << false << 0 << false;
    QTest::newRow("cancel cleared") << 1 << false << 0 << false;
}

void TestDevPageDialogs::deleteTipChoice()
{
    QFETCH(int, uncheck);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(bool, sync);
    KorvaneTestEnv env;
    DevDeleteTip tip;
    tip.SetTipText(QStringLiteral("Are you sure to delete the device?"), QStringLiteral("Sync delete Picture and Record"));
    // The answerer stands in for the operator: it is handed the dialog, sets the box first and
    // then emits the button's signal, because the choice has to be in place when the dialog ends.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* shown = qobject_cast<DevDeleteTip*>(dialog);
        if (uncheck)
            shown->CheckBox()->setChecked(false);
        if (ok)
            emit shown->SignalOkButtonClicked();
        else
            emit shown->SignalCancelButtonClicked();
        // result() is read straight after the signal, so the signal's handler must have set it by
        // then. The expected 1 and 0 are QDialog's Accepted and Rejected.
        return shown->result();
    });
    QCOMPARE(tip.exec(), result);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(tip.IsSyncDelete(), sync);
    QCOMPARE(tip.CheckBox()->text(), QStringLiteral("Sync delete Picture and Record"));
}

void TestDevPageDialogs::deleteTipKeepsItsSize()
{
    DevDeleteTip tip;
    // 400 letters without a space give word wrap no place to break, so this text would stretch a
    // layout that followed its contents.
    tip.SetTipText(QString(400, QLatin1Char('x')), QStringLiteral("c"));
    tip.show();
    QCOMPARE(tip.size(), QSize(400, 179));
}

void TestDevPageDialogs::loginPromptChecksFieldsInOrder()
{
    LoginInfoWidget prompt;
    prompt.show();
    // With both fields empty only the user tip may show, which proves that the user name is
    // checked first and the check stops there.
    prompt.OnOKClicked();
    QVERIFY(!prompt.UserTip()->isHidden());
    QVERIFY(prompt.PasswordTip()->isHidden());
    QVERIFY(!prompt.IsConfirmed());
    prompt.UserEdit()->setText(QStringLiteral("admin"));
    prompt.OnOKClicked();
    QVERIFY(!prompt.PasswordTip()->isHidden());
    QVERIFY(!prompt.IsConfirmed());
    // The field holds "admin" by now, yet the getter stays empty: the name is handed over by a
    // confirmed prompt, not by typing.
    QVERIFY(prompt.GetUserName().isEmpty());
}

void TestDevPageDialogs::loginPromptConfirmsWithEnterAndKeepsBlanks()
{
    LoginInfoWidget prompt;
    prompt.show();
    // Two blanks count as a filled field, and neither value may be trimmed on its way to the
    // getters.
    prompt.UserEdit()->setText(QStringLiteral("  "));
    prompt.PasswordEdit()->setText(QStringLiteral(" p w "));
    // Return is pressed in the user field, not the password field, so confirming does not depend
    // on finishing in the last one.
    QTest::keyClick(prompt.UserEdit(), Qt::Key_Return);
    QVERIFY(prompt.IsConfirmed());
    QCOMPARE(prompt.GetUserName(), QStringLiteral("  "));
    QCOMPARE(prompt.GetPassword(), QStringLiteral(" p w "));
}

void TestDevPageDialogs::checksAndSelectionFollowEachOther()
{
    QStandardItemModel source(0, 13);
    for (int row = 0; row < 3; ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < 13; ++column)
            items.append(new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        // Column 0 carries the check box, and the table has to keep it in step with the row
        // selection.
        items[0]->setCheckable(true);
        items[0]->setCheckState(Qt::Unchecked);
        source.appendRow(items);
    }
    QReplaceEmptyWithNA proxy;
    proxy.setSourceModel(&source);
    DevAddTableview table;
    table.SetModel(&proxy);
    table.resize(1000, 300);
    table.show();
    // Column widths and cell rectangles are read below, so the table has to be shown and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(table.MainView()->isColumnHidden(7));
    // The two views split the columns between them: column 7 shows in the operate view alone, the
    // other twelve are hidden there.
    for (int column = 0; column < 13; ++column)
        QCOMPARE(table.OperateView()->isColumnHidden(column), column != 7);
    QCOMPARE(table.MainView()->columnWidth(1), 125);  // (1000 - 150) * 125 / 850

    // A check box selects exactly the checked rows.
    source.item(1, 0)->setCheckState(Qt::Checked);
    // selectedRows counts a row only when all its columns are selected, so a single selected cell
    // would not pass.
    QCOMPARE(table.MainView()->selectionModel()->selectedRows(0).size(), 1);
    QCOMPARE(table.MainView()->selectionModel()->selectedRows(0).first().row(), 1);
    // Selecting a row by a click checks it and unchecks the others.
    const QRect cell = table.MainView()->visualRect(proxy.index(2, 1));
    // The click lands in column 1, away from the check box, so a check in row 2 can only come from
    // the selection. visualRect answers in viewport coordinates, hence the viewport as target.
    QTest::mouseClick(table.MainView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(source.item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(source.item(1, 0)->checkState(), Qt::Unchecked);
    // A change in another column leaves both alone.
    source.item(2, 8)->setText(QStringLiteral("Offline"));
    QCOMPARE(source.item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(table.MainView()->selectionModel()->selectedRows(0).size(), 1);
    // Unchecking the last box leaves no selection.
    source.item(2, 0)->setCheckState(Qt::Unchecked);
    QVERIFY(table.MainView()->selectionModel()->selectedRows(0).isEmpty());
}

void TestDevPageDialogs::proxyShowsNAOnlyWhereTheRowHasNothing()
{
    QStandardItemModel source(1, 13);
    for (int column = 0; column < 13; ++column)
        source.setItem(0, column, new QStandardItem);
    QReplaceEmptyWithNA proxy;
    proxy.setSourceModel(&source);
    // These seven columns and the six below make up all 13, so a column that changes sides fails
    // one of the loops.
    for (int column : {1, 2, 3, 4, 5, 6, 11})
        QCOMPARE(proxy.index(0, column).data().toString(), QStringLiteral("N/A"));
    for (int column : {0, 7, 8, 9, 10, 12})
        QCOMPARE(proxy.index(0, column).data().toString(), QString());
    // The proxy puts N/A into its own answer and leaves the source item empty.
    QVERIFY(source.index(0, 1).data().toString().isEmpty());
}

void TestDevPageDialogs::channelCountHelpers()
{
    QCOMPARE(DevAddWidget::GetChannelCountTip(QStringLiteral("8/0/4/2")),
             QStringLiteral("Video Input:8\nVideo Output:0\nAlarm Input:4\nAlarm Output:2"));
    QCOMPARE(DevAddWidget::GetChannelCountTip(QString()), QString());
    // The -1 marks a place that was never written, which 0 could not, being a valid count.
    int values[4] = {-1, -1, -1, -1};
    DevAddWidget::SplitChannelCounts(QStringLiteral("3/5"), values, 4);
    // Two numbers for four places: 3 and 5 are taken in order, then the last one fills the rest,
    // giving 3, 5, 5, 5.
    QCOMPARE(QVector<int>({values[0], values[1], values[2], values[3]}), QVector<int>({3, 5, 5, 5}));
    // Every code has a category; codes without one answer 9, and the filter of button 0 leaves out type 5.
    QCOMPARE(DevAddWidget::GetTypeButtonIndex(5), 0);
    QCOMPARE(DevAddWidget::GetTypeButtonIndex(18), 9);
    QCOMPARE(DevAddWidget::GetTypeButtonIndex(-3), 9);
    QCOMPARE(DevAddWidget::GetDeviceTypeName(17), QString());
}

QTEST_MAIN(TestDevPageDialogs)
#include "tst_devpagedialogs.moc"
