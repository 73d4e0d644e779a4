/*
 * Feeds the intercom page's call list through two signals of the call dialog, one that inserts a
 * call and one that updates it, then checks the table model, the two view buttons and the red dot.
 * Each test gets a new dialog and page from init(), with the page built on the dialog, so the
 * order of building and tearing down matters. Modal dialogs are answered by a hook that logs each
 * run, and notices collect in the site object, so a click on a row can be judged by what it
 * started or reported.
 */
#include <memory>

#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "VideoTalk/videotalkcallservices.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomservices.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "support/intercomsite.h"

namespace {
// These are Qt::UserRole + 1 and + 2, read from the item in column 0. They have to equal the roles
// under which the page stores the number and the missed flag.
constexpr int kRoleNumber = 257;
constexpr int kRoleMissed = 258;
} // namespace

class TestVideoTalkCallList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theListKeepsTwentyAndShowsTheTenNewest();
    void anUpdateChangesTheNewestCallOfTheNumber();
    void theRedDotShowsCallsMissedSinceTheMissedView();
    void rowsNameTheCaller_data();
    void rowsNameTheCaller();
    void aRowCallsTheNumberBack_data();
    void aRowCallsTheNumberBack();

private:
    // Mind the flags: true means missed here but received in Update(), so the same value has
    // opposite senses in the two helpers.
    void Insert(const QString& number, bool missed) { emit m_dialog->SignalInsertRecordList(number, missed); }
    void Update(const QString& number, bool received) { emit m_dialog->SignalUpdateRecordList(number, received); }
    // The cast gives null unless the table's model is itself a QStandardItemModel; with a proxy
    // model in between, the helpers built on this would have nothing to read.
    QStandardItemModel* Rows() const
    {
        return qobject_cast<QStandardItemModel*>(Table()->model());
    }
    LXGUI::LXTableView* Table() const { return m_page->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvRecordList")); }
    QPushButton* Button(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    QToolButton* RedDot() const { return m_page->findChild<QToolButton*>(QStringLiteral("btnRedDot")); }
    // The numbers of the rows shown, top down.
    QStringList ShownNumbers() const
    {
        QStringList numbers;
        // Reads the model, not the painted table, so the count covers rows that are scrolled out
        // of sight too.
        for (int row = 0; row < Rows()->rowCount(); ++row)
            numbers << Rows()->item(row, 0)->data(kRoleNumber).toString();
        return numbers;
    }
    bool ShownMissed(int row) const { return Rows()->item(row, 0)->data(kRoleMissed).toBool(); }

    // Members are destroyed in reverse order: page, dialog, site. That is the order cleanup() uses
    // as well, and it keeps the dialog alive as long as the page that was given its pointer.
    IntercomSite m_site;
    std::unique_ptr<VideoTalkCommunicateDialog> m_dialog;
    std::unique_ptr<VideoTalkIntercomWidget> m_page;
    // One entry for each modal dialog run: 1 for the call dialog, 0 for another one.
    QList<int> m_dialogRuns;
};

// Qt Test runs this before every test function and again for every data row, so each row starts
// with an empty list.
void TestVideoTalkCallList::init()
{
    QVERIFY(m_site.Start());
    // Starting the site may leave notices behind; dropping them here means a later check sees just
    // those the test caused.
    m_site.ClearNotices();
    m_dialogRuns.clear();
    VideoTalkCallServices callServices;
    callServices.deviceManager = IntercomSite::Logic();
    callServices.videoTalk = IntercomSite::Talk();
    callServices.notify = m_site.Notifier();
    m_dialog.reset(new VideoTalkCommunicateDialog(nullptr, callServices));
    m_page.reset(new VideoTalkIntercomWidget(m_site.PageServices(m_dialog.get())));
    m_page->resize(1101, 702);
    m_page->show();
    // isVisible() is true only while all parents are shown, so the red dot checks need a page that
    // is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The call dialog is answered at once: it only has to be seen running.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) {
        m_dialogRuns << (dialog == m_dialog.get() ? 1 : 0);
        return 0;
    });
}

void TestVideoTalkCallList::cleanup()
{
    // The answerer captures this object and compares with m_dialog, so it is removed before the
    // dialog goes.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_page.reset();
    m_dialog.reset();
    m_site.Stop();
}

