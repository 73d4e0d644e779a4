// The record result list: a tile per kept recording of every channel with its type icon and texts, one
// channel and the chosen types shown at a time, select-all over the shown tiles (never ticking a channel
// the operator may not export), mouse reports, and the panel's place in the record page's video area.

#include <cstring>
#include <memory>

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/Query/qstreamcombobox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"

namespace {
const char kChannelA[] = "31$1$0$0";
const char kChannelB[] = "31$1$0$1";
const char kChannelC[] = "31$1$0$2";

Nexa::TalRecordTime At(int hour, int minute)
{
    Nexa::TalRecordTime t;
    t.year = 2024;
    t.month = 5;
    t.day = 17;
    t.hour = hour;
    t.minute = minute;
    return t;
}

QDateTime DateAt(int hour)
{
    return QDateTime(QDate(2024, 5, 17), QTime(hour, 0));
}

// Channel A: one record of each type 0, 1, 2, 3, 5 and 4 (no type), and a general record before the span;
// channel B: two general records; channel C: one general record.
std::unique_ptr<Nexa::QueryRecFileSet> Answer()
{
    struct Channel
    {
        const char* id;
        QList<QPair<int, int>> records; // type, start hour (30 minutes each)
    };
    const QList<Channel> channels = {{kChannelA, {{0, 9}, {1, 10}, {2, 11}, {3, 12}, {5, 13}, {4, 14}, {0, 6}}},
                                     {kChannelB, {{0, 9}, {0, 10}}},
                                     {kChannelC, {{0, 9}}}};
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = channels.size();
    set->pRecFiles = new Nexa::RecFiles[size_t(channels.size())];
    for (int k = 0; k < channels.size(); ++k) {
        Nexa::RecFiles& entry = set->pRecFiles[k];
        std::strcpy(entry.szCameraId, channels[k].id);
        entry.nRecordCount = channels[k].records.size();
        entry.pFiles = new Nexa::TalRecordFile[size_t(entry.nRecordCount)];
        for (int j = 0; j < entry.nRecordCount; ++j) {
            entry.pFiles[j].nRecordType = uint8_t(channels[k].records[j].first);
            entry.pFiles[j].stStartTime = At(channels[k].records[j].second, 0);
            entry.pFiles[j].stEndTime = At(channels[k].records[j].second, 30);
            entry.pFiles[j].nFileSizeKb = 3072;
        }
    }
    return set;
}

QList<DeviceRecordItem*> Shown(ThumbnailWidget& list)
{
    QList<DeviceRecordItem*> tiles;
    for (QGraphicsItem* item : list.View()->GetLayout()->Items()) {
        if (item->isVisible())
            tiles << dynamic_cast<DeviceRecordItem*>(item);
    }
    return tiles;
}

QList<int> ShownTypes(ThumbnailWidget& list)
{
    QList<int> types;
    for (DeviceRecordItem* tile : Shown(list))
        types << tile->GetRecordInfo()->nRecordType;
    return types;
}

QPoint OnView(QueryResultsShowView* view, QGraphicsItem* item, const QPointF& inTile)
{
    return view->mapFromScene(item->mapToScene(item->boundingRect().topLeft() + inTile));
}
} // namespace

class TestThumbnailWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tilesListTheQueriedRecordsOfTheShownChannel();
    void tilesOfAnotherChannelKeepTheirStateUntilShown();
    void tilesAreMadeWhenTheirChannelIsShownOrAskedFor();
    void tilesScrolledIntoSightShowTheirBoxAndTexts();
    void cardQueryShowsCardRecordsInTheTypeBox();
    void selectAllTicksShownTilesOfExportableChannels();
    void mouseReportsTheTileUnderIt();
    void panelSlidesInOnlyWithTiles();

private:
    void Fill(ThumbnailWidget& list, int mask);

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<Nexa::QueryRecFileSet> m_set;
};

void TestThumbnailWidget::init()
{
    m_login.reset(new LoginFixture);
    OrbSdk::UserInfo op;
    qstrncpy(op.name, "op", sizeof(op.name));
    op.roleId = 1;
    m_login->users->AddUser(&op);
    // The operator may export channel A only (and C not at all).
    m_login->users->SetUserChannelRight(m_login->users->GetUserIdByName("op"), kChannelA, 128);
    m_login->users->SetUserChannelRight(m_login->users->GetUserIdByName("op"), kChannelB, 128);
    m_login->LogInAtComponent("op");
    m_set = Answer();
}

void TestThumbnailWidget::cleanup()
{
    m_set.reset();
    m_login.reset();
}

void TestThumbnailWidget::Fill(ThumbnailWidget& list, int mask)
{
    list.SetRecordTypeMask(mask);
    list.SetQueryTimeRange(DateAt(8), DateAt(20));
    list.SetQueryResult(m_set.get());
}

