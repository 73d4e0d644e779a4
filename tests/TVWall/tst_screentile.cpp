// The layout records and the screen tile: record defaults and copies with bounded texts, the tile's
// press zones and signals, edge resizing, binding text, accepted drags and its context menu.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "TVWall/qtreewidgetex.h"
#include "TVWall/qtwndinfo.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "meridmodel/grouptreemodel.h"
#include "support/korvanetestenv.h"
#include "tvwallcanvasrig.h"

using namespace TvWallRig;

// Tests the plain records behind the canvas and the tile widget that shows one of them. Each test
// gets a new tile, 240 x 192 at (120, 96) in a parent widget, with a screen record of id 7 named
// Screen1. Mouse and drag events are sent straight to the tile, and signal spies catch what it
// reports: presses, moves, binding requests and menu choices. What the tile does depends on its
// record and on its binding mode, so several tests change these between events and check the
// outcome again.
class TestScreenTile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env.reset(new KorvaneTestEnv);
        m_parent.reset(new QWidget);
        m_parent->resize(800, 600);
        // The parent widget owns the tile and deletes it.
        m_tile = new QWidgetNormalWnd(m_parent.data());
        QTSCREENTSHOW_INFO record;
        record.nWndId = 7;
        TvWallSetText(record.szName, sizeof record.szName, QStringLiteral("Screen1"));
        // The record is a local that ends with init(), so the tile has to keep a copy;
        // ScreenInfo() gives access to that copy.
        m_tile->SetWndInfo(&record);
        m_tile->setGeometry(120, 96, 240, 192);
        m_parent->show();
        // The tests start only once the window is really on screen, since the edge drags convert
        // between tile and global positions.
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.data()));
    }
    void cleanup()
    {
        // Deletes the tile along with its parent while the environment still exists. m_tile is
        // stale from here until the next init() sets it.
        m_parent.reset();
        m_env.reset();
    }

    void recordsHaveDefaultsAndCopyWhole();
    void boundedTextNeverSplitsACharacter();
    void pressesEmitWithCtrlOnlyAlone();
    void bordersDoNothingWhereResizeIsBarred();
    void edgeDragHoldsOneCell_data();
    void edgeDragHoldsOneCell();
    void bindingAddsAndDropsTheSecondLine();
    void wrapsLongNamesAndShowsTipOnOverflow();
    void acceptsDragsAndTurnsWallDropsIntoBindings_data();
    void acceptsDragsAndTurnsWallDropsIntoBindings();
    void offersMenuByMode();
    void bindsWallsDraggedFromTheWallTree();

private:
    QScopedPointer<KorvaneTestEnv> m_env;
    QScopedPointer<QWidget> m_parent;
    // Not owned: m_parent deletes it, so it must not be deleted here or put into a smart pointer.
    QWidgetNormalWnd* m_tile = nullptr;
};

