// The management centres page over a site with four management stations: the cards it builds, where it
// lays them out, the priority order by moves and drops, and the statuses the modules' events give.
#include <memory>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "supervisorsite.h"
#include "VideoTalk/videotalkcallservices.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "VideoTalk/videotalksupervisorcard.h"
#include "VideoTalk/videotalksupervisorwidget.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/wholetext.h"

namespace {

using Card = VideoTalkSupervisorCard;

QStringList NumbersOf(const QList<Card*>& cards)
{
    QStringList numbers;
    for (const Card* card : cards)
        numbers << card->GetNumber();
    return numbers;
}

std::vector<std::string> StdNumbers(const QStringList& numbers)
{
    std::vector<std::string> out;
    for (const QString& number : numbers)
        out.push_back(number.toStdString());
    return out;
}

MeridLogic::CVideoTalkManager* TalkStandIn()
{
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(SupervisorSite::Talk());
}

QStringList ModuleOrder()
{
    std::vector<MeridLogic::VideoTalkSupervisor_t> centres;
    SupervisorSite::Talk()->GetSupervisors(centres);
    QStringList numbers;
    for (const auto& centre : centres)
        numbers << QString::fromStdString(centre.m_number);
    return numbers;
}

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// The card's status text as the operator reads it: whole.
void CheckStatusShownWhole(QWidget* card, const QString& text)
{
    auto* label = Child<QLabel>(card, "lblOnline");
    QCOMPARE(label->text(), text);
    QTRY_VERIFY2(ShowsWholeText(label), qPrintable(QStringLiteral("%1 shortened: %2 px of text in %3 px")
                                                       .arg(text)
                                                       .arg(label->fontMetrics().horizontalAdvance(text))
                                                       .arg(label->contentsRect().width())));
}

} // namespace

class TestVideoTalkSupervisorWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cardsShowTheCentresInPriorityOrder();
    void cardsAreLaidOutByThePageWidth();
    void movesExchangeNeighbours();
    void aDropExchangesTwoPlacesOnly();
    void aRefusedOrderIsUndone();
    void statusesFollowRegistrationAndTheDevice();
    void statusesFollowTheCentresCalls();
    void aRenamedDeviceRenamesItsCard();
    void aChangeOfTheCentresRebuildsTheCards();
    void theLocalCentreIsSetAwayAndBack();
    void anOnlineCentreIsCalledInTheCallDialog();
    void aChangeOfCentresDuringACallWaitsForItsEnd();

private:
    VideoTalkSupervisorWidget* NewPage(bool withAlarms = true, VideoTalkCommunicateDialog* callDialog = nullptr,
                                       int width = 900);
    Card* CardOf(int device) const;
    QStringList Numbers(std::initializer_list<int> devices) const;

    std::unique_ptr<SupervisorSite> m_site;
    std::unique_ptr<VideoTalkSupervisorWidget> m_page;
};

