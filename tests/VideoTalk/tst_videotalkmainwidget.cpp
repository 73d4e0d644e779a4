// The intercom module page: its icon list, which page each entry shows and the pages it holds; the server
// start and the address dialog on opening; the query menu; the layout record.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include "System/qsystem.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/cvideotalkmanager.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"

namespace {

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

// Clicks the query entry and, from inside the menu's own loop, picks the action with that data (-1: Esc).
MenuAnswer ChooseQuery(LXGUI::LXToolListView* list, int data)
{
    return AnswerMenuOpenedBy([&] { ClickEntry(list, VideoTalkMainWidget::ToolQuery); },
                              [&](QMenu* menu) -> QAction* {
                                  for (QAction* action : menu->actions())
                                      if (data >= 0 && action->data().toInt() == data)
                                          return action;
                                  return nullptr;
                              });
}

QList<VideoTalkServerSettingDialog*> AddressDialogs(QWidget* page)
{
    return page->findChildren<VideoTalkServerSettingDialog*>();
}

} // namespace

class TestVideoTalkMainWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAndEntries();
    void entriesShowTheirPages();
    void pagesInStackOrder();
    void cardManagerEntryRebuildsTheResidentList();
    void firstStartOnTheUnsetAddress();
    void setAddressOpensOnTheMonitorPage();
    void failedServerStartOnlyNotifies();
    void queryMenu_data();
    void queryMenu();
    void layoutRecord_data();
    void layoutRecord();

private:
    // A page as the module factory makes it, shown; with the site's intercom module when withServer.
    std::unique_ptr<VideoTalkMainWidget> NewPage(bool withServer = false);
    MeridLogic::CVideoTalkManager* Module() const
    {
        return dynamic_cast<MeridLogic::CVideoTalkManager*>(IntercomSite::Talk());
    }

    std::unique_ptr<IntercomSite> m_site;
    QList<LXGUI::MessageBoxRequest> m_boxes;
};

void TestVideoTalkMainWidget::init()
{
    m_site.reset(new IntercomSite);
    QVERIFY(m_site->Start());
    QVERIFY(Module());
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
    m_boxes.clear();
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request;
        return request.buttons;
    });
}

void TestVideoTalkMainWidget::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    VideoTalkPersonDataManage::ReleaseInstance();
    m_site->Stop();
    m_site.reset();
}

std::unique_ptr<VideoTalkMainWidget> TestVideoTalkMainWidget::NewPage(bool withServer)
{
    VideoTalkMainServices services;
    if (withServer) {
        services.server.videoTalk = IntercomSite::Talk();
        services.server.notify = m_site->Notifier();
    }
    services.settings = QSystem::GetInstance();
    std::unique_ptr<VideoTalkMainWidget> page(new VideoTalkMainWidget(services));
    page->resize(900, 700);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestVideoTalkMainWidget::formAndEntries()
{
    auto page = NewPage();
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("VideoTalkMainWidget"));
    QVERIFY(page->windowTitle().isEmpty());
    LXGUI::LXToolListView* list = page->GetToolList();
    QCOMPARE(list->objectName(), QStringLiteral("TabList"));
    QCOMPARE(list->width(), 37);
    QCOMPARE(page->GetStack()->objectName(), QStringLiteral("StackedWidget"));
    QCOMPARE(page->GetStack()->count(), int(VideoTalkMainWidget::PageCount));
    QCOMPARE(page->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageMonitor));
    QCOMPARE(list->CurrentIndex(), 0);
    // The stack fills what the list leaves, one pixel from it.
    QCOMPARE(page->GetStack()->geometry().left(), 38);
    QCOMPARE(page->GetStack()->width(), page->width() - 38);

    QStringList tips;
    for (int i = 0; i < list->Count(); ++i) {
        tips << list->GetItemToolTip(i);
        QVERIFY(list->GetItemText(i).isEmpty());
        // Every entry has its three skin pictures: normal, under the pointer, chosen.
        const QIcon icon = list->GetItemIcon(i);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
            QVERIFY2(!icon.pixmap(24, 24, mode, QIcon::Off).isNull(), qPrintable(tips.last()));
    }
    QCOMPARE(tips, (QStringList{"Monitor", "Intercom", "Announcement", "Query", "CardManager", "Supervisor"}));
    // Its style sheet is read from the skin.
    QVERIFY(page->styleSheet().contains(QStringLiteral("#TabList")));
}

