// One door cell of the access-control console: its name label, the icon of each state, the command buttons
// under the pointer and what a click reports.

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardbutton.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"

namespace {

// A door drawn on its own, as the grid shows it when the pointer is elsewhere.
QImage Rendered(int state, bool online)
{
    QGraphicsScene scene;
    auto* door = new EntranceGuard;
    scene.addItem(door);
    door->setGeometry(QRectF(0, 0, 180, 100));
    door->SetState(state);
    door->SetOnline(online);
    QImage image(180, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 180, 100), QRectF(0, 0, 180, 100));
    return image;
}

} // namespace

class TestEntranceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nameLabelCountsBytesAndCutsCharacters_data();
    void nameLabelCountsBytesAndCutsCharacters();
    void longNameShowsWholeAsToolTip();
    void iconOfEachState_data();
    void iconOfEachState();
    void offlineAndSharedIconsDrawTheSame();
    void buttonsHighlightUpToTheirEdges();
    void clicksOfAnOnlineDoor();
    void offlineDoorButtonsOnlyNotify();

private:
    QPoint ViewPoint(const QPointF& itemPos) const
    {
        return m_view->mapFromScene(m_door->mapToScene(itemPos));
    }
    void HoverAt(const QPointF& itemPos) { QTest::mouseMove(m_view->viewport(), ViewPoint(itemPos)); }
    void ClickAt(const QPointF& itemPos)
    {
        HoverAt(itemPos);
        // The buttons come up with the repaint that the hover asks for, as an operator sees them.
        QTRY_VERIFY(m_door->OpenButton()->isVisible());
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, ViewPoint(itemPos));
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    EntranceGuard* m_door = nullptr;
};

void TestEntranceGuard::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    QVERIFY(!QPixmap(QStringLiteral("./Skin/theme1/vudeve/button_imp.png")).isNull());
}

void TestEntranceGuard::init()
{
    m_scene.reset(new QGraphicsScene(0, 0, 400, 200));
    m_view.reset(new QGraphicsView(m_scene.get()));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->resize(420, 220);
    m_door = new EntranceGuard;
    m_scene->addItem(m_door);
    m_door->setGeometry(QRectF(10, 10, 180, 100));
    m_door->SetDeviceId(42);
    m_door->SetDoorNo(1);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestEntranceGuard::cleanup()
{
    m_view.reset();
    m_scene.reset();
}

void TestEntranceGuard::nameLabelCountsBytesAndCutsCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("elided");
    QTest::newRow("18 bytes") << "Warehouse Door 018" << "Warehouse Door 018" << false;
    QTest::newRow("19 bytes") << "Warehouse Door 0019" << "Warehouse Door 001..." << true;
    // Nine two-byte letters are 18 bytes; ten are 20 bytes but fewer than 18 characters, all kept.
    QTest::newRow("9 two-byte letters") << QString(9, QChar(0xE9)) << QString(9, QChar(0xE9)) << false;
    QTest::newRow("10 two-byte letters") << QString(10, QChar(0xE9)) << QString(10, QChar(0xE9)) + "..." << true;
}

void TestEntranceGuard::nameLabelCountsBytesAndCutsCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(bool, elided);
    m_door->SetName(name);
    QCOMPARE(m_door->NameLabel()->toPlainText(), shown);
    QCOMPARE(m_door->IsElided(), elided);
    QCOMPARE(m_door->GetName(), name);
    QCOMPARE(m_door->NameLabel()->pos(), QPointF(20, 102));
}

void TestEntranceGuard::longNameShowsWholeAsToolTip()
{
    const QPointF onLabel = m_door->NameLabel()->pos() + QPointF(10, 8);
    m_door->SetName(QStringLiteral("Warehouse Door 018"));
    HoverAt(QPointF(45, 45));
    HoverAt(onLabel);
    QVERIFY(QToolTip::text().isEmpty());

    m_door->SetName(QStringLiteral("Warehouse Door 0019"));
    HoverAt(QPointF(45, 45));
    HoverAt(onLabel);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Warehouse Door 0019"));
    QToolTip::hideText();
}

