// The management centre card on its own: what it shows of a number and a status, what its buttons and the
// mouse ask of the page, its border, and a drag from one card onto another.
#include <memory>

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "VideoTalk/videotalksupervisorcard.h"

namespace {

using Card = VideoTalkSupervisorCard;

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    // The search goes through all descendants and gives null when no child has that exact name, so
    // a check on the result alone also tests the current object name.
    return parent->findChild<T*>(QLatin1String(name));
}

// The card's status picture and button, whatever their current object names.
QLabel* Icon(Card* card)
{
    // The pattern matches lblIconOn as well as lblIconOff, so the label is found in either look.
    // On an empty list value(0) gives null rather than asserting.
    return card->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblIcon"))).value(0);
}
QToolButton* StatusButton(Card* card)
{
    return card->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btnStatus"))).value(0);
}

// The position is given in global coordinates and mapped to the target here. sendEvent delivers at
// once, so the handler has finished when this returns.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    // Qt's convention for mouse events: a move is caused by no button, and the ones held down
    // appear only in the buttons argument.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// QTest runs the private slots as tests. initTestCase runs once before them, init and cleanup run
// around each test and each of its data rows, and a slot ending in _data supplies the rows for the
// test of the same name.
class TestVideoTalkSupervisorCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theFormIsAFixedCard();
    void theNumberShowsItsNinthToSixteenthCharacters_data();
    void theNumberShowsItsNinthToSixteenthCharacters();
    void aStatusGivesItsLook();
    void theStatusButtonTogglesOnlyTheLocalCard_data();
    void theStatusButtonTogglesOnlyTheLocalCard();
    void pressesSelectTheCardAndStillAct();
    void theBorderShowsHoverAndSelection();
    void aDragCarriesTheIdToAnotherCard();
    void foreignDataIsNotTaken();

private:
    // The host owns the returned card, so callers must not delete it. A second card needs an x of
    // at least 280 to stand clear of the first.
    Card* NewCard(bool local, int64_t id, const QString& number, int x = 0);

    std::unique_ptr<QWidget> m_host;
};

void TestVideoTalkSupervisorCard::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariants and needs their types known to the meta-type
    // system; the exchange test reads its two ids back that way.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkSupervisorCard::init()
{
    // The host has to be shown because isVisible() is true only when the ancestors are visible
    // too. Its 600 pixels hold two cards, one at 0 to 279 and one at 300 to 579.
    m_host.reset(new QWidget);
    m_host->resize(600, 200);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestVideoTalkSupervisorCard::cleanup()
{
    // Deleting the host deletes the test's cards with it, so none reaches the next test or data
    // row.
    m_host.reset();
}

Card* TestVideoTalkSupervisorCard::NewCard(bool local, int64_t id, const QString& number, int x)
{
    auto* card = new Card(VideoTalkSupervisorServices(), local, m_host.get());
    card->SetId(id);
    card->SetNumber(number);
    card->setGeometry(x, 0, 280, 180);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    card->show();
    return card;
}

void TestVideoTalkSupervisorCard::theFormIsAFixedCard()
{
    Card* local = NewCard(true, 0, QStringLiteral("1000000000000001"));
    Card* other = NewCard(false, 5, QStringLiteral("1000000000007001"), 300);
    for (Card* card : {local, other}) {
        // Equal minimum and maximum sizes are what keep a layout or a resize from changing the
        // card.
        QCOMPARE(card->minimumSize(), QSize(280, 180));
        QCOMPARE(card->maximumSize(), QSize(280, 180));
        QVERIFY(card->acceptDrops());
        QCOMPARE(card->GetStatus(), int(Card::StatusOffline));
        // The offline look before any status is set.
        QVERIFY(Child<QLabel>(card, "lblIconOff"));
        QVERIFY(Child<QToolButton>(card, "btnStatusOff"));
        QCOMPARE(Child<QLabel>(card, "lblTel")->text(), QStringLiteral("Tel"));
        for (const char* name : {"btnLeft", "btnRight", "btnStatusOff"})
            QVERIFY2(Child<QToolButton>(card, name)->isVisible(), name);
    }
    // The picture in its 20-pixel frame on the left, the call button centred below the text rows.
    QCOMPARE(Icon(other)->geometry(), QRect(20, 20, 58, 58));
    // Centred across the card: (280 - 40) / 2 = 120. The button ends at 118 + 40 = 158, which
    // leaves 22 pixels below it.
    QCOMPARE(Child<QToolButton>(other, "btnCall")->geometry(), QRect(120, 118, 40, 40));
    // QRect::right() is the last column inside the rectangle, not the one after it. With the
    // card's last column at 279, a right edge at 259 leaves 20 free columns, the same margin as
    // the picture has on the left.
    QCOMPARE(Child<QToolButton>(other, "btnRight")->geometry().right(), 279 - 20);
    // Both kinds of card hold both buttons; they differ only in which one is visible.
    QVERIFY(Child<QToolButton>(local, "btnAddress")->isVisible());
    QVERIFY(!Child<QToolButton>(local, "btnCall")->isVisible());
    QVERIFY(!Child<QToolButton>(other, "btnAddress")->isVisible());
    QVERIFY(Child<QToolButton>(other, "btnCall")->isVisible());

    other->SetName(QStringLiteral("Front Desk"));
    QCOMPARE(Child<QLabel>(other, "lblName")->text(), QStringLiteral("Front Desk"));
    QCOMPARE(Child<QLabel>(other, "lblName")->toolTip(), QStringLiteral("Front Desk"));
}

void TestVideoTalkSupervisorCard::theNumberShowsItsNinthToSixteenthCharacters_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sixteen") << "1000000000007001" << "00007001";
    QTest::newRow("twelve: the last four") << "100000007001" << "7001";
    // The first eight characters and everything after the sixteenth, here IJKL, are left out.
    QTest::newRow("twenty: nine to sixteen") << "12345678ABCDEFGHIJKL" << "ABCDEFGH";
    // Eight characters is the longest number that shows nothing; the nine-character row below is
    // the other side of that limit.
    QTest::newRow("eight: nothing") << "10007001" << "";
    QTest::newRow("short: nothing") << "701" << "";
    QTest::newRow("nine: the last one") << "100070019" << "9";
}

