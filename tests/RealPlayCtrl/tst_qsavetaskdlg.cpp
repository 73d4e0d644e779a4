// The save-view dialog over a live-play control that shows the site's channels and a map: the view holds
// what the windows show, a plan task is added beside it under a free name, and a refused view takes its
// task back.

#include <memory>

#include <QDir>
#include <QtTest>

#include "Emap/qemapview.h"
#include "RealPlayCtrl/qsavetaskdlg.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "liveplayfixture.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

namespace {
// Builds the plan file that the tests load. "Lobby" already holds "Front" and "Front-1", so the
// next free name for "Front" there is "Front-2". "Full" gets as many tasks as the caller asks for,
// named t0, t1 and so on; init() passes the maximum so that one more must be refused.
QByteArray Scheme(int fullTasks)
{
    QByteArray xml = "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\">"
                     "<Plan planname=\"Lobby\"><Task name=\"Front\" windows=\"1\" spantime=\"10\"/>"
                     "<Task name=\"Front-1\" windows=\"1\" spantime=\"10\"/><DayPlan/><WeekPlan/></Plan>"
                     "<Plan planname=\"Full\">";
    for (int i = 0; i < fullTasks; ++i)
        xml += "<Task name=\"t" + QByteArray::number(i) + "\" windows=\"1\" spantime=\"10\"/>";
    return xml + "</Plan></MonitorPlanScheme>";
}

// Typing characters that have no key of their own, as an input method does.
void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels only as the event's text, which is what a
        // line edit inserts. sendEvent delivers synchronously, so the widget has handled each
        // character before the next one is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}
} // namespace

// Qt Test runs init() before and cleanup() after each of the test slots, so every test gets its
// own login, plan file, view manager and page. The dialog is not part of that setup: each test
// first prepares windows, groups and plans and then calls NewDialog().
class TestQSaveTaskDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savesTheWindowsAsAViewAndAPlanTask();
    void refusedViewTakesItsTaskBack();
    void fullPlanSavesNothing();
    void viewTheFilesRefuseIsToldAndNotShown();
    void taskThePlanFileRefusesSavesNothing();
    void withoutPlansOnlyTheViewIsSaved();

private:
    QSaveTaskDlg* NewDialog();
    QStringList Tasks(const QString& plan);
    // Looks a widget up by object name in the current dialog, so NewDialog() must have run. The
    // result is null if the name or the type does not match.
    template <class T>
    T* Child(const char* name) { return m_dialog->findChild<T*>(QLatin1String(name)); }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page as its Qt parent; the pointer is dead once the page is gone.
    QRealPlayCtrl* m_ctrl = nullptr;
    // Made by ViewDataManager and handed back to it in cleanup().
    QViewListCtrl* m_tree = nullptr;
    std::unique_ptr<QSaveTaskDlg> m_dialog;
    // The plan file on disk. Tests read it directly to tell what was stored from what the manager
    // merely holds in memory.
    QString m_schemePath;
};

void TestQSaveTaskDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_schemePath = m_live->login.env.ConfigDir() + QStringLiteral("/TaskScheme.xml");
    // The file has to exist before the manager below loads it.
    QVERIFY(TestFiles::WriteAll(m_schemePath, Scheme(TaskPlanSchemeManager::MaxTaskCount)));
    TalClientApp().m_pTaskPlanSchemeManager = new TaskPlanSchemeManager;
    QCOMPARE(TalClientApp().m_pTaskPlanSchemeManager->LoadScheme(QFile::encodeName(m_schemePath).constData()), 0);

    // The tests count views from zero, so no instance from an earlier test may remain.
    ViewDataManager::ReleaseInstance();
    m_page.reset(new QWidget);
    m_ctrl = new QRealPlayCtrl(m_page.get());
    m_live->Attach(m_ctrl);
    // Four windows, numbered 0 to 3; a saved view or task covers all four, including the empty
    // ones.
    m_ctrl->SetSplitNum(4);
    m_ctrl->resize(640, 480);
    m_tree = ViewDataManager::GetInstance()->CreateViewListCtrl(m_page.get(), 0);
    m_page->resize(900, 500);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestQSaveTaskDlg::cleanup()
{
    // The dialog goes first because it was given the control and the tree. Videos are closed and
    // the control detached while the page that owns it still lives, the tree leaves the manager
    // before the page is deleted, and the login fixture is torn down last.
    m_dialog.reset();
    if (m_ctrl != nullptr) {
        m_ctrl->CloseAllVideo();
        m_ctrl->DetachComponent();
    }
    ViewDataManager::GetInstance()->RemoveViewListCtrl(m_tree);
    ViewDataManager::ReleaseInstance();
    m_page.reset();
    // Deleting the page deleted the control too, so the null check above stays valid for the next
    // run.
    m_ctrl = nullptr;
    delete TalClientApp().m_pTaskPlanSchemeManager;
    TalClientApp().m_pTaskPlanSchemeManager = nullptr;
    LivePlayFixture::TearDown(m_live);
}

