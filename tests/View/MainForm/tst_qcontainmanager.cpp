#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

// The window and tab manager with real windows: instance numbers and limits, the reuse pool, tabs moving
// between windows and the closing questions.
class TestContainManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void liveViewInstancesAreNumberedAndLimited();
    void pooledModuleIsReused();
    void moduleThatCannotBeAddedIsPooledOrDeleted();
    void tabMovesBetweenWindowsKeepItsNumber();
    void homePagesStopAtTheOverallLimit();
    void homePageOpenedFromTwiceClosesOnce();
    void tabsThatDoNotFitWaitInTheOverflowMenu();
    void closingQuestions();

private:
    QStringList Captions(QSingleMainDlg* window) const;
    QSingleMainDlg* Main() const { return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd); }

    KorvaneTestEnv* m_env = nullptr;
    QContainManager* m_manager = nullptr;
};

void TestContainManager::init()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
    m_manager = QContainManager::GetInstance();
    TalClientApp().m_pContainManager = m_manager;
    m_manager->NewMainDlg(false);
    QTalHomePage::CreateHomePageHolder();
}

void TestContainManager::cleanup()
{
    QTalClientApp& app = TalClientApp();
    const QList<QSingleMainDlg*> windows = m_manager->GetWindows();
    for (QSingleMainDlg* window : windows) {
        if (window != Main())
            delete window;
    }
    delete Main();
    delete app.m_pHomePage;
    app.m_pHomePage = nullptr;
    QContainManager::DestroyInstance();
    app.m_pContainManager = nullptr;
    app.m_ChangeUser = false;
    delete m_env;
}

QStringList TestContainManager::Captions(QSingleMainDlg* window) const
{
    QStringList captions;
    for (const TabItemInfo& tab : window->GetToolBar()->GetTabs())
        captions << tab.tabButton->GetCaption();
    return captions;
}

void TestContainManager::liveViewInstancesAreNumberedAndLimited()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    for (int i = 0; i < 4; ++i)
        holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QCOMPARE(Captions(Main()), (QStringList{"REALPLAY-MODULE(4)", "REALPLAY-MODULE(3)", "REALPLAY-MODULE(2)",
                                            "REALPLAY-MODULE(1)"}));
    QVERIFY(m_manager->IsModuleAtLimit(REALPLAY_MODULE));

    // A fifth request opens nothing and brings instance (1) to the front.
    holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QCOMPARE(Main()->GetToolBar()->GetTabs().size(), 4);
    QCOMPARE(Main()->GetToolBar()->CurrentButton()->GetCaption(), QStringLiteral("REALPLAY-MODULE(1)"));

    // Closing number 2 frees it for the next opening.
    TabItemInfo second = Main()->GetToolBar()->GetTabs().at(2);
    QCOMPARE(m_manager->RemoveModuleFromWindow(Main(), REALPLAY_MODULE, second.moduleWidget, second.tabButton, true), 3);
    holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QVERIFY(Captions(Main()).contains(QStringLiteral("REALPLAY-MODULE(2)")));
}

void TestContainManager::pooledModuleIsReused()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    QCOMPARE(m_manager->PoolSize(EVENT_MODULE), 1);
    ModuleButton* button = nullptr;
    QWidget* pooled = nullptr;
    QVERIFY(m_manager->TakeFromPool(EVENT_MODULE, &button, &pooled) == 0);
    QVERIFY(m_manager->ReturnToPool(EVENT_MODULE, button, pooled) == 0);
    QCOMPARE(m_manager->ReturnToPool(EVENT_MODULE, button, pooled), -1); // already there

    holder->OpenModule(EVENT_MODULE, Main(), false);
    QCOMPARE(m_manager->PoolSize(EVENT_MODULE), 0);
    TabItemInfo tab = Main()->GetToolBar()->GetTabs().at(0);
    QCOMPARE(tab.moduleWidget, pooled);
    QCOMPARE(m_manager->RemoveModuleFromWindow(Main(), EVENT_MODULE, tab.moduleWidget, tab.tabButton, true), 0);
    QCOMPARE(m_manager->PoolSize(EVENT_MODULE), 1);
    QVERIFY(pooled->parent() == nullptr && pooled->isHidden());
    QCOMPARE(m_manager->ReturnToPool(LOG_MODULE, button, pooled), -1); // no pool for that module
}

