// The hot-zone marker on a map scene, driven through a view with mouse and key events: renaming in place with
// its name rules, dragging in the editor (kept inside the map), no dragging on the live map, double-click
// entry, the close button, hover enlargement and the link to a map of the register.

#include <memory>

#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolTip>
#include <QtTest>

#include "Emap/closeitem.h"
#include "Emap/emapscene.h"
#include "Emap/mapmarker.h"
#include "Emap/textitem.h"
#include "mapviewmouse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
// A window with a 400 x 300 map at scale 1 and, beside it, a field that can take the focus.
struct MapWindow : MapViewMouse
{
    MapWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        view = new QGraphicsView(&scene, &window);
        other = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        QPixmap picture(400, 300);
        picture.fill(Qt::darkGreen);
        scene.SetBackground(picture);
        view->setFixedSize(420, 320);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    EMapScene scene;
    QLineEdit* other = nullptr;
};

// Types the text character by character as a keyboard would, for any character.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QLineEdit* Editor(mapMarker& marker)
{
    return qobject_cast<QLineEdit*>(marker.Label()->EditorWidget());
}
} // namespace

class TestMapMarker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void renameInPlace_data();
    void renameInPlace();
    void typedNamesKeepTheRules();
    void focusLeavingTheEditorAcceptsTheName();
    void dragInTheEditorOnly();
    void doubleClickEntersInBothModes();
    void closeButtonClicksOnlyWhenReleasedOnIt();
    void hoverEnlargesAndLiftsTheLabel();
    void linkTakesTheRegisteredNameAndPicture();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MapWindow> m_map;
};

void TestMapMarker::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_map.reset(new MapWindow);
    QVERIFY(QTest::qWaitForWindowActive(&m_map->window));
}

void TestMapMarker::cleanup()
{
    m_map.reset();
    m_env.reset();
}

void TestMapMarker::renameInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("confirmed") << "Floor 2" << int(Qt::Key_Return) << "Floor 2";
    QTest::newRow("enter key") << "Floor 2" << int(Qt::Key_Enter) << "Floor 2";
    QTest::newRow("trimmed") << "  Floor 2 " << int(Qt::Key_Return) << "Floor 2";
    QTest::newRow("escape keeps") << "Floor 2" << int(Qt::Key_Escape) << "Hall";
    QTest::newRow("empty keeps") << "" << int(Qt::Key_Return) << "Hall";
    QTest::newRow("blank keeps") << "   " << int(Qt::Key_Return) << "Hall";
    QTest::newRow("unchanged") << "Hall" << int(Qt::Key_Return) << "Hall";
    // Shown as typed, not read as markup.
    QTest::newRow("entity-like") << "R&amp;D" << int(Qt::Key_Return) << "R&amp;D";
}

void TestMapMarker::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, name);
    auto* marker = new mapMarker(QStringLiteral("Hall"), QStringLiteral("/m/Image_1.png"), true);
    m_map->scene.addItem(marker);
    marker->setPos(200, 150);

    marker->StartNameEdit();
    QLineEdit* edit = Editor(*marker);
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), QStringLiteral("Hall"));
    QCOMPARE(edit->selectedText(), QStringLiteral("Hall"));
    QTRY_VERIFY(edit->hasFocus());
    // A second editor is not opened over the first.
    QVERIFY(marker->Label()->StartEdit(QStringLiteral("x")) == nullptr);
    QCOMPARE(Editor(*marker), edit);

    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(marker->GetName(), name);
    QCOMPARE(marker->Label()->toPlainText(), name);
    QVERIFY(Editor(*marker) == nullptr);
    // The label stays centred above the picture.
    const QRectF label = marker->Label()->boundingRect();
    QCOMPARE(marker->Label()->pos(), QPointF(-label.width() / 2, -34 - 6 - label.height()));
}