void TestVideoTalkSupervisorCard::theNumberShowsItsNinthToSixteenthCharacters()
{
    QFETCH(QString, number);
    QFETCH(QString, shown);
    Card* card = NewCard(false, 5, number);
    QCOMPARE(Child<QLabel>(card, "lblNumber")->text(), shown);
    // Only the label is cut; the card keeps the whole number, which its signals carry.
    QCOMPARE(card->GetNumber(), number);
}

void TestVideoTalkSupervisorCard::aStatusGivesItsLook()
{
    Card* card = NewCard(false, 5, QStringLiteral("1000000000007001"));
    struct Look
    {
        int status;
        const char* icon;
        const char* button;
        const char* text;
        bool callable;
    };
    // One card goes through the rows in turn, so each look must fully replace the one before.
    // Online comes again at the end to test the way back from offline, and the check of an unknown
    // status below relies on that look being left in place.
    const Look looks[] = {
        {Card::StatusOnline, "lblIconOn", "btnStatusOn", "Supervisor Online", true},
        {Card::StatusBusy, "lblIconOn", "btnStatusBusy", "Supervisor Busy", false},
        {Card::StatusLeave, "lblIconOn", "btnStatusBusy", "Supervisor Leave", false},
        {Card::StatusOffline, "lblIconOff", "btnStatusOff", "Supervisor Offline", false},
        {Card::StatusOnline, "lblIconOn", "btnStatusOn", "Supervisor Online", true},
    };
    for (const Look& look : looks) {
        card->SetStatus(look.status);
        QCOMPARE(card->GetStatus(), look.status);
        // The object name itself changes with the status, so the label and button are looked up by
        // pattern and then compared by name.
        QCOMPARE(Icon(card)->objectName(), QLatin1String(look.icon));
        QCOMPARE(StatusButton(card)->objectName(), QLatin1String(look.button));
        QCOMPARE(Child<QLabel>(card, "lblOnline")->text(), QLatin1String(look.text));
        QCOMPARE(Child<QToolButton>(card, "btnCall")->isEnabled(), look.callable);
    }
    // A value of no status is kept and changes nothing shown.
    card->SetStatus(5);
    QCOMPARE(card->GetStatus(), 5);
    QCOMPARE(Icon(card)->objectName(), QStringLiteral("lblIconOn"));
    QCOMPARE(StatusButton(card)->objectName(), QStringLiteral("btnStatusOn"));
    QCOMPARE(Child<QLabel>(card, "lblOnline")->text(), QStringLiteral("Supervisor Online"));
    QVERIFY(Child<QToolButton>(card, "btnCall")->isEnabled());
}