QSaveTaskDlg* TestQSaveTaskDlg::NewDialog()
{
    // A dialog from an earlier call is destroyed here. The new one is opened with show(), not
    // exec(), so control returns to the test, which can then type and click.
    m_dialog.reset(new QSaveTaskDlg(m_ctrl, m_tree, nullptr));
    m_dialog->show();
    return m_dialog.get();
}

// Asks the manager in memory, not the file.
QStringList TestQSaveTaskDlg::Tasks(const QString& plan)
{
    QStringList names;
    TalClientApp().m_pTaskPlanSchemeManager->GetAllTaskNames(plan, &names);
    return names;
}

void TestQSaveTaskDlg::savesTheWindowsAsAViewAndAPlanTask()
{
    // A map in window 2, channels in windows 0 and 1, nothing in window 3.
    const QString folder = m_live->login.env.ConfigDir() + QStringLiteral("/Emap");
    QVERIFY(QDir().mkpath(folder));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(folder + QStringLiteral("/Image_1.png")));
    QVERIFY(TestFiles::WriteAll(folder + QStringLiteral("/Emap_1.xml"),
                                QStringLiteral("<EMAP background=\"%1/Image_1.png\" opacity=\"70\"/>").arg(folder).toUtf8()));
    const qint64 map = LivePlayFixture::Devices()->AddEmapItem(-1, 1, 1, "Hall", (folder + "/Emap_1.xml").toStdString(),
                                                               (folder + "/Image_1.png").toStdString());
    QVERIFY(map > 0);
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    LivePlayFixture::Play(m_ctrl, 1, LivePlayFixture::Channel(5), 2);
    // The source string starts with the map's id: for id 7 it is "7$1.5$100$80". The map goes into
    // window 2.
    QCOMPARE(m_ctrl->OpenEmapWithView(QStringLiteral("%1$1.5$100$80").arg(map), 2, false), 0);
    // The channel shows up only after a while, so this polls, running the event loop, until window
    // 1 reports channel 5 or the time runs out.
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl, 1), 5);

    QSaveTaskDlg* dialog = NewDialog();
    QCOMPARE(Child<LXGUI::LXComboBox>("comboGroupName")->currentText(), QStringLiteral("Default Group"));
    // The two plans of the file, "Lobby" first.
    QCOMPARE(Child<LXGUI::LXComboBox>("comboPlanName")->count(), 2);
    Child<LXGUI::LXCheckBox>("chkSaveToPlan")->setChecked(true);
    auto* name = Child<LXGUI::LXLineEdit>("edtViewName");
    QTest::keyClicks(name, QStringLiteral("Front"));
    // Return in the name field accepts the dialog just as the Ok button does.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_live->login.env.Boxes().Shown().isEmpty());

    // The task takes the first free name of its plan, the view the plain name.
    QCOMPARE(m_tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Front"));
    ViewItemData view;
    ViewDataManager::GetInstance()->GetView(0, view);
    QCOMPARE(view.stSplitInfo.count, 4);
    // Four windows but three entries: the empty window 3 has none in the view, whereas the plan
    // file below keeps it as a bare Window element.
    QCOMPARE(view.lstChnls.size(), 3);
    QCOMPARE(view.lstChnls.at(0).strSource, QString::fromLatin1(LivePlayFixture::Channel(3)));
    QCOMPARE(view.lstChnls.at(1).nWndIndex, 1);
    QCOMPARE(view.lstChnls.at(1).nStreamType, 2);
    QCOMPARE(view.lstChnls.at(2).nWndIndex, 2);
    // A map entry is told from a channel by stream type -2.
    QCOMPARE(view.lstChnls.at(2).nStreamType, -2);
    // Only the first two fields are checked: the id, and 1.5 written with three decimals, so
    // "7$1.500$" for id 7. Everything from the third field on is copied from the actual value and
    // always matches.
    QCOMPARE(view.lstChnls.at(2).strSource, QStringLiteral("%1$1.500$").arg(map)
                                                + view.lstChnls.at(2).strSource.section(QLatin1Char('$'), 2));
    QCOMPARE(Tasks(QStringLiteral("Lobby")),
             QStringList({QStringLiteral("Front"), QStringLiteral("Front-1"), QStringLiteral("Front-2")}));

    // Read back from disk, to show that the task was written and not just added in memory.
    const QByteArray scheme = TestFiles::ReadAll(m_schemePath);
    QVERIFY(scheme.contains("<Task name=\"Front-2\" windows=\"4\" spantime=\"10\">"));
    QVERIFY(scheme.contains("<Channel ChannelId=\"" + LivePlayFixture::Channel(5)
                            + "\" StreamType=\"2\" TimeSpan=\"10\" PrePosition=\"-1\" />"));
    QVERIFY(scheme.contains("<Window WndNo=\"3\" />"));
}

