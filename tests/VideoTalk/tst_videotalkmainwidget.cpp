// The intercom module page: its icon list, which page each entry shows and the pages it holds.
#include <QStackedWidget>
#include <QtTest>

#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "meridcomponent/taltableview.h"
#include "lxgui/lxbaseview.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qmoduleplaceholder.h"
#include "lxgui/lxtoollistview.h"
#include "support/korvanetestenv.h"

namespace {

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

} // namespace

class TestVideoTalkMainWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formAndEntries();
    void entriesShowTheirPages();
    void pagesInStackOrder();
    void cardManagerEntryRebuildsTheResidentList();

private:
    std::unique_ptr<VideoTalkMainWidget> NewPage();

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestVideoTalkMainWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

std::unique_ptr<VideoTalkMainWidget> TestVideoTalkMainWidget::NewPage()
{
    std::unique_ptr<VideoTalkMainWidget> page(new VideoTalkMainWidget(VideoTalkMainServices()));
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
    // The query entry leaves the page shown.
    ClickEntry(list, VideoTalkMainWidget::ToolQuery);
    QCOMPARE(stack->currentIndex(), int(VideoTalkMainWidget::PageCardList));
    // Switching only shows the pages: none was made again.
    for (int i = 0; i < stack->count(); ++i)
        QCOMPARE(stack->widget(i), pages.at(i));
}

void TestVideoTalkMainWidget::pagesInStackOrder()
{
    auto page = NewPage();
    QVERIFY(page);
    QVERIFY(qobject_cast<VideoTalkMonitorWidget*>(page->GetPage(VideoTalkMainWidget::PageMonitor)));
    QCOMPARE(page->GetPage(VideoTalkMainWidget::PageMonitor)->objectName(), QStringLiteral("m_pMonitorWidget"));
    QVERIFY(qobject_cast<VideoTalkIntercomWidget*>(page->GetPage(VideoTalkMainWidget::PageIntercom)));
    QCOMPARE(page->GetPage(VideoTalkMainWidget::PageIntercom)->objectName(), QStringLiteral("m_pIntercomWidget"));
    QVERIFY(qobject_cast<VideoTalkPersonManager*>(page->GetPage(VideoTalkMainWidget::PageCardList)));
    QCOMPARE(page->GetPage(VideoTalkMainWidget::PageCardList)->objectName(), QStringLiteral("m_pCardListWidget"));
    // The pages of later intercom parts say so, each under its own name.
    const QMap<int, const char*> names{{VideoTalkMainWidget::PageAnnouncement, "m_pAnnouncementWidget"},
                                       {VideoTalkMainWidget::PageAlarmQuery, "m_pAlarmQueryWidget"},
                                       {VideoTalkMainWidget::PageUnlockQuery, "m_pUnlockQueryWidget"},
                                       {VideoTalkMainWidget::PageCommunicateQuery, "m_pCommunicateQueryWidget"},
                                       {VideoTalkMainWidget::PageSupervisor, "m_pSupervisorWidget"}};
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const int i = it.key();
        auto* pending = qobject_cast<QModulePlaceholder*>(page->GetPage(i));
        QVERIFY2(pending != nullptr, it.value());
        QCOMPARE(pending->objectName(), QLatin1String(it.value()));
        QCOMPARE(pending->ModuleIndex(), int(VDP_MODULE));
        const auto* text = pending->findChild<QLabel*>(QStringLiteral("PlaceholderText"));
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(), QStringLiteral("This module is not available yet."));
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
    VideoTalkPersonDataManage::ReleaseInstance();
}

QTEST_MAIN(TestVideoTalkMainWidget)
#include "tst_videotalkmainwidget.moc"