void TestScreenTile::recordsHaveDefaultsAndCopyWhole()
{
    const QTSCREENTSHOW_INFO screen;
    QCOMPARE(screen.nWndType, 1);
    QCOMPARE(screen.nWndId, 0);
    QVERIFY(!screen.bSelected && screen.rectWnd.isNull() && screen.rectRatio == QRectF(0, 0, 0, 0));
    QVERIFY(!screen.szName[0] && !screen.szDeviceId[0] && !screen.szDeviceName[0] && !screen.szOutputName[0]);
    // Outputs count from 0, so an unbound screen needs -1; a 0 would point to the first output.
    QCOMPARE(screen.nOutput, -1);
    QCOMPARE(screen.nBindType + screen.nBindMode, 0);
    QCOMPARE(screen.nReserved, 1);
    // -1 marks a screen that belongs to no fused group.
    QCOMPARE(screen.nCoalitionId, -1);
    QVERIFY(!screen.bHide);
    const QTCONNECTWND_INFO fused;
    QCOMPARE(fused.nWndType, 2);
    QCOMPARE(fused.nCount, 0);
    QVERIFY(!fused.szTitle[0]);

    QTSCREENTSHOW_INFO member;
    member.nCoalitionId = 3;
    member.nOutput = 0;
    // This is 2^53 + 1, the first whole number a double cannot hold. An id that went through a
    // double on its way would come back ending in 2.
    TvWallSetText(member.szDeviceId, sizeof member.szDeviceId, QStringLiteral("9007199254740993"));
    QTSCREENTSHOW_INFO copy;
    // Assigned in a separate statement on purpose: written as an initialisation it would call the
    // copy constructor, which the next line covers.
    copy = member;
    const QTSCREENTSHOW_INFO constructed(member);
    // The cast gives both pointers the same const type, without which the list in braces would
    // have no single element type.
    for (const QTSCREENTSHOW_INFO* r : {static_cast<const QTSCREENTSHOW_INFO*>(&copy), &constructed}) {
        QCOMPARE(r->nCoalitionId, 3);
        QCOMPARE(r->nOutput, 0);
        QCOMPARE(TvWallText(r->szDeviceId), QStringLiteral("9007199254740993"));
    }
    // Through the base's assignment too, as the tile copies a record it is given.
    QTWNDINFO_BASE& base = copy;
    QTSCREENTSHOW_INFO other;
    other.nCoalitionId = 5;
    // Both sides have the base type here, yet the whole record must come across: copy held group 3
    // from the assignment above and must now hold 5.
    base = static_cast<const QTWNDINFO_BASE&>(other);
    QCOMPARE(copy.nCoalitionId, 5);

    QTCONNECTWND_INFO group;
    group.nCount = 4;
    // Ids 10 to 13, so the last one shows that the array is copied to its end.
    for (int i = 0; i < 4; ++i)
        group.nWndIds[i] = 10 + i;
    TvWallSetText(group.szTitle, sizeof group.szTitle, QStringLiteral("Lobby"));
    QTCONNECTWND_INFO groupCopy;
    groupCopy = group;
    QCOMPARE(groupCopy.nCount, 4);
    QCOMPARE(groupCopy.nWndIds[3], 13);
    QCOMPARE(TvWallText(groupCopy.szTitle), QStringLiteral("Lobby"));
}

void TestScreenTile::boundedTextNeverSplitsACharacter()
{
    QTSCREENTSHOW_INFO record;
    TvWallSetText(record.szName, sizeof record.szName, QString(300, QLatin1Char('a')));
    // 255 characters and the closing zero fill the buffer. The u suffix matches the unsigned
    // result of qstrlen, as QCOMPARE wants equal types.
    QCOMPARE(qstrlen(record.szName), 255u);
    // 100 characters of three bytes: 85 fit whole into 255 bytes.
    TvWallSetText(record.szName, sizeof record.szName, QString(100, QChar(0x4E2D)));
    QCOMPARE(TvWallText(record.szName), QString(85, QChar(0x4E2D)));
    // This letter takes two bytes in UTF-8. The 15 that are kept make 30 bytes; a 16th would need
    // 32 and the closing zero, more than the field holds.
    TvWallSetText(record.szDeviceId, sizeof record.szDeviceId, QStringLiteral("\u00e9").repeated(20));
    QCOMPARE(TvWallText(record.szDeviceId), QStringLiteral("\u00e9").repeated(15));
}

