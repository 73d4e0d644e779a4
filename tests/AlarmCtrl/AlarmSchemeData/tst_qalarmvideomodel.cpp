// The table of linked-video bindings: rows in window order, one row per window, removal and exchange of
// windows; source names and the choices offered per source against the simulated site; editing presets,
// streams and durations in place, and the two switches of which one always stays on.

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "RealPlayCtrl/qspinboxwithtip.h"
#include "linkvideosite.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// Fields other than source and stream keep their initial values. Later tests lean on this: a fresh
// binding is expected to offer 20 in the duration editor, with video switched on and record
// switched off.
LinkVideoChannel_t Binding(const QString& id, int stream)
{
    LinkVideoChannel_t binding;
    binding.strLinkDevID = id;
    binding.StreamType = stream;
    return binding;
}

// Gathers the display texts from top to bottom, so one comparison checks the number of rows, their
// order and their content.
QStringList Column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}
} // namespace

// Each test builds its own map and model and reads results from both: the map shows what was
// stored, the model's cells what the user would see. The simulated site is the only state the
// tests share.
class TestQAlarmVideoModel : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the data functions too, which already ask the site for source identifiers while
    // building their rows.
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void rowsFollowTheWindows();
    void namesAndChoicesPerSource_data();
    void namesAndChoicesPerSource();
    void cellsAreEditedInPlace();
    void oneOfTheTwoSwitchesStaysOn();

private:
    LinkVideoSite m_site;
};

void TestQAlarmVideoModel::rowsFollowTheWindows()
{
    QAlarmVideoModel model;
    // Listens from before the map is set, so the totals compared further down cover every call
    // from here on.
    QSignalSpy counts(&model, &QAlarmVideoModel::SignalRowCountChanged);
    // Without a map nothing is shown or stored.
    model.SetWindowChannel(0, Binding(m_site.Source(LinkVideoSite::Camera, 0), 2));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.removeRows(0, 1));

    // The model works on this map through its address. The test can therefore check edits directly
    // in the map without asking the model for them.
    QMap<int, LinkVideoChannel_t> map;
    model.SetLinkVideoMap(&map);
    // Windows are bound out of order on purpose. The remainder gives each its own recorder source:
    // window 5 gets 2, window 1 gets 1 and window 3 gets 0.
    for (const int window : {5, 1, 3})
        model.SetWindowChannel(window, Binding(m_site.Source(LinkVideoSite::Recorder, window % 3), 2));
    // The column shows the window number plus one, so windows 1, 3 and 5 read 2, 4 and 6.
    QCOMPARE(Column(model, QAlarmVideoModel::ColWindow), (QStringList{"2", "4", "6"}));
    // A second binding of a window replaces the first.
    model.SetWindowChannel(3, Binding(m_site.Source(LinkVideoSite::Camera, 0), 1));
    QCOMPARE(Column(model, QAlarmVideoModel::ColWindow), (QStringList{"2", "4", "6"}));
    QCOMPARE(map.value(3).StreamType, 1);
    // Window 3 sits in row 1, between windows 1 and 5.
    QCOMPARE(model.index(1, QAlarmVideoModel::ColName).data().toString(), QStringLiteral("Dock Camera: Dock 1"));
    QCOMPARE(counts.size(), 5);

    // Exchanging: a binding moves to an empty window, two bindings swap.
    model.SwapWindows(1, 0);
    QCOMPARE(map.keys(), (QList<int>{0, 3, 5}));
    model.SwapWindows(3, 5);
    // Window 3 held the camera since its second binding and window 5 held recorder source 2, so
    // each must now be found under the other's key.
    QCOMPARE(map.value(5).strLinkDevID, m_site.Source(LinkVideoSite::Camera, 0));
    QCOMPARE(map.value(3).strLinkDevID, m_site.Source(LinkVideoSite::Recorder, 2));
    // Neither window has a binding. The exchange must not leave empty entries behind in the map,
    // which would show up as extra keys.
    model.SwapWindows(7, 9);
    QCOMPARE(map.keys(), (QList<int>{0, 3, 5}));
    QCOMPARE(counts.size(), 8);

    // removeRows cuts a count past the end and refuses rows that do not exist.
    model.SetWindowChannel(7, Binding(m_site.Source(LinkVideoSite::Recorder, 0), 2));
    // Cleared after the last binding, so the check for an empty spy below speaks of the removals
    // alone: neither removeRows nor RemoveWindow announces a new row count.
    counts.clear();
    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRows(4, 1));
    QVERIFY(!model.removeRows(0, 0));
    QVERIFY(model.removeRows(2, 10));
    QCOMPARE(map.keys(), (QList<int>{0, 3}));
    QCOMPARE(Column(model, QAlarmVideoModel::ColWindow), (QStringList{"1", "4"}));
    // Takes a window number, not a row. Window 3 moves up to row 0 afterwards, and the removed
    // window is looked up as -1.
    model.RemoveWindow(0);
    QCOMPARE(map.keys(), QList<int>{3});
    QCOMPARE(model.GetRowOfWindow(3), 0);
    QCOMPARE(model.GetRowOfWindow(0), -1);
    QVERIFY(counts.isEmpty());

    model.ClearLinkVideoMap();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.GetRowOfWindow(3), -1);
}

