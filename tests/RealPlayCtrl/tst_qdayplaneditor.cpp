// The schedule editor of the monitor plans, driven by clicks: intervals of one timeline never overlap,
// week days and the day plan are kept apart, and only "Save" writes them to the store.

#include <memory>

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QComboBox>
#include <QtTest>

#include "RealPlayCtrl/qdayplaneditor.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/taskschemefixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"
#include "support/testfiles.h"

namespace {

// The text must have the exact form hh:mm:ss. Anything else, such as "8:00", gives an invalid
// QTime rather than an error.
QTime T(const char* text)
{
    return QTime::fromString(QLatin1String(text), QStringLiteral("hh:mm:ss"));
}

// The day plan is a flat list of start, end, start, end: {09:00:00, 10:00:00} is one interval. The
// single task is there so that a test can check that saving a schedule keeps the plan's tasks.
TaskPlanInfo_t MakePlan(const QString& name, const QList<QTime>& day = {})
{
    TaskPlanInfo_t plan;
    plan.strPlanName = name;
    plan.lstDayPlan = day;
    MonitorTask_t task;
    task.strName = QStringLiteral("t");
    plan.lstTasks << task;
    return plan;
}

// The history belongs to a singleton and is not cleared between tests, so a caller that expects no
// message first adds a marker and checks that it is still last.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

} // namespace

class TestQDayPlanEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void intervalsNeverOverlap_data();
    void intervalsNeverOverlap();
    void weekDaysAndDayPlanAreSavedApart();
    void deleteRemovesItsRowAndCancelWritesNothing();
    void deleteButtonsShowTheirPictureInTheProductLook();
    void loadsWeekModeAndSameStarts();
    void aSaveTheFileRefusesKeepsTheEditorOpen();
    void everyPlanIsSavedInOneWrite();

private:
    // dayPlan is the mode the store is in before the editor is opened; false makes the editor
    // start with the week days.
    void Open(const QList<TaskPlanInfo_t>& plans, bool dayPlan = true);
    template <typename T> T* Child(const char* name) const
    {
        // Searches the whole widget tree below the editor by object name and type, so Open has to
        // run first. The warning names the widget when nothing matches.
        T* child = m_editor->findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            qWarning() << "no child" << name;
        return child;
    }
    // Going through QAbstractButton lets one helper press push buttons, radio buttons and the day
    // tabs.
    void Click(const char* name) { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }
    // Adds through the form: the plan chosen, both times typed, "Add" pressed.
    void Add(const QString& plan, const QTime& start, const QTime& end);
    // "plan start end" per row of the table.
    QStringList Rows() const;
    // Reads the store and not the table, which is how the tests tell pending edits from saved
    // ones.
    TaskPlanInfo_t Stored(const QString& name) const;

    // Declared in order of dependence: the editor holds a plain pointer to the store, so the store
    // has to outlive it.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<TaskPlanSchemeManager> m_store;
    std::unique_ptr<QDayPlanEditor> m_editor;
};

void TestQDayPlanEditor::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder(); // the style sheet is read from the working folder
    m_store.reset(new TaskPlanSchemeManager);
}

void TestQDayPlanEditor::cleanup()
{
    // Runs after each test and each data row. The editor goes first because it still points to the
    // store.
    m_editor.reset();
    m_store.reset();
    m_env.reset();
}