void TestContainManager::moduleThatCannotBeAddedIsPooledOrDeleted()
{
    // A window the manager does not hold takes no tab: a pooled page goes back to its pool and a new
    // page is deleted rather than left behind as a window of its own.
    QSingleMainDlg stray(false);
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    const int topLevels = QApplication::topLevelWidgets().size();
    holder->OpenModule(EVENT_MODULE, &stray, false);
    QCOMPARE(m_manager->PoolSize(EVENT_MODULE), 1);
    holder->OpenModule(LOG_MODULE, &stray, false);
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
    QVERIFY(stray.GetToolBar()->GetTabs().isEmpty());
    QCOMPARE(m_manager->InstanceCount(), 0);
}

void TestContainManager::tabMovesBetweenWindowsKeepItsNumber()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    for (int i = 0; i < 3; ++i)
        holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QSingleMainDlg* other = m_manager->NewMainDlg(false);
    const TabItemInfo third = Main()->GetToolBar()->GetTabs().at(0);
    QCOMPARE(third.tabButton->GetCaption(), QStringLiteral("REALPLAY-MODULE(3)"));

    QCOMPARE(m_manager->RemoveModuleFromWindow(Main(), REALPLAY_MODULE, third.moduleWidget, third.tabButton, false), 2);
    QCOMPARE(m_manager->AddModuleToWindow(other, REALPLAY_MODULE, third.moduleWidget, third.tabButton, third.framed, 0), 0);
    QCOMPARE(Captions(other), QStringList{"REALPLAY-MODULE(3)"});
    QCOMPARE(third.moduleWidget->parentWidget(), other);
    QCOMPARE(m_manager->WindowOfCaption(QStringLiteral("REALPLAY-MODULE(3)")), other);

    // The number stays taken while the tab lives in the other window and is freed when it closes there.
    holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QVERIFY(Captions(Main()).contains(QStringLiteral("REALPLAY-MODULE(4)")));
    QCOMPARE(m_manager->RemoveModuleFromWindow(other, REALPLAY_MODULE, third.moduleWidget, third.tabButton, true), 0);
    holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QVERIFY(Captions(Main()).contains(QStringLiteral("REALPLAY-MODULE(3)")));

    // A window that does not hold the tab refuses to remove it.
    const TabItemInfo first = Main()->GetToolBar()->GetTabs().at(0);
    QCOMPARE(m_manager->RemoveModuleFromWindow(other, REALPLAY_MODULE, first.moduleWidget, first.tabButton, false), -1);
}

void TestContainManager::homePagesStopAtTheOverallLimit()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    for (int i = 0; i < 4; ++i)
        holder->OpenModule(REALPLAY_MODULE, Main(), false);
    for (int i = 0; i < 30; ++i)
        holder->OpenModule(DEFAULTPAGE_MODULE, Main(), false);
    QCOMPARE(m_manager->InstanceCount(), QContainManager::kMaxOpenInstances);
    QCOMPARE(Main()->GetToolBar()->GetTabs().size(), QContainManager::kMaxOpenInstances);
    QVERIFY(m_manager->IsModuleAtLimit(DEFAULTPAGE_MODULE));
    // Home-page tabs keep their plain caption; other modules below their own limit still open.
    QCOMPARE(Captions(Main()).count(QStringLiteral("DEFAULTPAGE-MODULE")), 20);
    holder->OpenModule(LOG_MODULE, Main(), false);
    QCOMPARE(Main()->GetToolBar()->GetTabs().size(), QContainManager::kMaxOpenInstances + 1);
}

// Two modules opened from the same home page before its queued close ran: the page closes once and the
// second close finds nothing left to remove.
void TestContainManager::homePageOpenedFromTwiceClosesOnce()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    QTalToolBar* bar = Main()->GetToolBar();
    holder->OpenModule(DEFAULTPAGE_MODULE, Main(), false);
    QCOMPARE(Captions(Main()).count(QStringLiteral("DEFAULTPAGE-MODULE")), 1);
    holder->OpenModule(REALPLAY_MODULE, Main(), true);
    QVERIFY(bar->ActivateTab(DEFAULTPAGE_MODULE, QString()) >= 0);
    holder->OpenModule(LOG_MODULE, Main(), true);
    QTRY_COMPARE(Captions(Main()).count(QStringLiteral("DEFAULTPAGE-MODULE")), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Captions(Main()).size(), 2);
    for (const TabItemInfo& tab : bar->GetTabs())
        QVERIFY(tab.moduleIndex == REALPLAY_MODULE || tab.moduleIndex == LOG_MODULE);
}

