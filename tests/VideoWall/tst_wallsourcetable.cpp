// The window source table: its rows, in-place edits, row buttons, and the popup that sets all rows.
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tableheaderbtn.h"
#include "VideoWall/timeandstreambtn.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "support/videowallsite.h"

using MeridLogic::VideoWallSource_t;

// Drives QTableChniModel directly, then through QChnlView1 and the TimeAndStreamBtn popup, against
// a simulated site rebuilt around each test. Model tests write rows with SetSources and read them
// back by cell text, by GetSource and by counted signals. View tests show the widget first, then
// press real buttons and check that signals carry the right row or value. The view and popup only
// report; the model changes when the test calls it or has connected the signal to it.
class TestWallSourceTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsShowTheWindowsSources();
    void editsAndBulkSetsChangeRows();
    void previewStreamOnlyForTheWallsOwnInputs();
    void rowButtonsReportTheirRowAfterMoves();
    void popupPassesOnStreamAndTime();

private:
    // Held per test: init builds it and cleanup drops it, so a device added by one test is not
    // there for the next.
    std::unique_ptr<VideoWallSite> m_site;
};

void TestWallSourceTable::init()
{
    m_site.reset(new VideoWallSite);
    // A failed check here makes QtTest skip the test function, so no test body runs on a site that
    // is not ready.
    QVERIFY(m_site->Ready());
}

void TestWallSourceTable::cleanup()
{
    // The models and views are locals of the test functions, so they are already destroyed when
    // the site goes.
    m_site.reset();
}

void TestWallSourceTable::rowsShowTheWindowsSources()
{
    // The recorder has to be known before the rows are read: row 0 gets its channel name from it,
    // while row 1 points at an address no added device has.
    QVERIFY(m_site->AddOnline("192.168.1.108") > 0);
    QTableChniModel model;
    QSignalSpy rows(&model, &QTableChniModel::SignalRowCountChanged);
    VideoWallSource_t stranger = VideoWallSite::CameraSource(0, 25);
    stranger.strIP = "10.9.9.9";
    model.SetSources({VideoWallSite::CameraSource(1), stranger}, 3);
    // Filling the table reports the row count once for the whole list, with the final count 2, not
    // once per row.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.first().at(0).toInt(), 2);
    QCOMPARE(model.columnCount(), 7);

    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("3"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("192.168.1.108"));
    QVERIFY(model.index(0, 3).data().toString() != QStringLiteral("Unknown channel"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("Unknown channel"));
    QCOMPARE(model.index(1, 4).data().toString(), QStringLiteral("25s"));
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("Main Stream"));
    QCOMPARE(model.index(0, 4).data(Qt::ToolTipRole).toString(), QStringLiteral("3 - 7200S"));
    // Column 6 carries no text, because the view places its row buttons there.
    QVERIFY(!model.index(0, 6).data().isValid());
    // Row 2 is one past the end of the two rows, and must give an invalid value instead of reading
    // beyond the list.
    QVERIFY(!model.data(model.index(0, 0).sibling(2, 0)).isValid());
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Stay Time"));
    QVERIFY(model.flags(model.index(0, 4)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, 3)) & Qt::ItemIsEditable));

    // An unresolved source still offers main and first assist, then its own current stream.
    QCOMPARE(model.GetStreamChoices(1).toStringList(),
             QStringList({"Main Stream", "Assist Stream1", "Main Stream"}));
    QCOMPARE(model.GetStreamName(9).toString(), QStringLiteral("Unknow Stream"));
    QCOMPARE(model.GetStreamTypeByName(QStringLiteral("Preview Stream")), 5);
    // A name that matches no stream gives -1, which cannot be mistaken for a stream type such as 1
    // or 5.
    QCOMPARE(model.GetStreamTypeByName(QStringLiteral("nonsense")), -1);

    VideoWallSource_t none = VideoWallSite::CameraSource(1);
    // With stream type -2 the row has no choices at all, not even the two an unresolved source
    // gets.
    none.iStreamType = -2;
    model.SetSources({none}, 1);
    QVERIFY(!model.GetStreamChoices(0).isValid());
    int64_t device = 0, channel = 0;
    // The recorder is still online, so clearing bValid is enough to stop the lookup.
    none.bValid = false;
    QVERIFY(!model.FindSourceChannel(none, device, channel));
}

