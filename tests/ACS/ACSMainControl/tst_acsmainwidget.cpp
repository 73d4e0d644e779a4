// The access-control module frame: its navigation list per language, which page each entry leads to,
// the authority menu and the layout-saver answer.

// ctest-memory-sanitize: 17

#include <QDir>
#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxtoollistview.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"

namespace {

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

// Clicks the entry, and from inside the menu's own loop picks the action with the text (none: Esc).
MenuAnswer ClickEntryAndChoose(LXGUI::LXToolListView* list, int index, const QString& choice)
{
    return AnswerMenuOpenedBy([&] { ClickEntry(list, index); }, [&](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions())
            if (action->text() == choice)
                return action;
        return nullptr;
    });
}

} // namespace

class TestACSMainWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void entriesLeadToPages_data();
    void entriesLeadToPages();
    void authorityMenuShowsChosenPage_data();
    void authorityMenuShowsChosenPage();
    void layoutSaverAnswer();

private:
    std::unique_ptr<ACSMainWidget> NewFrame(const char* language);

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestACSMainWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSMainWidget::init()
{
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
}

std::unique_ptr<ACSMainWidget> TestACSMainWidget::NewFrame(const char* language)
{
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QLatin1String(language);
    std::unique_ptr<ACSMainWidget> frame(new ACSMainWidget(ACSServices()));
    frame->resize(900, 700);
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame.get()))
        return nullptr;
    return frame;
}

void TestACSMainWidget::entriesLeadToPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QList<int>>("pages");   // the page each entry shows, -1 for the authority menu
    const QStringList all = {"Master Control", "Personnel Management", "Visitor Management",
                             "Authority Management", "Event", "Report Form"};
    const QList<int> pages = {ACSMainWidget::PageConsole, ACSMainWidget::PagePersons, ACSMainWidget::PageVisitors,
                              -1, ACSMainWidget::PageEvent, ACSMainWidget::PageReport};
    // The visitor entry is built, so an English installation offers it as a Chinese one does.
    QTest::newRow("zh_cn") << "zh_cn" << all << pages;
    QTest::newRow("en") << "en" << all << pages;
}

void TestACSMainWidget::entriesLeadToPages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, tips);
    QFETCH(QList<int>, pages);
    auto frame = NewFrame(language.toLatin1().constData());
    QVERIFY(frame);
    LXGUI::LXToolListView* list = frame->GetToolList();
    QStackedWidget* stack = frame->GetStack();
    QCOMPARE(list->width(), 37);
    QCOMPARE(stack->count(), int(ACSMainWidget::PageCount));
    QCOMPARE(stack->currentIndex(), int(ACSMainWidget::PageConsole));
    QCOMPARE(list->CurrentIndex(), 0);
    QVERIFY(frame->GetConsole()->IsInitialised());
    QVERIFY(!frame->styleSheet().isEmpty());   // the skin has the frame's own sheet
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    {
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(frame->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acs-frame-%1.png").arg(language)));
    }
    // Every page exists whatever the language, the visitor page included.
    QVERIFY(qobject_cast<VisitorManagerWidget*>(stack->widget(ACSMainWidget::PageVisitors)));
    QCOMPARE(stack->widget(ACSMainWidget::PageVisitors)->objectName(), QStringLiteral("pVisitorManagerWidgetDlg"));

    QStringList shown;
    for (int i = 0; i < list->Count(); ++i) {
        shown << list->GetItemToolTip(i);
        QVERIFY(list->GetItemText(i).isEmpty());
    }
    QCOMPARE(shown, tips);

    // Walk backwards so each click leaves the page it expects to change.
    for (int i = pages.size() - 1; i >= 0; --i) {
        const int before = stack->currentIndex();
        if (pages.at(i) == -1) {
            const MenuAnswer seen = ClickEntryAndChoose(list, i, QString());
            QVERIFY2(seen.opened, "the authority entry opens the menu");
            QCOMPARE(stack->currentIndex(), before);   // dismissed: the page stays
        } else {
            ClickEntry(list, i);
            QCOMPARE(stack->currentIndex(), pages.at(i));
        }
    }
    // The event page was set up when it was first shown.
    ACSEventSchemeEditor* events = frame->GetEventSchemePage();
    QCOMPARE(stack->widget(ACSMainWidget::PageEvent), events);
    QCOMPARE(events->objectName(), QStringLiteral("pEventScheme"));
    QVERIFY(events->DeviceTree() != nullptr);
}

