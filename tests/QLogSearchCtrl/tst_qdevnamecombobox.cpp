// The device filter of the log search: ticking rows in the open list (on the box or on the text), the
// "All" row's rules, the summary and the checked devices a closing leaves, and ticks restored on reopening.

#include <memory>

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include "QLogSearchCtrl/qdevnamecombobox.h"
#include "QLogSearchCtrl/qtypelabel.h"
#include "lxgui/lxcheckbox.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

using Entries = QList<QDevNameComboBox::DeviceEntry>;

// Each test gets a new combo from init() and drives it in the same order: Fill, open the list,
// click rows, close. The list exists for reading only once it has been opened; the summary and
// m_checkedDevices are settled by the closing, so checks on them come after hidePopup().
class TestQDevNameComboBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshFillReadsNone();
    void ticks_data();
    void ticks();
    void allRowWithoutDevices();
    void pressOnTextTicksAtOnceAndKeepsPopupOpen();
    void reopenRestoresTicksOfTheCheckedDevices();
    void closingUnopenedListChangesNothing();
    void refillDropsTicks();
    void longNamesWidenTheList();

private:
    // Fills the filter as the page does: devices numbered from 1, then collapsed.
    void Fill(const QStringList& names);
    // Gives null when the item carries no QTypeLabel, so callers that cannot be sure check it
    // first.
    QTypeLabel* Row(int row) const;
    // One value per row in list order, index 0 being the "All" row, so three devices give four
    // values.
    QList<bool> Ticks() const;
    // Opens the list, clicks the rows' check boxes in order, closes it.
    void ClickRows(const QList<int>& rows);
    QString Summary() const { return m_combo->currentText(); }

    // Declared before m_combo, so the combo is destroyed first even without cleanup().
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QDevNameComboBox> m_combo;
};

void TestQDevNameComboBox::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_combo.reset(new QDevNameComboBox);
    // The fixed width of 160 is what longNamesWidenTheList() measures the list against.
    m_combo->resize(160, 24);
    m_combo->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_combo.get()));
}

void TestQDevNameComboBox::cleanup()
{
    // The combo goes before the environment it was created in.
    m_combo.reset();
    m_env.reset();
}

void TestQDevNameComboBox::Fill(const QStringList& names)
{
    m_combo->ResetDevices();
    // Row 0 belongs to "All", so a device's number is also its row: the second name has number 2,
    // row 2 and the value 1000000000001. These values do not fit 32 bits, so a narrowed one would
    // fail the comparisons.
    for (int i = 0; i < names.size(); ++i)
        m_combo->AddDevice(i + 1, names.at(i), 1000000000000LL + i);
    m_combo->UpdateCheckedDevices();
}

QTypeLabel* TestQDevNameComboBox::Row(int row) const
{
    QListWidget* list = m_combo->List();
    return qobject_cast<QTypeLabel*>(list->itemWidget(list->item(row)));
}

QList<bool> TestQDevNameComboBox::Ticks() const
{
    QList<bool> ticks;
    // A row without a label reads as unticked instead of crashing the loop.
    for (int row = 0; row < m_combo->List()->count(); ++row)
        ticks << (Row(row) && Row(row)->IsChecked());
    return ticks;
}

void TestQDevNameComboBox::ClickRows(const QList<int>& rows)
{
    m_combo->showPopup();
    // The check macros return from this helper only; the calling test runs on and fails at its own
    // comparisons.
    QTRY_VERIFY(m_combo->List()->isVisible());
    for (int row : rows) {
        QVERIFY(Row(row));
        QTest::mouseClick(Row(row)->CheckBox(), Qt::LeftButton);
    }
    // Closing is the step that turns the ticks into the summary and the checked devices.
    m_combo->hidePopup();
}

void TestQDevNameComboBox::freshFillReadsNone()
{
    Fill({QStringLiteral("Gate"), QStringLiteral("Hall")});
    // The closed combo holds one item, the summary; the devices become rows only when the list
    // opens.
    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(Summary(), QStringLiteral("None"));
    QVERIFY(!m_combo->itemData(0).isValid());
    QVERIFY(m_combo->m_checkedDevices.isEmpty());
    QCOMPARE(m_combo->CheckedCount(), 0);

    m_combo->showPopup();
    // Two devices and the "All" row.
    QCOMPARE(m_combo->List()->count(), 3);
    QCOMPARE(Row(0)->GetText(), QStringLiteral("All"));
    QCOMPARE(Row(2)->GetText(), QStringLiteral("Hall"));
    QCOMPARE(Ticks(), (QList<bool>{false, false, false}));
    // Rows can be ticked but not selected, so clicking one does not close the popup.
    QCOMPARE(m_combo->List()->item(1)->flags(), Qt::ItemIsEnabled);
    m_combo->hidePopup();
}