void TestQSaveTaskDlg::refusedViewTakesItsTaskBack()
{
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    ViewItemData stored;
    stored.strName = QStringLiteral("Front");
    QCOMPARE(m_tree->AddView(stored, QString()), 0);

    NewDialog();
    auto* name = Child<LXGUI::LXLineEdit>("edtViewName");
    // Blanks alone count as an empty name.
    QTest::keyClicks(name, QStringLiteral("   "));
    m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    QCOMPARE(m_live->login.env.Boxes().LastText(), QStringLiteral("view name shouldn't be empty!"));

    name->clear();
    Child<LXGUI::LXCheckBox>("chkSaveToPlan")->setChecked(true);
    QTest::keyClicks(name, QStringLiteral("Front"));
    m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    QCOMPARE(m_live->login.env.Boxes().LastText(), QStringLiteral("View name is already exit!"));
    QVERIFY(m_dialog->isVisible());
    // The plan is back to its two tasks in memory, and the next line checks the same for the file.
    // The dialog stays open so that another name can be tried.
    QCOMPARE(Tasks(QStringLiteral("Lobby")), QStringList({QStringLiteral("Front"), QStringLiteral("Front-1")}));
    QVERIFY(!TestFiles::ReadAll(m_schemePath).contains("Front-2"));
    // Just the view stored at the start of the test.
    QCOMPARE(ViewDataManager::GetInstance()->GetViewCount(), 1);

    // Ten three-byte characters fill the thirty bytes of a name; an eleventh is dropped at once.
    name->clear();
    const QString ten = QString(10, QChar(0x4E2D));
    TypeText(name, ten + QChar(0x6587));
    QCOMPARE(name->text(), ten);
}

void TestQSaveTaskDlg::fullPlanSavesNothing()
{
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    NewDialog();
    // Index 1 is "Full", which already holds the maximum number of tasks.
    Child<LXGUI::LXComboBox>("comboPlanName")->setCurrentIndex(1);
    Child<LXGUI::LXCheckBox>("chkSaveToPlan")->setChecked(true);
    QTest::keyClicks(Child<LXGUI::LXLineEdit>("edtViewName"), QStringLiteral("Other"));
    m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    QCOMPARE(m_live->login.env.Boxes().LastText(), QStringLiteral("Task count reaches max values."));
    // A refused task stops the whole save, so no view is left without its task.
    QCOMPARE(ViewDataManager::GetInstance()->GetViewCount(), 0);
    QCOMPARE(Tasks(QStringLiteral("Full")).size(), TaskPlanSchemeManager::MaxTaskCount);
}

