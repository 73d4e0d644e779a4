// The small widgets of the task editor against the simulated site: the channel table's names and its
// combo editors, the plan list's free names, check marks and renaming in place, and the apply-to-all popup.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlview.h"
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"
#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"
#include "lxgui/lxcheckbox.h"
#include "taskeditsite.h"

namespace {
// Checks the task editor's small widgets by real clicks and keys, and reads the outcome from the
// lists they edit or the signals they send. The channel tests build their rows with Entry and hand
// the model a pointer to a local list, so a choice made in a cell editor shows up in that list.
// The plan list only sends requests, and the test plays the part of the store by filling in the
// names itself. One simulated site is started before the first test and serves them all.
ChnlInfo_t Entry(const std::string& id, int streamType, int preset = -1)
{
    ChnlInfo_t chnl;
    chnl.strChnlId = id;
    chnl.nStreamType = streamType;
    chnl.nPrePosition = preset;
    return chnl;
}

// Asks the logic layer for the name, so the expected texts follow the site's data instead of
// repeating it here.
std::string ChannelName(qint64 channelId)
{
    MeridLogic::ChannelRecord record;
    TaskEditSite::Logic()->GetChannel(channelId, record);
    return record.m_name;
}
} // namespace

class TestTaskEditWidgets : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test skips the test functions, so none of them runs without a
    // site.
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void channelNames();
    void comboClosedWithoutChoiceKeepsTheValue();
    void planListProposesFreeNames_data();
    void planListProposesFreeNames();
    void planListRenamesInPlaceAndChecks();
    void popupEmitsTheChosenValue();

private:
    // Opens the editor of a cell with one click and returns it.
    template <typename Editor>
    Editor* OpenEditor(QChnlView& view, int row, int column)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view. The editor appears there as a child and is found by its type alone.
        const QRect cell = view.visualRect(view.model()->index(row, column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        Editor* editor = nullptr;
        (void)QTest::qWaitFor([&] { return (editor = view.viewport()->findChild<Editor*>()) != nullptr; });
        // Null when no editor appeared before the wait ran out; callers check it before use.
        return editor;
    }

    TaskEditSite m_site;
};

