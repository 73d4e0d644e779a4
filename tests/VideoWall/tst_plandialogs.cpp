/*
 * Runs the add-plan dialog, the plan tour dialog and the tour mask widget against a PlanManager
 * and a video wall site, using real clicks and keystrokes. A request goes to the site's module,
 * the answer comes back through the manager's signals, and the tests then compare the widgets, the
 * manager's kept data and the event log. One site, one manager and one log serve the whole run, so
 * the walls keep their plans and tours from test to test. Tests therefore call PrepareWall, and
 * where the tour matters ReadTour, before building a dialog, which takes its plans and tour from
 * the manager.
 */
#include <QtTest>

#include <QLabel>
#include <QTextEdit>

#include "VideoWall/addplandlg.h"
#include "VideoWall/planmaskwidget.h"
#include "VideoWall/planmanager.h"
#include "VideoWall/plantourconfigdlg.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/namedchild.h"
#include "support/videowallsite.h"

Q_DECLARE_METATYPE(std::function<void()>)

namespace {
// Every request and every tour dialog here uses this one layout, so what PrepareWall sets up is
// what the dialogs work on.
constexpr int kLayout = 1;
using Roles = LXGUI::struTreeViewData;

QStringList Names(PlanManager& plans)
{
    QStringList names;
    plans.GetPlanNames(names);
    return names;
}

// Reads the history of the shared notifier. Because init() clears that history, the list holds
// just the texts raised since the current test or data row began, and tests can compare it whole.
QStringList TextNotifications()
{
    QStringList texts;
    for (const auto& n : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << n.text;
    return texts;
}

// Keeps row order and repeated names, so a tour that shows a plan twice gives that name twice.
QStringList TourRows(QAbstractItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// "F" on the row whose operation cell carries the first-row mark, "L" for the last-row mark.
QStringList TourMarks(QAbstractItemModel* model)
{
    // Both marks are joined into one string per row: three rows give "F", "", "L", and a single
    // row, being first and last at once, gives "FL".
    QStringList marks;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 1);
        marks << QString(cell.data(PlanTourConfigDlg::kFirstRowRole).toBool() ? "F" : "")
                     + QString(cell.data(PlanTourConfigDlg::kLastRowRole).toBool() ? "L" : "");
    }
    return marks;
}

// Clicks one of the picture buttons of a row's operation cell, where the view draws it.
void ClickRowButton(LXGUI::LXTableView* view, int row, int role)
{
    const QModelIndex cell = view->model()->index(row, 1);
    // visualRect() answers in viewport coordinates, which is why the click below goes to the
    // viewport and not to the view itself.
    const QRect rect = view->visualRect(cell);
    // The buttons are painted by the delegate and are no child widgets, so their places have to
    // come from the delegate's own layout for this cell.
    for (const auto& button : LXGUI::LXPixmapItemDelegate::Buttons(cell, rect)) {
        if (button.role == role) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.rect.center());
            return;
        }
    }
    // QFAIL leaves only this helper. The calling test is marked as failed but runs on to its next
    // check.
    QFAIL("no such button");
}

// Types the text as the operator would; what the keys cannot give (tabs, other scripts) arrives pasted.
void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Selecting all and pressing Delete empties the field first, so the result does not depend on
    // what the dialog had put there, such as a kept stay time.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Accepts the printable ASCII range from blank to tilde. Empty text passes as well, since
    // all_of is true for an empty range; keyClicks then sends nothing and the field stays empty.
    const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= ' ' && c <= '~'; });
    if (typeable)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}
} // namespace

// Qt Test calls the private slots in the order they are declared, with init() before each one and
// before each data row. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TestPlanDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void addPlan_data();
    void addPlan();
    void tourOpensFromKeptTour();
    void tourRowsAddMoveDelete();
    void tourSave_data();
    void tourSave();
    void tourRefusalsAndFailure();
    void maskFollowsRunningTour();

private:
    // Makes the wall hold exactly the plans P1..Pn (and, for the tour dialog, the given tour), and the plan
    // manager know them, as when the page shows that wall.
    void PrepareWall(int64_t device, int planCount);
    // Asks the wall for its tour and waits until the manager has taken the answer, so that
    // GetPlanTourInfo and a newly built tour dialog see the wall's current tour.
    void ReadTour(int64_t device);

    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<PlanManager> m_plans;
    // Registered with the module by address, so it must be removed as an observer before either
    // the module or this object goes away.
    WallEventLog m_log;
};