void TestThumbnailWidget::tilesListTheQueriedRecordsOfTheShownChannel()
{
    ThumbnailWidget list;
    Fill(list, 143);
    // Type 4 has no mask bit and the 06:00 record lies before the span.
    QCOMPARE(list.GetItemCount(), 5 + 2 + 1);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QCOMPARE(ShownTypes(list), QList<int>({0, 1, 2, 3, 5}));
    for (DeviceRecordItem* tile : Shown(list)) {
        const int type = tile->GetRecordInfo()->nRecordType;
        QVERIFY(!tile->TypeIcon().isNull());
        QCOMPARE(tile->TypeIcon().toImage(), list.TypeIcon(type).toImage());
        QVERIFY(tile->GetRecordInfo() >= m_set->pRecFiles[0].pFiles &&
                tile->GetRecordInfo() < m_set->pRecFiles[0].pFiles + 7);
    }
    DeviceRecordItem* first = Shown(list).first();
    QCOMPARE(first->Text(1), QStringLiteral("2024/05/17 09:00:00"));
    QCOMPARE(first->Text(2), QStringLiteral("00:30:00"));
    QCOMPARE(first->Text(3), QStringLiteral("3.00MB"));
    QCOMPARE(first->GetStartTime(), uint(DateAt(9).toSecsSinceEpoch()));
    QVERIFY(list.TypeIcon(4).isNull());

    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelB));
    QCOMPARE(Shown(list).size(), 2);
    // Choosing card records in the type box filters the shown channel's tiles.
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    list.TypeCombo()->SetAllRecordType(false);
    list.OnRecordTypeChanged(true);
    QCOMPARE(ShownTypes(list), QList<int>({3}));
}

// A tile of a channel not shown yet answers with its record's texts and keeps a tick it was given, and
// shows both once its channel is shown; a new answer leaves no tile of the last one in the view, even one
// taken out of the view's scene.
void TestThumbnailWidget::tilesOfAnotherChannelKeepTheirStateUntilShown()
{
    ThumbnailWidget list;
    Fill(list, 143);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QList<DeviceRecordItem*> channelB;
    for (QGraphicsItem* item : list.View()->GetLayout()->Items()) {
        auto* tile = dynamic_cast<DeviceRecordItem*>(item);
        if (tile && tile->GetCameraId() == QLatin1String(kChannelB))
            channelB << tile;
    }
    QCOMPARE(channelB.size(), 2);
    DeviceRecordItem* second = channelB.at(1);
    QCOMPARE(second->Text(0), channelB.at(0)->Text(0));
    QCOMPARE(second->Text(1), QStringLiteral("2024/05/17 10:00:00"));
    QCOMPARE(second->Text(2), QStringLiteral("00:30:00"));
    QCOMPARE(second->Text(3), QStringLiteral("3.00MB"));
    QVERIFY(!second->TypeIcon().isNull());
    second->SetChecked(true);
    QVERIFY(second->IsChecked());

    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelB));
    QCOMPARE(Shown(list), channelB);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    CheckBoxItem* box = nullptr;
    for (QGraphicsItem* child : second->childItems())
        box = box ? box : dynamic_cast<CheckBoxItem*>(child);
    QVERIFY(box != nullptr);
    QVERIFY(box->IsChecked());
    QCOMPARE(box->GetChannelId(), QString::fromLatin1(kChannelB));
    QVERIFY(second->IsChecked());
    QVERIFY(!channelB.at(0)->IsChecked());
    QCOMPARE(second->Text(1), QStringLiteral("2024/05/17 10:00:00"));

    list.View()->scene()->removeItem(channelB.at(0));
    Fill(list, 143);
    QCOMPARE(list.GetItemCount(), 8);
    const QList<QGraphicsItem*> tiles = list.View()->GetLayout()->Items();
    for (QGraphicsItem* item : list.View()->scene()->items()) {
        QGraphicsItem* top = item->topLevelItem();
        QVERIFY(tiles.contains(top));
    }
}