void TestTaskEditWidgets::channelNames()
{
    const QString recorder = QStringLiteral("Yard NVR: ") + QString::fromStdString(ChannelName(m_site.Channel(TaskEditSite::Recorder, 3)));
    // One row for each way a name can come out: a named channel on a recorder, a camera, a channel
    // without a name (nothing after the colon), an unknown device, an id of three parts where the
    // others have four, stream type 0 for the device name alone, and -2 for an e-map. The last id
    // has the same form as the unknown device's, so the stream type decides which message appears.
    QList<ChnlInfo_t> list{Entry(m_site.Source(TaskEditSite::Recorder, 3), 2),
                           Entry(m_site.Source(TaskEditSite::Camera, 0), 1),
                           Entry(m_site.Source(TaskEditSite::Recorder, 9), 2),
                           Entry("999999$1$0$0", 2),
                           Entry("12$1$3", 2),
                           Entry(m_site.Source(TaskEditSite::Recorder, 0), 0),
                           Entry("777777$1$0$0", -2)};
    QChnlModel model;
    // The model works on the caller's list, so the list is declared first and outlives the model.
    model.SetChnlList(&list);
    const QStringList expected{recorder,
                               QStringLiteral("Door Camera: ") + QString::fromStdString(ChannelName(m_site.Channel(TaskEditSite::Camera, 0))),
                               QStringLiteral("Yard NVR: "),
                               QStringLiteral("Device is not valid"),
                               QStringLiteral("CameraId is not valid"),
                               QStringLiteral("Yard NVR"),
                               QStringLiteral("Emap is not valid")};
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(model.index(row, QChnlModel::ColName).data().toString(), expected.at(row));
    // A camera with two assist streams offers all three; a multi-play or e-map entry no stream choice.
    QCOMPARE(model.index(1, QChnlModel::ColStreamType).data(Qt::EditRole).toStringList().size(), 4);
    // Row 5 is the entry with stream type 0 and row 6 the e-map. The e-map has no preset to
    // choose, but its stay time can still be edited.
    QVERIFY(!(model.flags(model.index(5, QChnlModel::ColStreamType)) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(model.index(6, QChnlModel::ColPreset)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(6, QChnlModel::ColTimeSpan)) & Qt::ItemIsEditable);
}

void TestTaskEditWidgets::comboClosedWithoutChoiceKeepsTheValue()
{
    // A preset above 128 read from a plan file, and a multi-play stream on a camera, are not among the
    // choices: their editors open with nothing chosen.
    QList<ChnlInfo_t> list{Entry(m_site.Source(TaskEditSite::Recorder, 1), 2, 200),
                           Entry(m_site.Source(TaskEditSite::Camera, 0), 0)};
    QChnlModel model;
    QChnlView view;
    view.setModel(&model);
    model.SetChnlList(&list);
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QComboBox* preset = OpenEditor<QComboBox>(view, 0, QChnlModel::ColPreset);
    QVERIFY(preset);
    // "None" and the presets 1 to 128 make 129 items. The stored 200 has no item, so the current
    // index is -1.
    QCOMPARE(preset->count(), 129);
    QCOMPARE(preset->currentIndex(), -1);
    QTest::keyClick(preset, Qt::Key_Return);
    // Waits until the editor is really gone, otherwise the next OpenEditor could find this one
    // again.
    QTRY_VERIFY(!view.viewport()->findChild<QComboBox*>());
    // Return commits the editor, yet with nothing chosen the 200 must stay and not turn into -1,
    // the value for no preset.
    QCOMPARE(list.at(0).nPrePosition, 200);

    QComboBox* stream = OpenEditor<QComboBox>(view, 1, QChnlModel::ColStreamType);
    QVERIFY(stream);
    QCOMPARE(stream->currentIndex(), -1);
    QTest::keyClick(stream, Qt::Key_Return);
    QTRY_VERIFY(!view.viewport()->findChild<QComboBox*>());
    QCOMPARE(list.at(1).nStreamType, 0);

    // A choice is written: preset 7, then "None".
    preset = OpenEditor<QComboBox>(view, 0, QChnlModel::ColPreset);
    QVERIFY(preset);
    // findText matches the whole text by default, so "7" doesn't stop at "17" or "70".
    preset->setCurrentIndex(preset->findText(QStringLiteral("7")));
    QTest::keyClick(preset, Qt::Key_Return);
    QTRY_COMPARE(list.at(0).nPrePosition, 7);
    preset = OpenEditor<QComboBox>(view, 0, QChnlModel::ColPreset);
    QVERIFY(preset);
    // Opening the cell again must show the stored preset as the current choice, unlike the 200
    // above.
    QCOMPARE(preset->currentText(), QStringLiteral("7"));
    preset->setCurrentIndex(0);
    QTest::keyClick(preset, Qt::Key_Return);
    // "None" is item 0 and is stored as -1, not as 0.
    QTRY_COMPARE(list.at(0).nPrePosition, -1);
    model.ClearChnlList();
}

void TestTaskEditWidgets::planListProposesFreeNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty") << QStringList() << QStringLiteral("TaskPlan 1");
    // The lowest free number is proposed, not the highest plus one: with 1 and 3 taken it is 2.
    QTest::newRow("gap") << QStringList{QStringLiteral("TaskPlan 1"), QStringLiteral("TaskPlan 3")} << QStringLiteral("TaskPlan 2");
    // The names are out of order on purpose: 2 and 1 are both taken whatever their place, so 3
    // follows.
    QTest::newRow("full") << QStringList{QStringLiteral("TaskPlan 2"), QStringLiteral("TaskPlan 1")} << QStringLiteral("TaskPlan 3");
    // A name of another form takes up no number.
    QTest::newRow("others") << QStringList{QStringLiteral("Lobby")} << QStringLiteral("TaskPlan 1");
}

void TestTaskEditWidgets::planListProposesFreeNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, proposed);
    QTaskPlanArea area;
    area.show();
    QSignalSpy selected(&area, &QTaskPlanArea::SignalPlanSelectionChanged);
    area.SetPlanNames(names);
    // Filling the list announces the selection exactly once, and an empty list does so too, with
    // an empty name.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toString(), names.isEmpty() ? QString() : names.first());
    QCOMPARE(area.DayPlanButton()->isEnabled(), !names.isEmpty());
    QSignalSpy added(&area, &QTaskPlanArea::SignalAddTaskPlan);
    QTest::mouseClick(area.AddButton(), Qt::LeftButton);
    QCOMPARE(added.size(), 1);
    // The button adds no row by itself here; it sends the proposed name along with the request.
    QCOMPARE(added.first().first().toString(), proposed);
}