void TestVideoTalkMainWidget::entriesShowTheirPages()
{
    auto page = NewPage();
    QVERIFY(page);
    LXGUI::LXToolListView* list = page->GetToolList();
    QStackedWidget* stack = page->GetStack();
    struct Case
    {
        int entry;
        int page;
    };
    // Walk so each click leaves a page other than the one it expects.
    const Case cases[] = {
        {VideoTalkMainWidget::ToolSupervisor, VideoTalkMainWidget::PageSupervisor},
        {VideoTalkMainWidget::ToolIntercom, VideoTalkMainWidget::PageIntercom},
        {VideoTalkMainWidget::ToolCardManager, VideoTalkMainWidget::PageCardList},
        {VideoTalkMainWidget::ToolAnnouncement, VideoTalkMainWidget::PageAnnouncement},
        {VideoTalkMainWidget::ToolMonitor, VideoTalkMainWidget::PageMonitor},
        {VideoTalkMainWidget::ToolCardManager, VideoTalkMainWidget::PageCardList},
    };
    QList<QWidget*> pages;
    for (int i = 0; i < stack->count(); ++i)
        pages << stack->widget(i);
    for (const Case& c : cases) {
        ClickEntry(list, c.entry);
        QCOMPARE(stack->currentIndex(), c.page);
        QCOMPARE(list->CurrentIndex(), c.entry);
    }
    // Switching only shows the pages: none was made again.
    for (int i = 0; i < stack->count(); ++i)
        QCOMPARE(stack->widget(i), pages.at(i));
}

void TestVideoTalkMainWidget::pagesInStackOrder()
{
    auto page = NewPage();
    QVERIFY(page);
    QVERIFY(qobject_cast<VideoTalkMonitorWidget*>(page->GetPage(VideoTalkMainWidget::PageMonitor)));
    QVERIFY(qobject_cast<VideoTalkIntercomWidget*>(page->GetPage(VideoTalkMainWidget::PageIntercom)));
    QVERIFY(qobject_cast<VideoTalkPersonManager*>(page->GetPage(VideoTalkMainWidget::PageCardList)));
    const QStringList names{"m_pMonitorWidget",         "m_pIntercomWidget",  "m_pAnnouncementWidget",
                            "m_pAlarmQueryWidget",      "m_pUnlockQueryWidget", "m_pCommunicateQueryWidget",
                            "m_pCardListWidget",        "m_pSupervisorWidget"};
    QCOMPARE(page->GetStack()->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(page->GetPage(i)->objectName(), names.at(i));
        QCOMPARE(page->GetPage(i)->parentWidget(), page->GetStack());
    }
}

void TestVideoTalkMainWidget::cardManagerEntryRebuildsTheResidentList()
{
    auto page = NewPage();
    QVERIFY(page);
    auto* cardList = qobject_cast<VideoTalkPersonManager*>(page->GetPage(VideoTalkMainWidget::PageCardList));
    QVERIFY(cardList);
    QAbstractItemModel* rows = cardList->PersonTable()->GetQtableview()->model();
    VideoTalkPersonDataManage* store = VideoTalkPersonDataManage::Instance();
    MeridLogic::VideoTalkPerson_t person;
    person.id = 7;
    person.name = "Ann";
    store->UpdatePersonCache(person, MeridLogic::VideoTalkPersonAdd);
    // Without organisations the page asks for organisation 0, the one these residents are in.
    QCOMPARE(cardList->CurrentDepartment(), qint64(0));
    // The list shows what the store holds at each click, also when the page is shown already.
    ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolCardManager);
    QCOMPARE(rows->rowCount(), 1);
    person.id = 8;
    person.name = "Bob";
    store->UpdatePersonCache(person, MeridLogic::VideoTalkPersonAdd);
    QCOMPARE(rows->rowCount(), 1);
    ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolCardManager);
    QCOMPARE(rows->rowCount(), 2);
    page.reset();
}

