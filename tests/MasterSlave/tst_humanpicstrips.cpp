// The face and human-trait picture strips offscreen: records handed over as the live dialog does become
// items placed with the strips' gaps, the 21st drops the oldest, clicks are numbered by the strip's picture
// counter, a double click does nothing, Clear empties both strips, Attributes shows the attribute column,
// the trait strip's wheel scrolls sideways; and the records the strips read.

#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/graphicshorizontallylayout.h"
#include "MasterSlave/humanattributecolumn.h"
#include "MasterSlave/humanfacepiclistitem.h"
#include "MasterSlave/humanfaceshowview.h"
#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humantraitpicinfo.h"
#include "MasterSlave/humantraitpiclistitem.h"
#include "MasterSlave/humantraitshowview.h"
#include "MasterSlave/humantraitthumbnail.h"
#include "MasterSlave/pixloadthread.h"
#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsimpletextitem.h"
#include "support/korvanetestenv.h"

// Lets the tests read the visible item indexes out of the QVariant that a signal spy records.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Counts destroyed items, so a test can see a deletion without touching the dead pointer.
int g_itemsGone = 0;

// A trait item of the usual size whose destructor reports itself; it shows that the layout deletes
// the item it drops and does not merely unlink it.
class CountedTraitItem : public HumanTraitPicListItem
{
public:
    CountedTraitItem()
        : HumanTraitPicListItem(0, 0, 192, 284, 1)
    {
    }
    ~CountedTraitItem() override { ++g_itemsGone; }
};

