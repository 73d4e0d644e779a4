/*
 * Drives two playback controls of the video wall: a speed button with a slider in its pop-up, and
 * a combo box whose opened list ticks record types. The speed tests move the slider or call the
 * button's setters, then compare slider position, text, tool tip and the signals a QSignalSpy
 * caught. The record type tests click row check boxes while the list is open, then read back the
 * bit mask and the one-line summary. Each test builds its own widget, so no state passes from one
 * to the next.
 */
#include <QtTest>

#include <QListWidget>
#include <QScreen>

#include "PlayBackCtrl/Query/qcolorlabel.h"
#include "VideoWall/videowallspeedctrlbutton.h"
#include "VideoWall/videowallspeedctrlwidget.h"
#include "VideoWall/videowallstreamcombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxslider.h"

// Qt Test runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name; that slot then runs once for each row.
class TestVideoWallPlaybackWidgets : public QObject
{
    Q_OBJECT
private slots:
    void sliderStepsShowAndReportTheirSpeed_data();
    void sliderStepsShowAndReportTheirSpeed();
    void reportedSpeedMovesTheSliderOnlyWhenItDiffers();
    void speedTextForAnySpeed();
    void popupOpensAboveTheButtonInsideTheScreen();

    void newRecordTypeBoxOffersAllRecords();
    void openedBoxListsTheFourTypeRows();
    void summaryFollowsTheTickedTypes_data();
    void summaryFollowsTheTickedTypes();
    void allRecordsRowFollowsTheTypeRows();
};

void TestVideoWallPlaybackWidgets::sliderStepsShowAndReportTheirSpeed_data()
{
    // Column names and types must match the QFETCH calls in the test, hence the f suffix on the
    // speeds. Position p stands for 2^(p-3): position 0 gives 1/8 and position 5 gives 4.
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("speed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("1/8") << 0 << 0.125f << "1/8X" << "1/8 speed";
    QTest::newRow("1/4") << 1 << 0.25f << "1/4X" << "1/4 speed";
    QTest::newRow("1/2") << 2 << 0.5f << "1/2X" << "1/2 speed";
    QTest::newRow("1") << 3 << 1.0f << "1X" << "Normal Speed";
    QTest::newRow("2") << 4 << 2.0f << "2X" << "2 speed";
    QTest::newRow("4") << 5 << 4.0f << "4X" << "4 speed";
    QTest::newRow("8") << 6 << 8.0f << "8X" << "8 speed";
}

void TestVideoWallPlaybackWidgets::sliderStepsShowAndReportTheirSpeed()
{
    QFETCH(int, position);
    QFETCH(float, speed);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    VideoWallSpeedCtrlButton button;
    LXGUI::LXSlider* slider = button.Popup()->Slider();
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 6);
    // A new slider rests on normal speed, yet the button has no text until a speed is set or the
    // slider moves.
    QCOMPARE(slider->value(), 3);
    QVERIFY(button.text().isEmpty());
    // Start away from the step so that every step, the normal one included, is a change.
    slider->setValue(position == 6 ? 0 : 6);
    // Created after the move away from the step, so that move's signal isn't counted and exactly
    // one is expected below.
    QSignalSpy spy(&button, &VideoWallSpeedCtrlButton::SgnSpeedChanged);

    slider->setValue(position);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), speed);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.toolTip(), toolTip);

    // A reported speed of that step lands on it exactly.
    slider->setValue(position == 6 ? 0 : 6);
    // The slider has just been moved off the step again; without that, the position check would
    // pass even if this call did nothing.
    button.SetSliderSpeed(speed);
    QCOMPARE(slider->value(), position);
}

void TestVideoWallPlaybackWidgets::reportedSpeedMovesTheSliderOnlyWhenItDiffers()
{
    VideoWallSpeedCtrlButton button;
    button.SetSpeedText(1.0f);
    LXGUI::LXSlider* slider = button.Popup()->Slider();
    QSignalSpy spy(&button, &VideoWallSpeedCtrlButton::SgnSpeedChanged);

    // The slider already rests at position 3, which is 1.0, so there is no change to report.
    button.SetSliderSpeed(1.0f);
    QCOMPARE(spy.count(), 0);

    // Unlike SetSpeedText, this setter moves the slider, and the move emits the signal and updates
    // the text.
    button.SetSliderSpeed(4.0f);
    QCOMPARE(slider->value(), 5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), 4.0f);
    QCOMPARE(button.text(), QStringLiteral("4X"));

    // Speeds between steps land on the step below; beyond the range on the end steps.
    button.SetSliderSpeed(1.5f);
    // 1.5 lies between position 3 (1X) and position 4 (2X), so the lower one is taken.
    QCOMPARE(slider->value(), 3);
    button.SetSliderSpeed(64.0f);
    QCOMPARE(slider->value(), 6);
    button.SetSliderSpeed(0.01f);
    QCOMPARE(slider->value(), 0);

    // No speed at all has no step: the slider stays and nothing is reported.
    spy.clear();
    // The spy was emptied first, so the count below covers these two calls alone.
    button.SetSliderSpeed(0.0f);
    button.SetSliderSpeed(-2.0f);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(spy.count(), 0);
}