void TestQDayPlanEditor::Open(const QList<TaskPlanInfo_t>& plans, bool dayPlan)
{
    for (const TaskPlanInfo_t& plan : plans)
        QCOMPARE(m_store->AddTaskPlan(plan), 0);
    // Plans and mode are in the store before the editor receives it, so that the editor starts
    // from them.
    m_store->SetDayPlan(dayPlan);
    m_editor.reset(new QDayPlanEditor);
    m_editor->SetSchemeManager(m_store.get());
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestQDayPlanEditor::Add(const QString& plan, const QTime& start, const QTime& end)
{
    // The interval goes to the timeline on display, so a test chooses the mode and the day tab
    // before calling this. An unknown plan name makes findText return -1, which leaves no plan
    // selected.
    auto* plans = Child<QComboBox>("cmbTaskPlan");
    plans->setCurrentIndex(plans->findText(plan));
    Child<QTimeEdit>("edtStart")->setTime(start);
    Child<QTimeEdit>("edtEnd")->setTime(end);
    Click("btnAdd");
}

QStringList TestQDayPlanEditor::Rows() const
{
    // Columns 0 to 2 hold text; column 3 holds the widget with the delete button and is left out.
    // Rows keep the order of the table, so comparing the list also checks the sorting by start
    // time.
    auto* table = Child<QTableWidget>("tableWidget");
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << QStringLiteral("%1 %2 %3").arg(table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text());
    return rows;
}

TaskPlanInfo_t TestQDayPlanEditor::Stored(const QString& name) const
{
    TaskPlanInfo_t plan;
    m_store->GetTaskPlan(name, &plan);
    return plan;
}

void TestQDayPlanEditor::intervalsNeverOverlap_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    // An empty refusal means that the interval is accepted.
    QTest::addColumn<QString>("refusal");

    const QString tooShort = QStringLiteral("End time should be 10 seconds greater than start time.");
    const QString conflict = QStringLiteral("Time intervals conflict.");
    // On the timeline: A 09:00:00-10:00:00.
    QTest::newRow("9 s") << "A" << T("08:00:00") << T("08:00:09") << tooShort;
    // The limit itself is allowed: 10 seconds pass, 9 do not.
    QTest::newRow("10 s") << "A" << T("08:00:00") << T("08:00:10") << QString();
    // An end before the start counts as too short; it is not taken as an interval running past
    // midnight.
    QTest::newRow("end before start") << "A" << T("08:00:00") << T("07:00:00") << tooShort;
    // Both ends belong to an interval, so 10:00:00 is still taken by A and the next start possible
    // is 10:00:01.
    QTest::newRow("starts at the end") << "A" << T("10:00:00") << T("11:00:00") << conflict;
    QTest::newRow("a second after") << "A" << T("10:00:01") << T("11:00:00") << QString();
    QTest::newRow("ends at the start") << "A" << T("08:00:00") << T("09:00:00") << conflict;
    // Neither 08:00:00 nor 11:00:00 lies within 09:00:00-10:00:00, so a check of the new end
    // points alone would miss this overlap.
    QTest::newRow("encloses") << "A" << T("08:00:00") << T("11:00:00") << conflict;
    // All plans share one timeline: B has no interval of its own and is still refused because of
    // A.
    QTest::newRow("another plan inside") << "B" << T("09:30:00") << T("09:40:00") << conflict;
}

void TestQDayPlanEditor::intervalsNeverOverlap()
{
    QFETCH(QString, plan);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QString, refusal);
    Open({MakePlan(QStringLiteral("A"), {T("09:00:00"), T("10:00:00")}), MakePlan(QStringLiteral("B"))});
    // The marker from which an accepted interval is recognised: if "-" is still the last text
    // after Add, nothing was reported.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(QStringLiteral("-"));

    Add(plan, start, end);
    QCOMPARE(LastNotification(), refusal.isEmpty() ? QStringLiteral("-") : refusal);
    // The table starts with A's one row; a refused interval must not leave a second one behind.
    QCOMPARE(Rows().size(), refusal.isEmpty() ? 2 : 1);
    if (refusal.isEmpty())
        QVERIFY(Rows().contains(QStringLiteral("%1 %2 %3").arg(plan, start.toString("hh:mm:ss"), end.toString("hh:mm:ss"))));
}