void TestVideoTalkCallList::theListKeepsTwentyAndShowsTheTenNewest()
{
    QVERIFY(Button("btnAllRecords")->isChecked());
    QCOMPARE(Rows()->columnCount(), 2);
    QCOMPARE(Table()->columnWidth(0), 199);
    QVERIFY(Table()->isHeaderHidden());

    // The oldest is the only missed call; nineteen received ones follow.
    Insert(QStringLiteral("old"), true);
    QStringList newest;
    for (int i = 0; i < 19; ++i) {
        Insert(QString::number(i), false);
        // Ends as 18, 17, ... 0. With "old" the list now holds exactly twenty calls, and the rows
        // expected next are 18 down to 9.
        newest.prepend(QString::number(i));
    }
    QCOMPARE(ShownNumbers(), newest.mid(0, 10));
    QTest::mouseClick(Button("btnMissedRecords"), Qt::LeftButton);
    QVERIFY(Button("btnMissedRecords")->isChecked());
    // "old" is the twentieth call and was not among the ten rows shown, so the missed view must
    // filter all the calls kept.
    QCOMPARE(ShownNumbers(), QStringList{QStringLiteral("old")});

    // The twenty-first drops it.
    Insert(QStringLiteral("19"), false);
    // The missed view is still open, so this also shows that an insert refreshes the view at once.
    QVERIFY(ShownNumbers().isEmpty());
    QTest::mouseClick(Button("btnAllRecords"), Qt::LeftButton);
    QCOMPARE(ShownNumbers().first(), QStringLiteral("19"));
    QCOMPARE(ShownNumbers().size(), 10);

    // The missed view shows the ten newest missed calls of the twenty kept.
    for (int i = 0; i < 12; ++i)
        Insert(QStringLiteral("m%1").arg(i), true);
    QTest::mouseClick(Button("btnMissedRecords"), Qt::LeftButton);
    QStringList missed;
    for (int i = 11; i >= 2; --i)
        missed << QStringLiteral("m%1").arg(i);
    QCOMPARE(ShownNumbers(), missed);
}

void TestVideoTalkCallList::anUpdateChangesTheNewestCallOfTheNumber()
{
    Insert(QStringLiteral("1#1#101"), true);
    Insert(QStringLiteral("8001"), true);
    Insert(QStringLiteral("1#1#101"), true);
    // Three missed calls give a count of 3. This update clears the flag of the top row alone and
    // takes the count to 2, so the dot stays.
    Update(QStringLiteral("1#1#101"), true);
    QCOMPARE(ShownNumbers(), (QStringList{"1#1#101", "8001", "1#1#101"}));
    QVERIFY(!ShownMissed(0));
    QVERIFY(ShownMissed(1));
    QVERIFY(ShownMissed(2));
    QVERIFY(RedDot()->isVisible());

    // A call that fails after all is missed again; the count of missed calls does not move.
    Update(QStringLiteral("1#1#101"), false);
    QVERIFY(ShownMissed(0));

    // A received update for a number not listed adds nothing but still counts: 2, 1, then 0 hides the dot.
    Update(QStringLiteral("2#2#202"), true);
    QCOMPARE(ShownNumbers().size(), 3);
    QVERIFY(RedDot()->isVisible());
    Update(QStringLiteral("2#2#202"), true);
    QVERIFY(!RedDot()->isVisible());

    // The count stops at 0: two missed calls after more updates still leave one after one is taken.
    Update(QStringLiteral("2#2#202"), true);
    // Without the stop the count would be -2 here, the two inserts would bring it to 0 and the dot
    // would stay hidden. With it the sum is 0 + 2 - 1 = 1.
    Update(QStringLiteral("2#2#202"), true);
    Insert(QStringLiteral("a"), true);
    Insert(QStringLiteral("b"), true);
    Update(QStringLiteral("b"), true);
    QVERIFY(RedDot()->isVisible());
}

void TestVideoTalkCallList::theRedDotShowsCallsMissedSinceTheMissedView()
{
    QVERIFY(!RedDot()->isVisible());
    // A shout is no missed call.
    Insert(QStringLiteral("8001"), false);
    QVERIFY(!RedDot()->isVisible());
    QCOMPARE(RedDot()->parentWidget(), Button("btnMissedRecords"));

    Insert(QStringLiteral("1#1#101"), true);
    Insert(QStringLiteral("1#1#102"), true);
    QVERIFY(RedDot()->isVisible());
    // The dot is a child of the button, so this is in the button's coordinates: starting 10 pixels
    // before the right edge and 6 wide, it leaves 4 free.
    QCOMPARE(RedDot()->geometry(), QRect(Button("btnMissedRecords")->width() - 10, 10, 6, 6));

    // The dot opens the missed view and goes, though the missed calls stay.
    QTest::mouseClick(RedDot(), Qt::LeftButton);
    QVERIFY(Button("btnMissedRecords")->isChecked());
    QVERIFY(!RedDot()->isVisible());
    QCOMPARE(ShownNumbers(), (QStringList{"1#1#102", "1#1#101"}));

    // The next missed call shows it again with a count of one, which one taken call clears.
    Insert(QStringLiteral("7001"), true);
    QVERIFY(RedDot()->isVisible());
    QCOMPARE(ShownNumbers().first(), QStringLiteral("7001"));
    // Opening the missed view set the count from 2 to 0, and the new call made it 1. Had the click
    // merely hidden the dot, the count would be 2 after this update and the dot would still show.
    Update(QStringLiteral("7001"), true);
    QVERIFY(!RedDot()->isVisible());
    QCOMPARE(ShownNumbers(), (QStringList{"1#1#102", "1#1#101"}));
}