// Both look helpers convert to the same format, because QImage counts images of different formats
// as unequal even when they look the same.
QImage ButtonLook(PixmapButtonEx* button)
{
    return button->GroupPixmap(true, PixmapButtonEx::SlotNormal).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The path is relative, so it depends on the current directory of the process.
QImage SkinLook(const char* name)
{
    return QPixmap(QStringLiteral("./Skin/theme1/real/HumanTrait/") + QLatin1String(name))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestHumanPicStrips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void recordsStartEmptyAndReadTimes();
    void rowAndColumnPlaces();
    void twentyFirstItemDropsTheOldest();
    void firstRecordAfterClearShowsNumberZero();
    void clickGivesPictureNumber_data();
    void clickGivesPictureNumber();
    void doubleClickDoesNothing();
    void clearEmptiesBothStrips();
    void attributesToggleShowsTheColumn();
    void traitStripWheelScrollsSideways();

private:
    // A record of the given kind whose pictures are files in the configuration folder.
    HumanTraitPicInfo_t Record(int key, int kind);
    // Hands count records to the strip one by one, numbering them with the counter as the live dialog does.
    void Feed(HumanPicThumbnail& strip, int64_t& counter, HumanTraitPicMap& map, int count, int kind);

    // One environment serves all test functions; init() resets only the picture counters and the
    // language between them.
    std::unique_ptr<KorvaneTestEnv> m_env;
    // Handed out by the environment and not owned here; not to be used after cleanupTestCase().
    QSystem* m_system = nullptr;
    // Bare file names; Record() sets the folder separately.
    QString m_person;
    QString m_face;
};

void TestHumanPicStrips::initTestCase()
{
    qRegisterMetaType<std::vector<int>>();
    m_env = std::make_unique<KorvaneTestEnv>();
    m_system = m_env->UseAsProgramFolder();
    QDir().mkpath(m_env->ConfigDir() + QStringLiteral("/HumanTrait/Gate"));
    m_person = QStringLiteral("person.jpg");
    m_face = QStringLiteral("face.jpg");
    // The tests expect this picture at its own 50 x 254 size, so the centring offsets checked
    // later can be worked out from a width of 50.
    QImage person(50, 254, QImage::Format_RGB32);
    person.fill(Qt::darkGreen);
    QVERIFY(person.save(m_env->ConfigDir() + QStringLiteral("/HumanTrait/Gate/") + m_person, "JPG"));
    // Smaller than it is shown: the face strip is expected to scale it from 120 up to 192 pixels
    // square.
    QImage face(120, 120, QImage::Format_RGB32);
    face.fill(Qt::darkYellow);
    QVERIFY(face.save(m_env->ConfigDir() + QStringLiteral("/HumanTrait/Gate/") + m_face, "JPG"));
}

void TestHumanPicStrips::cleanupTestCase()
{
    // The load threads go before the environment, because the pictures they read lie in its
    // folder.
    PixLoadThread::DestroyPicLoadThreads();
    m_env.reset();
}

void TestHumanPicStrips::init()
{
    // The counters outlive a test function. Without the reset, the picture numbers of one test
    // would depend on the tests run before it.
    HumanTraitSequence::Reset();
    // The attributes test leaves the language at Chinese, so it is set back here for each test.
    m_system->m_SettingsInfo.LanguageCode = QStringLiteral("en");
}

HumanTraitPicInfo_t TestHumanPicStrips::Record(int key, int kind)
{
    HumanTraitPicInfo_t record;
    record.iSeq = key;
    record.iDetectObject = kind;
    // The key modulo 60 gives the seconds, which keeps the time valid for large keys: key 0 reads
    // 10:20:00 and key 61 reads 10:20:01.
    record.SetTimeText(QStringLiteral("2024-03-05 10:20:%1").arg(key % 60, 2, 10, QLatin1Char('0')));
    record.SetDir(m_env->ConfigDir() + QStringLiteral("/HumanTrait/Gate"));
    // Only a pure face record has the face as its main picture; the other kinds show the person
    // and carry the face beside it.
    record.SetPicture(kind == HumanTraitPicInfo_t::ObjectFace ? m_face : m_person);
    record.SetFacePicture(m_face);
    record.stuAttriInfo = HumanAttributes::HumanAttributesInfo();
    // Colour 5 and hat 2 are the values the attributes test expects to read as "Red" and "Has Hat"
    // in English.
    record.stuAttriInfo.iUpperColor = 5;
    record.stuAttriInfo.iHat = 2;
    return record;
}

// The counter is taken by reference, so the strip's own sequence moves on. It is raised only after
// the record is handed over: the strip announces the newest picture by the number the counter has
// at that moment, which makes the first one 0.
void TestHumanPicStrips::Feed(HumanPicThumbnail& strip, int64_t& counter, HumanTraitPicMap& map, int count,
                              int kind)
{
    for (int i = 0; i < count; ++i) {
        const int key = int(counter);
        map[key] = Record(key, kind);
        // Keys rise with the counter, so the first entry is the oldest. With keys 0 to 20 in the
        // map, key 0 goes and 1 to 20 stay.
        if (map.size() > 20)
            map.erase(map.begin());
        strip.SetPictureMap(map);
        ++counter;
    }
}

void TestHumanPicStrips::recordsStartEmptyAndReadTimes()
{
    const HumanTraitPicInfo_t fresh;
    QCOMPARE(fresh.iReserved1, 1);
    QCOMPARE(fresh.iReserved2, 0);
    QCOMPARE(fresh.iReserved3, 1);
    QCOMPARE(fresh.szDir[0], '\0');
    QCOMPARE(fresh.szName[0], '\0');
    QCOMPARE(fresh.stuAttriInfo.iUpperColor, 0);
    QCOMPARE(fresh.stuAttriInfo.iUpperType, 0);

    HumanTraitPicInfo_t record;
    // Month 13 and hour 99 must give the invalid mark and not roll over into a later date. The
    // same record then takes a valid time, so the mark does not stick.
    record.SetTimeText(QStringLiteral("2024-13-40 99:00:00"));
    QCOMPARE(record.tTime, HumanTraitPicInfo_t::kInvalidTime);
    record.SetTimeText(QStringLiteral("2024-03-05 10:20:30"));
    // The expected value is built as local time, so the test holds in any time zone.
    QCOMPARE(record.tTime, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)).toSecsSinceEpoch());
    QCOMPARE(HumanPicTimeText(record), QStringLiteral("2024-03-05 10:20:30"));
    record.SetDir(QStringLiteral("/data/HumanTrait/Gate"));
    // The folder is stored with backslashes, and HumanPicPath() turns them back into slashes when
    // it joins the file name.
    QCOMPARE(QByteArray(record.szDir), QByteArray("\\data\\HumanTrait\\Gate"));
    QCOMPARE(HumanPicPath(record, QStringLiteral("a.jpg")), QStringLiteral("/data/HumanTrait/Gate/a.jpg"));
    // A name longer than its field is cut before a character, never inside one.
    record.SetName(QString(300, QChar(0x4E2D)));
    // This character takes three bytes in UTF-8, so the 300 characters need 900 bytes; the 255
    // that are kept hold exactly 85 whole characters.
    QCOMPARE(QByteArray(record.szName).size(), 255);
    QCOMPARE(QString::fromUtf8(record.szName), QString(85, QChar(0x4E2D)));
}