void TestQDevNameComboBox::ticks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<bool>>("ticksBeforeClosing");
    QTest::addColumn<QString>("summary");
    // Clicks are rows and may contain 0 for "All"; this column names devices only, so 0 never
    // appears in it.
    QTest::addColumn<QList<int>>("checked"); // device numbers (1-based)

    QTest::newRow("one device") << QList<int>{2} << QList<bool>{false, false, true, false}
                                << QStringLiteral("Hall") << QList<int>{2};
    // Yard is clicked before Gate, yet both the summary and the checked devices follow the list.
    QTest::newRow("two, in list order whatever the clicks") << QList<int>{3, 1} << QList<bool>{false, true, false, true}
                                                            << QStringLiteral("Gate;Yard") << QList<int>{1, 3};
    QTest::newRow("every device ticks All") << QList<int>{1, 2, 3} << QList<bool>{true, true, true, true}
                                            << QStringLiteral("All") << QList<int>{1, 2, 3};
    QTest::newRow("All ticks every device") << QList<int>{0} << QList<bool>{true, true, true, true}
                                            << QStringLiteral("All") << QList<int>{1, 2, 3};
    // The first click ticks all four rows; the second unticks Hall and takes "All" with it,
    // leaving Gate and Yard.
    QTest::newRow("unticking one of all unticks All") << QList<int>{0, 2} << QList<bool>{false, true, false, true}
                                                      << QStringLiteral("Gate;Yard") << QList<int>{1, 3};
    // Row 1 ticks Gate, the first click on row 0 completes the set, and the second clears it. A
    // partly ticked list is therefore filled by "All", not cleared.
    QTest::newRow("unticking All unticks every row") << QList<int>{1, 0, 0} << QList<bool>{false, false, false, false}
                                                     << QStringLiteral("None") << QList<int>{};
    QTest::newRow("unticking the last device") << QList<int>{2, 2} << QList<bool>{false, false, false, false}
                                               << QStringLiteral("None") << QList<int>{};
}

void TestQDevNameComboBox::ticks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<bool>, ticksBeforeClosing);
    QFETCH(QString, summary);
    QFETCH(QList<int>, checked);

    const QStringList names{QStringLiteral("Gate"), QStringLiteral("Hall"), QStringLiteral("Yard")};
    Fill(names);
    // ClickRows() is not used here because it closes the list, and the ticks must be read while it
    // is still open.
    m_combo->showPopup();
    QTRY_VERIFY(m_combo->List()->isVisible());
    for (int row : clicks)
        QTest::mouseClick(Row(row)->CheckBox(), Qt::LeftButton);
    QVERIFY(m_combo->List()->isVisible());
    QCOMPARE(Ticks(), ticksBeforeClosing);
    m_combo->hidePopup();

    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(Summary(), summary);
    Entries expected;
    // Rebuilds the entry Fill() made: number 3 gives Yard with 1000000000002.
    for (int n : checked)
        expected << QDevNameComboBox::DeviceEntry(names.at(n - 1), 1000000000000LL + n - 1);
    QCOMPARE(m_combo->m_checkedDevices, expected);
}

void TestQDevNameComboBox::allRowWithoutDevices()
{
    Fill({});
    ClickRows({0});
    // The "All" row was clicked, but with no device behind it the summary must not claim "All".
    QCOMPARE(Summary(), QStringLiteral("None"));
    QVERIFY(m_combo->m_checkedDevices.isEmpty());
}

void TestQDevNameComboBox::pressOnTextTicksAtOnceAndKeepsPopupOpen()
{
    Fill({QStringLiteral("Gate"), QStringLiteral("Hall")});
    m_combo->showPopup();
    QTRY_VERIFY(m_combo->List()->isVisible());
    QTypeLabel* row = Row(2);
    // The signal is overloaded, so the spy has to pick the version with number and state, and must
    // be attached before the press.
    QSignalSpy reports(row, qOverload<int, bool>(&QTypeLabel::clicked));
    // Neither the row nor its box takes the keyboard focus when clicked.
    QCOMPARE(row->focusPolicy(), Qt::NoFocus);
    QCOMPARE(row->CheckBox()->focusPolicy(), Qt::NoFocus);

    // A press on the text is enough: the row ticks before any release.
    QTest::mousePress(Child<QLabel>(row, "lblType"), Qt::LeftButton);
    QVERIFY(row->IsChecked());
    QCOMPARE(reports.count(), 1);
    // Hall's number and the new state, not the old one.
    QCOMPARE(reports.at(0), (QVariantList{2, true}));
    // The release must not toggle the row back; the count of 1 below would then be 0.
    QTest::mouseRelease(Child<QLabel>(row, "lblType"), Qt::LeftButton);
    QVERIFY(m_combo->List()->isVisible());
    // Counted while the list is still open, so this does not depend on the closing.
    QCOMPARE(m_combo->CheckedCount(), 1);

    // The press on the last device also ticks "All".
    QTest::mousePress(Child<QLabel>(Row(1), "lblType"), Qt::LeftButton);
    QCOMPARE(Ticks(), (QList<bool>{true, true, true}));
    m_combo->hidePopup();
    QCOMPARE(Summary(), QStringLiteral("All"));
}