void TestVideoTalkSupervisorWidget::initTestCase()
{
    // As the program does at start: the page's signals carry 64-bit ids across threads.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkSupervisorWidget::init()
{
    m_site.reset(new SupervisorSite);
    QVERIFY(m_site->Start());
}

void TestVideoTalkSupervisorWidget::cleanup()
{
    m_page.reset();
    m_site.reset();
}

VideoTalkSupervisorWidget* TestVideoTalkSupervisorWidget::NewPage(bool withAlarms,
                                                                   VideoTalkCommunicateDialog* callDialog, int width)
{
    m_page.reset();
    m_page.reset(new VideoTalkSupervisorWidget(m_site->Services(withAlarms, callDialog)));
    m_page->resize(width, 600);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return nullptr;
    return m_page.get();
}

Card* TestVideoTalkSupervisorWidget::CardOf(int device) const
{
    const QString number = device < 0 ? SupervisorSite::Local() : QLatin1String(SupervisorSite::kNumbers[device]);
    for (Card* card : m_page->Cards()) {
        if (card->GetNumber() == number)
            return card;
    }
    return nullptr;
}

// The numbers of the devices; -1 stands for the client's own centre.
QStringList TestVideoTalkSupervisorWidget::Numbers(std::initializer_list<int> devices) const
{
    QStringList numbers;
    for (int device : devices)
        numbers << (device < 0 ? SupervisorSite::Local() : QLatin1String(SupervisorSite::kNumbers[device]));
    return numbers;
}

void TestVideoTalkSupervisorWidget::cardsShowTheCentresInPriorityOrder()
{
    const int local = -1;
    const QStringList order = Numbers({SupervisorSite::Tower, local, SupervisorSite::Desk, SupervisorSite::Lodge,
                                       SupervisorSite::Porch});
    QCOMPARE(SupervisorSite::Talk()->SetSupervisorOrder(StdNumbers(order)), 0);
    QVERIFY(NewPage());
    QCOMPARE(NumbersOf(m_page->Cards()), order);

    struct Expected
    {
        int device;
        const char* name;
        const char* shownNumber;
        int status;
    };
    const Expected expected[] = {
        {SupervisorSite::Tower, "Tower", "00007003", Card::StatusOnline},
        {local, "Admin", "00000001", Card::StatusOnline},
        {SupervisorSite::Desk, "Desk", "00007001", Card::StatusOnline},
        {SupervisorSite::Lodge, "Lodge", "00007002", Card::StatusOffline},
        {SupervisorSite::Porch, "Porch", "00007004", Card::StatusOnline},
    };
    for (const Expected& e : expected) {
        Card* card = CardOf(e.device);
        QVERIFY2(card, e.name);
        QCOMPARE(card->parentWidget(), m_page.get());
        QCOMPARE(Child<QLabel>(card, "lblName")->text(), QLatin1String(e.name));
        QCOMPARE(Child<QLabel>(card, "lblNumber")->text(), QLatin1String(e.shownNumber));
        QCOMPARE(card->GetStatus(), e.status);
        QCOMPARE(card->IsLocal(), e.device == local);
        QCOMPARE(card->GetId(), e.device == local ? MeridLogic::kLocalSupervisorDeviceId : m_site->Id(e.device));
        QVERIFY(!card->IsSelected());
    }

    // The page as the operator sees it, with the Desk's card chosen.
    QTest::mouseClick(CardOf(SupervisorSite::Desk), Qt::LeftButton, {}, QPoint(150, 150));
    QVERIFY(CardOf(SupervisorSite::Desk)->IsSelected());
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/supervisorpage.png")));
}

void TestVideoTalkSupervisorWidget::cardsAreLaidOutByThePageWidth()
{
    QVERIFY(NewPage(true, nullptr, 870));
    const QList<Card*>& cards = m_page->Cards();
    QCOMPARE(cards.size(), 5);
    auto positions = [&] {
        QList<QPoint> points;
        for (const Card* card : cards)
            points << card->pos();
        return points;
    };
    // Three a row: 280 wide with a gap of 10, rows 180 high with a gap of 12.
    QTRY_COMPARE(positions(), (QList<QPoint>{{10, 10}, {300, 10}, {590, 10}, {10, 202}, {300, 202}}));
    for (const Card* card : cards) {
        QCOMPARE(card->size(), QSize(280, 180));
        QVERIFY(card->isVisible());
    }
    m_page->resize(600, 600);
    QTRY_COMPARE(positions(), (QList<QPoint>{{10, 10}, {300, 10}, {10, 202}, {300, 202}, {10, 394}}));
    // Too narrow for two: the cards stay where they were. An update of the centres that comes late on a busy
    // machine rebuilds the cards meanwhile: the new ones are neither placed nor shown until the page is wide
    // enough again.
    const QList<QPointer<Card>> before(cards.begin(), cards.end());
    const QList<QPoint> placed = positions();
    m_page->resize(579, 600);
    QTRY_COMPARE(m_page->width(), 579);
    QTest::qWait(50);
    for (int k = 0; k < before.size(); ++k) {
        if (before.at(k))
            QCOMPARE(before.at(k)->pos(), placed.at(k));
    }
    for (const Card* card : cards) {
        if (!before.contains(const_cast<Card*>(card)))
            QVERIFY(!card->isVisible());
    }
}

void TestVideoTalkSupervisorWidget::movesExchangeNeighbours()
{
    QVERIFY(NewPage());
    const int local = -1;
    QCOMPARE(NumbersOf(m_page->Cards()), Numbers({local, SupervisorSite::Desk, SupervisorSite::Lodge,
                                                  SupervisorSite::Tower, SupervisorSite::Porch}));
    QTest::mouseClick(Child<QToolButton>(CardOf(local), "btnRight"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Porch), "btnLeft"), Qt::LeftButton);
    const QStringList moved = Numbers({SupervisorSite::Desk, local, SupervisorSite::Lodge, SupervisorSite::Porch,
                                       SupervisorSite::Tower});
    QCOMPARE(NumbersOf(m_page->Cards()), moved);
    QCOMPARE(ModuleOrder(), moved);
    // Laid out in the new order.
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->pos(), QPoint(10, 10));
    QTRY_COMPARE(CardOf(local)->pos(), QPoint(300, 10));

    // The first cannot go up, the last cannot go down, an unknown number moves nothing.
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Desk), "btnLeft"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Tower), "btnRight"), Qt::LeftButton);
    m_page->OnRaisePriority(QStringLiteral("1000000000009999"));
    m_page->OnReducePriority(QStringLiteral("1000000000009999"));
    QCOMPARE(NumbersOf(m_page->Cards()), moved);
    QCOMPARE(ModuleOrder(), moved);
}

