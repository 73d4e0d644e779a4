#include <memory>

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QtTest>

#include "VideoTalk/callingcardedit.h"
#include "VideoTalk/videotalkaddresslistview.h"
#include "VideoTalk/videotalkcallingcard.h"
#include "VideoTalk/videotalkcallingcardwidget.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/videotalkcontactstore.h"
#include "support/korvanetestenv.h"
#include "support/typetext.h"

namespace {

struct Notice
{
    QString title;
    QString text;
    int kind = 0;
};

MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// Where a point of a card shows in the view's viewport.
QPoint OnViewport(QGraphicsView* view, VideoTalkCallingCard* card, const QPointF& cardPoint)
{
    return view->mapFromScene(card->mapToScene(cardPoint));
}

const QPointF kOnButton(175, 95);
const QPointF kOnName(60, 80);
const QPointF kOnPhone(60, 100);
const QPointF kOnFace(100, 40);

} // namespace

class TestVideoTalkCardView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardsFillRowsAsWideAsTheScene_data();
    void cardsFillRowsAsWideAsTheScene();
    void theViewSizesItsSceneToTheCards();
    void aCardShowsItsAddressAndFollowsItsRoomsState();
    void theCallButtonCallsOnlyAnOnlineRoom();
    void aClickSelectsOnlyTheCardsOfItsNumber();
    void namesAndPhonesAreEditedInPlaceAndKept();
    void anEditHoldsThirtyBytesOfText();
    void leavingTheCardFinishesAnOpenEdit();
    void theButtonLightsUnderThePointer();

private:
    // A shown view of 900 x 600 with the rooms 101 (online), 102 (offline) and 103 (online) of building 2,
    // unit 1, laid out and painted once (the card edits are made by the first paint).
    void ShowThreeRooms();
    VideoTalkCallingCard* Card(int index) const { return m_view->CardContainer()->Cards().at(index); }
    void Click(VideoTalkCallingCard* card, const QPointF& at)
    {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, OnViewport(m_view.get(), card, at));
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<VideoTalkAddressListView> m_view;
    QList<Notice> m_notices;
};

void TestVideoTalkCardView::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();  // the cards read their pictures under the current folder
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    QVERIFY(Talk());
    m_notices.clear();
    VideoTalkCardServices services;
    services.videoTalk = Talk();
    services.notify = [this](const QString& title, const QString& text, int kind) {
        m_notices.append(Notice{title, text, kind});
    };
    m_view.reset(new VideoTalkAddressListView(services));
    m_view->setFrameShape(QFrame::NoFrame);
}

void TestVideoTalkCardView::cleanup()
{
    m_view.reset();
    MeridLogic::MeridLogic::UnInstance();
    m_env.reset();
}

void TestVideoTalkCardView::ShowThreeRooms()
{
    m_view->AddCard(QStringLiteral("2#1#101"), 2, 1, 101, true, QStringLiteral("Ann"), QStringLiteral("555-1"));
    m_view->AddCard(QStringLiteral("2#1#102"), 2, 1, 102, false, QString(), QString());
    m_view->AddCard(QStringLiteral("2#1#103"), 2, 1, 103, true, QString(), QString());
    m_view->resize(900, 600);
    m_view->show();
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->LayoutCards();
    QTRY_VERIFY(Card(0)->NameEdit() && Card(2)->PhoneEdit());
}

void TestVideoTalkCardView::cardsFillRowsAsWideAsTheScene_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QList<int>>("columns");  // left edges of the first row; empty: nothing laid out
    QTest::addColumn<int>("height");          // reported height; -1 none
    QTest::newRow("too narrow for two") << 419 << 3 << QList<int>{} << -1;
    QTest::newRow("two, overlapping") << 420 << 3 << QList<int>{5, 205} << 290;
    QTest::newRow("two, widest") << 629 << 3 << QList<int>{5, 414} << 290;
    QTest::newRow("three, overlapping") << 630 << 3 << QList<int>{5, 210, 415} << 150;
    QTest::newRow("three, widest") << 839 << 4 << QList<int>{5, 314, 623} << 290;
    QTest::newRow("four") << 890 << 9 << QList<int>{5, 228, 451, 674} << 430;
    QTest::newRow("no card") << 890 << 0 << QList<int>{} << 10;
}