void TestQDevNameComboBox::reopenRestoresTicksOfTheCheckedDevices()
{
    // Two devices share a name and another holds the summary's separator: only the device ticked comes back.
    Fill({QStringLiteral("Gate"), QStringLiteral("Gate"), QStringLiteral("A;B"), QStringLiteral("B")});
    // Row 2 is the second Gate and row 3 is "A;B".
    ClickRows({2, 3});
    QCOMPARE(Summary(), QStringLiteral("Gate;A;B"));

    m_combo->showPopup();
    // Ticks restored by splitting the summary would look for Gate, A and B: rows 1, 2 and 4 would
    // be ticked and row 3 missed. The result shows that devices are matched by more than their
    // name.
    QCOMPARE(Ticks(), (QList<bool>{false, false, true, true, false}));
    // Closing without a click must give back the same summary and devices.
    m_combo->hidePopup();
    QCOMPARE(Summary(), QStringLiteral("Gate;A;B"));
    QCOMPARE(m_combo->m_checkedDevices,
             (Entries{{QStringLiteral("Gate"), 1000000000001LL}, {QStringLiteral("A;B"), 1000000000002LL}}));

    // Rows 2 and 3 are already ticked on this opening, so the click adds the other two devices and
    // "All".
    ClickRows({0});
    m_combo->showPopup();
    QCOMPARE(Ticks(), (QList<bool>{true, true, true, true, true}));
    m_combo->hidePopup();
    QCOMPARE(Summary(), QStringLiteral("All"));
    // The "All" row is not counted as a device.
    QCOMPARE(m_combo->m_checkedDevices.size(), 4);
}

void TestQDevNameComboBox::closingUnopenedListChangesNothing()
{
    Fill({QStringLiteral("Gate"), QStringLiteral("Hall")});
    ClickRows({1});
    // ClickRows() has already closed the list, so this second close has no open list to read and
    // must keep the earlier result.
    m_combo->hidePopup();
    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(Summary(), QStringLiteral("Gate"));
    QCOMPARE(m_combo->m_checkedDevices.size(), 1);
}

void TestQDevNameComboBox::refillDropsTicks()
{
    Fill({QStringLiteral("Gate"), QStringLiteral("Hall")});
    ClickRows({0});
    QCOMPARE(m_combo->m_checkedDevices.size(), 2);
    // Gate and Hall return with the same names and values, so a tick that was kept would show up
    // here.
    Fill({QStringLiteral("Gate"), QStringLiteral("Hall"), QStringLiteral("Yard")});
    QCOMPARE(Summary(), QStringLiteral("None"));
    QVERIFY(m_combo->m_checkedDevices.isEmpty());
    // The rows are checked as well as the summary, since opening is where ticks are restored.
    m_combo->showPopup();
    QCOMPARE(Ticks(), (QList<bool>{false, false, false, false}));
    m_combo->hidePopup();
}

void TestQDevNameComboBox::longNamesWidenTheList()
{
    Fill({QStringLiteral("Hall"), QStringLiteral("Entrance camera of the north gate, second floor")});
    m_combo->showPopup();
    QTRY_VERIFY(m_combo->List()->isVisible());
    QTypeLabel* longRow = Row(2);
    // A precondition: if the name fitted into the combo, the width checks below would prove
    // nothing.
    QVERIFY(longRow->NeededWidth() > m_combo->width());
    QVERIFY(longRow->width() >= longRow->NeededWidth());
    const QLabel* text = Child<QLabel>(longRow, "lblType");
    // The text itself must have its full width, not only the row around it.
    QVERIFY(text->width() >= text->sizeHint().width());
    m_combo->hidePopup();

    // A short list again takes the combo's own width.
    Fill({QStringLiteral("Hall")});
    m_combo->showPopup();
    QCOMPARE(m_combo->List()->width(), m_combo->width());
    m_combo->hidePopup();
}

QTEST_MAIN(TestQDevNameComboBox)
#include "tst_qdevnamecombobox.moc"