void TestQAlarmVideoModel::namesAndChoicesPerSource_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("presets");
    // Empty: the stream cannot be chosen.
    QTest::addColumn<QStringList>("streams");
    // Has four parts separated by dollar signs, with the map's number first. The bad identifier
    // below has only three parts.
    const QString map = QStringLiteral("%1$1$0$0").arg(m_site.Map());
    // Source indexes start at 0 while the site's channel names start at 1, so index 1 is "Gate 2".
    QTest::newRow("recorder channel") << m_site.Source(LinkVideoSite::Recorder, 1) << 2 << "Gate NVR: Gate 2" << true
                                      << QStringList{"Main Stream", "Assist Stream1"};
    QTest::newRow("multi-play") << m_site.Source(LinkVideoSite::Recorder, 0) << 0 << "Gate NVR" << false << QStringList();
    // The recorder is found but the channel is not: the name keeps its separator with nothing
    // after it, and presets and streams are still offered.
    QTest::newRow("channel the recorder lacks") << m_site.Source(LinkVideoSite::Recorder, 7) << 1 << "Gate NVR: "
                                                << true << QStringList{"Main Stream", "Assist Stream1"};
    QTest::newRow("two assist streams") << m_site.Source(LinkVideoSite::Camera, 0) << 2 << "Dock Camera: Dock 1" << true
                                        << QStringList{"Main Stream", "Assist Stream1", "Assist Stream2"};
    QTest::newRow("one assist stream") << m_site.Source(LinkVideoSite::SmallCamera, 0) << 1 << "Shed Camera: Shed 1"
                                       << true << QStringList{"Main Stream", "Assist Stream1"};
    QTest::newRow("e-map") << map << -2 << "Lobby Plan" << false << QStringList();
    QTest::newRow("map gone") << QStringLiteral("987654321$1$0$0") << -2 << "Emap is not valid!" << false
                              << QStringList();
    // A source that cannot be resolved loses its stream choice but keeps its preset choice, unlike
    // a map, which has neither.
    QTest::newRow("bad identifier") << QStringLiteral("12$1$0") << 2 << "CameraId is not valid!" << true
                                    << QStringList();
    QTest::newRow("device gone") << QStringLiteral("987654321$1$0$1") << 2 << "Device is not valid!" << true
                                 << QStringList();
}