void TestQSaveTaskDlg::viewTheFilesRefuseIsToldAndNotShown()
{
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    NewDialog();
    QTest::keyClicks(Child<LXGUI::LXLineEdit>("edtViewName"), QStringLiteral("Front"));
    {
        // No view file fits on the disk.
        const FileSizeLimit full(16);
        // The limit lasts until the end of this block. If it were not in force, the click would
        // save the view and the checks below would fail for the wrong reason.
        QVERIFY(full.IsSet());
        m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    }
    const QString told = m_live->login.env.Boxes().LastText();
    QVERIFY2(told.startsWith(QStringLiteral("The views are not saved: the view files in ")), qPrintable(told));
    QVERIFY(m_dialog->isVisible());
    // The refused view must be absent from the tree, from the manager and from the disk.
    QCOMPARE(m_tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(ViewDataManager::GetInstance()->GetViewCount(), 0);
    QVERIFY(!QFile::exists(ViewDataManager::ViewFilePath()));

    // With room again, the same view is saved.
    m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    // The name is accepted this time, so the failed attempt did not leave "Front" behind as taken.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Front"));
}

void TestQSaveTaskDlg::taskThePlanFileRefusesSavesNothing()
{
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    // Tasks and file as they are before the attempt, to compare with afterwards.
    const QStringList tasks = Tasks(QStringLiteral("Lobby"));
    const QByteArray scheme = TestFiles::ReadAll(m_schemePath);
    NewDialog();
    Child<LXGUI::LXCheckBox>("chkSaveToPlan")->setChecked(true);
    QTest::keyClicks(Child<LXGUI::LXLineEdit>("edtViewName"), QStringLiteral("Front"));
    {
        // No plan file fits on the disk any more.
        const FileSizeLimit full(16);
        QVERIFY(full.IsSet());
        m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    }
    const QString told = m_live->login.env.Boxes().LastText();
    QVERIFY2(told.startsWith(QStringLiteral("The plan change is not saved: the file %1 could not be written.")
                                 .arg(QDir::toNativeSeparators(m_schemePath))),
             qPrintable(told));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Tasks(QStringLiteral("Lobby")), tasks);
    // Byte for byte the same: the failed write did not truncate or alter the existing plan file.
    QCOMPARE(TestFiles::ReadAll(m_schemePath), scheme);
    QCOMPARE(ViewDataManager::GetInstance()->GetViewCount(), 0);
}

void TestQSaveTaskDlg::withoutPlansOnlyTheViewIsSaved()
{
    QVERIFY(TestFiles::WriteAll(m_schemePath, "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\"/>"));
    // Loading the empty scheme replaces the two plans that init() loaded. This and the new group
    // come before NewDialog() so that the dialog opens with them.
    QCOMPARE(TalClientApp().m_pTaskPlanSchemeManager->LoadScheme(QFile::encodeName(m_schemePath).constData()), 0);
    ViewDataManager::GetInstance()->AddViewGroup(QStringLiteral("Lobby"));
    LivePlayFixture::Play(m_ctrl, 0, LivePlayFixture::Channel(3));
    NewDialog();
    auto* plans = Child<LXGUI::LXComboBox>("comboPlanName");
    QCOMPARE(plans->itemText(0), QStringLiteral("--"));
    // With no plans the list shows a placeholder whose data is -1, and saving to a plan is
    // disabled.
    QCOMPARE(plans->itemData(0).toInt(), -1);
    QVERIFY(!Child<LXGUI::LXCheckBox>("chkSaveToPlan")->isEnabled());
    // Index 1 is the group added above, after the default one; the view must then appear under the
    // tree's second top-level item.
    Child<LXGUI::LXComboBox>("comboGroupName")->setCurrentIndex(1);
    QTest::keyClicks(Child<LXGUI::LXLineEdit>("edtViewName"), QStringLiteral("Desk"));
    m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Desk"));
}

// Supplies main() with the application object. The class with Q_OBJECT is defined in this .cpp, so
// its moc output has to be included here.
QTEST_MAIN(TestQSaveTaskDlg)
#include "tst_qsavetaskdlg.moc"