void TestVideoTalkCallList::rowsNameTheCaller_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<QString>("caller");
    QTest::newRow("room") << "1#1#101" << true << "Build1 unit1 room101";
    QTest::newRow("door station") << "8001" << false << "Build1 unit1";
    QTest::newRow("door station outside any building") << "9052" << false << "Yard";
    QTest::newRow("management station") << "7001" << true << "Desk";
    // A number that matches nobody still gets its row, with an empty name.
    QTest::newRow("unknown number") << "5#5#505" << true << "";
}

void TestVideoTalkCallList::rowsNameTheCaller()
{
    QFETCH(QString, number);
    QFETCH(bool, missed);
    QFETCH(QString, caller);
    Insert(number, missed);
    QCOMPARE(Rows()->rowCount(), 1);
    QStandardItem* first = Rows()->item(0, 0);
    QCOMPARE(first->text(), caller);
    QCOMPARE(first->data(kRoleNumber).toString(), number);
    QCOMPARE(first->data(kRoleMissed).toBool(), missed);
    QVERIFY(!first->isEditable());
    const QString icon = missed ? QStringLiteral("Missed.png") : QStringLiteral("Received.png");
    // Icons have no equality operator, so both are rendered at 16 pixels and compared as images.
    // The path is relative, so the test depends on its working directory.
    QCOMPARE(first->icon().pixmap(16).toImage(),
             QIcon(QStringLiteral("./Skin/theme1/VideoTalk/Intercom/") + icon).pixmap(16).toImage());

    QStandardItem* second = Rows()->item(0, 1);
    QVERIFY(second->text().isEmpty());
    QVERIFY(!second->isEditable());
    // The call button is no widget: the cell carries one pixmap for each state, keyed 0 to 3, for
    // the delegate to paint.
    const auto images = second->data(LXGUI::struTreeViewData::PixmapRole0).value<LXGUI::LXPixmapStateMap>();
    QCOMPARE(images.keys(), (QList<int>{0, 1, 2, 3}));
    for (const QPixmap& image : images)
        QCOMPARE(image.size(), QSize(18, 18));
    QCOMPARE(second->data(LXGUI::struTreeViewData::PixmapTipRole0).toString(), QStringLiteral("Call"));
    QCOMPARE(second->data(LXGUI::struTreeViewData::PixmapAlignRole).toInt(), 2);
}

// Each row expects either the call dialog or a notice, not both.
void TestVideoTalkCallList::aRowCallsTheNumberBack_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dialogRuns");
    QTest::addColumn<QString>("notice");
    QTest::newRow("registered room") << "1#1#101" << true << "";
    QTest::newRow("door station: a shout") << "8001" << true << "";
    QTest::newRow("management station") << "7001" << true << "";
    QTest::newRow("unregistered room") << "1#1#102" << false << "The current device is offline!";
    QTest::newRow("unknown number") << "5#5#505" << false << "The user you dialed does not exist!";
}

void TestVideoTalkCallList::aRowCallsTheNumberBack()
{
    QFETCH(QString, number);
    QFETCH(bool, dialogRuns);
    QFETCH(QString, notice);
    Insert(number, true);
    const QModelIndex cell = Rows()->index(0, 1);
    // The delegate works out where it paints the button from the cell's rectangle. visualRect() is
    // in viewport coordinates, which is why the click goes to the viewport and not to the table.
    const QVector<LXGUI::LXPixmapItemDelegate::Button> buttons =
        LXGUI::LXPixmapItemDelegate::Buttons(cell, Table()->visualRect(cell));
    QCOMPARE(buttons.size(), 1);
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.first().rect.center());

    // A list of exactly one 1 means that a single dialog ran and that it was the call dialog.
    QCOMPARE(m_dialogRuns, dialogRuns ? QList<int>{1} : QList<int>{});
    QCOMPARE(m_site.NoticeTexts(), notice.isEmpty() ? QStringList{} : QStringList{notice});
    if (!notice.isEmpty()) {
        QCOMPARE(m_site.Notices().first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_site.Notices().first().kind, 1);
    }
    // The call-back adds no call of its own.
    QCOMPARE(ShownNumbers().count(number), 1);
    // A click beside the button calls nobody.
    m_dialogRuns.clear();
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, Table()->visualRect(Rows()->index(0, 0)).center());
    QVERIFY(m_dialogRuns.isEmpty());
}

// The Q_OBJECT class is defined in a .cpp, so its moc file is included below, after the class.
QTEST_MAIN(TestVideoTalkCallList)
#include "tst_videotalkcalllist.moc"