void TestVideoTalkMainWidget::firstStartOnTheUnsetAddress()
{
    MeridLogic::CVideoTalkManager* module = Module();
    QCOMPARE(module->GetServerAddress(), std::string("127.0.0.1"));
    QVERIFY(!module->IsServerRunning());
    const QString local = VideoTalkServerSettingDialog::FindLocalAddress();

    auto page = NewPage(true);
    QVERIFY(page);
    QCOMPARE(page->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageSupervisor));
    QCOMPARE(page->GetToolList()->CurrentIndex(), int(VideoTalkMainWidget::ToolSupervisor));
    QList<VideoTalkServerSettingDialog*> dialogs = AddressDialogs(page.get());
    QCOMPARE(dialogs.size(), 1);
    QPointer<VideoTalkServerSettingDialog> dialog = dialogs.first();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->parentWidget(), page.get());
    // The server started on the address the dialog found, not on the unset one.
    QVERIFY(module->IsServerRunning());
    QCOMPARE(module->RunningAddress(), local.toStdString());
    QCOMPARE(module->GetServerAddress(), local.toStdString());
    QVERIFY(m_site->Notices().isEmpty());
    QVERIFY(m_boxes.isEmpty());
    // What the operator sees: the dialog over the centres' page.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QPixmap shot = page->grab();
    QPainter painter(&shot);
    painter.drawPixmap(dialog->frameGeometry().topLeft() - page->mapToGlobal(QPoint(0, 0)), dialog->grab());
    painter.end();
    QVERIFY(shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videotalkmainwidget-firststart.png")));
    dialog->close();
    QTRY_VERIFY(dialog.isNull());

    // While the address is the unset one, every click on the centres' entry opens another dialog.
    QCOMPARE(module->SetServerAddress("127.0.0.1"), 0);
    ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolMonitor);
    for (int click = 1; click <= 2; ++click) {
        ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolSupervisor);
        QCOMPARE(page->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageSupervisor));
        QCOMPARE(AddressDialogs(page.get()).size(), click);
        QCOMPARE(module->SetServerAddress("127.0.0.1"), 0);
    }
    for (VideoTalkServerSettingDialog* open : AddressDialogs(page.get()))
        open->close();
    QTRY_VERIFY(AddressDialogs(page.get()).isEmpty());
    // Once the address is set, the entry only shows the page.
    QCOMPARE(module->SetServerAddress("10.4.0.99"), 0);
    ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolSupervisor);
    QVERIFY(AddressDialogs(page.get()).isEmpty());
    // The server keeps the address it started on.
    QCOMPARE(module->RunningAddress(), local.toStdString());
}

void TestVideoTalkMainWidget::setAddressOpensOnTheMonitorPage()
{
    MeridLogic::CVideoTalkManager* module = Module();
    QCOMPARE(module->SetServerAddress("10.4.0.99"), 0);
    auto page = NewPage(true);
    QVERIFY(page);
    QCOMPARE(page->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageMonitor));
    QCOMPARE(page->GetToolList()->CurrentIndex(), int(VideoTalkMainWidget::ToolMonitor));
    QVERIFY(AddressDialogs(page.get()).isEmpty());
    QCOMPARE(module->RunningAddress(), std::string("10.4.0.99"));
    QVERIFY(m_site->Notices().isEmpty());
}