void TestContainManager::tabsThatDoNotFitWaitInTheOverflowMenu()
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    QTalToolBar* bar = Main()->GetToolBar();
    // Room for three 100-pixel slots between the first slot and the bar's right-hand commands.
    bar->resize(QTalToolBar::kFirstSlotX + 3 * QTalToolBar::kSlotWidth + 380, bar->height());
    for (int i = 0; i < 3; ++i)
        holder->OpenModule(REALPLAY_MODULE, Main(), false);
    QVERIFY(bar->OverflowMenu()->actions().isEmpty());

    holder->OpenModule(REALPLAY_MODULE, Main(), false);
    const QStringList captions = Captions(Main());
    QCOMPARE(captions.size(), 4);
    // The tab pushed past the last slot is hidden and offered in the menu instead.
    const QList<QAction*> waiting = bar->OverflowMenu()->actions();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.first()->text(), captions.last());
    QVERIFY(bar->GetTabs().last().tabButton->isHidden());
    QVERIFY(!bar->OverflowButton()->isHidden());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!bar->GetTabs().at(i).tabButton->isHidden());

    // Closing a shown tab gives its slot back to the waiting one.
    QVERIFY(bar->RemoveTab(bar->GetTabs().first().tabButton, true) >= 0);
    QCOMPARE(bar->GetTabs().size(), 3);
    QVERIFY(bar->OverflowMenu()->actions().isEmpty());
    for (const TabItemInfo& tab : bar->GetTabs())
        QVERIFY(!tab.tabButton->isHidden());

    // A narrower bar lays the tabs out again: what no longer fits waits in the menu, never the current tab.
    // The window is shown first, as activating a tab shows it, so that its own layout of the bar is done.
    Main()->show();
    const QSize wide = bar->size();
    bar->resize(QTalToolBar::kFirstSlotX + 2 * QTalToolBar::kSlotWidth + 380, bar->height());
    QResizeEvent narrowed(bar->size(), wide);
    QCoreApplication::sendEvent(bar, &narrowed);
    QCOMPARE(bar->OverflowMenu()->actions().size(), 1);
    QStringList hidden;
    for (const TabItemInfo& tab : bar->GetTabs()) {
        if (tab.tabButton->isHidden())
            hidden << tab.tabButton->GetCaption();
    }
    QCOMPARE(hidden, QStringList{bar->OverflowMenu()->actions().first()->text()});
    QVERIFY(!bar->CurrentButton()->isHidden());

    // Activating a waiting tab brings it to the front as the current tab; the last shown one waits instead.
    const QString waitingCaption = hidden.first();
    const QString lastShown = bar->GetTabs().at(1).tabButton->GetCaption();
    QCOMPARE(bar->ActivateTab(REALPLAY_MODULE, waitingCaption), 0);
    QCOMPARE(bar->GetTabs().first().tabButton->GetCaption(), waitingCaption);
    QCOMPARE(bar->CurrentButton()->GetCaption(), waitingCaption);
    QVERIFY(!bar->CurrentButton()->isHidden());
    QCOMPARE(bar->OverflowMenu()->actions().size(), 1);
    QCOMPARE(bar->OverflowMenu()->actions().first()->text(), lastShown);
}

namespace {
class BusyPage : public QWidget
{
protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != QTalUIEvent::EventType)
            return;
        const auto& ui = *static_cast<QTalUIEvent*>(event);
        if (ui.m_code == UIEVENT_CLOSE_WARNING)
            *UIEventValue<UIEVENT_CLOSE_WARNING>(ui) = QStringLiteral("downloading");
    }
};
} // namespace

void TestContainManager::closingQuestions()
{
    QSingleMainDlg* quiet = m_manager->NewMainDlg(false);
    QSingleMainDlg* busy = m_manager->NewMainDlg(false);
    auto* button = new ModuleButton(QStringLiteral("Busy"));
    QCOMPARE(m_manager->AddModuleToWindow(busy, LOG_MODULE, new BusyPage, button, false, 0), 0);

    // A window without warnings closes at once, without a question.
    m_manager->OnCloseWindow(quiet);
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QVERIFY(!m_manager->GetWindows().contains(quiet));

    // A busy page's warning comes first, and declining keeps everything.
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    m_manager->OnCloseWindow(busy);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Busy:downloading\nare you sure to close window?"));
    QVERIFY(m_manager->GetWindows().contains(busy));

    // The change of user asks its own question; declining clears the flag.
    TalClientApp().m_ChangeUser = true;
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    m_manager->OnCloseWindow(Main());
    QVERIFY(m_env->Boxes().LastText().endsWith(QStringLiteral("Are you sure to change user?")));
    QVERIFY(!TalClientApp().m_ChangeUser);
    QCOMPARE(m_manager->GetWindows().size(), 2);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestContainManager)
#include "tst_qcontainmanager.moc"