// A long answer's tiles count at once but are made only when needed: for the channel shown or when one is
// asked for by its place; a new answer drops them unmade. The tiles share the answer with its owner.
void TestThumbnailWidget::tilesAreMadeWhenTheirChannelIsShownOrAskedFor()
{
    ThumbnailWidget list;
    Fill(list, 143);
    auto* layout = qobject_cast<GraphicsVerticalLayout*>(list.View()->GetLayout());
    QVERIFY(layout != nullptr);
    QCOMPARE(list.GetItemCount(), 8);
    QVERIFY(layout->MadeItems().isEmpty());

    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QCOMPARE(layout->MadeItems().size(), 5);
    for (QGraphicsItem* item : list.View()->scene()->items()) {
        auto* tile = dynamic_cast<DeviceRecordItem*>(item->topLevelItem());
        QVERIFY(tile != nullptr && tile->GetCameraId() == QLatin1String(kChannelA) && tile->isVisible());
    }

    // Channel B's second tile, by its place after channel A's five: made with its channel, hidden.
    auto* tile = dynamic_cast<DeviceRecordItem*>(layout->ItemAt(6));
    QVERIFY(tile != nullptr);
    QCOMPARE(tile->GetCameraId(), QString::fromLatin1(kChannelB));
    QCOMPARE(tile->Text(1), QStringLiteral("2024/05/17 10:00:00"));
    QVERIFY(!tile->isVisible());
    QCOMPARE(layout->MadeItems().size(), 7);
    QCOMPARE(layout->IndexOf(tile), 6);
    QCOMPARE(layout->ItemAt(7), layout->Items().at(7));

    Fill(list, 143);
    QCOMPARE(list.GetItemCount(), 8);
    QVERIFY(layout->MadeItems().isEmpty());
    QVERIFY(list.View()->scene()->items().isEmpty());

    // The panel shares the answer: once its owner let go, tiles made before and after still read it.
    std::shared_ptr<const Nexa::QueryRecFileSet> shared(Answer());
    const std::weak_ptr<const Nexa::QueryRecFileSet> watch = shared;
    list.SetQueryResult(shared);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelB));
    QCOMPARE(layout->MadeItems().size(), 2);
    const Nexa::TalRecordFile* made = dynamic_cast<DeviceRecordItem*>(layout->MadeItems().at(1))->GetRecordInfo();
    shared.reset();
    QVERIFY(!watch.expired());
    QCOMPARE(made, &watch.lock()->pRecFiles[1].pFiles[1]);
    auto* late = dynamic_cast<DeviceRecordItem*>(layout->ItemAt(7));
    QVERIFY(late != nullptr);
    QCOMPARE(late->GetCameraId(), QString::fromLatin1(kChannelC));
    QCOMPARE(late->GetRecordInfo()->stStartTime.hour, watch.lock()->pRecFiles[2].pFiles[0].stStartTime.hour);
    // A new answer drops the tiles, and with the last of them the shared answer goes.
    Fill(list, 143);
    QVERIFY(watch.expired());
}

// A long list: the tile at the end, scrolled to, has its check box and texts, and ticks by its box.
void TestThumbnailWidget::tilesScrolledIntoSightShowTheirBoxAndTexts()
{
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = 1;
    set->pRecFiles = new Nexa::RecFiles[1];
    Nexa::RecFiles& entry = set->pRecFiles[0];
    std::strcpy(entry.szCameraId, kChannelA);
    entry.nRecordCount = 60;
    entry.pFiles = new Nexa::TalRecordFile[60];
    for (int j = 0; j < 60; ++j) {
        entry.pFiles[j].stStartTime = At(8 + j / 6, j % 6 * 10);
        entry.pFiles[j].stEndTime = At(8 + j / 6, j % 6 * 10 + 5);
    }
    ThumbnailWidget list;
    list.SetRecordTypeMask(143);
    list.SetQueryTimeRange(DateAt(8), DateAt(20));
    list.SetQueryResult(set.get());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QCOMPARE(Shown(list).size(), 60);
    QScrollBar* bar = list.View()->verticalScrollBar();
    bar->setValue(bar->maximum());
    DeviceRecordItem* last = Shown(list).last();
    QVERIFY(list.View()->mapToScene(list.View()->viewport()->rect()).boundingRect().intersects(last->sceneBoundingRect()));
    CheckBoxItem* box = nullptr;
    for (QGraphicsItem* child : last->childItems())
        box = box ? box : dynamic_cast<CheckBoxItem*>(child);
    QVERIFY(box != nullptr);
    QCOMPARE(last->Text(1), QStringLiteral("2024/05/17 17:50:00"));
    QTest::mouseClick(list.View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.View()->mapFromScene(box->sceneBoundingRect().center()));
    QVERIFY(last->IsChecked());
    list.SetQueryResult(nullptr);
}

void TestThumbnailWidget::cardQueryShowsCardRecordsInTheTypeBox()
{
    ThumbnailWidget list;
    Fill(list, 128);
    QCOMPARE(list.TypeCombo()->GetRecordType(), 128);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QCOMPARE(ShownTypes(list), QList<int>({3}));
    Fill(list, 0x02);
    QCOMPARE(list.TypeCombo()->GetRecordType(), 143);
    // The view keeps filtering by the query's own mask until the operator picks types.
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QCOMPARE(ShownTypes(list), QList<int>({1}));
}