void TestHumanPicStrips::rowAndColumnPlaces()
{
    HumanTraitShowView row;
    row.resize(800, 320);
    auto* rowLayout = new GraphicsHorizontallyLayout(GraphicsHorizontallyLayout::Row, &row);
    // Without margins the first item stands at 0, and the places below are pure multiples of the
    // step.
    rowLayout->SetScenceMargins(0, 0, 0, 0);
    row.SetLayout(rowLayout);
    QSignalSpy shown(rowLayout, &GraphicsHorizontallyLayout::SignalVisibleItemChange);
    rowLayout->Relayout();
    // An empty strip still reports its visible items once, as an empty list.
    QCOMPARE(shown.count(), 1);
    QVERIFY(shown.last().at(0).value<std::vector<int>>().empty());

    QList<QGraphicsItem*> traits;
    for (int i = 0; i < 3; ++i) {
        traits << new HumanTraitPicListItem(0, 0, 192, 284, 1);
        QCOMPARE(rowLayout->AddItem(traits.last()), i);
    }
    // Adding an item that is already in the layout returns its existing index and adds no second
    // entry.
    QCOMPARE(rowLayout->AddItem(traits.first()), 0);
    QCOMPARE(rowLayout->Count(), 3);
    // Checked before Relayout(), which brings the width from 617 to 603; the order of these lines
    // matters.
    QCOMPARE(row.scene()->sceneRect().width(), 617.0);
    rowLayout->Relayout();
    QCOMPARE(traits.at(0)->pos(), QPointF(0, 0));
    // The step of 212 is 20 more than the 192 the items are built with, and the third item stands
    // at 2 x 212 = 424.
    QCOMPARE(traits.at(1)->pos(), QPointF(212, 0));
    QCOMPARE(traits.at(2)->pos(), QPointF(424, 0));
    QCOMPARE(row.scene()->sceneRect().width(), 603.0);
    // The scene of 603 fits the view's width of 800, so all three indexes are reported.
    QCOMPARE(shown.last().at(0).value<std::vector<int>>(), std::vector<int>({0, 1, 2}));

    HumanFaceShowView column;
    column.resize(412, 600);
    auto* columnLayout = new GraphicsHorizontallyLayout(GraphicsHorizontallyLayout::Column, &column);
    columnLayout->SetScenceMargins(0, 0, 0, 0);
    column.SetLayout(columnLayout);
    QList<QGraphicsItem*> faces;
    for (int i = 0; i < 3; ++i) {
        faces << new HumanFacePicListItem(0, 0, 324, 234, 1);
        columnLayout->AddItem(faces.last());
    }
    columnLayout->Relayout();
    // The column's step is 311, which puts the third item at 2 x 311 = 622. The scene ends 310
    // below that, at 932, so the step is not the built height of 234 plus the row's gap of 20.
    QCOMPARE(faces.at(1)->pos(), QPointF(0, 311));
    QCOMPARE(faces.at(2)->pos(), QPointF(0, 622));
    QCOMPARE(column.scene()->sceneRect().height(), 932.0);
}

void TestHumanPicStrips::twentyFirstItemDropsTheOldest()
{
    HumanTraitShowView row;
    auto* layout = new GraphicsHorizontallyLayout(GraphicsHorizontallyLayout::Row, &row);
    layout->SetScenceMargins(0, 0, 0, 0);
    row.SetLayout(layout);
    // Items destroyed by an earlier test would otherwise be counted too.
    g_itemsGone = 0;
    QList<QGraphicsItem*> items;
    for (int i = 0; i < 20; ++i) {
        items << new CountedTraitItem;
        layout->AddItem(items.last());
    }
    auto* newest = new CountedTraitItem;
    // The 21st item gets index 19, not 20, because the drop has already moved the others down by
    // one.
    QCOMPARE(layout->AddItem(newest), 19);
    QCOMPARE(layout->Count(), 20);
    QCOMPARE(g_itemsGone, 1);
    // The first pointer in the list is dead from here on; the old second item now leads the strip.
    QCOMPARE(layout->ItemAt(0), items.at(1));
    QVERIFY(!layout->ItemAt(20));
    QVERIFY(row.scene()->items().contains(newest));
    // The new item has its place, one step behind the last, without the test calling Relayout().
    QCOMPARE(newest->pos().x(), items.at(19)->pos().x() + 212);
}