void TestPlanDialogs::initTestCase()
{
    m_site = std::make_unique<VideoWallSite>();
    // A failure here makes Qt Test skip all the test functions, so they may use m_site and m_plans
    // without checking them for null.
    QVERIFY(m_site->Ready());
    m_site->Env().UseAsProgramFolder();
    m_site->Module()->AddObserver(&m_log);
    m_plans = std::make_unique<PlanManager>();
}

void TestPlanDialogs::cleanupTestCase()
{
    // Takes things down in the reverse order of initTestCase: the manager goes while the module
    // still exists, then the log is detached, then the site is destroyed.
    m_plans.reset();
    if (m_site)
        m_site->Module()->RemoveObserver(&m_log);
    m_site.reset();
}

// Clears the recorded boxes and notifications so that tests can check exact counts and positions.
// Wall contents and the event log are not reset here; tests that count events clear m_log
// themselves once their setup is done.
void TestPlanDialogs::init()
{
    m_site->Env().Boxes().Clear();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

// Loads the wall's names, deletes those that are not wanted and saves those that are missing,
// waiting for the manager's signal after each request. With planCount 2 and a wall holding P1, P3
// and New, it deletes P3 and New and saves P2. A planCount of 0 empties the wall.
void TestPlanDialogs::PrepareWall(int64_t device, int planCount)
{
    MeridLogic::IVideoWallManager* module = m_site->Module();
    // The spy has to exist before the request goes out, otherwise an answer that arrives quickly
    // would be missed and the wait would time out. The other spies follow the same order.
    QSignalSpy loaded(m_plans.get(), &PlanManager::SignalLoadPlanNames);
    module->GetPlanNames(device, kLayout);
    QTRY_COMPARE(loaded.count(), 1);
    QStringList wanted;
    for (int i = 1; i <= planCount; ++i)
        wanted << QStringLiteral("P%1").arg(i);
    // Names() returns a list of its own, so the deletions may change the manager's names without
    // disturbing this loop.
    for (const QString& name : Names(*m_plans)) {
        if (!wanted.contains(name)) {
            QSignalSpy deleted(m_plans.get(), &PlanManager::SignalDeletePlan);
            module->DeletePlan(device, kLayout, name.toStdString());
            QTRY_COMPARE(deleted.count(), 1);
        }
    }
    for (const QString& name : wanted) {
        // Plans already there are left alone, so no overwriting save is sent and each spy sees
        // exactly one signal.
        if (!m_plans->HasPlanName(name)) {
            QSignalSpy saved(m_plans.get(), &PlanManager::SignalSavePlan);
            module->SavePlan(device, kLayout, name.toStdString());
            QTRY_COMPARE(saved.count(), 1);
        }
    }
    // Counts once more at the end, since the loops only wait for signals and do not look at
    // whether the manager's list changed.
    QCOMPARE(Names(*m_plans).size(), planCount);
}

void TestPlanDialogs::ReadTour(int64_t device)
{
    QSignalSpy tour(m_plans.get(), &PlanManager::SignalGetPlanTour);
    m_site->Module()->GetPlanTour(device, kLayout);
    QTRY_COMPARE(tour.count(), 1);
}

void TestPlanDialogs::addPlan_data()
{
    QTest::addColumn<bool>("decoder");       // else the wall controller
    QTest::addColumn<int>("plans");          // the wall holds P1..Pn
    QTest::addColumn<QString>("typed");
    // Zero means that no answer is queued, for rows in which the overwrite question must not
    // appear.
    QTest::addColumn<int>("overwriteAnswer"); // the answer to the overwrite question, if it comes
    QTest::addColumn<QString>("outcome");    // "accepted", "rejected" or "open"
    QTest::addColumn<QString>("shown");      // the message box text, or the error field's text
    QTest::addColumn<QString>("fieldAfter");

    const int ok = LXGUI::LXMessageBox::Ok;
    const int cancel = LXGUI::LXMessageBox::Cancel;
    const QString overlap = QStringLiteral("The task has been existed, are you sure to overlap the plan?");
    const QString tooLong = QStringLiteral("The length of Task name is more than 32!");

    QTest::newRow("decoder with 15 plans takes one more") << true << 15 << "New" << 0 << "accepted" << "" << "New";
    QTest::newRow("decoder with 16 plans is full")
        << true << 16 << "New" << 0 << "rejected" << "The count of plan can not be more than 16" << "New";
    // An overwrite would not raise the count, yet the count is checked first: only the box about
    // the limit appears, and the queued Ok is not asked for.
    QTest::newRow("a full wall refuses an overwrite too")
        << true << 16 << "P3" << ok << "rejected" << "The count of plan can not be more than 16" << "P3";
    QTest::newRow("controller with 29 plans takes one more") << false << 29 << "New" << 0 << "accepted" << "" << "New";
    QTest::newRow("controller with 30 plans is full")
        << false << 30 << "New" << 0 << "rejected" << "The count of plan can not be more than 30" << "New";
    // The refused text stays in the field exactly as typed, blanks and tab included, and the
    // message goes to the error field, not to a box.
    QTest::newRow("blanks and tabs only") << true << 0 << " \t  " << 0 << "open" << "Task name cannot be empty!"
                                          << " \t  ";
    QTest::newRow("blanks around are dropped") << true << 0 << "  Night shift\t" << 0 << "accepted" << ""
                                               << "Night shift";
    // The limit of 32 is inclusive; this name just fits.
    QTest::newRow("32 bytes") << true << 0 << QString(32, QLatin1Char('a')) << 0 << "accepted" << ""
                              << QString(32, QLatin1Char('a'));
    // The length is measured in UTF-8 bytes, not characters: this character takes 3 bytes, so 11
    // of them make 33, one over the limit.
    QTest::newRow("33 bytes in 11 characters") << true << 0 << QString(11, QChar(0x5927)) << 0 << "open" << tooLong
                                               << QString(11, QChar(0x5927));
    // A no-break space takes 2 bytes in UTF-8, so with 31 letters the name has 33 bytes and is
    // refused. QString::trimmed() would strip it and leave an acceptable 31, so this row pins down
    // that only ordinary blanks are dropped.
    QTest::newRow("a no-break space counts")
        << true << 0 << QString(QChar(0x00a0)) + QString(31, QLatin1Char('b')) << 0 << "open" << tooLong
        << QString(QChar(0x00a0)) + QString(31, QLatin1Char('b'));
    // The blanks are dropped before the name is looked up: " P2 " matches the existing P2 and
    // raises the question.
    QTest::newRow("existing name, overwrite confirmed") << true << 3 << " P2 " << ok << "accepted" << overlap << "P2";
    QTest::newRow("existing name, overwrite declined") << true << 3 << "P2" << cancel << "open" << overlap << "P2";
    QTest::newRow("letter case makes another plan") << true << 3 << "p2" << 0 << "accepted" << "" << "p2";
}

void TestPlanDialogs::addPlan()
{
    QFETCH(bool, decoder);
    QFETCH(int, plans);
    QFETCH(QString, typed);
    QFETCH(int, overwriteAnswer);
    QFETCH(QString, outcome);
    QFETCH(QString, shown);
    QFETCH(QString, fieldAfter);

    // The device decides the limit on the number of plans: 16 on the decoder, 30 on the wall
    // controller.
    const int64_t device = decoder ? m_site->Decoder() : m_site->Controller();
    PrepareWall(device, plans);
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    // The answer must be waiting before Save is clicked, because the question comes up while that
    // click is being handled.
    if (overwriteAnswer)
        boxes.QueueAnswer(overwriteAnswer);

    AddPlanDlg dialog(m_plans.get(), device);
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Add Plan"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = Child<QLineEdit>(&dialog, "m_editTaskName");
    QTextEdit* error = Child<QTextEdit>(&dialog, "textEdit");
    QVERIFY(!error->isVisible());
    TypeInto(field, typed);
    QTest::mouseClick(Child<QPushButton>(&dialog, "m_btnSave"), Qt::LeftButton);

    // An untouched dialog already has the result Rejected, so visibility is what tells "open" from
    // "rejected".
    if (outcome == QLatin1String("open")) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    } else {
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(outcome == QLatin1String("accepted") ? QDialog::Accepted : QDialog::Rejected));
    }
    // Compared for every outcome: the name comes back without the outer blanks after acceptance,
    // and also when an overwrite is declined or the wall is full.
    QCOMPARE(dialog.GetPlanName(), fieldAfter);

    // The second word is needed to tell the messages apart: the length error also starts with
    // "The", but it belongs in the error field.
    const bool boxText = shown.startsWith(QLatin1String("The count")) || shown.startsWith(QLatin1String("The task"));
    if (boxText) {
        QCOMPARE(boxes.Shown().size(), 1);
        QCOMPARE(boxes.Shown().at(0).title, QStringLiteral("Prompt"));
        QCOMPARE(boxes.Shown().at(0).text, shown);
        // The limit is a plain notice with a single Yes button, while the overwrite question
        // offers Ok and Cancel.
        const int buttons = shown.startsWith(QLatin1String("The count")) ? int(LXGUI::LXMessageBox::Yes)
                                                                        : int(LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        QCOMPARE(boxes.Shown().at(0).buttons, buttons);
    } else {
        QCOMPARE(boxes.Shown().size(), 0);
        // An accepted dialog is hidden by now and its children report themselves as not visible
        // too, so for those rows the empty text below is the stronger check.
        QCOMPARE(error->isVisible(), !shown.isEmpty());
        QCOMPARE(error->toPlainText(), shown);
    }
}

