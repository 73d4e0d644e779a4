// The failure list as the operator meets it: opened from the badge, paged, rows retried, deleted and
// inspected, the daily retry set; and the operation cell and item model it is built from.
#include <sqlite3.h>

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtimeedit.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"

namespace {
// Works the failure list the way a user reaches it: failed tasks are written to a fresh database,
// the badge is clicked, and a callback acts on the list while that click is still being handled.
// AddFailures writes the rows, OpenFromBadge installs the callback and clicks, and Column reads
// back what the list shows. Values a test needs afterwards are captured by reference and compared
// once the click has returned. init and cleanup build and take down the environment, databases,
// right manager and page around each test. The operation cell and the failure texts are tested
// without opening the list.
RightDownTask_t Failure(int32_t taskId, int objectType, int32_t objectId, int operation, const QString& name)
{
    RightDownTask_t task;
    task.TaskID = taskId;
    task.TaskType = RightDownTask_t::TypePerson;
    task.TaskObjectType = objectType;
    task.TaskObjectID = objectId;
    task.TaskObjectOperType = operation;
    task.TaskObjectName = name;
    task.FailType = RightDownTask_t::FailFailed;
    return task;
}

// Searches the whole widget tree below parent and gives null when no QPushButton has that object
// name, so the names passed in must match those the dialogs set.
QPushButton* Child(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

class TestAcsRightDownFailure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operationCellAndModel();
    void failKindTexts_data();
    void failKindTexts();
    void badgeCountsItsKindAndOpensTheList();
    void pagesComeFromOneCachedRead();
    void rowButtonsRetryDeleteAndShowDetail();
    void tickedRowsAreDeletedAfterAQuestion();
    void headerBoxTicksThePageRows();
    void timingSetsTheDailyRetry();

private:
    void AddFailures(int count, int objectType, int firstId = 1)
    {
        // One number serves as task ID, object ID and the number in the name: AddFailures(2, 1,
        // 10) writes tasks 10 and 11 as "Person 10" and "Person 11". Callers pass separate ranges
        // to keep the rows apart.
        for (int i = 0; i < count; ++i) {
            RightDownTask_t task = Failure(firstId + i, objectType, firstId + i, 2,
                                           QStringLiteral("Person %1").arg(firstId + i));
            task.FailDescribe = QStringLiteral("Device Off\r\n");
            // A failing QCOMPARE leaves only this helper; the test is marked as failed, but its
            // caller carries on.
            QCOMPARE(m_rights->SaveDownTaskResult(task), 0);
        }
    }
    QStringList Column(AcsRightDownFailure& list, int column) const
    {
        QStringList texts;
        // The model holds the current page only, so with paging this gives at most one page of
        // texts.
        for (int row = 0; row < list.Model()->rowCount(); ++row)
            texts << list.Model()->index(row, column).data().toString();
        return texts;
    }
    // Runs the badge's list with the answerer; nested dialogs (detail, time) go to inner.
    void OpenFromBadge(AcsExceptionalPromptWidget& badge, std::function<void(AcsRightDownFailure&)> outer,
                       std::function<int(QDialog*)> inner = {})
    {
        // The same answerer serves nested dialogs: when outer clicks a button that opens another
        // dialog, it is entered again with that dialog, fails the cast and goes on to inner.
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
            if (auto* list = qobject_cast<AcsRightDownFailure*>(dialog)) {
                // A check that fails inside outer returns from the callback only, so the
                // statements after OpenFromBadge still run.
                outer(*list);
                return int(QDialog::Rejected);
            }
            // A nested dialog that the test did not provide for is dismissed as rejected.
            return inner ? inner(dialog) : int(QDialog::Rejected);
        });
        QTest::mouseClick(badge.Button(), Qt::LeftButton);
        // The lambda refers to this call's parameters, so it must not stay installed once the
        // function returns.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page as its child, so it is valid only between init and cleanup.
    AcsExceptionalPromptWidget* m_badge = nullptr;
};