void TestMapMarker::typedNamesKeepTheRules()
{
    auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), true);
    m_map->scene.addItem(marker);
    marker->StartNameEdit();
    QLineEdit* edit = Editor(*marker);
    QVERIFY(edit != nullptr);

    struct Case
    {
        QString typed;
        QString kept;
    };
    const QString chinese = QString::fromUtf8("\xe4\xb8\xad");   // 3 bytes in UTF-8
    const QList<Case> cases = {
        {QString(40, QLatin1Char('a')), QString(31, QLatin1Char('a'))},
        {QString(12, chinese.at(0)), QString(10, chinese.at(0))},
        {QStringLiteral("a\"#$*/:<>?\\|b"), QStringLiteral("ab")},
        {QString::fromUtf8("\xce\xb1\xce\xb2 (x)-[y]_1.~"), QString::fromUtf8("\xce\xb1\xce\xb2 (x)-[y]_1.~")},
        // Latin-1 letters and characters above U+9FA5 (a Hangul syllable) are refused.
        {QString::fromUtf8("\xc3\xa9\xea\xb0\x80z"), QStringLiteral("z")},
    };
    for (const Case& c : cases) {
        edit->clear();
        Type(edit, c.typed);
        QCOMPARE(edit->text(), c.kept);
    }

    // What the editor left out is said under it: the refused character, or where the name was cut.
    QToolTip::hideText();
    edit->setText(QStringLiteral("Hall"));
    Type(edit, QStringLiteral("/"));
    QCOMPARE(edit->text(), QStringLiteral("Hall"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A name cannot hold /: it was left out."));
    QToolTip::hideText();
    edit->setText(QString(31, QLatin1Char('a')));
    Type(edit, QStringLiteral("b"));
    QTRY_COMPARE(QToolTip::text(),
                 QStringLiteral("A name holds at most 31 bytes: it was cut to \"%1\".").arg(QString(31, QLatin1Char('a'))));
    QToolTip::hideText();

    // Typing in the middle of a full name: what does not fit is cut from the end, the cursor stays put.
    edit->setText(QString(31, QLatin1Char('a')));
    edit->setCursorPosition(5);
    QTest::keyClicks(edit, QStringLiteral("bc"));
    QCOMPARE(edit->text(), QStringLiteral("aaaaabc") + QString(24, QLatin1Char('a')));
    QCOMPARE(edit->cursorPosition(), 7);
}

void TestMapMarker::focusLeavingTheEditorAcceptsTheName()
{
    auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), true);
    m_map->scene.addItem(marker);
    marker->StartNameEdit();
    QLineEdit* edit = Editor(*marker);
    QVERIFY(edit != nullptr);
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("Lobby"));
    m_map->other->setFocus();
    QTRY_COMPARE(marker->GetName(), QStringLiteral("Lobby"));
    QVERIFY(Editor(*marker) == nullptr);
}

void TestMapMarker::dragInTheEditorOnly()
{
    auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), true);
    auto* live = new mapMarker(QStringLiteral("Yard"), QString(), false);
    m_map->scene.addItem(marker);
    m_map->scene.addItem(live);
    marker->setPos(200, 150);
    live->setPos(100, 250);
    QVERIFY(live->CloseButton() == nullptr);

    // A press hides the close button; a move shorter than the drag distance leaves the marker where it was.
    const QPointF grip(200, 130);
    m_map->Press(grip);
    QVERIFY(!marker->CloseButton()->isVisible());
    const int small = QApplication::startDragDistance() - 1;
    m_map->Drag(grip + QPointF(small, 0));
    QCOMPARE(marker->pos(), QPointF(200, 150));
    m_map->Release(grip + QPointF(small, 0));
    QVERIFY(marker->CloseButton()->isVisible());
    QCOMPARE(marker->pos(), QPointF(200, 150));

    // A longer move drags it by the pointer's way.
    m_map->Press(grip);
    m_map->Drag(grip + QPointF(40, 30));
    QCOMPARE(marker->pos(), QPointF(240, 180));
    // Beyond the map's edge it stops at the edge.
    m_map->Drag(QPointF(395, 299));
    QCOMPARE(marker->pos(), QPointF(395, 300));
    m_map->Release(QPointF(395, 299));
    QVERIFY(marker->CloseButton()->isVisible());

    // On the live map a press and a move neither move the marker nor start anything.
    m_map->Press(QPointF(100, 230));
    m_map->Drag(QPointF(160, 200));
    m_map->Release(QPointF(160, 200));
    QCOMPARE(live->pos(), QPointF(100, 250));
}