void TestVideoTalkSupervisorWidget::aDropExchangesTwoPlacesOnly()
{
    // A, C, D, B, E: Desk, Tower, Porch, Lodge, the client's own.
    const int local = -1;
    QCOMPARE(SupervisorSite::Talk()->SetSupervisorOrder(StdNumbers(Numbers(
                 {SupervisorSite::Desk, SupervisorSite::Tower, SupervisorSite::Porch, SupervisorSite::Lodge, local}))),
             0);
    QVERIFY(NewPage());
    auto drop = [](Card* target, const QByteArray& data) {
        QMimeData mime;
        mime.setData(QLatin1String(Card::kDragFormat), data);
        // As a drag brings it: entering first, then dropping.
        QDragEnterEvent enter(QPoint(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(140, 90), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    QVERIFY(drop(CardOf(SupervisorSite::Lodge), QByteArray::number(m_site->Id(SupervisorSite::Desk))));
    const QStringList dropped = Numbers({SupervisorSite::Lodge, SupervisorSite::Tower, SupervisorSite::Porch,
                                         SupervisorSite::Desk, local});
    QCOMPARE(NumbersOf(m_page->Cards()), dropped);
    QCOMPARE(ModuleOrder(), dropped);
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->pos(), QPoint(10, 202));

    // Data that is no number names id 0, the client's own centre, which changes places with the target.
    QVERIFY(drop(CardOf(SupervisorSite::Tower), QByteArrayLiteral("Desk")));
    QCOMPARE(NumbersOf(m_page->Cards()), Numbers({SupervisorSite::Lodge, local, SupervisorSite::Porch,
                                                  SupervisorSite::Desk, SupervisorSite::Tower}));
}

void TestVideoTalkSupervisorWidget::aRefusedOrderIsUndone()
{
    QVERIFY(NewPage());
    const QStringList before = NumbersOf(m_page->Cards());
    TalkStandIn()->SetSupervisorOrderRefusing(true);
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Desk), "btnRight"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Porch), "btnLeft"), Qt::LeftButton);
    m_page->OnSupervisorExchange(m_site->Id(SupervisorSite::Desk), m_site->Id(SupervisorSite::Porch));
    QCOMPARE(NumbersOf(m_page->Cards()), before);
    QCOMPARE(ModuleOrder(), before);
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->pos(), QPoint(300, 10));
    TalkStandIn()->SetSupervisorOrderRefusing(false);
    QTest::mouseClick(Child<QToolButton>(CardOf(SupervisorSite::Desk), "btnRight"), Qt::LeftButton);
    QCOMPARE(m_page->Cards().at(2)->GetNumber(), QLatin1String(SupervisorSite::kNumbers[SupervisorSite::Desk]));
}