void TestVideoWallPlaybackWidgets::speedTextForAnySpeed()
{
    VideoWallSpeedCtrlButton button;
    QSignalSpy spy(&button, &VideoWallSpeedCtrlButton::SgnSpeedChanged);
    // SetSpeedText is display only: the slider value kept here and the empty spy at the end prove
    // that neither moves nor reports.
    const int sliderBefore = button.Popup()->Slider()->value();

    // A speed that has no slider step is still shown as a plain number.
    button.SetSpeedText(1.5f);
    QCOMPARE(button.text(), QStringLiteral("1.5X"));
    QCOMPARE(button.toolTip(), QStringLiteral("1.5 speed"));
    button.SetSpeedText(0.25f);
    QCOMPARE(button.text(), QStringLiteral("1/4X"));
    QCOMPARE(button.toolTip(), QStringLiteral("1/4 speed"));
    button.SetSpeedText(1.0f);
    QCOMPARE(button.text(), QStringLiteral("1X"));
    QCOMPARE(button.toolTip(), QStringLiteral("Normal Speed"));
    // Zero reads as 1X, not as 0X.
    button.SetSpeedText(0.0f);
    QCOMPARE(button.text(), QStringLiteral("1X"));

    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.Popup()->Slider()->value(), sliderBefore);
}

void TestVideoWallPlaybackWidgets::popupOpensAboveTheButtonInsideTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(available.left() + 100, available.top() + 100, 200, 100);
    auto* button = new VideoWallSpeedCtrlButton(&window);
    // The button's top edge lies 150 pixels below the top of the available area, which leaves room
    // for the 90 pixel high pop-up.
    button->setGeometry(10, 50, 24, 18);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VideoWallSpeedCtrlWidget* popup = button->Popup();

    QTest::mousePress(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(14, 90));
    // The pop-up is centred on the button, (24 - 14) / 2 = 5 pixels in from its left edge, with
    // its bottom on the button's top edge.
    const QPoint buttonTop = button->mapToGlobal(QPoint(0, 0));
    // The test platform may draw a thin frame around the pop-up window, so allow a few pixels.
    const QPoint expected(buttonTop.x() + (24 - 14) / 2, buttonTop.y() - 90);
    QVERIFY2((popup->pos() - expected).manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(popup->pos().x()).arg(popup->pos().y())));
    // The release goes to the pop-up although the button took the press; the button must still
    // come up.
    QTest::mouseRelease(popup, Qt::LeftButton);
    QVERIFY(!button->isDown());
    popup->hide();

    // Near the top edge there is no room above: the pop-up stays inside the available area.
    window.move(available.left() + 100, available.top());
    button->move(10, 0);
    // The move may take effect late, and the pop-up is placed from the button's global position,
    // so wait before pressing.
    QTRY_COMPARE(button->mapToGlobal(QPoint(0, 0)).y(), window.geometry().top());
    QTest::mousePress(button, Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(available.contains(popup->geometry().topLeft()));

    // Hiding the button takes its pop-up along and releases the pressed look.
    window.hide();
    QVERIFY(!popup->isVisible());
    QVERIFY(!button->isDown());
}

namespace {

// Ticks or unticks a row as the operator's click on its box does.
void SetRow(VideoWallStreamComboBox& box, int row, bool ticked)
{
    QColorLabel* label = box.RowLabel(row);
    QVERIFY(label);
    if (label->IsChecked() != ticked)
        label->CheckBox()->click();
}

// Order is all, general, alarm, motion. Labels are used unchecked, so call it only while the list
// is open.
QList<bool> TickedRows(const VideoWallStreamComboBox& box)
{
    QList<bool> ticked;
    for (int row = 0; row < 4; ++row)
        ticked << box.RowLabel(row)->IsChecked();
    return ticked;
}

} // namespace

void TestVideoWallPlaybackWidgets::newRecordTypeBoxOffersAllRecords()
{
    VideoWallStreamComboBox box;
    QCOMPARE(box.GetRecordTypeMask(), 7);
    // While closed, the box holds a single entry, the summary, which carries no data of its own.
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.currentText(), QStringLiteral("All Records"));
    QVERIFY(!box.itemData(0).isValid());
    QVERIFY(qobject_cast<QListWidget*>(box.view()));
}