void TestWallSourceTable::editsAndBulkSetsChangeRows()
{
    QTableChniModel model;
    model.SetSources({VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1), VideoWallSite::CameraSource(2)}, 1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.setData(model.index(0, 4), 30));
    QCOMPARE(model.GetSource(0).iStayTime, 30);
    // The stream cell is edited by its shown name, and the model stores the matching number:
    // "Assist Stream1" becomes 1.
    QVERIFY(model.setData(model.index(0, 5), QStringLiteral("Assist Stream1")));
    QCOMPARE(model.GetSource(0).iStreamType, 1);
    QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("1.2.3.4")));
    // Stay time is editable, yet a write under a role other than the edit role is refused.
    QVERIFY(!model.setData(model.index(0, 4), 30, Qt::DisplayRole));
    // Two accepted edits give two signals; the two refused ones stay silent.
    QCOMPARE(changed.count(), 2);

    changed.clear();
    model.SetAllStayTime(60);
    // A bulk set announces each row by itself: three rows, three signals.
    QCOMPARE(changed.count(), 3);
    model.SetAllStreamType(1);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.GetSource(row).iStayTime, 60);
        QCOMPARE(model.GetSource(row).iStreamType, 1);
    }
    // A camera source never offers the preview stream: nothing changes.
    model.SetAllStreamType(5);
    QCOMPARE(model.GetSource(2).iStreamType, 1);

    // Rows 0, 1, 2 become 0, 2, 1: the moved row changes places with the one above it.
    model.MoveRowUp(2);
    QCOMPARE(model.GetSource(1).iChannel, 2);
    // Row 0 has nothing above it and row 3 does not exist, so both calls leave the order alone.
    model.MoveRowUp(0);
    model.MoveRowUp(3);
    QCOMPARE(model.GetSource(0).iChannel, 0);

    // A start past the last row or a count of zero is refused.
    QVERIFY(!model.removeRows(3, 1));
    QVERIFY(!model.removeRows(0, 0));
    // A count that runs too far is cut to what is there: from row 1, ten means the last two rows,
    // and one remains.
    QVERIFY(model.removeRows(1, 10));
    QCOMPARE(model.rowCount(), 1);
}

void TestWallSourceTable::previewStreamOnlyForTheWallsOwnInputs()
{
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_site->Devices()->GetDeviceMap(devices);
    VideoWallSource_t input;
    for (const auto& device : devices) {
        // The source is given the decoder's own address and port, which is what makes it an input
        // of that wall and not a camera elsewhere.
        if (device.m_id == m_site->Decoder()) {
            input.bValid = true;
            input.strIP = device.m_address;
            input.iPort = device.m_port;
            input.iChannel = 0;
        }
    }
    QVERIFY(input.bValid);
    int64_t device = -1, channel = -1;
    QVERIFY(m_site->Module() != nullptr);
    // Without a local input that resolves to a channel the rest has nothing to check, so the test
    // is skipped, not failed.
    if (!QTableChniModel().FindSourceChannel(input, device, channel))
        QSKIP("the site's decoder has no local input");

    QTableChniModel model;
    model.SetSources({input}, 1);
    // Shown on another wall, the decoder's input is an ordinary source.
    model.SetWallDeviceId(m_site->Controller());
    QCOMPARE(model.GetStreamChoices(0).toStringList(), QStringList({"Main Stream", "Assist Stream1", "Main Stream"}));
    model.SetWallDeviceId(m_site->Decoder());
    QCOMPARE(model.GetStreamChoices(0).toStringList(), QStringList({"Preview Stream", "Main Stream"}));
    // Type 5, refused for camera rows, is accepted here because this row offers the preview
    // stream.
    model.SetAllStreamType(5);
    QCOMPARE(model.GetSource(0).iStreamType, 5);
}