void TestScreenTile::pressesEmitWithCtrlOnlyAlone()
{
    QSignalSpy pressed(m_tile, &QWidgetResize::sgnHandleWnd);
    // The spy's arguments are window type, window id, position, button and the Ctrl flag.
    const QPoint mid(120, 96);
    SendMouse(m_tile, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(m_tile, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
    // Ctrl together with Shift counts as no Ctrl: the flag is set only when Ctrl is the one
    // modifier held.
    SendMouse(m_tile, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier | Qt::ShiftModifier);
    SendMouse(m_tile, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
    SendMouse(m_tile, QEvent::MouseButtonPress, mid, Qt::RightButton, Qt::RightButton);
    QCOMPARE(pressed.count(), 3);
    // The position is in the parent's coordinates: (120, 96) inside the tile plus the tile's own
    // corner (120, 96) gives (240, 192). Button 0 is the left one.
    QCOMPARE(pressed[0], QVariantList({1, 7, QPoint(240, 192), 0, true}));
    QCOMPARE(pressed[1].last().toBool(), false);
    // The right button is reported as 1.
    QCOMPARE(pressed[2].at(3).toInt(), 1);
    // The right press has had no release, yet the tile is idle, so a right press starts no drag.
    QCOMPARE(m_tile->MouseStateNow(), int(QWidgetResize::MouseIdle));

    QSignalSpy moved(m_tile, &QWidgetResize::sgnMoveWnd);
    SendMouse(m_tile, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    // A move event has no button that caused it; the held button goes into the last argument.
    SendMouse(m_tile, QEvent::MouseMove, mid + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(m_tile, QEvent::MouseButtonRelease, mid + QPoint(5, 0), Qt::LeftButton, Qt::NoButton);
    // A drag of the whole tile reports twice: 0 while it moves and 1 when the button is let go.
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved[0].at(0).toInt(), 0);
    QCOMPARE(moved[1].at(0).toInt(), 1);
}

void TestScreenTile::bordersDoNothingWhereResizeIsBarred()
{
    QSignalSpy pressed(m_tile, &QWidgetResize::sgnHandleWnd);
    // Five pixels inside the right edge, a spot where a press would otherwise start a resize.
    const QPoint rightBorder(240 - 5, 96);
    // A member of a fused group may not be resized on its own.
    m_tile->ScreenInfo()->nCoalitionId = 2;
    SendMouse(m_tile, QEvent::MouseButtonPress, rightBorder, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_tile->MouseStateNow(), int(QWidgetResize::MouseIdle));
    // Back to unfused, so that the second press is stopped by the binding mode alone.
    m_tile->ScreenInfo()->nCoalitionId = -1;
    m_tile->SetBindMode(1);
    SendMouse(m_tile, QEvent::MouseButtonPress, rightBorder, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_tile->MouseStateNow(), int(QWidgetResize::MouseIdle));
    // A press on a barred border is not passed on as an ordinary press either.
    QCOMPARE(pressed.count(), 0);
    // Drags in binding mode send no move.
    QSignalSpy moved(m_tile, &QWidgetResize::sgnMoveWnd);
    SendMouse(m_tile, QEvent::MouseButtonPress, QPoint(120, 96), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_tile, QEvent::MouseMove, QPoint(150, 96), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(moved.count(), 0);
}

void TestScreenTile::edgeDragHoldsOneCell_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("geometry");
    // 240 - 200 would leave a width of 40, so it stops at 121, one cell of 120 and a pixel.
    QTest::newRow("right edge 200 left") << QPoint(235, 96) << QPoint(-200, 0) << QRect(120, 96, 121, 192);
    // 192 - 100 would leave 92, so the height stops at 97, one cell of 96 and a pixel.
    QTest::newRow("bottom edge up to 96") << QPoint(120, 187) << QPoint(0, -100) << QRect(120, 96, 240, 97);
    // A corner changes both sides at once: 240 + 30 = 270 and 192 + 20 = 212.
    QTest::newRow("bottom-right corner out") << QPoint(235, 187) << QPoint(30, 20) << QRect(120, 96, 270, 212);
    // The left edge moves from 120 to 60 and the width grows by the same 60, so the right edge
    // stays where it was.
    QTest::newRow("left edge out") << QPoint(5, 96) << QPoint(-60, 0) << QRect(60, 96, 300, 192);
}

void TestScreenTile::edgeDragHoldsOneCell()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, offset);
    QSignalSpy moved(m_tile, &QWidgetResize::sgnMoveWnd);
    SendMouse(m_tile, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_tile->MouseStateNow(), int(QWidgetResize::MouseResizing));
    // Kept in global coordinates because the tile moves under the pointer. In the left edge row
    // the move arrives at x = -55 in the tile, but after the tile has shifted by 60 the release at
    // the same global point is x = 5.
    const QPoint global = m_tile->mapToGlobal(press) + offset;
    SendMouse(m_tile, QEvent::MouseMove, m_tile->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton);
    QTEST(m_tile->geometry(), "geometry");
    // The record follows the widget during the drag, before the button is released.
    QCOMPARE(m_tile->ScreenInfo()->rectWnd, m_tile->geometry());
    SendMouse(m_tile, QEvent::MouseButtonRelease, m_tile->mapFromGlobal(global), Qt::LeftButton, Qt::NoButton);
    // Unlike a move of the whole tile, a resize reports once, on release, with the code 2.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0].at(0).toInt(), 2);
    // The geometry from before the drag is still available after the release.
    QCOMPARE(m_tile->GetPressGeometry(), QRect(120, 96, 240, 192));
}

void TestScreenTile::bindingAddsAndDropsTheSecondLine()
{
    // The id is 2^32 + 1, which would shrink to 1 if any step kept only 32 bits. The output name 3
    // goes with the index 2, as the index counts from 0.
    m_tile->SetBinding(QStringLiteral("Decoder A"), QStringLiteral("3"), Q_INT64_C(4294967297), 2);
    const QTSCREENTSHOW_INFO* info = m_tile->ScreenInfo();
    // The binding goes into the name itself, as a second line made of device name, dash and output
    // name.
    QCOMPARE(TvWallText(info->szName), QStringLiteral("Screen1\nDecoder A-3"));
    QCOMPARE(TvWallText(info->szDeviceId), QStringLiteral("4294967297"));   // the full 64-bit id
    QCOMPARE(info->nOutput, 2);
    QCOMPARE(TvWallText(info->szDeviceName), QStringLiteral("Decoder A"));
    m_tile->ClearBinding();
    // Only the line added by the binding is cut off; the screen's own name must remain.
    QCOMPARE(TvWallText(info->szName), QStringLiteral("Screen1"));
    QVERIFY(!info->szDeviceId[0] && !info->szDeviceName[0] && !info->szOutputName[0]);
    QCOMPARE(info->nOutput, -1);
    QCOMPARE(m_tile->DisplayText(), QStringLiteral("Screen1"));
}

void TestScreenTile::wrapsLongNamesAndShowsTipOnOverflow()
{
    // Shrinks the tile to a single cell so that the name has to wrap.
    m_tile->setGeometry(120, 96, 120, 96);
    const QString longName = QStringLiteral("A rather long screen name for a narrow tile");
    m_tile->SetDisplayText(longName);
    const QStringList lines = m_tile->DisplayText().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    // Joined without the breaks the lines give the name back, so wrapping drops no character, not
    // even a space at a break.
    QCOMPARE(lines.join(QString()), longName);
    const QFontMetrics metrics(m_tile->font());
    // Each break follows the shortest prefix wider than 90 percent of the tile.
    for (const QString& line : lines)
        QVERIFY(metrics.horizontalAdvance(line.left(line.size() - 1)) <= 120 * 0.9);
    QVERIFY(!m_tile->TextOverflows());
    // Far too much text for a cell of 120 x 96 even when wrapped, so here the tile has to report
    // an overflow.
    m_tile->SetDisplayText(QString(400, QLatin1Char('W')));
    QVERIFY(m_tile->TextOverflows());
}

void TestScreenTile::acceptsDragsAndTurnsWallDropsIntoBindings_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariantList>("binding");   // empty: no binding request
    // The payload has three lines: name, id and a number. The binding request carries the tile's
    // id, the name, the fixed word TVWall and the two numbers.
    QTest::newRow("wall") << "TVWallTree-DragDrop" << QByteArray("Wall 2\n1001\n0") << true
                          << QVariantList({7, QStringLiteral("Wall 2"), QStringLiteral("TVWall"), 1001, 0});
    // One line is missing, so the text cannot be taken apart. The request is still sent, with an
    // empty name and -1 for both numbers.
    QTest::newRow("wall, bad text") << "TVWallTree-DragDrop" << QByteArray("Wall 2\n1001") << true
                                    << QVariantList({7, QString(), QStringLiteral("TVWall"), -1, -1});
    // The tile lets this format in but makes no binding request of its own from it.
    QTest::newRow("video window") << "VideoWindow-Dragdrop" << QByteArray("x") << true << QVariantList();
    QTest::newRow("other") << "text/plain" << QByteArray("x") << false << QVariantList();
}

void TestScreenTile::acceptsDragsAndTurnsWallDropsIntoBindings()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    QFETCH(QVariantList, binding);
    QMimeData data;
    data.setData(format, payload);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts out as not accepted, so a true result can only come from the tile's handler.
    enter.ignore();
    QApplication::sendEvent(m_tile, &enter);
    QTEST(enter.isAccepted(), "accepted");
    QSignalSpy bind(m_tile, &QWidgetResize::sgnBindDevice);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent even after a refused enter, which a real drag would not do, so the drop handler has to
    // check the format itself.
    QApplication::sendEvent(m_tile, &drop);
    if (binding.isEmpty()) {
        QCOMPARE(bind.count(), 0);
        return;
    }
    QCOMPARE(bind.count(), 1);
    // Compared one by one after conversion, because the table holds plain ints where the signal
    // may carry wider numbers.
    QCOMPARE(bind[0].at(0).toInt(), binding[0].toInt());
    QCOMPARE(bind[0].at(1).toString(), binding[1].toString());
    QCOMPARE(bind[0].at(2).toString(), binding[2].toString());
    QCOMPARE(bind[0].at(3).toLongLong(), binding[3].toLongLong());
    QCOMPARE(bind[0].at(4).toLongLong(), binding[4].toLongLong());
}