void TestVideoTalkSupervisorWidget::statusesFollowRegistrationAndTheDevice()
{
    QVERIFY(NewPage());
    Sim::Site* site = Sim::Site::Instance();
    auto status = [this](int device) { return CardOf(device)->GetStatus(); };
    QCOMPARE(status(SupervisorSite::Desk), int(Card::StatusOnline));

    // 1139 and 1138.
    QVERIFY(site->SetIntercomRegistered(SupervisorSite::kSerials[SupervisorSite::Desk], 0, false));
    QTRY_COMPARE(status(SupervisorSite::Desk), int(Card::StatusOffline));
    CheckStatusShownWhole(CardOf(SupervisorSite::Desk), QStringLiteral("Supervisor Offline"));
    QVERIFY(!Child<QToolButton>(CardOf(SupervisorSite::Desk), "btnCall")->isEnabled());
    QVERIFY(site->SetIntercomRegistered(SupervisorSite::kSerials[SupervisorSite::Desk], 0, true));
    QTRY_COMPARE(status(SupervisorSite::Desk), int(Card::StatusOnline));
    CheckStatusShownWhole(CardOf(SupervisorSite::Desk), QStringLiteral("Supervisor Online"));
    QVERIFY(site->SetIntercomRegistered(SupervisorSite::kSerials[SupervisorSite::Lodge], 0, true));
    QTRY_COMPARE(status(SupervisorSite::Lodge), int(Card::StatusOnline));
    QVERIFY(Child<QToolButton>(CardOf(SupervisorSite::Lodge), "btnCall")->isEnabled());

    // 1036: the device's state, whatever the registration says.
    QVERIFY(site->SetOnline(SupervisorSite::kSerials[SupervisorSite::Tower], false));
    QTRY_COMPARE(status(SupervisorSite::Tower), int(Card::StatusOffline));
    QCOMPARE(status(SupervisorSite::Desk), int(Card::StatusOnline));
    QVERIFY(site->SetOnline(SupervisorSite::kSerials[SupervisorSite::Tower], true));
    SupervisorSite::Logic()->LoginDevice(m_site->Id(SupervisorSite::Tower));
    QTRY_COMPARE_WITH_TIMEOUT(status(SupervisorSite::Tower), int(Card::StatusOnline), 10000);
}

void TestVideoTalkSupervisorWidget::statusesFollowTheCentresCalls()
{
    MeridLogic::IVideoTalkManager* talk = SupervisorSite::Talk();
    const std::string desk = SupervisorSite::kNumbers[SupervisorSite::Desk];
    // 1054 of a centre: the alarm module tells when a call with it begins and ends.
    QVERIFY(NewPage());
    talk->Call(desk);
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->GetStatus(), int(Card::StatusBusy));
    CheckStatusShownWhole(CardOf(SupervisorSite::Desk), QStringLiteral("Supervisor Busy"));
    QCOMPARE(CardOf(SupervisorSite::Tower)->GetStatus(), int(Card::StatusOnline));
    talk->StopTalk(desk);
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->GetStatus(), int(Card::StatusOnline));

    // 1145 alone: a page that does not hear the alarm module, made while the call runs, sees the hang-up.
    talk->Call(desk);
    QTRY_VERIFY(!talk->IsUserIdle(desk));
    QVERIFY(NewPage(false));
    QCOMPARE(CardOf(SupervisorSite::Desk)->GetStatus(), int(Card::StatusBusy));
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(SupervisorSite::kSerials[SupervisorSite::Desk], 0));
    QTRY_COMPARE(CardOf(SupervisorSite::Desk)->GetStatus(), int(Card::StatusOnline));
}