void TestHumanPicStrips::firstRecordAfterClearShowsNumberZero()
{
    HumanFaceThumbnail strip;
    strip.resize(412, 690);
    strip.show();
    QSignalSpy numbers(&strip, &HumanPicThumbnail::SignalShowPicture);
    HumanTraitPicMap map;
    Feed(strip, HumanTraitSequence::Face(), map, 1, HumanTraitPicInfo_t::ObjectHumanAndFace);
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(numbers.last().at(0).toInt(), 0);
    GraphicsHorizontallyLayout* layout = qobject_cast<GraphicsHorizontallyLayout*>(strip.ShowArea()->GetLayout());
    QCOMPARE(layout->Count(), 1);
    // The cast relies on the face strip building items of this type for its records.
    auto* item = static_cast<HumanFacePicListItem*>(layout->ItemAt(0));
    QCOMPARE(item->TimeText()->text(), QStringLiteral("2024-03-05 10:20:00"));
    // Pictures are loaded in the background, so their sizes are polled; the text above is there at
    // once.
    QTRY_COMPARE(item->FacePicture()->pixmap().size(), QSize(192, 192));
    QTRY_COMPARE(item->PersonPicture()->pixmap().size(), QSize(50, 254));

    // 21 records: the strip keeps the newest 20 and is scrolled to the newest.
    Feed(strip, HumanTraitSequence::Face(), map, 20, HumanTraitPicInfo_t::ObjectHumanAndFace);
    QCOMPARE(layout->Count(), 20);
    // The single record took number 0, so the next twenty take 1 to 20.
    QCOMPARE(numbers.last().at(0).toInt(), 20);
    QScrollBar* bar = strip.ShowArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // An empty map adds nothing and names no picture.
    const int before = numbers.count();
    strip.SetPictureMap(HumanTraitPicMap());
    QCOMPARE(layout->Count(), 20);
    QCOMPARE(numbers.count(), before);
}

void TestHumanPicStrips::clickGivesPictureNumber_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("number");
    QTest::newRow("five pictures, third clicked") << 5 << 5 << 2;
    // The number counts all pictures since the reset, not only those on show: counter less items
    // shown plus index. That is 37 - 20 + 2 = 19 here and 5 - 5 + 2 = 2 in the row above.
    QTest::newRow("twenty of thirty-seven, third clicked") << 37 << 37 << 19;
}

void TestHumanPicStrips::clickGivesPictureNumber()
{
    QFETCH(int, records);
    QFETCH(int, counter);
    QFETCH(int, number);
    HumanFaceThumbnail strip;
    strip.resize(412, 690);
    strip.show();
    // Places and scroll ranges are settled only once the window is on screen; the click position
    // depends on them.
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    HumanTraitPicMap map;
    Feed(strip, HumanTraitSequence::Face(), map, records, HumanTraitPicInfo_t::ObjectHumanAndFace);
    QCOMPARE(HumanTraitSequence::Face(), int64_t(counter));

    // The spies start after feeding, so the numbers announced for the new records are not mixed
    // in.
    QSignalSpy numbers(&strip, &HumanPicThumbnail::SignalShowPicture);
    QSignalSpy clicked(strip.ShowArea(), &HumanPicShowView::SignalClickedItem);
    // Selecting also brings the third item into view, which the click below needs. It does not
    // count as a click, as the count of 1 shows.
    strip.SelectPicture(2);
    QGraphicsItem* third = strip.ShowArea()->GetLayout()->ItemAt(2);
    QVERIFY(third->isSelected());
    // The item's rectangle is in scene coordinates, while the mouse event needs a viewport pixel.
    const QPoint at = strip.ShowArea()->mapFromScene(third->sceneBoundingRect().center());
    QVERIFY(strip.ShowArea()->viewport()->rect().contains(at));
    QTest::mouseClick(strip.ShowArea()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).value<QGraphicsItem*>(), third);
    QCOMPARE(clicked.last().at(1).toInt(), number);
    QCOMPARE(numbers.last().at(0).toInt(), number);
}