void TestAcsRightDownFailure::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_persons = std::make_unique<MeridModel::ACSUserDataManager>();
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights = std::make_unique<RightManagerAnalyse>(nullptr, nullptr, m_persons.get());
    // The right manager works on the connection that the person data opened, so that database has
    // to be initialised first and has to be closed last.
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    m_page = std::make_unique<QWidget>();
    m_badge = new AcsExceptionalPromptWidget(m_page.get());
    m_badge->SetRightManager(m_rights.get());
    m_page->resize(400, 100);
    // A widget counts as visible only when all its parents are shown; without this the checks on
    // the badge's isVisible could never succeed.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestAcsRightDownFailure::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Users go before what they use: the page with the badge that points to the right manager,
    // then the right manager, then the person data whose database it shares, and the environment
    // at the end.
    m_page.reset();
    m_rights->ReleaseProgressWindows();
    m_rights.reset();
    m_persons.reset();
    m_env.reset();
}

void TestAcsRightDownFailure::operationCellAndModel()
{
    QWidget holder;
    auto* cell = new ACSTableOperateItemWidget(&holder);
    // Six calls leave three buttons, 5, 6 and 2: the second 5 adds nothing, and 0 and 9 create no
    // button.
    for (int type : {5, 6, 5, 0, 9, 2})
        cell->AddOperateButton(type);
    QCOMPARE(cell->findChildren<QPushButton*>().size(), 3);
    QVERIFY(!cell->GetOperateButton(0));
    // 1 is a known type, but it was not added to this cell, so the lookup gives null just as it
    // does for 0.
    QVERIFY(!cell->GetOperateButton(1));
    QCOMPARE(cell->GetOperateButton(5)->objectName(), QStringLiteral("BtnAgain"));
    QCOMPARE(cell->GetOperateButton(6)->toolTip(), QStringLiteral("Detail"));
    QCOMPARE(cell->GetOperateButton(2)->size(), QSize(18, 18));
    // The lookup minds upper and lower case: "btnedit" gives 0, the same as an empty name.
    const QList<QPair<QString, int>> names = {{"BtnEdit", 1},  {"BtnDelete", 2}, {"BtnUser", 4}, {"BtnAgain", 5},
                                              {"BtnDetail", 6}, {"BtnUp", 7},     {"BtnDown", 8}, {"btnedit", 0},
                                              {"", 0}};
    for (const auto& [name, type] : names)
        QCOMPARE(ACSTableOperateItemWidget::GetButtonType(name), type);

    auto* editDelete = qobject_cast<ACSTableOperateItemWidget*>(CreateEditDeleteOperateWidget(&holder));
    QVERIFY(editDelete);
    QCOMPARE(editDelete->GetOperateButton(1)->toolTip(), QStringLiteral("Modify"));
    QVERIFY(editDelete->GetOperateButton(2));

    AcsStandardItemModel model(1, 2);
    model.setItem(0, 1, new QStandardItem(QStringLiteral("x")));
    // The item was given no alignment of its own, so the centring comes from the model.
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("x"));
}

void TestAcsRightDownFailure::failKindTexts_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("operType");
    QTest::addColumn<QString>("text");
    QTest::newRow("person add") << 0 << 1 << "Add failure";
    QTest::newRow("person loss") << 0 << 4 << "Lost-reporting failure";
    // The text depends on both arguments: operation 4 reads "Lost-reporting failure" for object
    // type 0 but "Clear failure" for type 1.
    QTest::newRow("group loss") << 1 << 4 << "Clear failure";
    QTest::newRow("person unloss") << 0 << 5 << "Unlost-reporting failure";
    QTest::newRow("group unloss") << 2 << 5 << "Update failure";
    QTest::newRow("person freeze") << 0 << 6 << "Freeze failure";
    QTest::newRow("person unfreeze") << 0 << 7 << "Unfreeze failure";
    QTest::newRow("group delete") << 1 << 3 << "Delete failure";
    // An operation without a text of its own falls back to "Update failure", for persons and
    // groups alike.
    QTest::newRow("person other") << 0 << 9 << "Update failure";
    QTest::newRow("group other") << 1 << 9 << "Update failure";
}