void TestVideoTalkSupervisorWidget::aRenamedDeviceRenamesItsCard()
{
    QVERIFY(NewPage());
    MeridLogic::IDeviceManager* devices = SupervisorSite::Logic();
    QCOMPARE(devices->ModifyDevice(m_site->Id(SupervisorSite::Porch), "Porch Desk", "10.5.0.50", 37777, "admin", "pw",
                                   1, 0),
             0);
    // Looked up afresh each time: an update of the centres that comes late on a busy machine rebuilds the cards.
    auto name = [this] { return Child<QLabel>(CardOf(SupervisorSite::Porch), "lblName"); };
    QTRY_COMPARE(name()->text(), QStringLiteral("Porch Desk"));
    QCOMPARE(name()->toolTip(), QStringLiteral("Porch Desk"));
    QCOMPARE(Child<QLabel>(CardOf(-1), "lblName")->text(), QStringLiteral("Admin"));
}

void TestVideoTalkSupervisorWidget::aChangeOfTheCentresRebuildsTheCards()
{
    QVERIFY(NewPage());
    QPointer<Card> old = CardOf(SupervisorSite::Tower);
    QTest::mouseClick(Child<QLabel>(old, "lblIconOn"), Qt::LeftButton);
    QVERIFY(old->IsSelected());
    for (const Card* card : m_page->Cards())
        QCOMPARE(card->IsSelected(), card == old);

    // 1136: a station left the list.
    QCOMPARE(SupervisorSite::Logic()->DeleteDevice(m_site->Id(SupervisorSite::Lodge)), 0);
    QTRY_VERIFY(old.isNull());
    QCOMPARE(NumbersOf(m_page->Cards()), Numbers({-1, SupervisorSite::Desk, SupervisorSite::Tower, SupervisorSite::Porch}));
    for (const Card* card : m_page->Cards())
        QVERIFY(!card->IsSelected());
    QTRY_COMPARE(CardOf(SupervisorSite::Porch)->pos(), QPoint(10, 202));
}