void TestHumanPicStrips::doubleClickDoesNothing()
{
    HumanFaceThumbnail strip;
    strip.resize(412, 690);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    HumanTraitPicMap map;
    Feed(strip, HumanTraitSequence::Face(), map, 2, HumanTraitPicInfo_t::ObjectHumanAndFace);
    HumanPicShowView* view = strip.ShowArea();
    // The second item is selected so that a double click on the first would show as a change of
    // selection.
    strip.SelectPicture(1);
    QGraphicsItem* first = view->GetLayout()->ItemAt(0);
    QGraphicsItem* second = view->GetLayout()->ItemAt(1);
    // Scrolls the first item into view without selecting it.
    view->ensureVisible(first, 0, 50);
    const QPoint at = view->mapFromScene(first->sceneBoundingRect().center());
    QVERIFY(view->viewport()->rect().contains(at));

    QSignalSpy clicked(view, &HumanPicShowView::SignalClickedItem);
    QSignalSpy doubled(view, &HumanPicShowView::SignalDoubleClickedItem);
    QSignalSpy current(view, &HumanPicShowView::SignalCurrentChanged);
    QSignalSpy numbers(&strip, &HumanPicThumbnail::SignalShowPicture);
    // The double-click event alone: the press and release around it are ordinary clicks.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns only after the event is handled, so the counts below need no waiting.
    QApplication::sendEvent(view->viewport(), &dbl);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(doubled.count(), 0);
    QCOMPARE(current.count(), 0);
    QCOMPARE(numbers.count(), 0);
    // Not handed to the scene either: the item under the mouse is not selected.
    QVERIFY(second->isSelected());
    QVERIFY(!first->isSelected());
}

void TestHumanPicStrips::clearEmptiesBothStrips()
{
    HumanFaceThumbnail faces;
    HumanTraitThumbnail traits;
    // As the human-trait panel wires the strips.
    connect(&faces, &HumanFaceThumbnail::SignalClearDir, &traits, &HumanTraitThumbnail::OnClearPicture);
    faces.show();
    traits.show();
    HumanTraitPicMap faceMap;
    HumanTraitPicMap traitMap;
    // Each strip has its own counter, so both start at number 0.
    Feed(faces, HumanTraitSequence::Face(), faceMap, 3, HumanTraitPicInfo_t::ObjectHumanAndFace);
    Feed(traits, HumanTraitSequence::Trait(), traitMap, 4, HumanTraitPicInfo_t::ObjectHuman);
    QCOMPARE(traits.ShowArea()->GetLayout()->Count(), 4);
    QSignalSpy cleared(&faces, &HumanFaceThumbnail::SignalClearDir);

    // Only the face strip's button is pressed; the trait strip empties through the connected
    // signal.
    QTest::mouseClick(faces.ClearButton(), Qt::LeftButton);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(faces.ShowArea()->GetLayout()->Count(), 0);
    QCOMPARE(traits.ShowArea()->GetLayout()->Count(), 0);
    // The kept records must go as well as the items, or they would outlive the cleared display.
    QVERIFY(faces.Pictures().empty());
    QVERIFY(traits.Pictures().empty());
    // The items are gone from the scenes with their pictures and texts.
    QVERIFY(traits.ShowArea()->scene()->items().isEmpty());
    QVERIFY(faces.ShowArea()->scene()->items().isEmpty());
}