void TestVideoTalkMainWidget::failedServerStartOnlyNotifies()
{
    MeridLogic::CVideoTalkManager* module = Module();
    QCOMPARE(module->SetServerAddress("10.4.0.99"), 0);
    module->SetServerStartFailing(true);
    auto page = NewPage(true);
    QVERIFY(page);
    QVERIFY(!module->IsServerRunning());
    QCOMPARE(m_site->Notices().size(), 1);
    QCOMPARE(m_site->Notices().at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(m_site->Notices().at(0).text, QStringLiteral("Server run failed, please try again!"));
    QCOMPARE(m_site->Notices().at(0).kind, 1);
    QVERIFY(m_boxes.isEmpty());
    // The page is there all the same and nothing is retried.
    QCOMPARE(page->GetStack()->count(), int(VideoTalkMainWidget::PageCount));
    ClickEntry(page->GetToolList(), VideoTalkMainWidget::ToolIntercom);
    QCOMPARE(page->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageIntercom));
    QCOMPARE(m_site->Notices().size(), 1);

    // Closing the tab leaves a running server running; opening the module again starts it again.
    page.reset();
    module->SetServerStartFailing(false);
    page = NewPage(true);
    QVERIFY(page);
    QVERIFY(module->IsServerRunning());
    page.reset();
    QVERIFY(module->IsServerRunning());
    QCOMPARE(m_site->Notices().size(), 1);
}

void TestVideoTalkMainWidget::queryMenu_data()
{
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("shown");   // the stack index after the menu
    QTest::newRow("dismissed") << -1 << int(VideoTalkMainWidget::PageIntercom);
    QTest::newRow("alarm records") << 0 << int(VideoTalkMainWidget::PageAlarmQuery);
    QTest::newRow("unlock records") << 1 << int(VideoTalkMainWidget::PageUnlockQuery);
    QTest::newRow("call records") << 2 << int(VideoTalkMainWidget::PageCommunicateQuery);
}

void TestVideoTalkMainWidget::queryMenu()
{
    QFETCH(int, data);
    QFETCH(int, shown);
    auto page = NewPage();
    QVERIFY(page);
    LXGUI::LXToolListView* list = page->GetToolList();
    ClickEntry(list, VideoTalkMainWidget::ToolIntercom);
    const MenuAnswer seen = ChooseQuery(list, data);
    QVERIFY(seen.opened);
    QCOMPARE(seen.texts, (QStringList{"Alarm Query", "UnLock Query", "Communicate Query"}));
    // Beside the list, half-way down the query entry.
    QCOMPARE(seen.pos, list->mapToGlobal(QPoint(0, 0)) + QPoint(37, 140));
    QCOMPARE(page->GetStack()->currentIndex(), shown);
    // The menu is gone with its answer.
    QVERIFY(page->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

void TestVideoTalkMainWidget::layoutRecord_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withPointer");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("restore, shown") << 4 << int(UIEVENT_RECOVER_RECORD) << true << false << true;
    QTest::newRow("restore, hidden") << 4 << int(UIEVENT_RECOVER_RECORD) << true << true << true;
    QTest::newRow("home page") << 0 << int(UIEVENT_RECOVER_RECORD) << true << false << false;
    QTest::newRow("intercom start page") << 3 << int(UIEVENT_RECOVER_RECORD) << true << false << false;
    QTest::newRow("no pointer") << 4 << int(UIEVENT_RECOVER_RECORD) << false << false << false;
    QTest::newRow("other code") << 4 << int(UIEVENT_CLOSE_WARNING) << true << false << false;
}

void TestVideoTalkMainWidget::layoutRecord()
{
    QFETCH(int, startPage);
    QFETCH(int, code);
    QFETCH(bool, withPointer);
    QFETCH(bool, hidden);
    QFETCH(bool, recorded);
    auto page = NewPage();
    QVERIFY(page);
    if (hidden)
        page->hide();
    QSystem::GetInstance()->m_SystemConfig.InitialPage = startPage;
    QRecoverSubWndBase* record = nullptr;
    QTalUIEvent request(code, 3, withPointer ? &record : nullptr);
    QCoreApplication::sendEvent(page.get(), &request);
    std::unique_ptr<QRecoverSubWndBase> owned(record);
    QCOMPARE(owned != nullptr, recorded);
    if (!owned)
        return;
    QCOMPARE(owned->moduleIndex, int(VDP_MODULE));
    QCOMPARE(owned->tabPos, 3);
    QCOMPARE(owned->className, QByteArray("QRecoverSubWndBase"));
    QCOMPARE(owned->isActive, !hidden);
}

QTEST_MAIN(TestVideoTalkMainWidget)
#include "tst_videotalkmainwidget.moc"