void TestVideoTalkSupervisorWidget::theLocalCentreIsSetAwayAndBack()
{
    QVERIFY(NewPage());
    QSignalSpy told(m_page.get(), &VideoTalkSupervisorWidget::SignalSupervisorStatusChanged);
    Card* local = CardOf(-1);
    auto* button = Child<QToolButton>(local, "btnStatusOn");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(local->GetStatus(), int(Card::StatusLeave));
    CheckStatusShownWhole(local, QStringLiteral("Supervisor Leave"));
    QCOMPARE(button->objectName(), QStringLiteral("btnStatusBusy"));
    QVERIFY(SupervisorSite::Talk()->IsSupervisorLeave(MeridLogic::kLocalSupervisorNumber));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toString(), SupervisorSite::Local());

    // A page made now reads the away mark from the module.
    QVERIFY(NewPage());
    QPointer<Card> again = CardOf(-1);
    QCOMPARE(again->GetStatus(), int(Card::StatusLeave));
    QTest::mouseClick(Child<QToolButton>(again, "btnStatusBusy"), Qt::LeftButton);
    QCOMPARE(again->GetStatus(), int(Card::StatusOnline));
    QVERIFY(!SupervisorSite::Talk()->IsSupervisorLeave(MeridLogic::kLocalSupervisorNumber));

    // The local card's address button opens the server address dialog, modeless. While the address is not
    // set, the dialog hands the module this computer's address at once; the centres change with it and the
    // cards are made anew, and the dialog stays open for the operator all the same.
    QCOMPARE(SupervisorSite::Talk()->GetServerAddress(), std::string("127.0.0.1"));
    QVERIFY(Child<QToolButton>(again, "btnAddress")->isVisible());
    QVERIFY(!Child<QToolButton>(again, "btnCall")->isVisible());
    QTest::mouseClick(Child<QToolButton>(again, "btnAddress"), Qt::LeftButton);
    QPointer<VideoTalkServerSettingDialog> dialog = m_page->findChild<VideoTalkServerSettingDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const std::string detected = VideoTalkServerSettingDialog::FindLocalAddress().toStdString();
    QCOMPARE(SupervisorSite::Talk()->GetServerAddress(), detected);
    if (detected != "127.0.0.1")
        QTRY_VERIFY(again.isNull());
    QTest::qWait(100);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void TestVideoTalkSupervisorWidget::anOnlineCentreIsCalledInTheCallDialog()
{
    VideoTalkCallServices callServices;
    callServices.deviceManager = SupervisorSite::Logic();
    callServices.videoTalk = SupervisorSite::Talk();
    VideoTalkCommunicateDialog dialog(nullptr, callServices);
    QVERIFY(NewPage(true, &dialog));

    // Runs the press; from inside the dialog's loop takes its title and closes it. Empty: it did not open.
    auto titleAfter = [&dialog](const std::function<void()>& press) {
        QString title;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &dialog)
                return;
            poll.stop();
            title = dialog.GetTitle();
            dialog.OnCloseBtmClicked();
        });
        poll.start();
        press();
        return title;
    };
    Card* desk = CardOf(SupervisorSite::Desk);
    QVERIFY(Child<QToolButton>(desk, "btnCall")->isVisible());
    const QString title = titleAfter([&] { QTest::mouseClick(Child<QToolButton>(desk, "btnCall"), Qt::LeftButton); });
    QVERIFY2(title.contains(QStringLiteral("Desk")), qPrintable(title));
    QVERIFY(desk->IsSelected());

    // An offline centre and the client's own are not called.
    QVERIFY(titleAfter([&] { CardOf(SupervisorSite::Lodge)->OnBtnCall(); }).isEmpty());
    QVERIFY(titleAfter([&] { CardOf(-1)->OnBtnCall(); }).isEmpty());

    // A call that rings blocks the page: a centre's call button then leaves the session shown as it is.
    const QString ringing = QStringLiteral("Building1 unit1 is calling you");
    dialog.SetTitle(ringing);
    dialog.show();
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.hide(); });
    QTest::mouseClick(Child<QToolButton>(desk, "btnCall"), Qt::LeftButton);
    QCOMPARE(dialog.GetTitle(), ringing);
    QVERIFY2(dialog.isVisible(), "the press returns at once, the call still shown");
    dialog.hide();
}

void TestVideoTalkSupervisorWidget::aChangeOfCentresDuringACallWaitsForItsEnd()
{
    VideoTalkCallServices callServices;
    callServices.deviceManager = SupervisorSite::Logic();
    callServices.videoTalk = SupervisorSite::Talk();
    VideoTalkCommunicateDialog dialog(nullptr, callServices);
    QVERIFY(NewPage(true, &dialog));
    QSignalSpy changed(m_page.get(), &VideoTalkSupervisorWidget::SignalUpdateSupervisor);
    QPointer<Card> desk = CardOf(SupervisorSite::Desk);

    // While the call dialog runs from the Desk card, a station leaves the list; the card that runs the
    // dialog lives on until the dialog ends.
    bool removed = false;
    bool keptDuringCall = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        if (!removed) {
            changed.clear();
            removed = SupervisorSite::Logic()->DeleteDevice(m_site->Id(SupervisorSite::Lodge)) == 0;
            return;
        }
        if (changed.isEmpty())
            return;
        // One more turn of the loop delivers the change to the page.
        QCoreApplication::processEvents();
        poll.stop();
        keptDuringCall = !desk.isNull() && m_page->Cards().contains(desk.data());
        dialog.OnCloseBtmClicked();
    });
    poll.start();
    QTest::mouseClick(Child<QToolButton>(desk, "btnCall"), Qt::LeftButton);
    QVERIFY(removed);
    QVERIFY(keptDuringCall);
    // Then the cards are rebuilt without the station.
    QTRY_VERIFY(desk.isNull());
    QCOMPARE(NumbersOf(m_page->Cards()), Numbers({-1, SupervisorSite::Desk, SupervisorSite::Tower, SupervisorSite::Porch}));
}

QTEST_MAIN(TestVideoTalkSupervisorWidget)
#include "tst_videotalksupervisorwidget.moc"