void TestThumbnailWidget::selectAllTicksShownTilesOfExportableChannels()
{
    ThumbnailWidget list;
    Fill(list, 143);
    QSignalSpy checked(&list, &ThumbnailWidget::SignalCheckedDeviceRecordItem);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelA));
    QTest::mouseClick(list.SelectAllSwitch(), Qt::LeftButton);
    QCOMPARE(checked.count(), 5);
    for (const QList<QVariant>& report : checked) {
        QCOMPARE(report.at(0).toString(), QString::fromLatin1(kChannelA));
        QCOMPARE(report.at(2).toBool(), true);
    }
    QVERIFY(list.IsAllSelected());
    QVERIFY(list.SelectAllSwitch()->isChecked());
    for (QGraphicsItem* item : list.View()->GetLayout()->Items()) {
        auto* tile = dynamic_cast<DeviceRecordItem*>(item);
        QCOMPARE(tile->IsChecked(), tile->GetCameraId() == QLatin1String(kChannelA));
    }

    // Channel C may not be exported: select-all leaves its tile unticked and reports it so.
    checked.clear();
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelC));
    QVERIFY(!list.IsAllSelected());
    QTest::mouseClick(list.SelectAllSwitch(), Qt::LeftButton);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(2).toBool(), false);
    QVERIFY(!Shown(list).first()->IsChecked());
    QVERIFY(!list.IsAllSelected());

    // Unticking channel A's tiles through the page's request reports nothing.
    checked.clear();
    emit list.SignalCancleChannelItemCheck(QString::fromLatin1(kChannelA));
    QCOMPARE(checked.count(), 0);
    for (QGraphicsItem* item : list.View()->GetLayout()->Items())
        QVERIFY(!dynamic_cast<DeviceRecordItem*>(item)->IsChecked());
}

void TestThumbnailWidget::mouseReportsTheTileUnderIt()
{
    ThumbnailWidget list;
    list.resize(210, 646);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    Fill(list, 143);
    emit list.SignalShowCameraRecords(QString::fromLatin1(kChannelB));
    QueryResultsShowView* view = list.View();
    QSignalSpy checked(&list, &ThumbnailWidget::SignalCheckedDeviceRecordItem);
    QSignalSpy played(&list, &ThumbnailWidget::SignalDoubleClickDeviceRecordItem);
    DeviceRecordItem* second = Shown(list).at(1);

    // A release on the tile (not its box) reports its unchanged state; one on the box ticks it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, OnView(view, second, QPointF(100, 40)));
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(2).toBool(), false);
    QCOMPARE(checked.at(0).at(1).value<void*>(), static_cast<void*>(&m_set->pRecFiles[1].pFiles[1]));
    QCOMPARE(list.CurrentIndex(), list.View()->GetLayout()->IndexOf(second));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, OnView(view, second, QPointF(6, 22)));
    QCOMPARE(checked.count(), 2);
    QCOMPARE(checked.at(1).at(2).toBool(), true);
    QVERIFY(second->IsChecked());

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, OnView(view, second, QPointF(100, 40)));
    QCOMPARE(played.count(), 1);
    QCOMPARE(played.at(0).at(0).toString(), QString::fromLatin1(kChannelB));
    QCOMPARE(played.at(0).at(1).toUInt(), uint(DateAt(10).toSecsSinceEpoch()));

    // Below the last tile nothing is reported.
    checked.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 600));
    QCOMPARE(checked.count(), 0);
}

void TestThumbnailWidget::panelSlidesInOnlyWithTiles()
{
    QVideoPlayDlgEx area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QPushButton* toggle = area.GetThumbnailButton();
    QTRY_VERIFY(!toggle->isEnabled());
    QCOMPARE(toggle->geometry(), QRect(800 - 13, (600 - 94) / 2, 14, 94));

    area.SetRecordTypeMask(143);
    area.SetQueryTimeRange(DateAt(8), DateAt(20));
    area.SetQueryResult(m_set.get());
    area.ShowQueryResult();
    int selected = -1;
    quint64 handle = 0;
    area.GetSelectedWnd(&selected, &handle);
    QCOMPARE(selected, 0);
    QTRY_VERIFY(toggle->isEnabled());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(area.GetThumbnailWidget()->isVisible());
    QCOMPARE(area.GetThumbnailWidget()->geometry(), QRect(600, 0, 200, 600));
    QCOMPARE(toggle->geometry().x(), 800 - 212);
    QVERIFY(!toggle->isChecked());

    // A result whose records all lie outside the span empties the list: the panel closes by itself.
    area.SetQueryTimeRange(DateAt(21), DateAt(22));
    area.ShowQueryResult();
    QCOMPARE(area.GetThumbnailWidget()->GetItemCount(), 0);
    QTRY_VERIFY(!area.GetThumbnailWidget()->isVisible());
    QVERIFY(!toggle->isEnabled());
}

QTEST_MAIN(TestThumbnailWidget)
#include "tst_thumbnailwidget.moc"