void TestScreenTile::offersMenuByMode()
{
    // Builds a new menu on each call, since its entries depend on the tile's state at that moment.
    // The caller owns the menu, so it is deleted here after the texts are read.
    auto texts = [this]() {
        QScopedPointer<QMenu> menu(m_tile->CreateContextMenu());
        QStringList result;
        for (QAction* action : menu->actions())
            result << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return result;
    };
    QCOMPARE(texts(), QStringList({"Rename", "Delete", "Fuse"}));
    m_tile->ScreenInfo()->nCoalitionId = 1;
    QCOMPARE(texts(), QStringList({"Rename", "Delete", "Unfuse"}));
    // The tile is still in group 1, but the binding mode comes first and replaces the whole menu.
    m_tile->SetBindMode(1);
    // With nothing bound the entry is shown but disabled.
    QCOMPARE(texts(), QStringList({"Cancel Bind (off)"}));
    m_tile->SetBinding(QStringLiteral("Matrix"), QStringLiteral("1"), 1001, 0);
    QCOMPARE(texts(), QStringList({"Cancel Bind"}));
    QSignalSpy menu(m_tile, &QWidgetNormalWnd::sgnWndRightMenu);
    QScopedPointer<QMenu> shown(m_tile->CreateContextMenu());
    // Triggers the action without opening the menu, which would block the test.
    shown->actions().first()->trigger();
    QCOMPARE(menu.count(), 1);
    // The signal carries the action code, 4 for Cancel Bind, and the id of the tile.
    QCOMPARE(menu[0], QVariantList({4, 7}));
}