void TestPlanDialogs::tourOpensFromKeptTour()
{
    const int64_t decoder = m_site->Decoder();
    PrepareWall(decoder, 3);
    {
        // No tour received yet: an empty table and the shortest stay.
        PlanManager fresh;
        PlanTourConfigDlg dialog(&fresh, decoder, kLayout);
        QCOMPARE(Child<QLineEdit>(&dialog, "lineEditStayTime")->text(), QStringLiteral("10"));
        QCOMPARE(Child<LXGUI::LXTableView>(&dialog, "tabPlanTour")->model()->rowCount(), 0);
    }

    QSignalSpy set(m_plans.get(), &PlanManager::SignalSetPlanTour);
    // P3 appears twice on purpose: a tour may repeat a plan, and the dialog must show both rows in
    // the order sent.
    m_site->Module()->SetPlanTour(decoder, kLayout, 25, {"P3", "P1", "P3"});
    QTRY_COMPARE(set.count(), 1);
    ReadTour(decoder);
    // Loads the plan names again after the tour has arrived. The rows checked below show that this
    // leaves the kept tour in place.
    PrepareWall(decoder, 3);

    PlanTourConfigDlg dialog(m_plans.get(), decoder, kLayout);
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Plan Config"));
    QCOMPARE(dialog.size(), QSize(760, 560));
    QCOMPARE(Child<QLineEdit>(&dialog, "lineEditStayTime")->text(), QStringLiteral("25"));
    LXGUI::LXComboBox* combo = Child<LXGUI::LXComboBox>(&dialog, "comboBox");
    // The combo box offers the wall's plans, each once, whereas the table lists the tour's
    // entries; both have three here, but with different contents.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("P1"));
    QAbstractItemModel* model = Child<LXGUI::LXTableView>(&dialog, "tabPlanTour")->model();
    QCOMPARE(TourRows(model), (QStringList{"P3", "P1", "P3"}));
    QCOMPARE(TourMarks(model), (QStringList{"F", "", "L"}));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Plan Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Operation"));
    const QModelIndex cell = model->index(0, 1);
    QCOMPARE(cell.data(Roles::PixmapTipRole0).toString(), QStringLiteral("Move Up"));
    QCOMPARE(cell.data(Roles::PixmapTipRole2).toString(), QStringLiteral("Delete"));
    // Each button carries a map of four pictures keyed by state, and all of them must have the
    // same size so that the button does not jump when its state changes.
    const auto upLooks = cell.data(Roles::PixmapRole0).value<LXGUI::LXPixmapStateMap>();
    QCOMPARE(upLooks.size(), 4);
    for (const QPixmap& look : upLooks)
        QCOMPARE(look.size(), QSize(18, 18));
}

