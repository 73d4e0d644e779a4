// The badge of failed downloads: the count it shows, which reports of the authority database it follows,
// where it takes clicks, and the failure list it opens.
#include <sqlite3.h>

#include <QtTest>

#include <QLabel>
#include <QSignalSpy>

#include <memory>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"

// Nothing is shared between runs: init builds the environment, database, manager and page anew,
// and cleanup takes them down in reverse. The badge gets its count from the manager's database, so
// the tests store failures there and then watch the badge.
class TestAcsExceptionalPromptWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countShown_data();
    void countShown();
    void followsReportsOfItsKind_data();
    void followsReportsOfItsKind();
    void clicksOpenTheListOnce_data();
    void clicksOpenTheListOnce();
    void disappearsWhenTheListDeletedEveryFailure();
    void discSitsOverTheIconsUpperRight();

private:
    // Task ids run on from the last call, starting at 1 in each run, so a second batch does not
    // collide with the first. The id also ends up in the name, as in "Object 1", which lets a test
    // recognise its rows in the list.
    void AddFailures(int count, int objectType)
    {
        for (int i = 0; i < count; ++i) {
            RightDownTask_t task;
            task.TaskID = ++m_lastTask;
            task.TaskType = RightDownTask_t::TypePerson;
            task.TaskObjectType = objectType;
            task.TaskObjectID = m_lastTask;
            task.TaskObjectOperType = 2;
            task.TaskObjectName = QStringLiteral("Object %1").arg(m_lastTask);
            task.FailType = RightDownTask_t::FailFailed;
            QCOMPARE(m_rights->SaveDownTaskResult(task), 0);
        }
    }
    // How often the failure list was opened while running what; each opening runs during inside.
    int OpenedDuring(const std::function<void()>& what, const std::function<void(AcsRightDownFailure&)>& inside = {})
    {
        int opened = 0;
        // The answerer takes the place of the operator: each dialog it is handed is answered with
        // Rejected, so the test is not held up. Other dialogs are answered as well, but only the
        // failure list is counted.
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
            if (auto* list = qobject_cast<AcsRightDownFailure*>(dialog)) {
                ++opened;
                if (inside)
                    inside(*list);
            }
            return int(QDialog::Rejected);
        });
        what();
        // It has to be removed before returning, since the lambda refers to the local counter and
        // to the caller's function.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        return opened;
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page as its child, so it is gone once the page is reset.
    AcsExceptionalPromptWidget* m_badge = nullptr;
    int m_lastTask = 0;
};

void TestAcsExceptionalPromptWidget::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_persons = std::make_unique<MeridModel::ACSUserDataManager>();
    QCOMPARE(m_persons->InitDatabase(), 0);
    // The manager gets plain pointers, so m_persons must outlive it. The database has to be
    // initialised first, because its handle is passed on in the next line.
    m_rights = std::make_unique<RightManagerAnalyse>(nullptr, nullptr, m_persons.get());
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    m_page = std::make_unique<QWidget>();
    m_badge = new AcsExceptionalPromptWidget(m_page.get(), m_rights.get());
    m_page->resize(300, 100);
    m_page->show();
    // Mouse events and visibility checks need a page that is really on screen, so the run waits
    // for it.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_lastTask = 0;
}

void TestAcsExceptionalPromptWidget::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The badge was given the manager and goes with its page first. The manager in turn was given
    // the user data, which is released only after it.
    m_page.reset();
    m_rights->ReleaseProgressWindows();
    m_rights.reset();
    m_persons.reset();
    m_env.reset();
}

void TestAcsExceptionalPromptWidget::countShown_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << false << "";
    QTest::newRow("negative") << -3 << false << "";
    QTest::newRow("one") << 1 << true << "1";
    QTest::newRow("99") << 99 << true << "99";
    QTest::newRow("100") << 100 << true << "99+";
    QTest::newRow("250") << 250 << true << "99+";
}

void TestAcsExceptionalPromptWidget::countShown()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    // Showing 7 first makes the zero and negative rows prove that a visible badge is hidden again,
    // and not only that it never appeared.
    m_badge->ShowFailureCount(7);
    m_badge->ShowFailureCount(count);
    QCOMPARE(m_badge->isVisible(), shown);
    QCOMPARE(m_badge->CountLabel()->isVisible(), shown);
    QCOMPARE(m_badge->Button()->isVisible(), shown);
    if (shown)
        QCOMPARE(m_badge->CountLabel()->text(), text);
}

void TestAcsExceptionalPromptWidget::followsReportsOfItsKind_data()
{
    QTest::addColumn<int>("badgeKind");
    QTest::addColumn<int>("reportedKind");
    QTest::addColumn<bool>("follows");
    QTest::newRow("door groups hear door groups") << 1 << 1 << true;
    QTest::newRow("door groups ignore person rights") << 1 << 2 << false;
    // A report of kind 10 reaches a badge of another kind, and a badge of kind 10 hears reports of
    // other kinds. Otherwise the two have to match.
    QTest::newRow("door groups hear every kind") << 1 << 10 << true;
    QTest::newRow("person rights ignore door groups") << 2 << 1 << false;
    QTest::newRow("every kind hears person rights") << 10 << 2 << true;
    QTest::newRow("person page hears every kind") << 11 << 10 << true;
}