void TestQDayPlanEditor::weekDaysAndDayPlanAreSavedApart()
{
    Open({MakePlan(QStringLiteral("A"), {T("01:00:00"), T("02:00:00")}), MakePlan(QStringLiteral("B"))});
    QVERIFY(!Child<QWidget>("wndTabs")->isVisible());
    Add(QStringLiteral("B"), T("12:00:00"), T("13:00:00"));
    Add(QStringLiteral("A"), T("06:00:00"), T("07:00:00"));
    QCOMPARE(Rows(), QStringList({"A 01:00:00 02:00:00", "A 06:00:00 07:00:00", "B 12:00:00 13:00:00"}));

    Click("btnWeekPlan");
    QVERIFY(Child<QWidget>("wndTabs")->isVisible());
    QCOMPARE(Rows(), QStringList());
    // The number in the button's name is the index of the day: what is added here is expected in
    // arrWeekPlan[2] after saving.
    Click("btn2"); // TUE
    Add(QStringLiteral("B"), T("20:00:00"), T("21:00:00"));
    Add(QStringLiteral("B"), T("08:00:00"), T("09:00:00"));
    // Added as 20:00:00 first and 08:00:00 second, shown by start time.
    QCOMPARE(Rows(), QStringList({"B 08:00:00 09:00:00", "B 20:00:00 21:00:00"}));
    Click("btn0");
    QCOMPARE(Rows(), QStringList());
    // The selected tab lies over its neighbours, which overlap by 14 px.
    QCOMPARE(Child<QWidget>("btn1")->x(), Child<QWidget>("btn0")->width() - 14);

    Click("btnDayPlan");
    // The three day plan rows are back although nothing has been saved yet, so the editor itself
    // keeps the edits of both modes while switching.
    QCOMPARE(Rows().size(), 3);
    // The mode selected at the time of saving is saved too, hence IsDayPlan() is false below. The
    // day plan's intervals are written all the same.
    Click("btnWeekPlan");
    Click("btnSave");
    QVERIFY(!m_editor->isVisible());

    QVERIFY(!m_store->IsDayPlan());
    const TaskPlanInfo_t a = Stored(QStringLiteral("A"));
    const TaskPlanInfo_t b = Stored(QStringLiteral("B"));
    QCOMPARE(a.lstDayPlan, QList<QTime>({T("01:00:00"), T("02:00:00"), T("06:00:00"), T("07:00:00")}));
    QCOMPARE(b.lstDayPlan, QList<QTime>({T("12:00:00"), T("13:00:00")}));
    QCOMPARE(b.arrWeekPlan[2], QList<QTime>({T("08:00:00"), T("09:00:00"), T("20:00:00"), T("21:00:00")}));
    for (int day = 0; day < 7; ++day) {
        QVERIFY(a.arrWeekPlan[size_t(day)].isEmpty());
        if (day != 2)
            QVERIFY(b.arrWeekPlan[size_t(day)].isEmpty());
    }
    QCOMPARE(a.lstTasks.size(), 1); // the tasks go back untouched
}

void TestQDayPlanEditor::deleteRemovesItsRowAndCancelWritesNothing()
{
    // Deliberately not in order of time. The table sorts by start, so its row 2 is
    // 08:00:00-09:00:00, the first pair of this list.
    const QList<QTime> day = {T("08:00:00"), T("09:00:00"), T("03:00:00"), T("04:00:00"), T("05:00:00"), T("06:00:00")};
    Open({MakePlan(QStringLiteral("A"), day)});
    auto* table = Child<QTableWidget>("tableWidget");
    QCOMPARE(table->rowCount(), 3);
    // The search starts at the cell's own widget, since every row has a button of the same name.
    auto* del = table->cellWidget(2, 3)->findChild<QPushButton*>(QStringLiteral("btnDel"));
    QVERIFY(del);
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(Rows(), QStringList({"A 03:00:00 04:00:00", "A 05:00:00 06:00:00"}));
    Add(QStringLiteral("A"), T("10:00:00"), T("11:00:00"));

    Click("btnCancel");
    QVERIFY(!m_editor->isVisible());
    // Neither the deletion nor the added interval reached the store, and the list still has its
    // unsorted order.
    QCOMPARE(Stored(QStringLiteral("A")).lstDayPlan, day);
}