void TestPlanDialogs::tourRowsAddMoveDelete()
{
    const int64_t decoder = m_site->Decoder();
    PrepareWall(decoder, 2);
    {
        // Gives the wall an empty tour with a stay of 20, a known starting point that the checks
        // at the end of this test compare against.
        QSignalSpy set(m_plans.get(), &PlanManager::SignalSetPlanTour);
        m_site->Module()->SetPlanTour(decoder, kLayout, 20, {});
        QTRY_COMPARE(set.count(), 1);
    }
    ReadTour(decoder);
    // Cleared only after the setup has sent its own tour, which would otherwise be counted in the
    // check that closing sends nothing.
    m_log.Clear();

    PlanTourConfigDlg dialog(m_plans.get(), decoder, kLayout);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LXGUI::LXTableView* view = Child<LXGUI::LXTableView>(&dialog, "tabPlanTour");
    QAbstractItemModel* model = view->model();
    LXGUI::LXComboBox* combo = Child<LXGUI::LXComboBox>(&dialog, "comboBox");
    QPushButton* add = Child<QPushButton>(&dialog, "btnAdd");

    // The same plan three times: three rows; each append moves the last-row mark.
    combo->setCurrentText(QStringLiteral("P1"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(TourRows(model), (QStringList{"P1", "P1", "P1"}));
    QCOMPARE(TourMarks(model), (QStringList{"F", "", "L"}));
    combo->setCurrentText(QStringLiteral("P2"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(TourRows(model), (QStringList{"P1", "P1", "P1", "P2"}));
    QCOMPARE(TourMarks(model), (QStringList{"F", "", "", "L"}));

    // One click and the table expected after it. The steps build on each other: each starts from
    // the rows the previous one left, so they cannot be reordered or removed singly.
    struct Step
    {
        const char* what;
        int row;
        int role;
        QStringList rows;
        QStringList marks;
    };
    // Moving swaps a row with its neighbour and does nothing at the ends. For example, "last row
    // up" turns P1 P1 P1 P2 into P1 P1 P2 P1. The marks belong to positions and not to plans, so
    // they stay at the two ends whatever moves or is deleted.
    const Step steps[] = {
        {"up on the first row", 0, Roles::PixmapRole0, {"P1", "P1", "P1", "P2"}, {"F", "", "", "L"}},
        {"down on the last row", 3, Roles::PixmapRole1, {"P1", "P1", "P1", "P2"}, {"F", "", "", "L"}},
        {"last row up", 3, Roles::PixmapRole0, {"P1", "P1", "P2", "P1"}, {"F", "", "", "L"}},
        {"up again", 2, Roles::PixmapRole0, {"P1", "P2", "P1", "P1"}, {"F", "", "", "L"}},
        {"down", 1, Roles::PixmapRole1, {"P1", "P1", "P2", "P1"}, {"F", "", "", "L"}},
        {"delete the first row", 0, Roles::PixmapRole2, {"P1", "P2", "P1"}, {"F", "", "L"}},
        {"delete the last row", 2, Roles::PixmapRole2, {"P1", "P2"}, {"F", "L"}},
        {"delete down to one", 0, Roles::PixmapRole2, {"P2"}, {"FL"}},
        {"delete the only row", 0, Roles::PixmapRole2, {}, {}},
    };
    for (const Step& step : steps) {
        ClickRowButton(view, step.row, step.role);
        // The step's description is printed on failure, as the line number alone would not tell
        // which step went wrong.
        QVERIFY2(TourRows(model) == step.rows, step.what);
        QVERIFY2(TourMarks(model) == step.marks, step.what);
    }

    // Closing the dialog sends nothing; the kept tour stays as it was.
    Child<QPushButton>(&dialog, "LXDialogCloseButton")->click();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourSet), 0);
    // The rows were edited in the dialog only; the manager must still hold the empty tour with a
    // stay of 20 read before it opened.
    PlanTourInfo kept;
    m_plans->GetPlanTourInfo(kept);
    QCOMPARE(kept.iInterval, 20);
    QVERIFY(kept.lstPlanNames.isEmpty());
}

// Saving brings the stay time into 10 to 120 and writes the corrected number back into the field:
// 7 becomes 10, 130 becomes 120, and an empty field counts as the lowest.
void TestPlanDialogs::tourSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("below the range") << "7" << 10 << "10";
    QTest::newRow("empty") << "" << 10 << "10";
    QTest::newRow("lowest") << "10" << 10 << "10";
    QTest::newRow("highest") << "120" << 120 << "120";
    // The field takes three digits above the range; what goes out stays within it.
    QTest::newRow("above the range") << "130" << 120 << "120";
    // The fourth key is not taken, so the field holds 120 before Save is clicked; 1200 is never
    // there to be cut down.
    QTest::newRow("no fourth digit") << "1200" << 120 << "120";
}

void TestPlanDialogs::tourSave()
{
    QFETCH(QString, typed);
    QFETCH(int, sent);
    QFETCH(QString, shownAfter);

    const int64_t decoder = m_site->Decoder();
    PrepareWall(decoder, 3);
    ReadTour(decoder);
    m_log.Clear();

    PlanTourConfigDlg dialog(m_plans.get(), decoder, kLayout);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LXGUI::LXComboBox* combo = Child<LXGUI::LXComboBox>(&dialog, "comboBox");
    LXGUI::LXTableView* view = Child<LXGUI::LXTableView>(&dialog, "tabPlanTour");
    // The dialog may open with rows from an earlier tour. Deleting from the bottom up keeps the
    // remaining row numbers valid; going upwards from 0 would skip rows as the others move up.
    for (int row = view->model()->rowCount() - 1; row >= 0; --row)
        ClickRowButton(view, row, Roles::PixmapRole2);
    // Deliberately not in alphabetical order, so the later checks show that the tour is sent and
    // kept in the order the rows were added.
    for (const char* name : {"P3", "P1"}) {
        combo->setCurrentText(QString::fromLatin1(name));
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnAdd"), Qt::LeftButton);
    }
    QLineEdit* stay = Child<QLineEdit>(&dialog, "lineEditStayTime");
    TypeInto(stay, typed);

    // Save waits for the wall's answer; a success closes the dialog.
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog is hidden but still lives on the stack, so its field can be read after the save.
    QCOMPARE(stay->text(), shownAfter);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourSet), 1);
    // The event carries the wall's view of the request: result 0 for success, the stay time in
    // value and the plans in names.
    const WallEventLog::Entry answer = m_log.Last(MeridLogic::EventVideoWallPlanTourSet);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.device, decoder);
    QCOMPARE(answer.value, sent);
    QCOMPARE(answer.names, (std::vector<std::string>{"P3", "P1"}));
    QCOMPARE(TextNotifications(), QStringList{QStringLiteral("Successfully save plan tour!")});
    // After a successful save the manager holds the new tour as well, so a dialog opened next
    // would start from it.
    PlanTourInfo kept;
    m_plans->GetPlanTourInfo(kept);
    QCOMPARE(kept.iInterval, sent);
    QCOMPARE(kept.lstPlanNames, (QStringList{"P3", "P1"}));
}