// A failure is stored behind the badge's back; only a report the badge follows makes it recount.
void TestAcsExceptionalPromptWidget::followsReportsOfItsKind()
{
    QFETCH(int, badgeKind);
    QFETCH(int, reportedKind);
    QFETCH(bool, follows);
    m_badge->SetObjectType(badgeKind);
    QVERIFY(!m_badge->isVisible());
    // Kind 10 covers every kind, so the stored failure gets a single one, 5, which that badge has
    // to count. The other badges get a failure of their own kind.
    const int storedKind = badgeKind == 10 ? 5 : badgeKind;
    const QByteArray insert = "INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskID, TaskType, TaskObjectID, "
                              "TaskObjectExtID, TaskObjectName, TaskObjectType, TaskObjectOperType, FailType) "
                              "VALUES (1, 6, 1, '', 'Quiet', "
                              + QByteArray::number(storedKind) + ", 2, 2)";
    // Plain SQL makes the manager send no report of its own, so the signal emitted next is the
    // only thing the badge can react to.
    QCOMPARE(sqlite3_exec(m_persons->GetSqliteHandle(), insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    emit m_rights->SignalRefreshException(reportedKind);
    // When the report is not followed the count stays 0 although the failure is in the table,
    // which proves that no recount took place.
    QCOMPARE(m_badge->GetExceptionCount(), follows ? 1 : 0);
    QCOMPARE(m_badge->isVisible(), follows);
}

void TestAcsExceptionalPromptWidget::clicksOpenTheListOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("opened");
    QTest::newRow("icon") << "icon" << 1;
    QTest::newRow("release on the disc") << "disc" << 1;
    QTest::newRow("release below the disc, inside its area") << "disc area" << 1;
    QTest::newRow("release right of the area") << "outside" << 0;
    QTest::newRow("right button on the disc") << "right" << 0;
    QTest::newRow("release while the disc is hidden") << "hidden" << 0;
}

void TestAcsExceptionalPromptWidget::clicksOpenTheListOnce()
{
    QFETCH(QString, how);
    QFETCH(int, opened);
    AddFailures(3, 1);
    m_badge->SetObjectType(1);
    m_badge->resize(94, 41);
    QVERIFY(m_badge->isVisible());
    QSignalSpy clicks(m_badge, &AcsExceptionalPromptWidget::SignalExceptionBtnClick);
    // The offsets start at the disc's corner. The area that takes a release is wider and taller
    // than the disc itself: 34 to the right and 37 down is still inside, while 35 to the right is
    // outside.
    const QPoint disc = m_badge->CountLabel()->geometry().topLeft();
    const int count = OpenedDuring([&] {
        if (how == QLatin1String("icon")) {
            QTest::mouseClick(m_badge->Button(), Qt::LeftButton);
        } else if (how == QLatin1String("disc")) {
            // Only a release is sent, without a press, and it goes to the badge and not to the
            // label.
            QTest::mouseRelease(m_badge, Qt::LeftButton, {}, disc + QPoint(20, 3));
        } else if (how == QLatin1String("disc area")) {
            QTest::mouseRelease(m_badge, Qt::LeftButton, {}, disc + QPoint(34, 37));
        } else if (how == QLatin1String("outside")) {
            QTest::mouseRelease(m_badge, Qt::LeftButton, {}, disc + QPoint(35, 3));
        } else if (how == QLatin1String("right")) {
            QTest::mouseRelease(m_badge, Qt::RightButton, {}, disc + QPoint(20, 3));
        } else {
            m_badge->CountLabel()->hide();
            QTest::mouseRelease(m_badge, Qt::LeftButton, {}, disc + QPoint(20, 3));
        }
    });
    QCOMPARE(count, opened);
    // The signal and the list must each come exactly as often as expected. A click handled by both
    // the icon and the badge would count twice.
    QCOMPARE(clicks.count(), opened);
}

void TestAcsExceptionalPromptWidget::disappearsWhenTheListDeletedEveryFailure()
{
    AddFailures(2, 2);
    m_badge->SetObjectType(2);
    QVERIFY(m_badge->isVisible());
    QStringList listed;
    const int opened = OpenedDuring([&] { QTest::mouseClick(m_badge->Button(), Qt::LeftButton); },
                                    [&](AcsRightDownFailure& list) {
                                        for (int row = 0; row < list.Model()->rowCount(); ++row)
                                            listed << list.Model()->index(row, AcsRightDownFailure::ColName)
                                                          .data()
                                                          .toString();
                                        // The ids are 1 and 2 because init reset the counter. They
                                        // are deleted while the list is still open, as its user
                                        // would do it.
                                        QVERIFY(m_rights->DeleteDownFailures({1, 2}));
                                    });
    QCOMPARE(opened, 1);
    QCOMPARE(listed, (QStringList{"Object 1", "Object 2"}));
    // The list was answered with Rejected, so the badge must recount however the list was closed.
    QVERIFY(!m_badge->isVisible());
    QCOMPARE(m_badge->GetExceptionCount(), 0);
}

void TestAcsExceptionalPromptWidget::discSitsOverTheIconsUpperRight()
{
    m_badge->ShowFailureCount(5);
    m_badge->resize(94, 41);
    // The icon is centred vertically: (41 - 30) / 2 is 5 in whole numbers, and at height 50 it is
    // 10. The disc sits 12 to the right of the icon's corner and 5 above it, which gives 18 and 0,
    // then 18 and 5.
    QCOMPARE(m_badge->Button()->geometry(), QRect(6, 5, 30, 30));
    QCOMPARE(m_badge->CountLabel()->geometry(), QRect(18, 0, 25, 25));
    m_badge->resize(94, 50);
    QCOMPARE(m_badge->Button()->geometry(), QRect(6, 10, 30, 30));
    QCOMPARE(m_badge->CountLabel()->geometry(), QRect(18, 5, 25, 25));
    // Painted above the icon.
    QCOMPARE(m_badge->childAt(30, 8), static_cast<QWidget*>(m_badge->CountLabel()));
}

QTEST_MAIN(TestAcsExceptionalPromptWidget)
#include "tst_acsexceptionalpromptwidget.moc"