void TestHumanPicStrips::attributesToggleShowsTheColumn()
{
    HumanFaceThumbnail faces;
    HumanTraitThumbnail traits;
    connect(&faces, &HumanFaceThumbnail::SignalShowStyleChanged, &traits, &HumanTraitThumbnail::OnShowStyleChanged);
    faces.resize(412, 690);
    faces.show();
    traits.show();
    HumanTraitPicMap faceMap;
    HumanTraitPicMap traitMap;
    Feed(faces, HumanTraitSequence::Face(), faceMap, 1, HumanTraitPicInfo_t::ObjectHumanAndFace);
    Feed(traits, HumanTraitSequence::Trait(), traitMap, 1, HumanTraitPicInfo_t::ObjectFace);
    // A second call with the same map, so the face-only record keeps index 0 and the person gets
    // index 1.
    Feed(traits, HumanTraitSequence::Trait(), traitMap, 1, HumanTraitPicInfo_t::ObjectHuman);
    auto* face = static_cast<HumanFacePicListItem*>(faces.ShowArea()->GetLayout()->ItemAt(0));
    auto* faceOnly = static_cast<HumanTraitPicListItem*>(traits.ShowArea()->GetLayout()->ItemAt(0));
    auto* person = static_cast<HumanTraitPicListItem*>(traits.ShowArea()->GetLayout()->ItemAt(1));
    QTRY_COMPARE(face->PersonPicture()->pixmap().size(), QSize(50, 254));
    // The picture is centred in a box of 192: (192 - 50) / 2 = 71.
    QCOMPARE(face->PersonPicture()->offset(), QPointF(71, 0));
    QVERIFY(!face->Attributes().UpperIcon()->isVisible());
    // The "close" look belongs to the hidden column and the "open" look to the visible one.
    QCOMPARE(ButtonLook(faces.AttributesButton()), SkinLook("btn_close_normal.png"));

    QTest::mouseClick(faces.AttributesButton(), Qt::LeftButton);
    // Style 0 shows the attributes and style 1 hides them; the trait strip follows through the
    // signal.
    QCOMPARE(faces.ShowStyle(), 0);
    QCOMPARE(traits.ShowStyle(), 0);
    QCOMPARE(ButtonLook(faces.AttributesButton()), SkinLook("btn_open_normal.png"));
    QVERIFY(face->Attributes().UpperIcon()->isVisible());
    QCOMPARE(face->Attributes().UpperIcon()->pos(), QPointF(110, 42));
    QCOMPARE(face->Attributes().UpperColorText()->pos(), QPointF(152, 40));
    QCOMPARE(face->Attributes().UpperColorText()->text(), QStringLiteral("Red"));
    QCOMPARE(face->Attributes().HatText()->text(), QStringLiteral("Has Hat"));
    QCOMPARE(face->Attributes().UpperIcon()->pixmap().size(), QSize(32, 32));
    // Re-centred in the narrow box, not scaled again.
    QCOMPARE(face->PersonPicture()->offset(), QPointF(29, 0));
    QVERIFY(person->Attributes().HatIcon()->isVisible());
    // A record with only a face gets no attribute column, even while the style shows it for the
    // others.
    QVERIFY(!faceOnly->Attributes().HatIcon()->isVisible());

    QTest::mouseClick(faces.AttributesButton(), Qt::LeftButton);
    QCOMPARE(faces.ShowStyle(), 1);
    QCOMPARE(traits.ShowStyle(), 1);
    QCOMPARE(ButtonLook(faces.AttributesButton()), SkinLook("btn_close_normal.png"));
    QVERIFY(!face->Attributes().UpperIcon()->isVisible());
    QVERIFY(!faceOnly->Attributes().HatIcon()->isVisible());

    // The language is changed while the column is hidden; the press that shows it again must lay
    // it out for the new language.
    m_system->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    QTest::mouseClick(faces.AttributesButton(), Qt::LeftButton);
    QCOMPARE(face->Attributes().UpperIcon()->pos(), QPointF(114, 42));
    QCOMPARE(face->Attributes().BagText()->pos(), QPointF(156, 200));
    // The Chinese column starts 4 pixels further right, at 114 instead of 110. The picture's box
    // grows by the same 4, from 108 to 112, and (112 - 50) / 2 = 31.
    QCOMPARE(face->PersonPicture()->offset(), QPointF(31, 0));
}

void TestHumanPicStrips::traitStripWheelScrollsSideways()
{
    HumanTraitThumbnail traits;
    traits.resize(850, 320);
    traits.show();
    QVERIFY(QTest::qWaitForWindowExposed(&traits));
    HumanTraitPicMap map;
    // Eight items are far wider than the 850 pixels of the strip, so there is something to scroll.
    Feed(traits, HumanTraitSequence::Trait(), map, 8, HumanTraitPicInfo_t::ObjectHuman);
    QScrollBar* bar = traits.ShowArea()->horizontalScrollBar();
    // Leaves room for the step of 120, which would otherwise stop at the end of the range and
    // prove nothing.
    QVERIFY(bar->maximum() > 240);
    // Feeding leaves the strip at its newest picture, so the wheel starts from the right end.
    QCOMPARE(bar->value(), bar->maximum());
    QWidget* viewport = traits.ShowArea()->viewport();
    const QPointF at(viewport->width() / 2, viewport->height() / 2);
    // One notch of a vertical wheel, 120 units towards the user, with no sideways part: the strip
    // itself has to turn it into horizontal movement, here to the left.
    QWheelEvent wheel(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QCOMPARE(bar->value(), bar->maximum() - 120);
}

// Supplies main() with a QApplication, which the widgets and pixmaps need.
QTEST_MAIN(TestHumanPicStrips)
#include "tst_humanpicstrips.moc"