void TestVideoTalkCardView::cardsFillRowsAsWideAsTheScene()
{
    QFETCH(int, width);
    QFETCH(int, cards);
    QFETCH(QList<int>, columns);
    QFETCH(int, height);
    QGraphicsScene scene;
    auto* container = new VideoTalkCallingCardWidget(VideoTalkCardServices());
    scene.addItem(container);
    for (int i = 0; i < cards; ++i)
        container->AddCard(QString::number(i), 1, 1, 100 + i, true, QString(), QString());
    QSignalSpy heights(container, &VideoTalkCallingCardWidget::SignalHeightChanged);
    // Where the cards were before, to see that a narrow scene leaves them alone.
    QList<QPointF> before;
    for (VideoTalkCallingCard* card : container->Cards())
        before << card->pos();

    scene.setSceneRect(0, 0, width, 500);
    container->LayoutCards();

    QCOMPARE(container->geometry(), QRectF(0, 0, width, 500));
    if (height < 0) {
        QCOMPARE(heights.count(), 0);
        for (int i = 0; i < cards; ++i)
            QCOMPARE(container->Cards().at(i)->pos(), before.at(i));
        return;
    }
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.first().first().toInt(), height);
    const int cols = columns.size();
    for (int k = 0; k < cards; ++k) {
        VideoTalkCallingCard* card = container->Cards().at(k);
        QCOMPARE(card->geometry(), QRectF(columns.at(k % cols), 10 + (k / cols) * 140, 210, 130));
        QVERIFY(card->isVisible());
    }
}

void TestVideoTalkCardView::theViewSizesItsSceneToTheCards()
{
    // Nine cards in a viewport 900 wide: four columns of the scene 890 wide, three rows, 430 high.
    for (int i = 0; i < 9; ++i)
        m_view->AddCard(QString::number(i), 1, 1, 101 + i, true, QString(), QString());
    m_view->resize(900, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_COMPARE(m_view->scene()->sceneRect(), QRectF(0, 0, 890, 600));
    QCOMPARE(Card(3)->pos(), QPointF(674, 10));
    QCOMPARE(Card(8)->pos(), QPointF(5, 290));

    // More rows than the viewport holds: the scene grows and the view scrolls.
    for (int i = 9; i < 20; ++i)
        m_view->AddCard(QString::number(i), 1, 1, 101 + i, true, QString(), QString());
    m_view->LayoutCards();
    QTRY_VERIFY(m_view->verticalScrollBar()->isVisible());
    const int viewportWidth = m_view->viewport()->width();
    QTRY_COMPARE(m_view->scene()->sceneRect(), QRectF(0, 0, viewportWidth - 10, 10 + 5 * 140));

    // Without cards the scene is as tall as the viewport.
    m_view->ClearCards();
    QVERIFY(m_view->CardContainer()->Cards().isEmpty());
    m_view->LayoutCards();
    QTRY_COMPARE(m_view->scene()->sceneRect().height(), qreal(m_view->viewport()->height()));
}

void TestVideoTalkCardView::aCardShowsItsAddressAndFollowsItsRoomsState()
{
    m_view->AddCard(QStringLiteral("2#1#101"), 2, 1, 101, false, QStringLiteral("Ann"), QStringLiteral("555-1"));
    m_view->AddCard(QStringLiteral("7#7#707"), 7, 7, 707, false, QString(), QString());
    m_view->AddCard(QStringLiteral("7#7#707"), 7, 7, 707, false, QString(), QString());
    VideoTalkCallingCard* card = Card(0);
    QCOMPARE(card->ShortAddress(), QStringLiteral("1-101"));
    QCOMPARE(card->FullAddress(), QStringLiteral("2#1#101"));
    QCOMPARE(card->Name(), QStringLiteral("Ann"));
    QCOMPARE(card->CallButtonFrame(), int(VideoTalkCallingCard::kFrameOffline));

    m_view->UpdateCardOnline(QStringLiteral("2#1#101"), true);
    QVERIFY(card->IsOnline());
    QCOMPARE(card->CallButtonFrame(), int(VideoTalkCallingCard::kFrameNormal));
    m_view->UpdateCardOnline(QStringLiteral("9#9#999"), false);  // no such card
    QVERIFY(card->IsOnline());

    // Of two cards of one number only the first follows; a remark from the page is not saved again.
    QSignalSpy saved(m_view.get(), &VideoTalkAddressListView::SignalModifyRemark);
    m_view->UpdateCardOnline(QStringLiteral("7#7#707"), true);
    m_view->UpdateCardRemark(QStringLiteral("7#7#707"), QStringLiteral("Bo"), QStringLiteral("9"));
    QVERIFY(Card(1)->IsOnline() && !Card(2)->IsOnline());
    QCOMPARE(Card(1)->Name(), QStringLiteral("Bo"));
    QVERIFY(Card(2)->Name().isEmpty());
    QCOMPARE(saved.count(), 0);
    std::string name;
    QVERIFY(!MeridLogic::VideoTalkContactStore().Find("7#7#707", &name, nullptr));
}

void TestVideoTalkCardView::theCallButtonCallsOnlyAnOnlineRoom()
{
    ShowThreeRooms();
    QSignalSpy calls(m_view.get(), &VideoTalkAddressListView::SignalCall);
    QSignalSpy presses(m_view.get(), &VideoTalkAddressListView::SignalMousePress);

    Click(Card(1), kOnButton);
    QCOMPARE(calls.count(), 0);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_notices.first().text, QStringLiteral("The current device is offline!"));
    QCOMPARE(m_notices.first().kind, 1);

    Click(Card(0), kOnButton);
    QCOMPARE(calls.count(), 1);
    QCOMPARE(calls.first().first().toString(), QStringLiteral("2#1#101"));
    QCOMPARE(m_notices.size(), 1);

    // The face of the card is no call.
    Click(Card(2), kOnFace);
    QCOMPARE(calls.count(), 1);
    QCOMPARE(presses.count(), 3);
    QCOMPARE(presses.last().first().toString(), QStringLiteral("2#1#103"));
}