void TestQDayPlanEditor::deleteButtonsShowTheirPictureInTheProductLook()
{
    // Over the skin's application sheet, as the client shows the dialog: each row's delete button draws the
    // cross of its picture, light on the dark cell.
    const ProductLook look;
    QVERIFY(look.Applied());
    Open({MakePlan(QStringLiteral("A"), {T("08:00:00"), T("09:00:00"), T("10:00:00"), T("11:00:00")})});
    auto* table = Child<QTableWidget>("tableWidget");
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/dayplaneditor-delete-buttons.png")));
    // The relative path works because init() made the environment's folder the working folder.
    const QImage picture(QStringLiteral("Skin/theme1/MonitorTask/del_n.png"));
    QVERIFY(!picture.isNull());
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* del = table->cellWidget(row, 3)->findChild<QPushButton*>(QStringLiteral("btnDel"));
        QVERIFY(del && del->isVisible());
        const QImage drawn = del->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The button must have exactly the size of its picture. A grab is measured in device
        // pixels, so this presumes a device pixel ratio of 1.
        QCOMPARE(drawn.size(), picture.size());
        int light = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Lightness runs from 0 to 255, so the dark cell does not count, and a button
                // drawn without its picture stays below the 10 pixels required.
                if (QColor(drawn.pixel(x, y)).lightness() > 180)
                    ++light;
            }
        }
        QVERIFY2(light >= 10, qPrintable(QStringLiteral("row %1: %2 light pixels").arg(row).arg(light)));
    }
}