void TestACSMainWidget::authorityMenuShowsChosenPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("page");
    QTest::newRow("en door group") << "en" << "Door Group" << int(ACSMainWidget::PageDoorGroup);
    QTest::newRow("en timezone") << "en" << "Timezone setting" << int(ACSMainWidget::PageTimeZone);
    QTest::newRow("en holiday") << "en" << "Holiday setting" << int(ACSMainWidget::PageHoliday);
    QTest::newRow("en person right") << "en" << "Person Right" << int(ACSMainWidget::PagePersonRight);
    QTest::newRow("en first card") << "en" << "First Card" << int(ACSMainWidget::PageFirstCard);
    QTest::newRow("en multiple cards") << "en" << "Multiple Cards" << int(ACSMainWidget::PageMultiCard);
    QTest::newRow("zh_cn remote") << "zh_cn" << "Remote authentication" << int(ACSMainWidget::PageRemoteCheck);
}

void TestACSMainWidget::authorityMenuShowsChosenPage()
{
    QFETCH(QString, language);
    QFETCH(QString, action);
    QFETCH(int, page);
    auto frame = NewFrame(language.toLatin1().constData());
    QVERIFY(frame);
    const MenuAnswer seen = ClickEntryAndChoose(frame->GetToolList(), 3, action);
    QVERIFY(seen.opened);
    QCOMPARE(seen.texts, (QStringList{"Timezone setting", "Holiday setting", "Door Group", "Person Right",
                                      "First Card", "Multiple Cards", "Anti-passback", "Multiple interlocking",
                                      "Remote authentication"}));
    // Same point in both languages: beside the list, 100 pixels below its top.
    QCOMPARE(seen.pos, frame->GetToolList()->mapToGlobal(QPoint(0, 0)) + QPoint(37, 100));
    QCOMPARE(frame->GetStack()->currentIndex(), page);
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageHoliday)->metaObject()->className(), "HolidayListWidget");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageTimeZone)->metaObject()->className(), "TimeZoneListWidget");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageDoorGroup)->metaObject()->className(), "DoorGroupListWidget");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PagePersonRight)->metaObject()->className(),
             "UserAuthorityManagerDlg");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageMultiDoor)->metaObject()->className(), "MultiDoorListWidget");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageFirstCard)->metaObject()->className(), "FirstEnterListWidget");
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageFirstCard)->objectName(), QStringLiteral("pFirstEnterListWidget"));
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageMultiCard)->objectName(), QStringLiteral("pMultiCardListWidget"));
    QCOMPARE(frame->GetStack()->widget(ACSMainWidget::PageMultiCard)->metaObject()->className(), "MultiCardListWidget");
}

void TestACSMainWidget::layoutSaverAnswer()
{
    auto frame = NewFrame("en");
    QVERIFY(frame);
    auto ask = [&](int code, bool withPointer) {
        QRecoverSubWndBase* record = nullptr;
        QTalUIEvent request(code, 3, withPointer ? &record : nullptr);
        QCoreApplication::sendEvent(frame.get(), &request);
        return std::unique_ptr<QRecoverSubWndBase>(record);
    };
    QVERIFY(!ask(UIEVENT_RECOVER_RECORD, true));   // start page is not "restore the layout"

    QSystem::GetInstance()->m_SystemConfig.InitialPage = 4;
    QVERIFY(!ask(UIEVENT_CLOSE_WARNING, true));
    QVERIFY(!ask(UIEVENT_RECOVER_RECORD, false));
    auto shown = ask(UIEVENT_RECOVER_RECORD, true);
    QVERIFY(shown);
    QCOMPARE(shown->moduleIndex, int(ACS_MODULE));
    QCOMPARE(shown->tabPos, 3);
    QCOMPARE(shown->className, QByteArray("QRecoverSubWndBase"));
    QVERIFY(shown->isActive);
    frame->hide();
    auto hidden = ask(UIEVENT_RECOVER_RECORD, true);
    QVERIFY(hidden);
    QVERIFY(!hidden->isActive);
}

QTEST_MAIN(TestACSMainWidget)
#include "tst_acsmainwidget.moc"
