#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "AlarmCtrl/AlarmEventData/alarmtablefixture.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "lxgui/lxcheckbox.h"
#include "support/korvanetestenv.h"

class TestQAlarmEventView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowButtonsFollowTheAlarm();
    void handlingButtonHandlesOnce();
    void pageRefreshShowsEachRowsOwnButtons();
    void cellsBuiltAheadStayOutOfSightUntilUsed();
    void handlingThatCannotBeStoredUnchecksTheButton();
    void checkAllBox();
    void singlePressOpensTheRemarkEditor();
    void pageReplacedInPlaceDropsTheOpenRemarkAndSelection();
    void pageReplacedInPlaceRepaintsWhatItChanged();
    void alarmsAddedOnTopArePaintedInTheNextTurn_data();
    void alarmsAddedOnTopArePaintedInTheNextTurn();
    void columnsFitTheWidthWithoutCuttingTitles();

private:
    QPushButton* Button(int row, int column, const char* name) const
    {
        QWidget* cell = m_view->indexWidget(m_model->index(row, column));
        return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }
    QPoint CellCentre(int row, int column) const
    {
        return m_view->visualRect(m_model->index(row, column)).center();
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LoggedInUser> m_user;
    std::unique_ptr<QAlarmEventModel> m_model;
    std::unique_ptr<QAlarmEventView> m_view;
};

void TestQAlarmEventView::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_user.reset(new LoggedInUser("operator1"));
    m_model.reset(new QAlarmEventModel);
    m_model->SetLookups(TableLookups());
    m_model->AddEvents({TableAlarm(0, 302), TableAlarm(1, 326), TableAlarm(2, 1, 2), TableAlarm(3, 1)}, {});
    m_view.reset(new QAlarmEventView);
    m_view->setModel(m_model.get());
    m_view->resize(1400, 500);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestQAlarmEventView::cleanup()
{
    m_view.reset();
    m_model.reset();
    m_user.reset();
    m_env.reset();
}

void TestQAlarmEventView::rowButtonsFollowTheAlarm()
{
    // Rows, top down: 3 motion occurred, 2 motion disappeared, 1 face detection, 0 analysis alarm.
    struct Expected
    {
        int row;
        bool picture;
        bool play;
    };
    for (const Expected& e : {Expected{0, false, true}, Expected{1, false, false}, Expected{2, false, true},
                              Expected{3, true, true}}) {
        QVERIFY2(Button(e.row, 8, "btnHandlingStatus"), qPrintable(QString::number(e.row)));
        QCOMPARE(Button(e.row, 9, "btnImg") != nullptr, e.picture);
        QCOMPARE(Button(e.row, 9, "btnPlay") != nullptr, e.play);
    }
    QSignalSpy pictures(m_view.get(), &QAlarmEventView::SignalOpenImg);
    QSignalSpy players(m_view.get(), &QAlarmEventView::SignalOpenPlayer);
    QTest::mouseClick(Button(3, 9, "btnImg"), Qt::LeftButton);
    QTest::mouseClick(Button(2, 9, "btnPlay"), Qt::LeftButton);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first().first().toModelIndex(), m_model->index(3, 9));
    QCOMPARE(players.first().first().toModelIndex(), m_model->index(2, 9));

    // New rows at the top get their own buttons.
    m_model->AddEvents({TableAlarm(4, 303)}, {});
    QVERIFY(Button(0, 9, "btnImg"));
    QVERIFY(Button(4, 9, "btnImg"));
}