void TestScreenTile::bindsWallsDraggedFromTheWallTree()
{
    QTreeWidgetEx tree;
    auto* top = new QTreeWidgetItem(QStringList(QStringLiteral("TV Wall")));
    tree.addTopLevelItem(top);
    // The line break in the name is deliberate: line breaks separate the parts of the drag text,
    // so one inside a name would add a part.
    auto* wall = new QTreeWidgetItem(QStringList(QStringLiteral("Lobby\nwall")));
    // The item keeps the id under UserRole and the second number under the role after it; the drag
    // text is made from both.
    wall->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(1001));
    wall->setData(0, Qt::UserRole + 1, 2);
    top->addChild(wall);
    // The top item has no data set, and both numbers then read as 0.
    QCOMPARE(QTreeWidgetEx::WallDragText(top), QStringLiteral("TV Wall\n0\n0"));
    // The break is taken out of the name, so the text still has exactly three lines.
    QCOMPARE(QTreeWidgetEx::WallDragText(wall), QStringLiteral("Lobbywall\n1001\n2"));

    // No QDrag takes over the data here, so the test has to delete it.
    QScopedPointer<QMimeData> data(QTreeWidgetEx::CreateWallMimeData(wall));
    QSignalSpy bind(m_tile, &QWidgetResize::sgnBindDevice);
    // A move action this time, where the table test uses a copy; the tile must take both.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_tile, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_tile, &drop);
    QCOMPARE(bind.count(), 1);
    // Shows that the text written by the tree is read back by the tile, so a change of the format
    // must be made on both sides.
    QCOMPARE(bind[0].at(1).toString(), QStringLiteral("Lobbywall"));
    QCOMPARE(bind[0].at(3).toLongLong(), Q_INT64_C(1001));
    QCOMPARE(bind[0].at(4).toLongLong(), Q_INT64_C(2));
}

QTEST_MAIN(TestScreenTile)
#include "tst_screentile.moc"