void TestEntranceGuard::iconOfEachState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("online");
    QTest::newRow("0") << 0 << "door_open.png";
    QTest::newRow("1") << 1 << "door_monitor_open.png";
    QTest::newRow("2") << 2 << "door_online.png";
    QTest::newRow("3") << 3 << "door_monitor.png";
    QTest::newRow("4") << 4 << "door_online.png";
    QTest::newRow("5") << 5 << "door_monitor_offline.png";
    QTest::newRow("6") << 6 << "door_offline.png";
    QTest::newRow("7") << 7 << "";
    QTest::newRow("8") << 8 << "door_alarm.png";
    QTest::newRow("9") << 9 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestEntranceGuard::iconOfEachState()
{
    QFETCH(int, state);
    QFETCH(QString, online);
    QCOMPARE(EntranceGuard::IconFile(state, true), online);
    const bool drawn = !online.isEmpty();
    QCOMPARE(EntranceGuard::IconFile(state, false), drawn ? QStringLiteral("door_offline.png") : QString());
    if (drawn)
        QVERIFY2(!QPixmap("./Skin/theme1/ACS/" + online).isNull(), qPrintable(online));
}

void TestEntranceGuard::offlineAndSharedIconsDrawTheSame()
{
    QCOMPARE(Rendered(0, false), Rendered(6, true));
    QVERIFY(Rendered(0, false) != Rendered(0, true));
    QCOMPARE(Rendered(4, true), Rendered(2, true));
    QVERIFY(Rendered(3, true) != Rendered(2, true));

    // Disabled: the background square and nothing on it.
    const QImage disabled = Rendered(7, true);
    for (const QPoint& p : {QPoint(1, 1), QPoint(45, 50), QPoint(89, 89)})
        QCOMPARE(disabled.pixelColor(p), QColor(29, 31, 35));
    QCOMPARE(disabled.pixelColor(150, 50), QColor(Qt::black));
}

void TestEntranceGuard::buttonsHighlightUpToTheirEdges()
{
    EntranceGuardButton* open = m_door->OpenButton();
    EntranceGuardButton* close = m_door->CloseButton();
    const QImage normal = open->NormalPixmap().toImage();
    const QImage highlighted = open->HighlightedPixmap().toImage();
    QVERIFY(normal != highlighted);

    HoverAt(QPointF(45, 45));
    QTRY_VERIFY(open->isVisible() && close->isVisible());
    QVERIFY(!m_door->CancelButton()->isVisible());
    QCOMPARE(open->pixmap().toImage(), normal);

    HoverAt(QPointF(165, 39));  // the Open button's bottom-right corner
    QCOMPARE(open->pixmap().toImage(), highlighted);
    QCOMPARE(close->pixmap().toImage(), normal);
    HoverAt(QPointF(96, 56));
    QCOMPARE(open->pixmap().toImage(), normal);
    QCOMPARE(close->pixmap().toImage(), highlighted);

    QTest::mouseMove(m_view->viewport(), QPoint(400, 210));
    QTRY_VERIFY(!open->isVisible());
    QCOMPARE(close->pixmap().toImage(), normal);

    // A pressed door shows its Open button plain on the next move, even under the pointer.
    m_door->SetPressed(false);
    HoverAt(QPointF(120, 25));
    QCOMPARE(open->pixmap().toImage(), normal);
    HoverAt(QPointF(121, 25));
    QCOMPARE(open->pixmap().toImage(), highlighted);
}

void TestEntranceGuard::clicksOfAnOnlineDoor()
{
    QSignalSpy opened(m_door, &EntranceGuard::SignalOpenBtnClicked);
    QSignalSpy closed(m_door, &EntranceGuard::SignalCloseBtnClicked);
    QSignalSpy cancelled(m_door, &EntranceGuard::SignalCancelBtnClicked);
    QSignalSpy clicked(m_door, &EntranceGuard::SignalACSClicked);

    ClickAt(QPointF(110, 25));
    QCOMPARE(opened.count(), 1);
    ClickAt(QPointF(110, 65));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(clicked.count(), 0);
    ClickAt(QPointF(45, 45));
    QCOMPARE(clicked.count(), 1);
    // Where the hidden Cancel button lies, the click is one on the cell.
    ClickAt(QPointF(110, 92));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(closed.count(), 1);
}

void TestEntranceGuard::offlineDoorButtonsOnlyNotify()
{
    m_door->SetOnline(false);
    QSignalSpy opened(m_door, &EntranceGuard::SignalOpenBtnClicked);
    QSignalSpy closed(m_door, &EntranceGuard::SignalCloseBtnClicked);
    QSignalSpy clicked(m_door, &EntranceGuard::SignalACSClicked);

    ClickAt(QPointF(110, 25));
    ClickAt(QPointF(110, 65));
    QCOMPARE(opened.count() + closed.count() + clicked.count(), 0);
    QCOMPARE(NoticeTexts(), QStringList({"The current device is offline!", "The current device is offline!"}));

    ClickAt(QPointF(45, 45));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(NoticeTexts().size(), 2);
}

QTEST_MAIN(TestEntranceGuard)
#include "tst_entranceguard.moc"