void TestQAlarmEventView::handlingButtonHandlesOnce()
{
    QSignalSpy writes(m_model.get(), &QAlarmEventModel::SignalRequestWriteToLog);
    QPushButton* button = Button(0, 8, "btnHandlingStatus");
    QVERIFY(!button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(writes.size(), 1);
    QCOMPARE(m_model->GetRowEvent(0)->nHandleState, 2);
    const QString remark = m_model->GetRowEvent(0)->strHandleMessage;

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(writes.size(), 1);
    QCOMPARE(m_model->GetRowEvent(0)->strHandleMessage, remark);
    QCOMPARE(m_model->GetHandledCount(), 1);

    // Handled elsewhere: the button follows.
    AlarmEventHandleInfo_t info;
    info.event = TableAlarm(2, 1, 2);
    info.nHandleState = 2;
    m_model->ApplyConfirmedEvent(info);
    QVERIFY(Button(1, 8, "btnHandlingStatus")->isChecked());
}

void TestQAlarmEventView::pageRefreshShowsEachRowsOwnButtons()
{
    // A full page of new alarms refreshes the whole table; the cells of the rows before (one handled, two
    // with a picture button) must not carry their state over to the rows that reuse them.
    QTest::mouseClick(Button(0, 8, "btnHandlingStatus"), Qt::LeftButton);
    QList<AlarmEvent_t> page = TableAlarms(10, 30, 1);
    AlarmEventHandleInfo_t handled;
    handled.event = page.at(5);
    handled.nHandleState = 2;
    m_model->AddEvents(page, {{handled.event.key, {handled}}});
    QCOMPARE(m_model->rowCount(), 20);
    int handledRows = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const bool isHandled = m_model->GetRowEvent(row)->nHandleState == 2;
        handledRows += isHandled ? 1 : 0;
        QVERIFY2(Button(row, 8, "btnHandlingStatus")->isChecked() == isHandled, qPrintable(QString::number(row)));
        QVERIFY(Button(row, 9, "btnPlay") && !Button(row, 9, "btnImg"));
    }
    QCOMPARE(handledRows, 1);

    m_model->AddEvents(TableAlarms(30, 50, 302), {});
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QVERIFY(!Button(row, 8, "btnHandlingStatus")->isChecked());
        QVERIFY(Button(row, 9, "btnPlay") && Button(row, 9, "btnImg"));
    }
}

void TestQAlarmEventView::cellsBuiltAheadStayOutOfSightUntilUsed()
{
    const auto buttons = [this](const char* name) {
        return m_view->findChildren<QPushButton*>(QLatin1String(name));
    };
    // While idle the view builds a page of cells of each kind ahead.
    QTRY_VERIFY(buttons("btnHandlingStatus").size() >= 20 && buttons("btnImg").size() >= 20
                && buttons("btnPlay").size() >= 40);
    const int built = buttons("btnHandlingStatus").size() + buttons("btnPlay").size();
    const auto visibleOnlyInTheTable = [this, &buttons] {
        for (const char* name : {"btnHandlingStatus", "btnPlay", "btnImg"}) {
            for (QPushButton* button : buttons(name)) {
                if (!button->isVisible())
                    continue;
                const QModelIndex at = m_view->indexAt(button->parentWidget()->geometry().center());
                if (!at.isValid() || m_view->indexWidget(at) != button->parentWidget())
                    return false;
            }
        }
        return true;
    };
    QVERIFY(visibleOnlyInTheTable());

    // A full page of alarms is served from those cells: every row has its buttons, none is new.
    m_model->AddEvents(TableAlarms(10, 30, 302), {});
    for (int row = 0; row < m_model->rowCount(); ++row)
        QVERIFY(Button(row, 8, "btnHandlingStatus") && Button(row, 9, "btnPlay") && Button(row, 9, "btnImg"));
    QCOMPARE(buttons("btnHandlingStatus").size() + buttons("btnPlay").size(), built);
    // The cells take their places with the view's next layout.
    QTRY_VERIFY(visibleOnlyInTheTable());
}

void TestQAlarmEventView::handlingThatCannotBeStoredUnchecksTheButton()
{
    connect(m_model.get(), &QAlarmEventModel::SignalRequestWriteToLog, m_model.get(),
            [this](int row) { m_model->RestoreUnhandled(row); });
    QPushButton* button = Button(2, 8, "btnHandlingStatus");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    QCOMPARE(m_model->GetRowEvent(2)->nHandleState, 16);
}

void TestQAlarmEventView::checkAllBox()
{
    auto* box = m_view->findChild<LXGUI::LXCheckBox*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Check All"));
    // The box lies over the first column, also after it is resized.
    m_view->header()->resizeSection(0, 140);
    QTRY_COMPARE(box->parentWidget()->width(), 140);

    m_model->setData(m_model->index(1, 0), 2, Qt::CheckStateRole);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Checked);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(m_model->index(row, 0).data(Qt::CheckStateRole).toInt(), 2);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_model->index(0, 0).data(Qt::CheckStateRole).toInt(), 0);

    QAlarmEventModel empty;
    m_view->setModel(&empty);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    m_view->setModel(m_model.get());
}