void TestWallSourceTable::rowButtonsReportTheirRowAfterMoves()
{
    QTableChniModel model;
    QChnlView1 view;
    view.setModel(&model);
    view.resize(700, 200);
    view.show();
    // The mouse press further down needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetSources({VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1)}, 1);
    QSignalSpy up(&view, &QChnlView1::SignalUpBtnClicked);
    QSignalSpy del(&view, &QChnlView1::SignalDelBtnClicked);
    QSignalSpy play(&view, &QChnlView1::SignalPlayBtnClicked);

    // Looks the button up by the row's present position at every call, so after a move it finds
    // the widget that now sits there; null if the cell has no widget.
    auto button = [&](int row, const char* name) {
        QWidget* cell = view.indexWidget(model.index(row, 6));
        return cell ? cell->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    };
    QVERIFY(button(0, "btnPlay") && button(1, "btnDel"));
    button(1, "btnUp")->click();
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.first().at(0).toInt(), 1);
    // The click alone moved nothing. Had the view moved the row too, this second move would have
    // swapped it back and channel 1 would not be in row 0.
    model.MoveRowUp(1);
    // The cell widgets moved with their rows: the former row 1 now reports row 0.
    QPushButton* moved = button(0, "btnDel");
    moved->click();
    QCOMPARE(del.first().at(0).toInt(), 0);
    QCOMPARE(model.GetSource(0).iChannel, 1);
    button(1, "btnPlay")->click();
    QCOMPARE(play.first().at(0).toInt(), 1);

    // One press on a stay-time cell opens its spin box; the edit goes into the row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QRect cell = view.visualRect(model.index(0, 4));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    // Item views create their cell editors as children of the viewport, so the open spin box is
    // found there.
    auto* spin = view.viewport()->findChild<QSpinBox*>();
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 3);
    QCOMPARE(spin->maximum(), 7200);
    spin->setValue(45);
    view.setFocus();
    QTest::keyClick(spin, Qt::Key_Return);
    // The edit may be committed only when the event loop runs, hence the retrying compare.
    QTRY_COMPARE(model.GetSource(0).iStayTime, 45);
    QVERIFY(changed.count() >= 1);
}

void TestWallSourceTable::popupPassesOnStreamAndTime()
{
    QTableChniModel model;
    model.SetSources({VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1)}, 1);
    QChnlView1 view;
    view.setModel(&model);
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Section 4 is the stay-time column; the header button serves as the anchor for both popups
    // below.
    auto* timeHeader = new TableHeaderBtn(&view, 4);
    QTRY_VERIFY(timeHeader->isVisible());

    // Stream mode: two choices; the first assist stream goes to every row.
    auto* streams = new TimeAndStreamBtn(timeHeader);
    streams->SetEditType(1);
    // The popup knows nothing of the rows: it emits the chosen stream, and this connection makes
    // the model apply it.
    connect(streams, &TimeAndStreamBtn::SignalModificationStream, &model, &QTableChniModel::SetAllStreamType);
    QSignalSpy streamSpy(streams, &TimeAndStreamBtn::SignalModificationStream);
    streams->show();
    QCOMPARE(streams->StreamBox()->count(), 2);
    streams->StreamBox()->setCurrentIndex(1);
    QTest::mouseClick(streams->OkButton(), Qt::LeftButton);
    QCOMPARE(streamSpy.count(), 1);
    QCOMPARE(streamSpy.first().at(0).toInt(), 1);
    QCOMPARE(model.GetSource(1).iStreamType, 1);

    // Time mode: "10" stays unselected; 3600 is accepted, 3601 is not a whole value of the field.
    auto* times = new TimeAndStreamBtn(timeHeader);
    times->SetEditType(2);
    connect(times, &TimeAndStreamBtn::SignalRequestModificationTimeSpan, &model, &QTableChniModel::SetAllStayTime);
    QSignalSpy timeSpy(times, &TimeAndStreamBtn::SignalRequestModificationTimeSpan);
    times->show();
    QCOMPARE(times->TimeField()->text(), QStringLiteral("10"));
    QVERIFY(!times->TimeField()->hasSelectedText());
    // The popup's range, 2 to 3600, differs from the 3 to 7200 of the row's own spin box.
    QCOMPARE(times->TimeField()->toolTip(), QStringLiteral("2 - 3600S"));
    // Since the "10" is not selected, typed digits would join it instead of replacing it, so the
    // field is emptied first.
    times->TimeField()->clear();
    QTest::keyClicks(times->TimeField(), QStringLiteral("3600"));
    QTest::mouseClick(times->OkButton(), Qt::LeftButton);
    QCOMPARE(timeSpy.count(), 1);
    QCOMPARE(timeSpy.first().at(0).toInt(), 3600);
    QCOMPARE(model.GetSource(0).iStayTime, 3600);
}

QTEST_MAIN(TestWallSourceTable)
#include "tst_wallsourcetable.moc"