void TestVideoTalkCardView::aClickSelectsOnlyTheCardsOfItsNumber()
{
    m_view->AddCard(QStringLiteral("2#1#103"), 2, 1, 103, true, QString(), QString());
    ShowThreeRooms();  // cards 1 to 3; card 0 shares the number of card 3
    Click(Card(1), kOnFace);
    QVERIFY(Card(1)->IsCardSelected());
    Click(Card(3), kOnFace);
    QVERIFY(!Card(1)->IsCardSelected());
    QVERIFY(Card(3)->IsCardSelected());
    Click(Card(0), kOnFace);
    QVERIFY(Card(0)->IsCardSelected());
    QVERIFY(Card(3)->IsCardSelected());  // same number: left selected
}

void TestVideoTalkCardView::namesAndPhonesAreEditedInPlaceAndKept()
{
    ShowThreeRooms();
    QSignalSpy saved(m_view.get(), &VideoTalkAddressListView::SignalModifyRemark);
    VideoTalkCallingCard* card = Card(2);

    // A click on the name line opens its editor over the line, holding the name.
    Click(card, kOnName);
    CallingCardEdit* nameEdit = card->NameEdit();
    QVERIFY(card->IsEditingName());
    QVERIFY(nameEdit->isVisible());
    const QPoint corner = OnViewport(m_view.get(), card, QPointF(0, 0));
    QCOMPARE(nameEdit->geometry(), QRect(corner + QPoint(10, 74), QSize(140, 18)));
    QVERIFY(nameEdit->text().isEmpty());
    QTRY_VERIFY(nameEdit->hasFocus());
    QTest::keyClicks(nameEdit, QStringLiteral("Cleo"));

    // A click on the phone line saves the name and opens the phone's editor.
    Click(card, kOnPhone);
    QVERIFY(!nameEdit->isVisible());
    QVERIFY(!card->IsEditingName());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.last(), (QList<QVariant>{QStringLiteral("2#1#103"), QStringLiteral("Cleo"), QString()}));
    CallingCardEdit* phoneEdit = card->PhoneEdit();
    QVERIFY(card->IsEditingPhone() && phoneEdit->isVisible());
    QTRY_VERIFY(phoneEdit->hasFocus());

    // Return finishes the phone.
    QTest::keyClicks(phoneEdit, QStringLiteral("555-3"));
    QTest::keyClick(phoneEdit, Qt::Key_Return);
    QVERIFY(!phoneEdit->isVisible());
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.last(), (QList<QVariant>{QStringLiteral("2#1#103"), QStringLiteral("Cleo"), QStringLiteral("555-3")}));
    std::string name;
    std::string phone;
    QVERIFY(MeridLogic::VideoTalkContactStore().Find("2#1#103", &name, &phone));
    QCOMPARE(QString::fromStdString(name), QStringLiteral("Cleo"));
    QCOMPARE(QString::fromStdString(phone), QStringLiteral("555-3"));

    // Emptied and finished with Enter, the name is saved empty.
    Click(card, kOnName);
    nameEdit->clear();
    QTest::keyClick(nameEdit, Qt::Key_Enter);
    QVERIFY(card->Name().isEmpty());
    QCOMPARE(saved.count(), 3);
    QVERIFY(MeridLogic::VideoTalkContactStore().Find("2#1#103", &name, &phone));
    QVERIFY(name.empty());

    // A click elsewhere on the card finishes an open edit, unchanged or not.
    Click(card, kOnPhone);
    Click(card, kOnFace);
    QVERIFY(!phoneEdit->isVisible());
    QCOMPARE(saved.count(), 4);
    QCOMPARE(card->Phone(), QStringLiteral("555-3"));
}