void TestTaskEditWidgets::planListRenamesInPlaceAndChecks()
{
    QTaskPlanArea area;
    area.resize(300, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.SetPlanNames({QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("West")});
    area.SelectPlan(QStringLiteral("South"));
    QCOMPARE(area.GetCurrentPlanName(), QStringLiteral("South"));

    QSignalSpy renamed(&area, &QTaskPlanArea::SignalModifyPlanName);
    area.EditCurrentPlanName();
    QLineEdit* editor = nullptr;
    // The line edit for renaming is created inside the list's viewport, so it is looked for there.
    QVERIFY(QTest::qWaitFor([&] { return (editor = area.List()->viewport()->findChild<QLineEdit*>()) != nullptr; }));
    QCOMPARE(editor->maxLength(), 50);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("  Lobby"));
    // The tab is inserted as text because a Tab key press would end the editing. The field then
    // holds two spaces, "Lobby" and a tab, of which only "Lobby" may be sent.
    editor->insert(QStringLiteral("\t"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(renamed.size(), 1);
    // The request carries the old name first and then the new one, so the receiver can find the
    // plan to rename.
    QCOMPARE(renamed.first().at(0).toString(), QStringLiteral("South"));
    QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("Lobby"));

    // Refilling with the store's names keeps the selection and the check marks.
    area.List()->item(0)->setCheckState(Qt::Checked);
    area.List()->item(2)->setCheckState(Qt::Checked);
    // Two of three rows are checked, so the box for all shows the state in between.
    QCOMPARE(area.CheckAll()->checkState(), Qt::PartiallyChecked);
    QSignalSpy selected(&area, &QTaskPlanArea::SignalPlanSelectionChanged);
    area.SetPlanNames({QStringLiteral("North"), QStringLiteral("Lobby"), QStringLiteral("West")});
    // The refill announces the selection once, under the new name: "Lobby" stands in the row where
    // "South" was selected.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("Lobby"));
    QCOMPARE(area.CheckAll()->checkState(), Qt::PartiallyChecked);
    // The click goes near the left edge, where the check mark is drawn, rather than to the
    // widget's centre. From the state in between, one click checks all rows.
    QTest::mouseClick(area.CheckAll(), Qt::LeftButton, Qt::NoModifier, QPoint(5, area.CheckAll()->height() / 2));
    QCOMPARE(area.CheckAll()->checkState(), Qt::Checked);
    QSignalSpy deleted(&area, &QTaskPlanArea::SignalDelTaskPlans);
    QTest::mouseClick(area.DeleteButton(), Qt::LeftButton);
    // The request lists the checked plans in the order of the rows, now including "Lobby", which
    // was not checked by hand.
    QCOMPARE(deleted.first().first().value<QList<QString>>(),
             (QList<QString>{QStringLiteral("North"), QStringLiteral("Lobby"), QStringLiteral("West")}));
}

void TestTaskEditWidgets::popupEmitsTheChosenValue()
{
    QWidget host;
    host.setGeometry(400, 300, 200, 200);
    auto* anchor = new QPushButton(&host);
    anchor->setGeometry(80, 120, 18, 18);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QPointer<QTimeAndStreamEditor> stream = new QTimeAndStreamEditor(anchor);
    stream->SetEditType(QTimeAndStreamEditor::EditStream);
    stream->show();
    QSignalSpy streamChosen(stream.data(), &QTimeAndStreamEditor::SignalRequestModificationStream);
    // Index 2 is the third stream, whose code is 3; the signal carries the code and not the index.
    stream->StreamBox()->setCurrentIndex(2);
    QTest::mouseClick(stream->OkButton(), Qt::LeftButton);
    QCOMPARE(streamChosen.size(), 1);
    QCOMPARE(streamChosen.first().first().toInt(), 3);
    // An open Qt popup takes the mouse input, so the first has to be gone before the second is
    // shown.
    QTRY_VERIFY(stream.isNull());

    QPointer<QTimeAndStreamEditor> time = new QTimeAndStreamEditor(anchor);
    time->SetEditType(QTimeAndStreamEditor::EditTimeSpan);
    time->show();
    QVERIFY(QTest::qWaitForWindowExposed(time.data()));
    // Sits centred over the button, its bottom 3 pixels above it.
    const QPoint top = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    // The button's top is at 300 + 120 = 420, so the popup ends at 417; its centre is at 400 + 80
    // + 9 = 489.
    QCOMPARE(time->geometry().bottom() + 1, top.y() - 3);
    QCOMPARE(time->x() + time->width() / 2, top.x());
    QCOMPARE(time->TimeField()->text(), QStringLiteral("10"));
    QCOMPARE(time->TimeField()->selectedText(), QStringLiteral("10"));
    QSignalSpy timeChosen(time.data(), &QTimeAndStreamEditor::SignalRequestModificationTimeSpan);
    // The digits replace the selected "10"; without the selection they would be added to it.
    QTest::keyClicks(time->TimeField(), QStringLiteral("600"));
    QTest::mouseClick(time->OkButton(), Qt::LeftButton);
    QCOMPARE(timeChosen.size(), 1);
    QCOMPARE(timeChosen.first().first().toInt(), 600);
    QTRY_VERIFY(time.isNull());
}

QTEST_MAIN(TestTaskEditWidgets)
#include "tst_taskeditwidgets.moc"
