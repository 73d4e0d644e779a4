// The plan editor page driven as the operator would: the plan limit, names refused and reopened for
// editing, task tiles added, renamed in place, deleted and reordered by a drop, and the tile flow.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>
#include <memory>

#include "RealPlayCtrl/TaskEdit/qaddtaskbox.h"
#include "RealPlayCtrl/TaskEdit/qmonitortaskplanbasedlg.h"
#include "RealPlayCtrl/TaskEdit/qselfadaptinglayout.h"
#include "RealPlayCtrl/TaskEdit/qtaskarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskbutton.h"
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaneditor.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"
#include "RealPlayCtrl/taskschemefixture.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using namespace TaskSchemeXml;

namespace {

// Text of the newest notification. With no history it gives an empty string, because last() must
// not be called on an empty list.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

// Task entries for one plan, numbered from 1: Tasks(3) gives Task 1, Task 2 and Task 3, the names
// by which the tests later look up tiles and stored tasks.
QStringList Tasks(int count)
{
    QStringList tasks;
    for (int i = 1; i <= count; ++i)
        tasks << Task(QStringLiteral("Task %1").arg(i), 4, 10, {});
    return tasks;
}

// The in-place editor the list has open, if any.
QLineEdit* OpenEditor(QListWidget* list)
{
    // An item view parents its editors to the viewport and deletes a closed one only later, so a
    // hidden leftover can still be among the children. Visibility tells the open editor from it.
    for (QLineEdit* field : list->viewport()->findChildren<QLineEdit*>()) {
        if (field->isVisible())
            return field;
    }
    return nullptr;
}

} // namespace

// Each test hands Open() its plans, acts on the real widgets with mouse and key events, and then
// compares two sides: the tiles or list rows on show and the names held by the store. Some also
// read the scheme file, to tell what was written from what is only in memory. Open() has to come
// before the helpers, which use m_editor and m_scheme unchecked.
class TestQTaskPlanEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eleventhPlanIsRefused();
    void planRenamedToUsedNameReopensEditor();
    void taskRenamedInPlace();
    void taskAddedThroughTaskWindow();
    void taskDeletedAfterQuestion();
    void droppedTileSwapsPlaces();
    void deletingEveryPlanEmptiesTheTasks();
    void pageAttachesStoreAndAnswersLayoutRequest();
    void tileFlow_data();
    void tileFlow();
    void addTileOnlyBelowFiftyTasks();
    void changesTheFileDoesNotTakeAreToldAndTakenBack();
    void severalPlansAreDeletedInOneWrite();
    void tickingTheCurrentPlanIsNoRename();

private:
    void Open(const QStringList& plans);
    QStringList TileNames() const;
    QTaskButton* Tile(const QString& name) const;
    QStringList StoredTasks(const QString& plan) const;

    // Declared in the order of dependence: the scheme is made inside the environment and the
    // editor points at the scheme's store. Members are destroyed in reverse, which is the order
    // cleanup() uses too.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<TaskSchemeFixture> m_scheme;
    std::unique_ptr<QTaskPlanEditor> m_editor;
};

void TestQTaskPlanEditor::init()
{
    m_env.reset(new KorvaneTestEnv);
}

// Runs after a failed test as well, so nothing a test left behind reaches the next one.
void TestQTaskPlanEditor::cleanup()
{
    // The answerers capture locals of the test function by reference, and those are gone by now,
    // so the hook is cleared before anything else happens.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The editor goes before the scheme because it was given a raw pointer to the scheme's store.
    m_editor.reset();
    m_scheme.reset();
    m_env.reset();
}