void TestVideoTalkSupervisorCard::theStatusButtonTogglesOnlyTheLocalCard_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("told");
    QTest::newRow("local online goes away") << true << 1 << 3 << true;
    QTest::newRow("local away comes back") << true << 3 << 1 << true;
    // The signal is expected even though the status stays the same: a click on the local card's
    // button is always reported, and only online and away change places.
    QTest::newRow("local offline stays") << true << 0 << 0 << true;
    QTest::newRow("local busy stays") << true << 2 << 2 << true;
    QTest::newRow("another centre: nothing") << false << 1 << 1 << false;
}

void TestVideoTalkSupervisorCard::theStatusButtonTogglesOnlyTheLocalCard()
{
    QFETCH(bool, local);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, told);
    Card* card = NewCard(local, 0, QStringLiteral("1000000000000001"));
    card->SetStatus(before);
    // The spy is made after SetStatus, so it counts only what the click causes.
    QSignalSpy changed(card, &Card::SignalStatusChanged);
    QTest::mouseClick(StatusButton(card), Qt::LeftButton);
    QCOMPARE(card->GetStatus(), after);
    QCOMPARE(changed.count(), told ? 1 : 0);
    // Without a signal the list is empty, and at(0) would assert.
    if (told)
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("1000000000000001"));
}