void TestQDayPlanEditor::loadsWeekModeAndSameStarts()
{
    TaskPlanInfo_t a = MakePlan(QStringLiteral("A"));
    a.arrWeekPlan[0] = {T("08:00:00"), T("10:00:00"), T("12:00:00")}; // an odd last time has no end
    a.arrWeekPlan[3] = {T("08:00:00"), T("10:00:00")};
    TaskPlanInfo_t b = MakePlan(QStringLiteral("B"));
    // Same day and same start as A's interval. One start holds one interval: the tab of day 3
    // shows B's row and A's is gone.
    b.arrWeekPlan[3] = {T("08:00:00"), T("09:00:00")};
    Open({a, b}, false);
    QVERIFY(Child<QRadioButton>("btnWeekPlan")->isChecked());
    QVERIFY(Child<QAbstractButton>("btn0")->isChecked());
    QCOMPARE(Rows(), QStringList({"A 08:00:00 10:00:00"}));
    Click("btn3");
    QCOMPARE(Rows(), QStringList({"B 08:00:00 09:00:00"}));

    // Rendered for a person to look at.
    QVERIFY(m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/dayplaneditor-week.png")));

    Click("btnSave");
    // Saving writes back what the editor loaded, so the unpaired 12:00:00 disappears from the
    // store although nothing was edited. A's interval on day 3 goes the same way.
    QCOMPARE(Stored(QStringLiteral("A")).arrWeekPlan[0], QList<QTime>({T("08:00:00"), T("10:00:00")}));
    QVERIFY(Stored(QStringLiteral("A")).arrWeekPlan[3].isEmpty());
    QCOMPARE(Stored(QStringLiteral("B")).arrWeekPlan[3], QList<QTime>({T("08:00:00"), T("09:00:00")}));
}

void TestQDayPlanEditor::aSaveTheFileRefusesKeepsTheEditorOpen()
{
    const QString path = m_env->ConfigDir() + QStringLiteral("/TaskScheme.xml");
    QVERIFY(TestFiles::WriteAll(path, "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\"/>"));
    // From here on the store keeps its scheme in this file, which gives the save below something
    // to fail on.
    QCOMPARE(m_store->LoadScheme(QFile::encodeName(path).constData()), 0);
    Open({MakePlan(QStringLiteral("A"))});
    // Read after Open, so that anything written while adding the plan is already part of the
    // comparison.
    const QByteArray stored = TestFiles::ReadAll(path);
    Add(QStringLiteral("A"), T("06:00:00"), T("07:00:00"));
    {
        // No scheme file fits on the disk any more.
        const FileSizeLimit full(64);
        // The limit ends with this block: it covers the one click, and the second save runs
        // without it.
        QVERIFY(full.IsSet());
        Click("btnSave");
    }
    QVERIFY2(m_env->Boxes().LastText().startsWith(QStringLiteral("The plan change is not saved: the file %1 could not be written.")
                                                      .arg(QDir::toNativeSeparators(path))),
             qPrintable(m_env->Boxes().LastText()));
    QVERIFY(m_editor->isVisible());
    QCOMPARE(Rows(), QStringList({"A 06:00:00 07:00:00"}));
    // A refused save changes nothing: the store in memory stays as it was, like the file, and only
    // the editor still holds the new interval.
    QVERIFY(Stored(QStringLiteral("A")).lstDayPlan.isEmpty());
    QCOMPARE(TestFiles::ReadAll(path), stored);

    // With room again the same schedule is saved.
    Click("btnSave");
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(Stored(QStringLiteral("A")).lstDayPlan, QList<QTime>({T("06:00:00"), T("07:00:00")}));
    // Looks into the file itself, as Stored() only shows what the store has in memory.
    QVERIFY(TestFiles::ReadAll(path).contains("BeginTime=\"06:00:00\""));
}

void TestQDayPlanEditor::everyPlanIsSavedInOneWrite()
{
    const QString path = m_env->ConfigDir() + QStringLiteral("/TaskScheme.xml");
    QVERIFY(TestFiles::WriteAll(path, "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\"/>"));
    QCOMPARE(m_store->LoadScheme(QFile::encodeName(path).constData()), 0);
    Open({MakePlan(QStringLiteral("A")), MakePlan(QStringLiteral("B"))});
    Add(QStringLiteral("A"), T("06:00:00"), T("07:00:00"));
    Add(QStringLiteral("B"), T("08:00:00"), T("09:00:00"));
    // Makes the mode a third change beside the intervals of A and B, so a save in separate steps
    // would need several writes.
    Click("btnWeekPlan");

    // After the first write there is no room for another: the whole change has to be in that one.
    DiskFullAfterFirstChange disk;
    m_store->AddListener(&disk);
    Click("btnSave");
    // The listener is a local object and the store lives until cleanup(), so it has to be removed
    // before the function ends.
    m_store->RemoveListener(&disk);
    // Proves that the limit was really set during the save; otherwise the test would pass without
    // having tried anything.
    QVERIFY(disk.full && disk.full->IsSet());
    disk.full.reset();

    // A further write would have failed and brought up a message box, as in the test of the
    // refused save.
    QVERIFY2(m_env->Boxes().Shown().isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QVERIFY(!m_editor->isVisible());
    // A second manager loads the file afresh, so the checks see what is on the disk and not what
    // m_store remembers.
    TaskPlanSchemeManager reread;
    QCOMPARE(reread.LoadScheme(QFile::encodeName(path).constData()), 0);
    TaskPlanInfo_t a;
    TaskPlanInfo_t b;
    QCOMPARE(reread.GetTaskPlan(QStringLiteral("A"), &a), 0);
    QCOMPARE(reread.GetTaskPlan(QStringLiteral("B"), &b), 0);
    QCOMPARE(a.lstDayPlan, QList<QTime>({T("06:00:00"), T("07:00:00")}));
    QCOMPARE(b.lstDayPlan, QList<QTime>({T("08:00:00"), T("09:00:00")}));
    QVERIFY(!reread.IsDayPlan());
}

QTEST_MAIN(TestQDayPlanEditor)
#include "tst_qdayplaneditor.moc"