// Builds the scheme from the plans, attaches its store to a new editor and selects the first plan.
// The editor must really be on screen: TileNames(), Tile() and OpenEditor() go by isVisible(),
// which is false for every child of a hidden window.
void TestQTaskPlanEditor::Open(const QStringList& plans)
{
    m_scheme.reset(new TaskSchemeFixture(plans));
    m_editor.reset(new QTaskPlanEditor);
    m_editor->SetSchemeManager(m_scheme->store.get());
    m_editor->SelectPlanByIndex(0);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

// Names of the tiles on show, in the order of the task area's list. The area keeps spare tiles
// hidden for reuse, so the hidden ones are left out.
QStringList TestQTaskPlanEditor::TileNames() const
{
    QStringList names;
    for (QTaskButton* tile : m_editor->TaskArea()->Tiles()) {
        if (tile->isVisible())
            names << tile->GetTaskName();
    }
    return names;
}

// The visible tile with that name, or null. Tests call it again after a change instead of keeping
// the pointer, because a tile may show another task once the plan is shown anew.
QTaskButton* TestQTaskPlanEditor::Tile(const QString& name) const
{
    for (QTaskButton* tile : m_editor->TaskArea()->Tiles()) {
        if (tile->isVisible() && tile->GetTaskName() == name)
            return tile;
    }
    return nullptr;
}

// The plan's task names in the store's own order, so a comparison checks the sequence as well as
// the content.
QStringList TestQTaskPlanEditor::StoredTasks(const QString& plan) const
{
    QStringList names;
    m_scheme->store->GetAllTaskNames(plan, &names);
    return names;
}

void TestQTaskPlanEditor::eleventhPlanIsRefused()
{
    QStringList plans;
    for (int i = 1; i <= 10; ++i)
        plans << Plan(QStringLiteral("Plan %1").arg(i), Tasks(1));
    // Ten plans fill the editor exactly to its limit, so the next click on the add button is the
    // first that must be refused.
    Open(plans);
    QListWidget* list = m_editor->PlanList()->List();
    QCOMPARE(list->count(), 10);
    QTest::mouseClick(m_editor->PlanList()->AddButton(), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Plan count has reached maximum."));
    // Both the list and the store are checked: a row without a plan behind it, or a plan without a
    // row, would show in only one of them.
    QCOMPARE(list->count(), 10);
    QCOMPARE(m_scheme->store->GetPlanCount(), 10);

    // Below the limit the new plan takes the first free name and opens it for renaming.
    m_scheme->store->DeleteTaskPlan(QStringLiteral("Plan 3"));
    QTest::mouseClick(m_editor->PlanList()->AddButton(), Qt::LeftButton);
    // The deletion left nine plans and the click adds one. The plan was deleted through the store
    // and not the page, so a count of 10 also shows that the list had dropped the row of Plan 3;
    // otherwise it would be 11.
    QCOMPARE(list->count(), 10);
    // The names in the file are of the form Plan 4, so the number 1 is still free for TaskPlan.
    // The new plan is also the current one, in the list and in the task area.
    QCOMPARE(m_editor->PlanList()->GetCurrentPlanName(), QStringLiteral("TaskPlan 1"));
    QCOMPARE(m_editor->TaskArea()->GetTaskPlanName(), QStringLiteral("TaskPlan 1"));
    QTRY_VERIFY(OpenEditor(list));
}

void TestQTaskPlanEditor::planRenamedToUsedNameReopensEditor()
{
    Open({Plan(QStringLiteral("Day"), Tasks(1)), Plan(QStringLiteral("Night"), Tasks(2))});
    QListWidget* list = m_editor->PlanList()->List();
    m_editor->PlanList()->EditCurrentPlanName();
    QLineEdit* field = OpenEditor(list);
    QVERIFY(field);
    field->setText(QStringLiteral("Night"));
    // Return commits the editor's text, which starts the rename.
    QTest::keyClick(field, Qt::Key_Return);

    QTRY_COMPARE(LastNotification(), QStringLiteral("Plan name is existed."));
    QStringList names;
    m_scheme->store->GetAllPlanNames(&names);
    // The refused name has changed neither plan in the store.
    QCOMPARE(names, QStringList({QStringLiteral("Day"), QStringLiteral("Night")}));
    QCOMPARE(m_editor->PlanList()->GetCurrentPlanName(), QStringLiteral("Day"));
    QTRY_VERIFY(OpenEditor(list));
    // The reopened editor starts from the name still in force, not from the refused text.
    QCOMPARE(OpenEditor(list)->text(), QStringLiteral("Day"));
}

void TestQTaskPlanEditor::taskRenamedInPlace()
{
    Open({Plan(QStringLiteral("Tour"), Tasks(3))});
    QCOMPARE(TileNames(), QStringList({"Task 1", "Task 2", "Task 3"}));

    // A used name is refused and the tile opens its editor again once the plan is shown anew.
    QTaskButton* tile = Tile(QStringLiteral("Task 1"));
    // A double click on the label puts the name field in its place; the checks below rely on only
    // one of the two being visible.
    QTest::mouseDClick(tile->NameLabel(), Qt::LeftButton);
    QVERIFY(tile->NameEdit()->isVisible());
    tile->NameEdit()->setText(QStringLiteral("Task 3"));
    QTest::keyClick(tile->NameEdit(), Qt::Key_Return);
    QCOMPARE(LastNotification(), QStringLiteral("Task name is existed."));
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Task 1", "Task 2", "Task 3"}));
    // The tile is looked up inside the retried expression, since showing the plan anew may give
    // the task another tile.
    QTRY_VERIFY(Tile(QStringLiteral("Task 1"))->NameEdit()->isVisible());
    QVERIFY(!Tile(QStringLiteral("Task 1"))->NameLabel()->isVisible());

    // Blanks and tabs around a free name are dropped.
    tile = Tile(QStringLiteral("Task 1"));
    // The field is still open from the refusal, so the new text goes in without another double
    // click.
    tile->NameEdit()->setText(QStringLiteral(" \tGate\t "));
    QTest::keyClick(tile->NameEdit(), Qt::Key_Return);
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Gate", "Task 2", "Task 3"}));
    QCOMPARE(TileNames(), QStringList({"Gate", "Task 2", "Task 3"}));
    QVERIFY(Tile(QStringLiteral("Gate"))->NameLabel()->isVisible());

    // A right-button double click opens nothing.
    QTest::mouseDClick(Tile(QStringLiteral("Task 2"))->NameLabel(), Qt::RightButton);
    // The field would already be visible here if the click had opened it, as it was right after
    // the left double click above.
    QVERIFY(!Tile(QStringLiteral("Task 2"))->NameEdit()->isVisible());
}

void TestQTaskPlanEditor::taskAddedThroughTaskWindow()
{
    // Task 2 is missing on purpose: the proposed name has to fill the gap, where counting on from
    // the last task would give Task 4.
    Open({Plan(QStringLiteral("Tour"), {Task(QStringLiteral("Task 1"), 4, 10, {}), Task(QStringLiteral("Task 3"), 4, 10, {})})});
    QString proposed;
    // Plays the operator in the task window: it notes the name proposed, saves and returns the
    // window's result. Any other dialog gets 0, so an unexpected one does not add a task.
    LXGUI::LXModalHook::SetDialogAnswerer([&proposed](QDialog* dialog) {
        auto* window = qobject_cast<QTaskWindow*>(dialog);
        if (!window)
            return 0;
        proposed = window->NameField()->text();
        window->OnSave();
        return window->result();
    });
    QTest::mouseClick(m_editor->TaskArea()->AddTile()->Button(), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("Task 2"));
    // The proposed number fills the gap but the task itself goes to the end, so the order is 1, 3,
    // 2.
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Task 1", "Task 3", "Task 2"}));
    // The store's announcement alone brings the new tile.
    QTRY_COMPARE(TileNames(), QStringList({"Task 1", "Task 3", "Task 2"}));
}

void TestQTaskPlanEditor::taskDeletedAfterQuestion()
{
    Open({Plan(QStringLiteral("Tour"), Tasks(3))});
    // The queued answer serves one question only. The second click below queues none and gets the
    // default answer, which lets the deletion go ahead.
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(Tile(QStringLiteral("Task 2"))->DeleteButton(), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete the task?"));
    QCOMPARE(StoredTasks(QStringLiteral("Tour")).size(), 3);

    QTest::mouseClick(Tile(QStringLiteral("Task 2"))->DeleteButton(), Qt::LeftButton);
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Task 1", "Task 3"}));
    QCOMPARE(TileNames(), QStringList({"Task 1", "Task 3"}));
}

void TestQTaskPlanEditor::droppedTileSwapsPlaces()
{
    Open({Plan(QStringLiteral("Tour"), Tasks(3))});
    QTaskButton* target = Tile(QStringLiteral("Task 3"));
    // Sends a tile the enter and drop events of a drag that carries Task 1 under the given format.
    // It gives true only when both events are accepted and the action is a move, so a copy does
    // not count as a reordering.
    auto drop = [target](const QByteArray& format) {
        QMimeData data;
        data.setData(QLatin1String(format), QByteArrayLiteral("Task 1"));
        // The drop reaches the tile that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(20, 20), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return enter.isAccepted() && event.isAccepted() && event.dropAction() == Qt::MoveAction;
    };
    QVERIFY(!drop("text/plain"));
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Task 1", "Task 2", "Task 3"}));
    QVERIFY(drop(QTaskButton::MimeFormat));
    // The two tiles change places and the middle one stays. Moving Task 1 in front of or behind
    // Task 3 would have shifted Task 2 to the first place.
    QCOMPARE(StoredTasks(QStringLiteral("Tour")), QStringList({"Task 3", "Task 2", "Task 1"}));
    QCOMPARE(TileNames(), QStringList({"Task 3", "Task 2", "Task 1"}));
}

void TestQTaskPlanEditor::deletingEveryPlanEmptiesTheTasks()
{
    Open({Plan(QStringLiteral("Day"), Tasks(2)), Plan(QStringLiteral("Night"), Tasks(1))});
    // Day is the current plan but no box is ticked. Deletion goes by the check boxes and not by
    // the current row, so the click brings a notification and no question.
    QTest::mouseClick(m_editor->PlanList()->DeleteButton(), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Please select 1 plan at least before delete."));
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    QListWidget* list = m_editor->PlanList()->List();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
    QTest::mouseClick(m_editor->PlanList()->DeleteButton(), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete selected plans?"));
    QCOMPARE(m_scheme->store->GetPlanCount(), 0);
    QCOMPARE(list->count(), 0);
    QCOMPARE(m_editor->TaskArea()->GetTaskPlanName(), QString());
    QVERIFY(TileNames().isEmpty());
    // With no plan selected there is nothing to add a task to, so the add tile is hidden along
    // with the others.
    QVERIFY(!m_editor->TaskArea()->AddTile()->isVisible());
}

void TestQTaskPlanEditor::pageAttachesStoreAndAnswersLayoutRequest()
{
    QSystem* settings = m_env->UseAsProgramFolder();
    m_scheme.reset(new TaskSchemeFixture({Plan(QStringLiteral("Day"), Tasks(2))}));
    {
        // The page is a local of this block so that its destructor runs before the file is looked
        // for at the end.
        QMonitorTaskPlanBaseDlg page;
        page.resize(1000, 700);
        page.show();
        QVERIFY(page.Editor() != nullptr);
        QCOMPARE(page.Editor()->geometry(), page.rect());
        // The test never passes a store to this page: the plan's name shows that the page found
        // the store and selected its first plan by itself.
        QCOMPARE(page.Editor()->TaskArea()->GetTaskPlanName(), QStringLiteral("Day"));

        QRecoverSubWndBase* record = nullptr;
        settings->m_SystemConfig.InitialPage = 0;
        // The event carries the address of the caller's pointer, and the page answers by filling
        // it in. With this InitialPage the page does not answer and the pointer stays null.
        QTalUIEvent ignored(UIEVENT_RECOVER_RECORD, 2, &record);
        QCoreApplication::sendEvent(&page, &ignored);
        QVERIFY(record == nullptr);
        settings->m_SystemConfig.InitialPage = 4;
        QTalUIEvent request(UIEVENT_RECOVER_RECORD, 2, &record);
        QCoreApplication::sendEvent(&page, &request);
        QVERIFY(record != nullptr);
        QCOMPARE(record->moduleIndex, 18);
        QCOMPARE(record->tabPos, 2);
        QVERIFY(record->isActive);
        // The record belongs to whoever sent the request, so the test deletes it.
        delete record;
        // Without this removal the file written by the fixture would still be there, and its
        // existence after the block would prove nothing about saving.
        QVERIFY(QFile::remove(TaskSchemeFixture::Path()));
    }
    // The page saves the store when it goes.
    QVERIFY(QFile::exists(TaskSchemeFixture::Path()));
}

// Tiles are 190 by 124, with side margins of 38, top and bottom margins of 26, and normal gaps of
// 38 across and 28 down. As many columns are taken as fit with a gap of at least 19. With several
// rows the gaps grow until the last column touches the right margin; a single row keeps 38 unless
// it has to squeeze.
void TestQTaskPlanEditor::tileFlow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::addColumn<int>("height");
    // Width 1100 leaves 1024 between the margins. Four tiles take 760, and the other 264 make
    // three gaps of 88, hence steps of 278. Five tiles would leave 74 for four gaps, 18.5 each,
    // which is too little.
    QList<QPoint> eleven;
    for (int y : {26, 178})
        for (int x : {38, 316, 594, 872})
            eleven << QPoint(x, y);
    // The last row has three tiles and keeps the columns of the rows above instead of spreading
    // out. The height is 330 + 124 + 26 = 480.
    eleven << QPoint(38, 330) << QPoint(316, 330) << QPoint(594, 330);
    QTest::newRow("three rows spread, last under the columns") << 1100 << 11 << eleven << 480;
    // Steps of 190 + 38 = 228; the space left over on the right stays empty.
    QTest::newRow("lone row keeps the spacing") << 872 << 3 << QList<QPoint>{{38, 26}, {266, 26}, {494, 26}} << 176;
    // Four in a row would leave 36 for three gaps, 12 each, so three columns are used: 796 - 570 =
    // 226, two gaps of 113 and steps of 303.
    QTest::newRow("fourth tile starts a row") << 872 << 4 << QList<QPoint>{{38, 26}, {341, 26}, {644, 26}, {38, 178}}
                                              << 328;
    // The inner width of 817 leaves 57 for three gaps, exactly 19 each, the narrowest that still
    // holds four tiles in a row.
    QTest::newRow("squeezed gaps") << 893 << 4 << QList<QPoint>{{38, 26}, {247, 26}, {456, 26}, {665, 26}} << 176;
    // Here 56 is left for three gaps, less than 19 each, so the fourth tile wraps and the three
    // columns get gaps of 123.
    QTest::newRow("one pixel less") << 892 << 4 << QList<QPoint>{{38, 26}, {351, 26}, {664, 26}, {38, 178}} << 328;
    // Two tiles take 380 of the 398 available and leave a gap of 18, one short of the least
    // allowed.
    QTest::newRow("narrow: a tile per row") << 474 << 2 << QList<QPoint>{{38, 26}, {38, 178}} << 328;
    QTest::newRow("add tile alone") << 872 << 1 << QList<QPoint>{{38, 26}} << 176;
}

void TestQTaskPlanEditor::tileFlow()
{
    QFETCH(int, width);
    QFETCH(int, tiles);
    QFETCH(QList<QPoint>, places);
    QFETCH(int, height);
    QWidget host;
    auto* layout = new QSelfAdaptingLayout(&host, 6, 38, 28);
    layout->setContentsMargins(38, 26, 38, 26);
    QList<QWidget*> widgets;
    for (int i = 0; i < tiles; ++i) {
        auto* tile = new QWidget(&host);
        tile->setFixedSize(190, 124);
        layout->addWidget(tile);
        widgets << tile;
    }
    // The height is asked for before any geometry is set, so it has to follow from the width
    // alone. The minimum size checked at the end is one tile plus twice the uniform margin: 190 -
    // 2 = 188 and 124 - 2 = 122.
    QCOMPARE(layout->heightForWidth(width), height);
    layout->setGeometry(QRect(0, 0, width, height));
    for (int i = 0; i < tiles; ++i)
        QCOMPARE(widgets.at(i)->pos(), places.at(i));
    // The margins differ, so the uniform margin reads -1.
    QCOMPARE(layout->minimumSize(), QSize(188, 122));
}

void TestQTaskPlanEditor::addTileOnlyBelowFiftyTasks()
{
    // The two plans lie on either side of the limit: at 50 tasks the add tile is gone, at 49 it is
    // back.
    Open({Plan(QStringLiteral("Big"), Tasks(50)), Plan(QStringLiteral("Almost"), Tasks(49))});
    QTaskArea* area = m_editor->TaskArea();
    QCOMPARE(area->GetTaskPlanName(), QStringLiteral("Big"));
    QCOMPARE(TileNames().size(), 50);
    QVERIFY(!area->AddTile()->isVisible());
    m_editor->SelectPlanByIndex(1);
    QCOMPARE(area->GetTaskPlanName(), QStringLiteral("Almost"));
    QCOMPARE(TileNames().size(), 49);
    QVERIFY(area->AddTile()->isVisible());
    QCOMPARE(area->Tiles().size(), 50); // pooled, one hidden
    // The add tile is always the first.
    QCOMPARE(area->TileLayout()->itemAt(0)->widget(), static_cast<QWidget*>(area->AddTile()));
}

void TestQTaskPlanEditor::changesTheFileDoesNotTakeAreToldAndTakenBack()
{
    Open({Plan(QStringLiteral("Day"), Tasks(3)), Plan(QStringLiteral("Night"), Tasks(1))});
    QListWidget* list = m_editor->PlanList()->List();
    // The file as it stands before any change is tried; every refused change has to leave these
    // bytes alone.
    const QByteArray stored = TestFiles::ReadAll(TaskSchemeFixture::Path());
    const QString notSaved = QStringLiteral("The plan change is not saved: the file %1 could not be written.")
                                 .arg(QDir::toNativeSeparators(TaskSchemeFixture::Path()));
    // How many times the operator was told that a change was not saved.
    auto told = [&] { return m_env->Boxes().ShownTexts().filter(notSaved).size(); };
    auto plans = [&] {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    };
    {
        // No scheme file fits on the disk any more.
        const FileSizeLimit full(64);
        // If the limit could not be set, the writes would succeed and the counts below would fail
        // for a reason that has nothing to do with the editor.
        QVERIFY(full.IsSet());
        m_editor->PlanList()->EditCurrentPlanName();
        QLineEdit* field = OpenEditor(list);
        QVERIFY(field);
        field->setText(QStringLiteral("Morning"));
        QTest::keyClick(field, Qt::Key_Return);
        // The count rises by one with each refused change, so a change told twice or not at all is
        // caught at its own step. This first one is waited for, as the rename may be handled after
        // the key event.
        QTRY_COMPARE(told(), 1);
        QCOMPARE(plans(), QStringList({"Day", "Night"}));

        QTest::mouseClick(m_editor->PlanList()->AddButton(), Qt::LeftButton);
        QCOMPARE(told(), 2);
        // The new plan's row must not stay in the list when the plan could not be stored.
        QCOMPARE(plans(), QStringList({"Day", "Night"}));

        list->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(m_editor->PlanList()->DeleteButton(), Qt::LeftButton);
        QCOMPARE(told(), 3);
        QCOMPARE(plans(), QStringList({"Day", "Night"}));

        QTaskButton* tile = Tile(QStringLiteral("Task 1"));
        QTest::mouseDClick(tile->NameLabel(), Qt::LeftButton);
        tile->NameEdit()->setText(QStringLiteral("Gate"));
        QTest::keyClick(tile->NameEdit(), Qt::Key_Return);
        QCOMPARE(told(), 4);
        QTest::mouseClick(Tile(QStringLiteral("Task 2"))->DeleteButton(), Qt::LeftButton);
        QCOMPARE(told(), 5);

        // A new task: the task window stays open with what was set in it.
        bool stayed = false;
        LXGUI::LXModalHook::SetDialogAnswerer([&stayed](QDialog* dialog) {
            auto* window = qobject_cast<QTaskWindow*>(dialog);
            if (!window)
                return 0;
            window->OnSave();
            // Read while the answerer still runs, right after the save: a window that had accepted
            // would be hidden or have the result Accepted.
            stayed = window->isVisible() && window->result() != QDialog::Accepted;
            return window->result();
        });
        QTest::mouseClick(m_editor->TaskArea()->AddTile()->Button(), Qt::LeftButton);
        // The hook is cleared while the flag it refers to is still in scope.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        QCOMPARE(told(), 6);
        QVERIFY(stayed);
        QCOMPARE(TileNames(), QStringList({"Task 1", "Task 2", "Task 3"}));
    }
    // The store's memory has been taken back as well as the display, and the file is compared byte
    // by byte below.
    QCOMPARE(StoredTasks(QStringLiteral("Day")), QStringList({"Task 1", "Task 2", "Task 3"}));
    QCOMPARE(TestFiles::ReadAll(TaskSchemeFixture::Path()), stored);

    // What the page shows is what the next start reads.
    QVERIFY(m_scheme->store->LoadScheme(QFile::encodeName(TaskSchemeFixture::Path()).constData()) == 0);
    QCOMPARE(plans(), QStringList({"Day", "Night"}));
    QCOMPARE(TileNames(), QStringList({"Task 1", "Task 2", "Task 3"}));
}

void TestQTaskPlanEditor::severalPlansAreDeletedInOneWrite()
{
    // The ticked plans are the first and the last, so the row of the second moves once the first
    // is gone; Night in the middle has to survive.
    Open({Plan(QStringLiteral("Day"), Tasks(1)), Plan(QStringLiteral("Night"), Tasks(1)),
          Plan(QStringLiteral("Weekend"), Tasks(1))});
    QListWidget* list = m_editor->PlanList()->List();
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);

    // After the first write there is no room for another: both deletions have to be in that one.
    DiskFullAfterFirstChange disk;
    // Registered only now, so that the deletion is the first change it hears of. It is a local
    // object, hence it is removed again before the function ends.
    m_scheme->store->AddListener(&disk);
    QTest::mouseClick(m_editor->PlanList()->DeleteButton(), Qt::LeftButton);
    m_scheme->store->RemoveListener(&disk);
    // Shows that a change was announced and the limit really took hold; otherwise a second write
    // could have slipped through unnoticed.
    QVERIFY(disk.full && disk.full->IsSet());
    disk.full.reset();

    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete selected plans?"));
    // One question covers both plans, and no message about an unsaved change has followed it.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Night"));
    // A separate manager reads the file, so the result does not depend on what the editor's store
    // holds in memory.
    TaskPlanSchemeManager reread;
    QCOMPARE(reread.LoadScheme(QFile::encodeName(TaskSchemeFixture::Path()).constData()), 0);
    QStringList stored;
    reread.GetAllPlanNames(&stored);
    QCOMPARE(stored, QStringList{"Night"});
}

void TestQTaskPlanEditor::tickingTheCurrentPlanIsNoRename()
{
    Open({Plan(QStringLiteral("Day"), Tasks(1)), Plan(QStringLiteral("Night"), Tasks(1))});
    QListWidget* list = m_editor->PlanList()->List();
    QCOMPARE(m_editor->PlanList()->GetCurrentPlanName(), QStringLiteral("Day"));
    const QByteArray stored = TestFiles::ReadAll(TaskSchemeFixture::Path());
    // A click on a row's check box, where the operator's mouse goes.
    const auto tick = [list](int row) {
        // The style works out where the check box lies from this option. Without HasCheckIndicator
        // it would reserve no room for a box, and the click would miss it.
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(list->item(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list->item(row)->text();
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    };
    // Counts rename signals from the plan list. Ticking changes the item's data just as editing
    // its text does, and only the latter may count as a rename.
    int changes = 0;
    const QMetaObject::Connection counted = connect(m_editor->PlanList(), &QTaskPlanArea::SignalModifyPlanName,
                                                    [&changes] { ++changes; });
    {
        // Nothing is written, so a full disk has nothing to refuse.
        const FileSizeLimit full(64);
        QVERIFY(full.IsSet());
        // Day is ticked, cleared and ticked again, then Night is ticked, so both directions are
        // covered as well as a row that is not the current one.
        tick(0);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        tick(0);
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        tick(0);
        tick(1);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    }
    // Disconnected before the real rename further down, which is not to be counted.
    disconnect(counted);
    QCOMPARE(changes, 0);
    QVERIFY2(m_env->Boxes().Shown().isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(TestFiles::ReadAll(TaskSchemeFixture::Path()), stored);
    // Ticking the box of Night has not made it the current plan.
    QCOMPARE(m_editor->PlanList()->GetCurrentPlanName(), QStringLiteral("Day"));

    // A new name is still a rename.
    list->setCurrentRow(0);
    m_editor->PlanList()->EditCurrentPlanName();
    QLineEdit* field = OpenEditor(list);
    QVERIFY(field);
    field->setText(QStringLiteral("Morning"));
    QTest::keyClick(field, Qt::Key_Return);
    const auto storedNames = [this] {
        QStringList names;
        m_scheme->store->GetAllPlanNames(&names);
        return names;
    };
    // The store is read again on each retry, since the rename may be carried out after the key
    // event has returned.
    QTRY_COMPARE(storedNames(), QStringList({"Morning", "Night"}));
}

QTEST_MAIN(TestQTaskPlanEditor)
#include "tst_qtaskplaneditor.moc"