void TestVideoWallPlaybackWidgets::openedBoxListsTheFourTypeRows()
{
    QWidget window;
    auto* box = new VideoWallStreamComboBox(&window);
    box->resize(180, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->showPopup();
    auto* list = qobject_cast<QListWidget*>(box->view());
    QCOMPARE(list->count(), 4);
    const QStringList texts = {QStringLiteral("All Records"), QStringLiteral("General Record"),
                               QStringLiteral("Alarm Record"), QStringLiteral("Motion Detect Record")};
    // Row 0 carries the union of the three type bits, 1 + 2 + 4 = 7.
    const QList<int> values = {7, 1, 2, 4};
    for (int row = 0; row < 4; ++row) {
        QListWidgetItem* item = list->item(row);
        QCOMPARE(item->data(Qt::UserRole).toInt(), values.at(row));
        // Rows are enabled but neither selectable nor checkable; ticking goes through the label's
        // own check box.
        QCOMPARE(item->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
        // Rows take the size the box was given above.
        QCOMPARE(item->sizeHint(), QSize(180, 24));
        QColorLabel* label = box->RowLabel(row);
        QVERIFY(label);
        QCOMPARE(label->Text(), texts.at(row) + QString(100, QLatin1Char(' ')));
        QCOMPARE(label->findChild<QLabel*>(QStringLiteral("lblIcon")) != nullptr, row > 0);
        QVERIFY(label->IsChecked());
    }
    box->hidePopup();
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->currentText(), QStringLiteral("All Records"));
}

void TestVideoWallPlaybackWidgets::summaryFollowsTheTickedTypes_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("summary");
    // A single type is summarised by its full name, while pairs use short names joined by a
    // semicolon.
    QTest::newRow("none") << 0 << "None";
    QTest::newRow("general") << 1 << "General Record";
    QTest::newRow("alarm") << 2 << "Alarm Record";
    QTest::newRow("general+alarm") << 3 << "General; Alarm";
    QTest::newRow("motion") << 4 << "Motion Detect Record";
    QTest::newRow("general+motion") << 5 << "General; MD";
    QTest::newRow("alarm+motion") << 6 << "Alarm; MD";
    QTest::newRow("all") << 7 << "All Records";
}

void TestVideoWallPlaybackWidgets::summaryFollowsTheTickedTypes()
{
    QFETCH(int, mask);
    QFETCH(QString, summary);
    VideoWallStreamComboBox box;
    box.showPopup();
    // A new box starts at 7, so unticking row 0 clears all types first. Mask 5 then ticks rows 1
    // and 3, giving 1 + 4 and "General; MD".
    SetRow(box, 0, false);
    QCOMPARE(box.GetRecordTypeMask(), 0);
    const int bits[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        if (mask & bits[i])
            SetRow(box, i + 1, true);
    }
    QCOMPARE(box.GetRecordTypeMask(), mask);
    box.hidePopup();
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.currentText(), summary);
    // Row labels exist only while the list is open. The cast gives QCOMPARE two operands of the
    // same type.
    QCOMPARE(box.RowLabel(0), static_cast<QColorLabel*>(nullptr));

    // The choice survives closing: the next opening ticks the same rows.
    box.showPopup();
    // Row 0 is expected ticked for mask 7 alone; mask 6 gives false, false, true, true. The outer
    // parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(TickedRows(box), (QList<bool>{mask == 7, (mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0}));
    box.hidePopup();
}

void TestVideoWallPlaybackWidgets::allRecordsRowFollowsTheTypeRows()
{
    VideoWallStreamComboBox box;
    box.showPopup();
    // Dropping the general bit takes 7 to 6 and unticks row 0, while the other two types stay
    // ticked.
    SetRow(box, 1, false);
    QCOMPARE(box.GetRecordTypeMask(), 6);
    QCOMPARE(TickedRows(box), (QList<bool>{false, false, true, true}));

    // Ticking the last missing type ticks "All Records" too.
    SetRow(box, 1, true);
    QCOMPARE(box.GetRecordTypeMask(), 7);
    QCOMPARE(TickedRows(box), (QList<bool>{true, true, true, true}));

    // Unticking "All Records" clears everything; ticking it again takes every type.
    SetRow(box, 0, false);
    QCOMPARE(box.GetRecordTypeMask(), 0);
    QCOMPARE(TickedRows(box), (QList<bool>{false, false, false, false}));
    SetRow(box, 0, true);
    QCOMPARE(box.GetRecordTypeMask(), 7);
    QCOMPARE(TickedRows(box), (QList<bool>{true, true, true, true}));
    box.hidePopup();
}

// The class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestVideoWallPlaybackWidgets)
#include "tst_videowallplaybackwidgets.moc"