void TestMapMarker::doubleClickEntersInBothModes()
{
    for (const bool editable : {true, false}) {
        auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), editable);
        m_map->scene.addItem(marker);
        marker->setPos(200, 150);
        QSignalSpy enter(marker, &mapMarker::needEnter);
        QTest::mouseDClick(m_map->view->viewport(), Qt::LeftButton, Qt::NoModifier, m_map->At(QPointF(200, 130)));
        QCOMPARE(enter.count(), 1);
        QCOMPARE(marker->pos(), QPointF(200, 150));
        delete marker;
    }
}

void TestMapMarker::closeButtonClicksOnlyWhenReleasedOnIt()
{
    auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), true);
    m_map->scene.addItem(marker);
    marker->setPos(200, 150);
    QSignalSpy deleted(marker, &mapMarker::needDelete);
    const QPointF button = marker->mapToScene(marker->CloseButton()->pos());

    m_map->Press(button);
    m_map->Release(button + QPointF(30, 30));
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(marker->pos(), QPointF(200, 150));

    m_map->Press(button);
    m_map->Release(button + QPointF(2, 2));
    QCOMPARE(deleted.count(), 1);
}

void TestMapMarker::hoverEnlargesAndLiftsTheLabel()
{
    auto* marker = new mapMarker(QStringLiteral("Hall"), QString(), false);
    m_map->scene.addItem(marker);
    marker->setPos(200, 150);
    const qreal height = marker->Label()->boundingRect().height();
    m_map->Hover(QPointF(50, 50));
    m_map->Hover(QPointF(200, 130));
    QTRY_VERIFY(marker->IsEnlarged());
    QCOMPARE(marker->Label()->pos().y(), -38 - 6 - height);
    m_map->Hover(QPointF(50, 50));
    QTRY_VERIFY(!marker->IsEnlarged());
    QCOMPARE(marker->Label()->pos().y(), -34 - 6 - height);
}

void TestMapMarker::linkTakesTheRegisteredNameAndPicture()
{
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    auto* maps = dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    TalClientApp().m_pDeviceManager = maps;
    QVERIFY(maps->AddEmapItem(-1, 1, 1, "Car Park", "/m/Emap_4.xml", "/m/Image_4.png") > 0);
    std::vector<MeridLogic::EmapInfo_t> list;
    maps->GetEmapList(list);
    QCOMPARE(list.size(), size_t(1));

    mapMarker marker(QStringLiteral("Zone"), QStringLiteral("/m/Image_1.png"), true);
    marker.SetMapId(-1);
    marker.SetMapId(list[0].m_id + 100);   // a map the register does not hold
    QCOMPARE(marker.GetMapId(), list[0].m_id + 100);
    QCOMPARE(marker.GetName(), QStringLiteral("Zone"));
    QCOMPARE(marker.GetPicturePath(), QStringLiteral("/m/Image_1.png"));
    marker.SetMapId(list[0].m_id);
    QCOMPARE(marker.GetName(), QStringLiteral("Car Park"));
    QCOMPARE(marker.Label()->toPlainText(), QStringLiteral("Car Park"));
    QCOMPARE(marker.GetPicturePath(), QStringLiteral("/m/Image_4.png"));

    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
}

QTEST_MAIN(TestMapMarker)
#include "tst_mapmarker.moc"