void TestQAlarmEventView::singlePressOpensTheRemarkEditor()
{
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CellCentre(0, 7));
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("gate: ok? \"yes\" <done>"));
    QCOMPARE(editor->text(), QStringLiteral("gate ok yes done"));
    editor->clear();
    QTest::keyClicks(editor, QString(300, QLatin1Char('x')));
    QCOMPARE(editor->text().size(), 256);
    editor->setText(QStringLiteral("checked on site"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(m_model->GetRowEvent(0)->nHandleState, 2);
    QVERIFY(m_model->GetRowEvent(0)->strHandleMessage.startsWith(QStringLiteral("checked on site Handling Time:")));
    QVERIFY(Button(0, 8, "btnHandlingStatus")->isChecked());
    QCOMPARE(m_model->GetHandledCount(), 1);

    // A handled row's remark stays closed.
    QTRY_VERIFY(!m_view->viewport()->findChild<QLineEdit*>() || !m_view->viewport()->findChild<QLineEdit*>()->isVisible());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CellCentre(0, 7));
    QTest::qWait(0);
    const QList<QLineEdit*> editors = m_view->viewport()->findChildren<QLineEdit*>();
    for (QLineEdit* open : editors)
        QVERIFY(!open->isVisible());
}

void TestQAlarmEventView::pageReplacedInPlaceDropsTheOpenRemarkAndSelection()
{
    m_model->AddEvents(TableAlarms(10, 30, 1), {});
    QCOMPARE(m_model->rowCount(), 20);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CellCentre(3, 7));
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()) && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("typed for alarm 26"));
    QVERIFY(m_view->selectionModel()->hasSelection());

    // The rows now hold other alarms: what was typed must not land on the alarm that took row 3.
    m_model->AddEvents(TableAlarms(30, 50, 1), {});
    QTRY_VERIFY(!m_view->viewport()->findChild<QLineEdit*>() || !m_view->viewport()->findChild<QLineEdit*>()->isVisible());
    QTest::qWait(0);
    QCOMPARE(m_model->GetHandledCount(), 0);
    QVERIFY(!m_view->selectionModel()->hasSelection());
    QVERIFY(!m_view->selectionModel()->currentIndex().isValid());
    for (int row = 0; row < m_model->rowCount(); ++row)
        QVERIFY(!Button(row, 8, "btnHandlingStatus")->isChecked() && Button(row, 9, "btnPlay"));
}

namespace {

// Collects what the viewport is asked to paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

} // namespace

void TestQAlarmEventView::pageReplacedInPlaceRepaintsWhatItChanged()
{
    m_model->AddEvents(TableAlarms(10, 30, 1), {});
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, CellCentre(4, 3));
    QVERIFY(m_view->selectionModel()->isRowSelected(4, QModelIndex()));
    PaintRecorder recorder(m_view->viewport());
    QTRY_VERIFY(!recorder.painted.isEmpty());
    recorder.painted = QRegion();

    // The next page differs in its times and channels, and every other row in its type (disappeared),
    // not in its numbers, devices or handling: a row changes in cells apart from each other.
    QList<AlarmEvent_t> next;
    for (int i = 30; i < 50; ++i)
        next << TableAlarm(i, 1, i % 2 == 0 ? 2 : 1);
    m_model->AddEvents(next, {});
    const auto painted = [&](int row, int column) {
        return recorder.painted.intersects(m_view->visualRect(m_model->index(row, column)));
    };
    const auto timesPainted = [&] {
        for (int row = 0; row < 20; ++row) {
            if (!recorder.painted.contains(m_view->visualRect(m_model->index(row, 1))))
                return false;
        }
        return true;
    };
    // The changed cells are drawn in a later turn of the event loop than the one that updated the page:
    // what that turn queued is painted now, and holds none of them but the top row's.
    QCoreApplication::sendPostedEvents();
    for (int row = 1; row < 20; ++row)
        QVERIFY2(!painted(row, 1), qPrintable(QStringLiteral("row %1").arg(row)));
    QTRY_VERIFY(timesPainted());
    QTest::qWait(0);
    for (int row = 0; row < 20; ++row) {
        const QString at = QStringLiteral("row %1").arg(row);
        const bool typeChanged = m_model->GetRowEvent(row)->event.nStatus == 2;
        QVERIFY2(recorder.painted.contains(m_view->visualRect(m_model->index(row, 1))), qPrintable(at));
        QVERIFY2(recorder.painted.contains(m_view->visualRect(m_model->index(row, 4))), qPrintable(at));
        // Unchanged cells are left as they are, but on the row that lost its selection.
        QVERIFY2(painted(row, 2) == (typeChanged || row == 4), qPrintable(at));
        for (const int column : {3, 5, 6})
            QVERIFY2(painted(row, column) == (row == 4), qPrintable(at + QStringLiteral(" column %1").arg(column)));
    }

    // What the window shows is what drawing the whole view anew gives.
    const QImage shown = m_view->screen()->grabWindow(m_view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), drawn.size());
    QVERIFY(shown == drawn);
}