void TestQAlarmVideoModel::namesAndChoicesPerSource()
{
    QFETCH(QString, id);
    QFETCH(int, stream);
    QFETCH(QString, name);
    QFETCH(bool, presets);
    QFETCH(QStringList, streams);
    // Declared before the model so that it outlives the model, which was given its address.
    QMap<int, LinkVideoChannel_t> map;
    QAlarmVideoModel model;
    model.SetLinkVideoMap(&map);
    LinkVideoChannel_t binding = Binding(id, stream);
    // A preset other than the default makes the last entry of the list below recognisable.
    binding.Preposition = 7;
    model.SetWindowChannel(0, binding);

    QCOMPARE(model.index(0, QAlarmVideoModel::ColName).data().toString(), name);
    QCOMPARE(QAlarmVideoModel::GetChannelName(binding), name);
    const QModelIndex preset = model.index(0, QAlarmVideoModel::ColPreset);
    QCOMPARE(bool(preset.flags() & Qt::ItemIsEditable), presets);
    if (presets) {
        const QStringList list = preset.data(Qt::EditRole).toStringList();
        // "None", the numbers 1 to 128 and, at the end, the current preset: 1 + 128 + 1 = 130.
        // With "None" at position 0, each number stands at its own position.
        QCOMPARE(list.size(), 130);
        QCOMPARE(list.first(), QStringLiteral("None"));
        QCOMPARE(list.at(128), QStringLiteral("128"));
        QCOMPARE(list.last(), QStringLiteral("7"));
    }
    const QModelIndex streamCell = model.index(0, QAlarmVideoModel::ColStream);
    QCOMPARE(bool(streamCell.flags() & Qt::ItemIsEditable), !streams.isEmpty());
    // As with presets, the edit data is the list of choices followed by the text the cell shows
    // now.
    if (!streams.isEmpty())
        QCOMPARE(streamCell.data(Qt::EditRole).toStringList(), streams + QStringList{streamCell.data().toString()});
    // The duration can be edited for every kind of source, even one that no longer exists.
    QVERIFY(model.index(0, QAlarmVideoModel::ColTime).flags() & Qt::ItemIsEditable);
    QCOMPARE(model.index(0, QAlarmVideoModel::ColTime).data(Qt::ToolTipRole).toString(), QStringLiteral("5 - 43200S"));
}

void TestQAlarmVideoModel::cellsAreEditedInPlace()
{
    QMap<int, LinkVideoChannel_t> map;
    QAlarmVideoModel model;
    model.SetLinkVideoMap(&map);
    QAlarmVideoView view;
    view.setModel(&model);
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetWindowChannel(0, Binding(m_site.Source(LinkVideoSite::Camera, 0), 2));
    model.SetWindowChannel(1, Binding(m_site.Source(LinkVideoSite::Recorder, 0), 0));

    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // view itself.
    const auto click = [&](int row, int column) {
        const QModelIndex index = model.index(row, column);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
    };
    const auto choose = [&](int row, int column, const QString& text) {
        click(row, column);
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = view.viewport()->findChild<QComboBox*>()) != nullptr);
        QVERIFY(combo->findText(text) >= 0);
        combo->setCurrentIndex(combo->findText(text));
        QTest::keyClick(combo, Qt::Key_Return);
        // Waits until the old editor is gone. Otherwise the next search could find this combo box
        // instead of the one just opened.
        QTRY_VERIFY(view.viewport()->findChild<QComboBox*>() == nullptr);
    };

    choose(0, QAlarmVideoModel::ColPreset, QStringLiteral("12"));
    QCOMPARE(map.value(0).Preposition, 12);
    QCOMPARE(model.index(0, QAlarmVideoModel::ColPreset).data().toString(), QStringLiteral("12"));
    choose(0, QAlarmVideoModel::ColPreset, QStringLiteral("None"));
    // "None" is stored as -1, while a numbered preset is stored as its number.
    QCOMPARE(map.value(0).Preposition, -1);
    choose(0, QAlarmVideoModel::ColStream, QStringLiteral("Assist Stream2"));
    // "Assist Stream2" is the third choice for this camera and is stored as 3.
    QCOMPARE(map.value(0).StreamType, 3);

    click(0, QAlarmVideoModel::ColTime);
    QSpinBoxWithTip* spin = nullptr;
    QTRY_VERIFY((spin = view.viewport()->findChild<QSpinBoxWithTip*>()) != nullptr);
    QCOMPARE(spin->minimum(), 5);
    QCOMPARE(spin->maximum(), 43200);
    QCOMPARE(spin->value(), 20);
    // With the old text selected, the typed digits replace the 20 instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("300"));
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_COMPARE(map.value(0).Time, 300);
    QCOMPARE(model.index(0, QAlarmVideoModel::ColTime).data().toString(), QStringLiteral("300s"));

    // A multi-play picture takes neither preset nor stream and cannot be recorded.
    click(1, QAlarmVideoModel::ColPreset);
    click(1, QAlarmVideoModel::ColStream);
    // An editor that must not appear cannot be waited for, so one gets a short time to open before
    // the check.
    QTest::qWait(50);
    QVERIFY(view.viewport()->findChild<QComboBox*>() == nullptr);
    QVERIFY(!view.indexWidget(model.index(1, QAlarmVideoModel::ColRecord))->isEnabled());
    QVERIFY(view.indexWidget(model.index(0, QAlarmVideoModel::ColRecord))->isEnabled());

    QSignalSpy deleted(&view, &QAlarmVideoView::SignalDelBtnClicked);
    auto* del = view.indexWidget(model.index(1, QAlarmVideoModel::ColOperation))->findChild<QPushButton*>("btnDel");
    QVERIFY(del);
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toInt(), 1);
}