void TestPlanDialogs::tourRefusalsAndFailure()
{
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    const int64_t controller = m_site->Controller();
    PrepareWall(controller, 0);
    ReadTour(controller);
    m_log.Clear();
    {
        // No plans on the wall, nothing in the tour: both buttons only explain.
        PlanTourConfigDlg dialog(m_plans.get(), controller, kLayout);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The order of the two clicks matters, as the boxes are checked by position: first the one
        // from Add, then the one from Save.
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnAdd"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
        QCOMPARE(boxes.Shown().size(), 2);
        QCOMPARE(boxes.Shown().at(0).text, QStringLiteral("Please firstly save plan!"));
        QCOMPARE(boxes.Shown().at(1).text, QStringLiteral("Please firstly config plan tour!"));
        QCOMPARE(boxes.Shown().at(1).title, QStringLiteral("Prompt"));
        QCOMPARE(boxes.Shown().at(1).buttons, int(LXGUI::LXMessageBox::Ok));
        QVERIFY(dialog.isVisible());
    }
    // Save with an empty table stops at the box and sends the wall nothing.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourSet), 0);

    // The wall refuses a tour naming a plan deleted meanwhile: the dialog stays for another try.
    PrepareWall(controller, 2);
    PlanTourConfigDlg dialog(m_plans.get(), controller, kLayout);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LXGUI::LXComboBox* combo = Child<LXGUI::LXComboBox>(&dialog, "comboBox");
    for (const char* name : {"P1", "P2"}) {
        combo->setCurrentText(QString::fromLatin1(name));
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnAdd"), Qt::LeftButton);
    }
    // Deletes P2 while the dialog is open. Its row stays in the table, so the save that follows
    // still names a plan the wall no longer has.
    PrepareWall(controller, 1);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    // These checks do not poll; they rely on Save having waited for the wall's answer before the
    // click returns. A nonzero result stands for the refusal.
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanTourSet).result, 1);
    QCOMPARE(TextNotifications(), QStringList{QStringLiteral("Failed to save plan tour!")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(TourRows(Child<LXGUI::LXTableView>(&dialog, "tabPlanTour")->model()), (QStringList{"P1", "P2"}));

    // Another try without the missing plan goes through.
    ClickRowButton(Child<LXGUI::LXTableView>(&dialog, "tabPlanTour"), 1, Roles::PixmapRole2);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Left for a person to look at: the dialog with a tour, in the client's skin.
    PrepareWall(controller, 3);
    PlanTourConfigDlg shown(m_plans.get(), controller, kLayout);
    QFile sheet(m_site->Env().ProgramDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    // The skin is optional: if the sheet cannot be opened, the dialogs are pictured in their
    // default look and the test goes on.
    if (sheet.open(QIODevice::ReadOnly))
        shown.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    for (const char* name : {"P2", "P3"}) {
        Child<LXGUI::LXComboBox>(&shown, "comboBox")->setCurrentText(QString::fromLatin1(name));
        QTest::mouseClick(Child<QPushButton>(&shown, "btnAdd"), Qt::LeftButton);
    }
    // Saving a picture does not create folders, so the target folder has to exist first.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(shown.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/wallplan_tourdialog.png")));
    AddPlanDlg add(m_plans.get(), controller);
    add.setStyleSheet(shown.styleSheet());
    add.show();
    QVERIFY(QTest::qWaitForWindowExposed(&add));
    // Blanks alone make Save fail with the error field showing, so that the picture includes it.
    TypeInto(Child<QLineEdit>(&add, "m_editTaskName"), QStringLiteral("   "));
    QTest::mouseClick(Child<QPushButton>(&add, "m_btnSave"), Qt::LeftButton);
    QVERIFY(add.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/wallplan_addplan.png")));
}

void TestPlanDialogs::maskFollowsRunningTour()
{
    const int64_t decoder = m_site->Decoder();
    PrepareWall(decoder, 2);
    QWidget canvas;
    canvas.resize(625, 430);
    // The mask is a child of the canvas, so it becomes visible along with it; declared after the
    // canvas, it is also destroyed first.
    PlanMaskWidget mask(m_plans.get(), &canvas);
    mask.resize(canvas.size());
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QLabel* shown = Child<QLabel>(&mask, "labelShowName");

    QSignalSpy set(m_plans.get(), &PlanManager::SignalSetPlanTour);
    // Sent straight to the module with a stay of 1, below the 10 that the dialog would allow, so
    // that the plans change quickly enough for the waits below.
    m_site->Module()->SetPlanTour(decoder, kLayout, 1, {"P1", "P2"});
    QTRY_COMPARE(set.count(), 1);
    m_site->Module()->EnablePlanTour(decoder, kLayout, true);
    // The wall's reports reach the mask from the module's thread: it names each plan the tour shows.
    QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("P2"), 10000);
    // Waiting for P2 and then for P1 shows the tour moving on and then coming round again past its
    // last plan; seeing P1 first would prove neither.
    QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("P1"), 10000);
    QSignalSpy stopped(m_plans.get(), &PlanManager::SignalEnablePlanTour);
    // Stops the tour and waits for the confirmation, so that no tour is left running when the
    // mask, the manager and the site are taken down.
    m_site->Module()->EnablePlanTour(decoder, kLayout, false);
    QTRY_COMPARE(stopped.count(), 1);
}

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPlanDialogs)
#include "tst_plandialogs.moc"