void TestQAlarmEventView::alarmsAddedOnTopArePaintedInTheNextTurn_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two rows on top") << 2;
    QTest::newRow("a whole page at once") << 0;
}

void TestQAlarmEventView::alarmsAddedOnTopArePaintedInTheNextTurn()
{
    QFETCH(int, count);
    if (count == 0)
        count = m_model->GetPageSize();
    PaintRecorder recorder(m_view->viewport());
    m_view->viewport()->update();
    QTRY_VERIFY(!recorder.painted.isEmpty());
    recorder.painted = QRegion();

    m_model->AddEvents(TableAlarms(4, 4 + count), {});
    // Nothing of the moved page is drawn in the turn that moved it...
    QCoreApplication::sendPostedEvents();
    QVERIFY(recorder.painted.isEmpty());
    // ...and all of it in the next one, with the new alarms on top and their buttons in place.
    QTRY_VERIFY(recorder.painted.contains(m_view->viewport()->rect()));
    QCOMPARE(NumberOf(*m_model, 0), 3 + count);
    QVERIFY(Button(0, 8, "btnHandlingStatus"));
    QVERIFY(m_view->viewport()->updatesEnabled());
    const QImage shown = m_view->screen()->grabWindow(m_view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown == drawn);
}

void TestQAlarmEventView::columnsFitTheWidthWithoutCuttingTitles()
{
    // The alarm window's widths.
    m_view->setColumnWidth(0, 60);
    m_view->setColumnWidth(1, 200);
    m_view->setColumnWidth(6, 200);
    m_view->setColumnWidth(7, 250);
    QHeaderView* header = m_view->header();
    auto* checkAll = m_view->findChild<LXGUI::LXCheckBox*>();
    QVERIFY(checkAll);
    for (const int width : {1600, 1200, 900, 400}) {
        m_view->resize(width, 500);
        const QString at = QStringLiteral(" at %1 pixels").arg(width);
        const int room = m_view->viewport()->width();
        int titles = 0;
        for (int column = 0; column < m_model->columnCount(); ++column) {
            // The first column's title is the "Check All" box in its container.
            const int least =
                column == 0 ? checkAll->parentWidget()->sizeHint().width() : header->sectionSizeHint(column);
            QVERIFY2(header->sectionSize(column) >= least, qPrintable(QString::number(column) + at));
            titles += least;
        }
        // The columns fill the view whenever their titles fit; only then does sideways scrolling start.
        QCOMPARE(header->length(), qMax(room, titles));
        if (width == 1600) {
            QCOMPARE(header->sectionSize(1), 200);
            QCOMPARE(header->sectionSize(6), 200);
            QCOMPARE(header->sectionSize(7), 250);
            QCOMPARE(header->sectionSize(9), header->defaultSectionSize());
        }
    }
}

QTEST_MAIN(TestQAlarmEventView)
#include "tst_qalarmeventview.moc"