void TestVideoTalkCardView::anEditHoldsThirtyBytesOfText()
{
    ShowThreeRooms();
    Click(Card(0), kOnName);
    CallingCardEdit* edit = Card(0)->NameEdit();
    edit->clear();
    const QString wide = QString(QChar(0x4E2D));  // three bytes in UTF-8
    TypeText(edit, wide.repeated(10));
    QCOMPARE(edit->text(), wide.repeated(10));
    TypeText(edit, wide);
    QCOMPARE(edit->text(), wide.repeated(10));
    QCOMPARE(edit->cursorPosition(), 10);

    // Typed in the middle of a nearly full line, a wide character pushes the tail out.
    edit->setText(QStringLiteral("b") + QString(28, QLatin1Char('a')));
    edit->setCursorPosition(1);
    TypeText(edit, wide);
    QCOMPARE(edit->text(), QStringLiteral("b") + wide + QString(26, QLatin1Char('a')));
    QCOMPARE(edit->cursorPosition(), 2);
}

void TestVideoTalkCardView::leavingTheCardFinishesAnOpenEdit()
{
    ShowThreeRooms();
    QSignalSpy saved(m_view.get(), &VideoTalkAddressListView::SignalModifyRemark);
    VideoTalkCallingCard* card = Card(0);
    Click(card, kOnName);
    CallingCardEdit* edit = card->NameEdit();
    QCOMPARE(edit->text(), QStringLiteral("Ann"));
    edit->setText(QStringLiteral("Anna"));
    QTest::mouseMove(m_view->viewport(), OnViewport(m_view.get(), card, kOnFace));
    // Below every card: the pointer has left it.
    QTest::mouseMove(m_view->viewport(), QPoint(450, 560));
    QTRY_VERIFY_WITH_TIMEOUT(!edit->isVisible(), 3000);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(card->Name(), QStringLiteral("Anna"));
}

void TestVideoTalkCardView::theButtonLightsUnderThePointer()
{
    ShowThreeRooms();
    VideoTalkCallingCard* online = Card(0);
    QTest::mouseMove(m_view->viewport(), OnViewport(m_view.get(), online, kOnFace));
    QTRY_COMPARE(online->CallButtonFrame(), int(VideoTalkCallingCard::kFrameNormal));
    QTest::mouseMove(m_view->viewport(), OnViewport(m_view.get(), online, kOnButton));
    QTRY_COMPARE(online->CallButtonFrame(), int(VideoTalkCallingCard::kFrameHover));

    // Right after a click on it the button shows its plain face (the view replays the pointer's position
    // to the scene after the click, which is the first hover move), then lights again as the pointer moves.
    Click(online, kOnButton);
    QTRY_COMPARE(online->CallButtonFrame(), int(VideoTalkCallingCard::kFrameNormal));
    QTest::mouseMove(m_view->viewport(), OnViewport(m_view.get(), online, kOnButton + QPointF(2, 0)));
    QTRY_COMPARE(online->CallButtonFrame(), int(VideoTalkCallingCard::kFrameHover));

    // Off the card the button is plain again; an offline room's stays disabled.
    QTest::mouseMove(m_view->viewport(), QPoint(450, 560));
    QTRY_COMPARE(online->CallButtonFrame(), int(VideoTalkCallingCard::kFrameNormal));
    VideoTalkCallingCard* offline = Card(1);
    QTest::mouseMove(m_view->viewport(), OnViewport(m_view.get(), offline, kOnButton));
    QTRY_VERIFY(offline->isUnderMouse());
    QCOMPARE(offline->CallButtonFrame(), int(VideoTalkCallingCard::kFrameOffline));
}

QTEST_MAIN(TestVideoTalkCardView)
#include "tst_videotalkcardview.moc"