void TestAcsRightDownFailure::failKindTexts()
{
    QFETCH(int, objectType);
    QFETCH(int, operType);
    QFETCH(QString, text);
    QCOMPARE(AcsRightDownFailure::GetFailKindText(objectType, operType), text);
}

void TestAcsRightDownFailure::badgeCountsItsKindAndOpensTheList()
{
    // The person page's kind has no failures: the badge stays hidden.
    AddFailures(3, 0);
    QVERIFY(!m_badge->isVisible());
    m_badge->SetObjectType(0);
    QVERIFY(m_badge->isVisible());
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("3"));
    AddFailures(2, 1, 10);
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("3"));
    // Nothing is called on the badge here: it follows the saved failures by itself, going from 3
    // to 4 for its own kind and ignoring the two of kind 1.
    AddFailures(1, 0, 20);
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("4"));

    // Starts as true so that the check for false below passes only if the callback really ran.
    bool timingShown = true;
    QStringList names;
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) {
        timingShown = Child(&list, "btnTime")->isVisible();
        names = Column(list, AcsRightDownFailure::ColName);
    });
    QVERIFY(!timingShown);
    QCOMPARE(names, (QStringList{"Person 1", "Person 2", "Person 3", "Person 20"}));

    // Kind 10 takes in both object types, 4 + 2 = 6 failures, and its list is the one that offers
    // the retry time.
    m_badge->SetObjectType(10);
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("6"));
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) {
        timingShown = Child(&list, "btnTime")->isVisible();
        names = Column(list, AcsRightDownFailure::ColName);
    });
    QVERIFY(timingShown);
    QCOMPARE(names.size(), 6);
    // Person 20 has the higher ID and was saved later, yet Person 11 comes last, so the combined
    // list is not in task order.
    QCOMPARE(names.last(), QStringLiteral("Person 11"));
}

void TestAcsRightDownFailure::pagesComeFromOneCachedRead()
{
    // Written at once: one statement for the lot.
    QCOMPARE(sqlite3_exec(m_persons->GetSqliteHandle(),
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1045) "
                          "INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskID, TaskType, TaskObjectID, TaskObjectExtID, "
                          "TaskObjectName, TaskObjectType, TaskObjectOperType, FailType) "
                          "SELECT i, 6, i, '', 'Person ' || i, 0, 2, 2 FROM n",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // The rows were inserted by plain SQL and not through the right manager, so the kind is set
    // only now, which makes the badge count them.
    m_badge->SetObjectType(0);
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("99+"));
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) {
        MeridComponent::TalTableView* table = list.Table();
        // The entry is looked up by its value, so the order of the choices does not matter. 1045
        // rows at 20 a page make 52 full pages and one of 5, hence 53.
        table->PerPageBox()->setCurrentIndex(table->PerPageBox()->findData(20));
        QCOMPARE(list.TotalPages(), 53);
        QCOMPARE(Column(list, 0).first(), QStringLiteral("1"));
        auto goTo = [&](int page) {
            table->GoToEdit()->setText(QString::number(page));
            QTest::mouseClick(table->GoToButton(), Qt::LeftButton);
        };
        goTo(50);
        QCOMPARE(list.CurrentPage(), 50);
        // Page 50 shows rows 981 to 1000, which still belong to the block read from offset 0.
        QCOMPARE(list.CacheStart(), 0);
        QCOMPARE(Column(list, 0).last(), QStringLiteral("1000"));
        goTo(51);
        // Page 51 starts at offset 50 * 20 = 1000, just past the first block, so a new block is
        // read from there.
        QCOMPARE(list.CacheStart(), 1000);
        QCOMPARE(Column(list, 0).first(), QStringLiteral("1001"));
        goTo(53);
        // Offset 52 * 20 = 1040 leaves five rows. The numbers in column 0 run on across the pages
        // and do not restart on each.
        QCOMPARE(Column(list, 0), (QStringList{"1041", "1042", "1043", "1044", "1045"}));
        QCOMPARE(Column(list, 1).last(), QStringLiteral("Person 1045"));
    });
}

