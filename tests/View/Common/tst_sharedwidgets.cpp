/*
 * Checks a set of small widgets and helpers that do not depend on one another: alarm names, text
 * fitting, group names, table cell layouts, a split line, a checkable combo, a waiting animation
 * and a table view. Each test builds its own objects and reads their public state, mostly without
 * showing a window. The one thing they share is the environment, set up once before the first test
 * and deleted after the last.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/addgroup.h"
#include "View/Common/alarmtypename.h"
#include "View/Common/ctableoperwidget.h"
#include "View/Common/qcheckablecombobox.h"
#include "View/Common/qmodulewaiting.h"
#include "View/Common/qsplitline.h"
#include "View/Common/qstyletableview.h"
#include "View/Common/widgettextfixer.h"
#include "lxgui/lxcheckbox.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"

// The small shared widgets and functions pages are built from.
class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmTypeNames_data();
    void alarmTypeNames();
    void textFixerGrowsThenElides();
    void groupNameRules();
    void operationCellsKeepTheirOrder();
    void splitLineColours();
    void checkableComboSummaries();
    void moduleWaitingTicksOnTheGuiThread();
    void styleTableCopiesOnlyText();

private:
    KorvaneTestEnv* m_env = nullptr;
};

void TestSharedWidgets::initTestCase()
{
    // The skinned widgets read the settings: they must come from a folder of the test's own.
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestSharedWidgets::cleanupTestCase()
{
    delete m_env;
}

void TestSharedWidgets::alarmTypeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Video Lost";
    QTest::newRow("27") << 27 << "Voltage Alarm(Low)";
    QTest::newRow("28") << 28 << "Voltage Alarm(High)";
    // Names are not unique: 19 and 594 give the same one, as do 894 and 1497, so a name cannot be
    // turned back into a code.
    QTest::newRow("19") << 19 << "Audio Detection";
    QTest::newRow("594") << 594 << "Audio Detection";
    QTest::newRow("894") << 894 << "Adjacent Face";
    QTest::newRow("1497") << 1497 << "Adjacent Face";
    QTest::newRow("168") << 168 << "Unlowful card count";
    QTest::newRow("1499") << 1499 << "Normal Face";
    // Gaps between known codes, numbers past the last one tested, zero and negatives must all get
    // the fallback name.
    for (int code : {9, 11, 39, 49, 54, 103, 576, 1000, 1500, 0, -3})
        QTest::newRow(qPrintable(QStringLiteral("unknown %1").arg(code))) << code << "Unknow Alarm";
}

void TestSharedWidgets::alarmTypeNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(GetAlarmTypeName(code), name);
}

void TestSharedWidgets::textFixerGrowsThenElides()
{
    QLabel label;
    QString shortText = QStringLiteral("Port");
    QString longText = QStringLiteral("Port");
    while (label.fontMetrics().horizontalAdvance(longText) < 200)
        longText += QStringLiteral(" number");
    label.setText(shortText);
    // The fixer leaves 20 pixels beside the text, so a short text is kept whole and only the
    // minimum width grows.
    const int need = label.fontMetrics().horizontalAdvance(shortText) + 20;
    QCOMPARE(WidgetTextFixer(&label).FixGrowMinimumWidth(), 0);
    QCOMPARE(label.minimumWidth(), need);
    QCOMPARE(label.text(), shortText);
    // The fixer marks the widget with this property once it has handled it.
    QVERIFY(label.property("bSkipTextFix").toBool());

    QLabel wide;
    wide.setText(longText);
    QCOMPARE(WidgetTextFixer(&wide).FixGrowMinimumWidth(), 0);
    // Growth stops at 140. With the 20 pixels of margin taken off, 120 are left for the text,
    // which is elided to fit while the tool tip keeps it in full.
    QCOMPARE(wide.minimumWidth(), 140);
    QVERIFY(wide.text() != longText);
    QVERIFY(wide.fontMetrics().horizontalAdvance(wide.text()) <= 120);
    QCOMPARE(wide.toolTip(), longText);

    // A null widget is reported with -1, where the calls that worked return 0.
    QCOMPARE(WidgetTextFixer(nullptr).FixToWidth(), -1);

    // A button the form gives 80 or at most 100 pixels takes what its padded text needs, and keeps the
    // form's width when that is enough.
    QWidget host;
    // The padding is set on the host so that each button inherits it: 14 pixels on both sides make
    // the size hint wider than the text alone. The host is declared before the buttons, so they
    // are destroyed first and it never deletes a child that lives on the stack.
    host.setStyleSheet(QStringLiteral("QPushButton { padding: 4px 14px; }"));
    QPushButton fixedButton(QStringLiteral("Start Issue Card"), &host);
    // A fixed size sets minimum and maximum alike, so both bounds have to move to the size hint or
    // the button would stay at 80.
    fixedButton.setFixedSize(80, 24);
    QCOMPARE(WidgetTextFixer(&fixedButton).FixGrowToSizeHint(), 0);
    QCOMPARE(fixedButton.minimumWidth(), fixedButton.sizeHint().width());
    QCOMPARE(fixedButton.maximumWidth(), fixedButton.sizeHint().width());
    QVERIFY(fixedButton.width() >= fixedButton.sizeHint().width());
    QCOMPARE(fixedButton.text(), QStringLiteral("Start Issue Card"));
    QPushButton cappedButton(QStringLiteral("Auto Search Devices"), &host);
    cappedButton.setMinimumWidth(90);
    cappedButton.setMaximumWidth(100);
    QCOMPARE(WidgetTextFixer(&cappedButton).FixGrowToSizeHint(), 0);
    // Only a bound that is too small moves: the maximum becomes the larger of 100 and the size
    // hint, and the minimum stays at 90.
    QCOMPARE(cappedButton.maximumWidth(), qMax(100, cappedButton.sizeHint().width()));
    QCOMPARE(cappedButton.minimumWidth(), 90);
    QPushButton shortButton(QStringLiteral("Add"), &host);
    shortButton.setFixedWidth(85);
    QCOMPARE(WidgetTextFixer(&shortButton).FixGrowToSizeHint(), 0);
    QCOMPARE(shortButton.maximumWidth(), 85);
}

void TestSharedWidgets::groupNameRules()
{
    // The second argument selects the kind of name: 2 gives the department title and a limit of 20
    // characters, 0 a limit of 31. The two kinds are asked about different characters below.
    AddGroup department(nullptr, 2);
    QCOMPARE(department.GetTitle(), QStringLiteral("New Department"));
    QVERIFY(!department.IsNameAccepted(QStringLiteral("Sales/North")));
    QVERIFY(department.IsNameAccepted(QStringLiteral("Sales North")));
    QCOMPARE(department.NameEdit()->maxLength(), 20);
    AddGroup group(nullptr, 0);
    QCOMPARE(group.NameEdit()->maxLength(), 31);
    // Letters, digits, spaces and parentheses pass in a group name; "#" and an empty name do not.
    QVERIFY(group.IsNameAccepted(QStringLiteral("Lobby (east) 2")));
    QVERIFY(!group.IsNameAccepted(QStringLiteral("Lobby #2")));
    QVERIFY(!group.IsNameAccepted(QString()));
}

void TestSharedWidgets::operationCellsKeepTheirOrder()
{
    CTableOperWidget cell;
    QTableOperateWidget operate;
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new QPushButton(QString::number(i));
        cell.AddWidget(buttons.last());
        operate.AddOperateWidget(new QPushButton(QString::number(i)));
    }
    // Both cell classes must build the same layout, so one loop checks them.
    for (QHBoxLayout* layout : {cell.Layout(), operate.Layout()}) {
        // Three buttons between two spacers make five items, which is why button i is found at i +
        // 1. Adding a button must put it before the closing spacer, or the order and the centring
        // would be lost.
        QCOMPARE(layout->count(), 5);
        QVERIFY(layout->itemAt(0)->spacerItem() != nullptr);
        QVERIFY(layout->itemAt(4)->spacerItem() != nullptr);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(static_cast<QPushButton*>(layout->itemAt(i + 1)->widget())->text(), QString::number(i));
        QCOMPARE(layout->spacing(), 4);
        QCOMPARE(layout->contentsMargins(), QMargins(0, 4, 0, 0));
    }
}

void TestSharedWidgets::splitLineColours()
{
    QSplitLine line;
    line.resize(50, 2);
    QCOMPARE(line.minimumHeight(), 2);
    // The line is two pixel rows, a dark one above a lighter one; the middle column stands for the
    // whole width.
    const QImage image = line.grab().toImage();
    QCOMPARE(image.pixelColor(25, 0), QColor(26, 29, 32));
    QCOMPARE(image.pixelColor(25, 1), QColor(77, 82, 88));
}

void TestSharedWidgets::checkableComboSummaries()
{
    QCheckableComboBox combo;
    combo.resize(150, 24);
    // The special entries are told apart by id, not by position, and their ids are set here before
    // any item is added. The ordinary ids 5, 7 and 9 differ from their places in the list, so
    // mixing up id and index would show.
    combo.SetNoneId(0);
    combo.SetAllId(1);
    combo.AddItem(0, QStringLiteral("None of them"));
    combo.AddItem(1, QStringLiteral("All types"));
    combo.AddItem(5, QStringLiteral("Five"));
    combo.AddItem(7, QStringLiteral("Seven"));
    combo.AddItem(9, QStringLiteral("Nine"));
    // With nothing checked, the combo shows the text of its none item.
    QCOMPARE(combo.currentText(), QStringLiteral("None of them"));
    combo.OnBeginOper();
    QCOMPARE(combo.PopupList()->count(), 4); // the none item is never offered
    QVERIFY(combo.PopupList()->width() >= combo.width());
    QCOMPARE(combo.PopupList()->item(0)->sizeHint().height(), 20);
    // Checking the all item checks the ordinary ones too, and the summary is then its own text
    // instead of a list.
    combo.CheckBoxOf(1)->click();
    QVERIFY(combo.CheckBoxOf(7)->isChecked());
    combo.OnFinishOper();
    QCOMPARE(combo.currentText(), QStringLiteral("All types"));

    combo.OnBeginOper();
    // The all item follows the others: clearing one clears it, and checking the last one left
    // checks it again.
    combo.CheckBoxOf(7)->click();
    QVERIFY(!combo.CheckedIds().contains(7));
    QVERIFY(!combo.CheckedIds().contains(1));
    QVERIFY(!combo.CheckBoxOf(1)->isChecked());
    combo.CheckBoxOf(7)->click();
    QVERIFY(combo.CheckBoxOf(1)->isChecked());
    combo.CheckBoxOf(1)->click(); // unchecking all clears the choice
    // Nine is checked before Five, and the summary starts with Nine: it names the first one
    // checked, not the first in the list, and the dots stand for the rest.
    combo.CheckBoxOf(9)->click();
    combo.CheckBoxOf(5)->click();
    combo.OnFinishOper();
    QCOMPARE(combo.currentText(), QStringLiteral("Nine ..."));

    QCheckableComboBox single;
    single.AddItem(3, QStringLiteral("Only"));
    single.showPopup(); // one item: no popup at all
    QCOMPARE(single.count(), 1);
    QCOMPARE(single.currentText(), QStringLiteral("None"));
}

void TestSharedWidgets::moduleWaitingTicksOnTheGuiThread()
{
    QWidget page;
    page.show();
    auto* waiting = new QModuleWaiting(&page);
    // With a single frame the last one would also be frame 0, and the wrap check below would prove
    // nothing.
    QVERIFY(waiting->Dialog()->FrameCount() > 1);
    waiting->StartWaiting();
    // A second start while already waiting must do no harm: the single stop below still ends the
    // thread and hides the dialog.
    waiting->StartWaiting();
    QVERIFY(waiting->Thread()->isRunning());
    QVERIFY(waiting->Dialog()->isVisible());
    const int frames = waiting->Dialog()->FrameCount();
    // The waiting macros keep the event loop running, so the dialog can advance while the test
    // polls. First it has to reach the last frame, then come back to 0.
    QTRY_VERIFY_WITH_TIMEOUT(waiting->Dialog()->CurrentFrame() == frames - 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(waiting->Dialog()->CurrentFrame() == 0, 1000); // wraps round
    QElapsedTimer timer;
    timer.start();
    waiting->StopWaiting();
    QVERIFY2(timer.elapsed() < KorvaneTest::WaitMs(500), qPrintable(QString::number(timer.elapsed())));
    // No events are processed between the stop and this check, so the thread must have ended by
    // the time StopWaiting() returns.
    QVERIFY(!waiting->Thread()->isRunning());
    QVERIFY(!waiting->Dialog()->isVisible());
}

void TestSharedWidgets::styleTableCopiesOnlyText()
{
    QStyleTableView view;
    // With no model there is no current cell, and the text must come back empty.
    QVERIFY(view.CurrentText().isEmpty());
    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Camera 1")));
    view.setModel(&model);
    // Only cell (0, 0) was given an item. The index (1, 1) is valid but has none behind it, and
    // this too must give an empty text.
    view.setCurrentIndex(model.index(1, 1));
    QVERIFY(view.CurrentText().isEmpty());
    view.setCurrentIndex(model.index(0, 0));
    QCOMPARE(view.CurrentText(), QStringLiteral("Camera 1"));
}

QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