void TestVideoTalkSupervisorCard::pressesSelectTheCardAndStillAct()
{
    Card* card = NewCard(false, 5, QStringLiteral("1000000000007001"));
    card->SetStatus(Card::StatusOnline);
    QSignalSpy selected(card, &Card::SignalSelected);
    QSignalSpy raise(card, &Card::SignalRaisePriority);
    QSignalSpy reduce(card, &Card::SignalReducePriority);

    QTest::mouseClick(Child<QToolButton>(card, "btnLeft"), Qt::LeftButton);
    // Exactly one of each: a click on a child button must select the card once and still do the
    // button's own work.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(raise.count(), 1);
    QCOMPARE(raise.at(0).at(0).toString(), QStringLiteral("1000000000007001"));
    QTest::mouseClick(Child<QToolButton>(card, "btnRight"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(selected.count(), 2);
    QCOMPARE(reduce.count(), 1);
    for (const QList<QVariant>& args : selected)
        QCOMPARE(args.at(0).value<QObject*>(), static_cast<QObject*>(card));
    // The casts give the three pointers one type, without which the braced list could not be
    // deduced.
    for (QWidget* pressed : {static_cast<QWidget*>(Icon(card)), static_cast<QWidget*>(StatusButton(card)),
                             static_cast<QWidget*>(card)}) {
        selected.clear();
        // The right button is used here, so selection is shown not to depend on a left click.
        QTest::mouseClick(pressed, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY2(!selected.isEmpty(), qPrintable(pressed->objectName()));
        for (const QList<QVariant>& args : selected)
            QCOMPARE(args.at(0).value<QObject*>(), static_cast<QObject*>(card));
    }
    // The card leaves its selection to the page.
    QVERIFY(!card->IsSelected());
}

void TestVideoTalkSupervisorCard::theBorderShowsHoverAndSelection()
{
    Card* card = NewCard(false, 5, QStringLiteral("1000000000007001"));
    const QColor grey(58, 62, 67);
    const QColor blue(5, 105, 255);
    // Six pixels in from both far edges (279 - 6 and 179 - 6), so the point lies on the corner's
    // diagonal.
    const QPoint corner(273, 173);   // the middle of the three corner strokes
    // This picture, neither hovered nor selected, is the reference for the comparisons below, so
    // it has to be taken first.
    const QImage plain = card->grab().toImage();
    QCOMPARE(plain.size(), QSize(280, 180));
    for (const QPoint& edge : {QPoint(0, 0), QPoint(279, 90), QPoint(140, 179), QPoint(279, 179)})
        QCOMPARE(plain.pixelColor(edge), grey);

    // The event is sent directly, so the result does not hang on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(card, &enter);
    QVERIFY(card->IsHovered());
    const QImage hovered = card->grab().toImage();
    QCOMPARE(hovered.pixelColor(0, 0), blue);
    QCOMPARE(hovered.pixelColor(279, 179), blue);
    QVERIFY(hovered.pixelColor(corner) != plain.pixelColor(corner));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    QVERIFY(!card->IsHovered());
    // The whole image is compared, so nothing of the hover look may remain.
    QCOMPARE(card->grab().toImage(), plain);

    card->SetSelected(true);
    const QImage selected = card->grab().toImage();
    QCOMPARE(selected.pixelColor(0, 0), blue);
    // Selection alone turns the border blue but leaves the corner strokes out; those belong to
    // hovering. The leave event above has to come first for this to hold.
    QCOMPARE(selected.pixelColor(corner), plain.pixelColor(corner));
}

void TestVideoTalkSupervisorCard::aDragCarriesTheIdToAnotherCard()
{
    // The id is too large for 32 bits, so a narrowing anywhere between the drag data and the
    // exchange signal would show.
    Card* dragged = NewCard(false, 7000000000000001LL, QStringLiteral("1000000000007001"));
    Card* target = NewCard(false, 22, QStringLiteral("1000000000007002"), 300);

    // A move without the left button starts nothing.
    const QPoint start = dragged->mapToGlobal(QPoint(200, 120));
    SendMouse(dragged, QEvent::MouseMove, start, Qt::RightButton);
    QVERIFY(!dragged->findChild<QDrag*>());
    // The first move with it held starts the drag. The windowless platform ends a drag at once; the drag
    // object stays until the event loop deletes it.
    SendMouse(dragged, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The right button is held as well, so the left one must be tested as a flag and not by
    // equality. The move is a single pixel, so no minimum drag distance applies.
    SendMouse(dragged, QEvent::MouseMove, start + QPoint(1, 0), Qt::LeftButton | Qt::RightButton);
    // The drag is found as a child of the card, and must be read before control returns to the
    // event loop.
    QDrag* drag = dragged->findChild<QDrag*>();
    QVERIFY(drag);
    QCOMPARE(drag->mimeData()->formats(), QStringList{QLatin1String(Card::kDragFormat)});
    const QByteArray carried = drag->mimeData()->data(QLatin1String(Card::kDragFormat));
    // The id travels as decimal text.
    QCOMPARE(carried, QByteArrayLiteral("7000000000000001"));
    QCOMPARE(drag->hotSpot(), QPoint(10, 10));
    QCOMPARE(drag->supportedActions(), Qt::MoveAction);
    // The picture is the card with a blue outline.
    const QImage picture = drag->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(280, 180));
    QCOMPARE(picture.pixelColor(0, 0), QColor(5, 105, 255));
    QCOMPARE(picture.pixelColor(279, 179), QColor(5, 105, 255));

    // What the drag carries, dropped on the other card: the dragged id first, the target's second.
    QSignalSpy exchange(target, &Card::SignalExchange);
    // The events hold only a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    mime.setData(QLatin1String(Card::kDragFormat), carried);
    QDragEnterEvent enter(QPoint(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter goes first because QApplication hands a drop to the widget that accepted the
    // enter.
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(exchange.count(), 1);
    QCOMPARE(exchange.at(0).at(0).value<int64_t>(), int64_t(7000000000000001LL));
    QCOMPARE(exchange.at(0).at(1).value<int64_t>(), int64_t(22));
}

void TestVideoTalkSupervisorCard::foreignDataIsNotTaken()
{
    Card* target = NewCard(false, 22, QStringLiteral("1000000000007002"));
    QSignalSpy exchange(target, &Card::SignalExchange);
    QMimeData mime;
    // The text would read as a valid id, so the refusal must rest on the missing card format and
    // not on the content.
    mime.setText(QStringLiteral("7"));
    QDragEnterEvent enter(QPoint(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    // The drop is sent although the enter was refused; it too must stay unaccepted and cause no
    // exchange.
    QDropEvent drop(QPointF(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(exchange.count(), 0);
}

QTEST_MAIN(TestVideoTalkSupervisorCard)
#include "tst_videotalksupervisorcard.moc"
