// The grid-size dialog: rows and columns from 1 to 20, digits only, rows checked before columns.

#include <QtTest>

#include "TVWall/quserdefineddlg.h"
#include "lxgui/lxlineedit.h"
#include "support/korvanetestenv.h"

// Puts texts into the two fields of the dialog, raises its OK or Cancel signal and looks at the
// dialog's result and at the message boxes the environment recorded. The table of the first test
// holds accepted and refused sizes; the other two tests cover typing and cancelling. In each test
// the environment is created before the dialog, so it is there for any box the dialog shows and is
// destroyed after it.
class TestUserDefinedDlg : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyCellsInRange_data();
    void acceptsOnlyCellsInRange();
    void takesDigitsOnly();
    void cancelRejectsWithoutCheck();

private:
    static LXGUI::LXLineEdit* Edit(QUserDefinedDlg& dlg, const char* name)
    {
        return dlg.findChild<LXGUI::LXLineEdit*>(QLatin1String(name));
    }
};

// The expected numbers are read only for accepted rows; in refused rows they are fillers.
void TestUserDefinedDlg::acceptsOnlyCellsInRange_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::addColumn<int>("gotRows");
    QTest::addColumn<int>("gotColumns");
    QTest::newRow("untouched") << "1" << "1" << "" << 1 << 1;
    QTest::newRow("20 x 20") << "20" << "20" << "" << 20 << 20;
    // The text is read as a decimal number, so zeros in front do not matter and 007 gives 7.
    QTest::newRow("leading zeros") << "007" << "3" << "" << 7 << 3;
    QTest::newRow("21 rows") << "21" << "1" << "The row number must be between 1 and 20!" << 0 << 0;
    QTest::newRow("0 rows") << "0" << "1" << "The row number must be between 1 and 20!" << 0 << 0;
    QTest::newRow("empty rows") << "" << "1" << "The row number must be between 1 and 20!" << 0 << 0;
    // Larger than a 32-bit int can hold (2147483647). It must end in the range message, not wrap
    // round to some number that passes.
    QTest::newRow("overflow") << "99999999999" << "1" << "The row number must be between 1 and 20!" << 0 << 0;
    // Both fields are wrong but only one box may appear, the one for the rows.
    QTest::newRow("both out: rows first") << "0" << "0" << "The row number must be between 1 and 20!" << 0 << 0;
    QTest::newRow("21 columns") << "5" << "21" << "The column number must be between 1 and 20!" << 0 << 0;
}

void TestUserDefinedDlg::acceptsOnlyCellsInRange()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, message);
    KorvaneTestEnv env;
    QUserDefinedDlg dlg;
    // Read before the fields are overwritten, so this is the dialog's own starting value.
    QCOMPARE(Edit(dlg, "m_editRowNum")->text(), QStringLiteral("1"));
    Edit(dlg, "m_editRowNum")->setText(rows);
    Edit(dlg, "m_editColumnNum")->setText(columns);
    dlg.show();
    // Raised directly instead of by a click on the button. The checks follow at once, so the
    // handler has to finish within this call.
    emit dlg.SignalOkButtonClicked();
    if (message.isEmpty()) {
        // A new QDialog has the result Rejected, so Accepted can only come from the OK path.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(env.Boxes().Shown().isEmpty());
        int r = 0;
        int c = 0;
        dlg.GetRowColumn(r, c);
        QTEST(r, "gotRows");
        QTEST(c, "gotColumns");
    } else {
        // A refusal keeps the dialog open with the typed text in place, so the user can correct
        // it.
        QVERIFY(dlg.isVisible());
        QCOMPARE(env.Boxes().Shown().size(), 1);
        QCOMPARE(env.Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(env.Boxes().LastText(), message);
        QCOMPARE(Edit(dlg, "m_editRowNum")->text(), rows);
    }
}

void TestUserDefinedDlg::takesDigitsOnly()
{
    KorvaneTestEnv env;
    QUserDefinedDlg dlg;
    dlg.show();
    LXGUI::LXLineEdit* edit = Edit(dlg, "m_editColumnNum");
    // Emptied first so that the final text holds only what the keys below put in.
    edit->clear();
    edit->setFocus();
    // The minus, the space, the letter and the plus are dropped one by one, and the 1 and the 2
    // around them stay, giving 12.
    QTest::keyClicks(edit, QStringLiteral("-1 a2+"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void TestUserDefinedDlg::cancelRejectsWithoutCheck()
{
    KorvaneTestEnv env;
    QUserDefinedDlg dlg;
    // A row number that OK would refuse; Cancel must close the dialog without the range message.
    Edit(dlg, "m_editRowNum")->setText(QStringLiteral("0"));
    dlg.show();
    emit dlg.SignalCancelButtonClicked();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(env.Boxes().Shown().isEmpty());
}

QTEST_MAIN(TestUserDefinedDlg)
#include "tst_quserdefineddlg.moc"