void TestQAlarmVideoModel::oneOfTheTwoSwitchesStaysOn()
{
    QMap<int, LinkVideoChannel_t> map;
    QAlarmVideoModel model;
    model.SetLinkVideoMap(&map);
    QAlarmVideoView view;
    view.setModel(&model);
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Window 4 is the only binding and so lies in row 0: cells are addressed by 0 and the map by
    // 4.
    model.SetWindowChannel(4, Binding(m_site.Source(LinkVideoSite::Recorder, 2), 1));
    auto* video = view.indexWidget(model.index(0, QAlarmVideoModel::ColAutoOpen))->findChild<LXGUI::LXSwitchButton*>("btnVideo");
    auto* record = view.indexWidget(model.index(0, QAlarmVideoModel::ColRecord))->findChild<LXGUI::LXSwitchButton*>("btnRecord");
    QVERIFY(video && record);
    QVERIFY(video->isChecked());
    QVERIFY(!record->isChecked());
    // The notifier is one shared instance, so its history is emptied before messages are counted.
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->ClearHistory();

    const QString refusal = QStringLiteral("Video and record can not be both shutdown.");
    QTest::mouseClick(video, Qt::LeftButton);
    // The refused click must leave both sides unchanged: the button is still on and so is the
    // stored flag.
    QVERIFY(video->isChecked());
    QVERIFY(map.value(4).bOpen);
    QCOMPARE(notify->History().size(), 1);
    QCOMPARE(notify->History().last().text, refusal);

    // Order matters: with record on first, video may go off. That leaves record as the last one
    // on, so the next click on it is refused. The two accepted clicks add no message, which is why
    // the history ends at 2.
    QTest::mouseClick(record, Qt::LeftButton);
    QTest::mouseClick(video, Qt::LeftButton);
    QVERIFY(map.value(4).bRecord);
    QVERIFY(!map.value(4).bOpen);
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY(record->isChecked());
    QVERIFY(map.value(4).bRecord);
    QCOMPARE(notify->History().size(), 2);
    QCOMPARE(notify->History().last().text, refusal);
}

QTEST_MAIN(TestQAlarmVideoModel)
#include "tst_qalarmvideomodel.moc"