void TestAcsRightDownFailure::rowButtonsRetryDeleteAndShowDetail()
{
    AddFailures(3, 0);
    m_badge->SetObjectType(0);
    QString detail;
    OpenFromBadge(
        *m_badge,
        [&](AcsRightDownFailure& list) {
            // The cell is looked up anew for each click, because a retry or a deletion changes
            // which failure sits in which row.
            auto button = [&](int row, int type) {
                return qobject_cast<ACSTableOperateItemWidget*>(list.OperationCell(row))->GetOperateButton(type);
            };
            QTest::mouseClick(button(1, ACSTableOperateItemWidget::BtnDetail), Qt::LeftButton);
            // No controller holds person 2: the retry finds nothing to send and the failure is done.
            m_env->Boxes().Clear();
            QTest::mouseClick(button(1, ACSTableOperateItemWidget::BtnAgain), Qt::LeftButton);
            // Retrying a single row must not ask first; other message boxes are allowed.
            for (const ShownMessageBox& box : m_env->Boxes().Shown())
                QVERIFY2(!box.text.startsWith(QLatin1String("Are you sure")), qPrintable(box.text));
            QCOMPARE(Column(list, 1), (QStringList{"Person 1", "Person 3"}));
            QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("2"));

            // The queued Cancel answers only the next question, so the first click deletes
            // nothing. The second click meets the default answer, which confirms, and Person 1
            // goes.
            m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
            QTest::mouseClick(button(0, ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
            QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete this exception info?"));
            QCOMPARE(Column(list, 1).size(), 2);
            QTest::mouseClick(button(0, ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
            QCOMPARE(Column(list, 1), QStringList{"Person 3"});
            // The number is the row's position and not its task ID: Person 3 is now row 1.
            QCOMPARE(Column(list, 0), QStringList{"1"});
        },
        [&](QDialog* dialog) {
            auto* text = dialog->findChild<QTextEdit*>(QStringLiteral("m_pDetailText"));
            // A missing text field yields a text that the comparison below rejects and prints,
            // instead of a null access here.
            detail = text ? text->toPlainText() : QStringLiteral("no text");
            return int(QDialog::Rejected);
        });
    // AddFailures ends the description with a line break, which the trimming takes off.
    QCOMPARE(detail.trimmed(), QStringLiteral("Device Off"));
    QCOMPARE(m_rights->CountDownFailures(0), 1);
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("1"));
}

void TestAcsRightDownFailure::tickedRowsAreDeletedAfterAQuestion()
{
    AddFailures(4, 0);
    m_badge->SetObjectType(0);
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) {
        // With no row ticked, both buttons only show the hint and leave the list alone.
        QTest::mouseClick(Child(&list, "btnDelete"), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Be true select one exception!"));
        QTest::mouseClick(Child(&list, "btnAgain"), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Be true select one exception!"));

        // Rows count from 0, so items 1 and 3 are Person 2 and Person 4, and the other two must
        // remain.
        list.Model()->item(1, 0)->setCheckState(Qt::Checked);
        list.Model()->item(3, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(Child(&list, "btnDelete"), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete the selected exception?"));
        QCOMPARE(Column(list, 1), (QStringList{"Person 1", "Person 3"}));
    });
    QCOMPARE(m_badge->CountLabel()->text(), QStringLiteral("2"));
}

void TestAcsRightDownFailure::headerBoxTicksThePageRows()
{
    AddFailures(25, 0);
    m_badge->SetObjectType(0);
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) {
        // The click below needs real header positions, so the list is shown and laid out before
        // they are read.
        list.resize(600, 650);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        MeridComponent::TalTableView* table = list.Table();
        table->PerPageBox()->setCurrentIndex(table->PerPageBox()->findData(20));
        QHeaderView* header = table->GetQtableview()->header();
        auto ticked = [&] {
            QStringList rows;
            for (int row = 0; row < list.Model()->rowCount(); ++row) {
                if (list.Model()->item(row, 0)->checkState() == Qt::Checked)
                    rows << list.Model()->item(row, 0)->text();
            }
            return rows;
        };
        // The header's tick is kept in the model as header data, so it is read from there and not
        // from the painted header.
        auto headerState = [&] {
            return table->GetQtableview()->model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
        };
        // The box sits at the left of the number column's header.
        const QPoint box(header->sectionViewportPosition(0) + 13, header->height() / 2);
        QCOMPARE(list.Model()->rowCount(), 20);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
        // Only the 20 rows of the page are ticked; the other five failures must survive the
        // deletion further down.
        QCOMPARE(ticked().size(), 20);
        QCOMPARE(headerState(), int(Qt::Checked));
        list.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/exception-list-all-ticked.png"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
        QVERIFY(ticked().isEmpty());
        QCOMPARE(headerState(), int(Qt::Unchecked));

        // Ticked by the header, deleted together: the next page's rows move up, none of them ticked.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
        QTest::mouseClick(Child(&list, "btnDelete"), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete the selected exception?"));
        QCOMPARE(Column(list, AcsRightDownFailure::ColName).first(), QStringLiteral("Person 21"));
        QCOMPARE(list.Model()->rowCount(), 5);
        QVERIFY(ticked().isEmpty());
        // The header box has to be cleared along with the rows, or it would show a tick over five
        // unticked ones.
        QCOMPARE(headerState(), int(Qt::Unchecked));
    });
    QCOMPARE(m_rights->CountDownFailures(0), 5);
}

void TestAcsRightDownFailure::timingSetsTheDailyRetry()
{
    AddFailures(1, 1);
    // The button for the retry time is shown for kind 10 and not for kind 0, so the test has to
    // use this kind.
    m_badge->SetObjectType(10);
    QTime offered;
    bool offeredOn = true;
    // setTime captures this by reference, so changing it later makes the same lambda leave the
    // dialog without OK in the second run.
    int answer = QDialog::Accepted;
    auto setTime = [&](QDialog* dialog) {
        auto* edit = dialog->findChild<LXGUI::LXTimeEdit*>(QStringLiteral("m_pTimeEdit"));
        auto* check = dialog->findChild<LXGUI::LXCheckBox*>(QStringLiteral("m_pTimeCheck"));
        offered = edit->time();
        offeredOn = check->isChecked();
        edit->setTime(QTime(6, 45));
        // A click flips whatever was offered: it turns the retry on in the first run and off in
        // the second.
        QTest::mouseClick(check, Qt::LeftButton);
        if (answer == QDialog::Accepted)
            QTest::mouseClick(Child(dialog, "btnTimeOk"), Qt::LeftButton);
        // A QDialog's result stays Rejected until something accepts it, so without the click on OK
        // this reports a cancelled dialog.
        return dialog->result();
    };
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) { QTest::mouseClick(Child(&list, "btnTime"), Qt::LeftButton); },
                  setTime);
    // With nothing stored yet, the dialog offers 23:59 with the retry switched off.
    QCOMPARE(offered, QTime(23, 59));
    QVERIFY(!offeredOn);
    QTime stored;
    bool enabled = false;
    QVERIFY(m_rights->GetFailureRetryTime(stored, enabled));
    QCOMPARE(stored, QTime(6, 45));
    QVERIFY(enabled);

    // Cancelled, nothing is written; the stored setting is what the dialog offers next.
    answer = QDialog::Rejected;
    OpenFromBadge(*m_badge, [&](AcsRightDownFailure& list) { QTest::mouseClick(Child(&list, "btnTime"), Qt::LeftButton); },
                  setTime);
    QCOMPARE(offered, QTime(6, 45));
    QVERIFY(offeredOn);
    QVERIFY(m_rights->GetFailureRetryTime(stored, enabled));
    // Both runs enter 6:45, so the time could not reveal a stray write. The box can: the second
    // run switched it off, and it must still be stored as on.
    QVERIFY(enabled);
}

QTEST_MAIN(TestAcsRightDownFailure)
#include "tst_acsrightdownfailure.moc"
