// The task window's apply-to-all popup on its own: its form in each edit mode, where it sits, what OK,
// Cancel and a click outside it emit, and the bubble it draws and leaves in "pix.png".

#include <QComboBox>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

// Each test gets its own environment, host window and anchor button from init, opens a popup on
// that button, and loses them again in cleanup. The popup deletes itself when it closes, so tests
// hold it in a QPointer and take a null pointer as proof that it ended. Signal spies attached
// before the closing action tell which request, if any, went out. The bubble test reads the
// picture back from the working directory, which is why init makes the environment's program
// folder current first.
class TestQTimeAndStreamEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formFollowsTheEditType_data();
    void formFollowsTheEditType();
    void okEmitsWhatTheFieldHolds_data();
    void okEmitsWhatTheFieldHolds();
    void endingWithoutAValue_data();
    void endingWithoutAValue();
    void bubbleIsDrawnAndSaved();

private:
    // The edit type is set before show, so the popup first appears in the wanted form. The caller
    // gets a plain pointer to an object that deletes itself on close and should keep it in a
    // QPointer. A failed wait ends the run through qFatal, because QVERIFY returns without a value
    // and can't be used in a function that returns one.
    QTimeAndStreamEditor* Open(int type)
    {
        auto* popup = new QTimeAndStreamEditor(m_anchor);
        popup->SetEditType(type);
        popup->show();
        if (!QTest::qWaitForWindowExposed(popup))
            qFatal("popup not shown");
        return popup;
    }

    std::unique_ptr<KorvaneTestEnv> m_env; // its program folder becomes the working directory
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as its child, so it is valid only between init and cleanup.
    QPushButton* m_anchor = nullptr;
};

void TestQTimeAndStreamEditor::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_host.reset(new QWidget);
    m_host->setGeometry(300, 300, 400, 200);
    m_anchor = new QPushButton(m_host.get());
    // The popup is 60 high and ends 3 pixels above the button, so it covers host rows 57 to 116.
    // That leaves the point (10, 190) free for the click outside.
    m_anchor->setGeometry(150, 120, 21, 18);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestQTimeAndStreamEditor::cleanup()
{
    // Reverse order of init: the widgets go while the environment still stands.
    m_host.reset();
    m_env.reset();
}

void TestQTimeAndStreamEditor::formFollowsTheEditType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("timeShown");
    // -1 is no edit type: the test then leaves SetEditType uncalled, so this row checks the form a
    // new popup starts with.
    QTest::newRow("none set: stream") << -1 << false;
    QTest::newRow("stream") << 1 << false;
    QTest::newRow("stay time") << 2 << true;
    QTest::newRow("unknown keeps stream") << 7 << false;
}

void TestQTimeAndStreamEditor::formFollowsTheEditType()
{
    QFETCH(int, type);
    QFETCH(bool, timeShown);
    // Not made through Open, which sets a type every time.
    QPointer<QTimeAndStreamEditor> popup = new QTimeAndStreamEditor(m_anchor);
    if (type != -1)
        popup->SetEditType(type);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.data()));

    QCOMPARE(popup->objectName(), QStringLiteral("QTimeAndStreamEditor"));
    QVERIFY(popup->windowFlags() & Qt::Popup);
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(popup->height(), 60);
    auto* field = Child<QLineEdit>(popup, "edtTimeSpan");
    auto* unit = Child<QLabel>(popup, "lblSecond");
    auto* box = Child<QComboBox>(popup, "comboBox");
    // The two forms exclude each other: either the field with its unit shows, or the combo box
    // does.
    QCOMPARE(field->isVisible(), timeShown);
    QCOMPARE(unit->isVisible(), timeShown);
    QCOMPARE(box->isVisible(), !timeShown);
    QCOMPARE(unit->text(), QStringLiteral("S"));
    QCOMPARE(Child<QPushButton>(popup, "btnOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Child<QPushButton>(popup, "btnCancel")->text(), QStringLiteral("Cancel"));

    // Every popup starts afresh: "10" seconds, and the main stream first of the three codes.
    QCOMPARE(field->text(), QStringLiteral("10"));
    QCOMPARE(field->toolTip(), QStringLiteral("5 - 43200S"));
    auto* validator = qobject_cast<const QIntValidator*>(field->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), 5);
    QCOMPARE(validator->top(), 43200);
    QCOMPARE(box->count(), 3);
    const QStringList texts{QStringLiteral("Main Stream"), QStringLiteral("Assist Stream1"),
                            QStringLiteral("Assist Stream2")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(box->itemText(i), texts.at(i));
        // The stored code is the index plus one: index 0 carries 1 and index 2 carries 3.
        QCOMPARE(box->itemData(i, Qt::UserRole).toInt(), i + 1);
    }
    QCOMPARE(box->currentIndex(), 0);
    if (timeShown) {
        // Focus arrives through the event loop, so it is waited for. The selection checked next is
        // what lets the first typed digit replace the "10".
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QCOMPARE(field->selectedText(), QStringLiteral("10"));
    }

    // Shrunk to what its visible widgets need, centred over the button, its bottom 3 pixels above it.
    QCOMPARE(popup->width(), popup->minimumSizeHint().width());
    const QPoint top = m_anchor->mapToGlobal(QPoint(m_anchor->width() / 2, 0));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With the button's top
    // at 300 + 120 = 420, the popup's lower edge is at 417.
    QCOMPARE(popup->geometry().bottom() + 1, top.y() - 3);
    // Both halves are integer divisions: the 21 pixel button gives 10, so the centre is 300 + 150
    // + 10 = 460.
    QCOMPARE(popup->x() + popup->width() / 2, top.x());
    popup->close();
    // Deletion on close is deferred to the event loop, so the pointer is not yet null right after
    // close().
    QTRY_VERIFY(popup.isNull());
}

void TestQTimeAndStreamEditor::okEmitsWhatTheFieldHolds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");
    QTest::newRow("in range") << "600" << 600;
    QTest::newRow("upper bound") << "43200" << 43200;
    // The field lets an unfinished value stand; the receiver checks the range.
    QTest::newRow("below the range") << "3" << 3;
}

void TestQTimeAndStreamEditor::okEmitsWhatTheFieldHolds()
{
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    QPointer<QTimeAndStreamEditor> popup = Open(QTimeAndStreamEditor::EditTimeSpan);
    // Both signals are watched, so a value sent through the wrong one is noticed too. The recorded
    // arguments stay readable after the popup is gone.
    QSignalSpy streams(popup.data(), &QTimeAndStreamEditor::SignalRequestModificationStream);
    QSignalSpy times(popup.data(), &QTimeAndStreamEditor::SignalRequestModificationTimeSpan);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(popup->TimeField()));
    QTest::keyClicks(popup->TimeField(), typed); // types over the selected "10"
    QCOMPARE(popup->TimeField()->text(), typed);
    QTest::mouseClick(popup->OkButton(), Qt::LeftButton);
    // The count comes first: a failed QCOMPARE leaves the test before first() is called on an
    // empty list.
    QCOMPARE(times.size(), 1);
    QCOMPARE(times.first().first().toInt(), seconds);
    QCOMPARE(streams.size(), 0);
    QTRY_VERIFY(popup.isNull());
}

void TestQTimeAndStreamEditor::endingWithoutAValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("how");
    // OK on an empty field closes the popup like Cancel does, without sending a number such as 0.
    QTest::newRow("time field emptied, OK") << 2 << "empty";
    QTest::newRow("stream, Cancel") << 1 << "cancel";
    QTest::newRow("time, Cancel") << 2 << "cancel";
    QTest::newRow("stream, click outside") << 1 << "outside";
    QTest::newRow("time, click outside") << 2 << "outside";
}

void TestQTimeAndStreamEditor::endingWithoutAValue()
{
    QFETCH(int, type);
    QFETCH(QString, how);
    QPointer<QTimeAndStreamEditor> popup = Open(type);
    QSignalSpy streams(popup.data(), &QTimeAndStreamEditor::SignalRequestModificationStream);
    QSignalSpy times(popup.data(), &QTimeAndStreamEditor::SignalRequestModificationTimeSpan);
    if (how == QLatin1String("empty")) {
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(popup->TimeField()));
        // One Delete clears the field only because the whole "10" is selected, which is why focus
        // is awaited first.
        QTest::keyClick(popup->TimeField(), Qt::Key_Delete);
        QVERIFY(popup->TimeField()->text().isEmpty());
        QTest::mouseClick(popup->OkButton(), Qt::LeftButton);
    } else if (how == QLatin1String("cancel")) {
        QTest::mouseClick(popup->CancelButton(), Qt::LeftButton);
    } else {
        // A press on the host window, away from the popup, as the operator clicks elsewhere.
        QTest::mouseClick(m_host->windowHandle(), Qt::LeftButton, {}, QPoint(10, 190));
    }
    // The spies are read only after the popup has gone, so a signal sent while closing would be
    // counted as well.
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(streams.size(), 0);
    QCOMPARE(times.size(), 0);
}

void TestQTimeAndStreamEditor::bubbleIsDrawnAndSaved()
{
    QPointer<QTimeAndStreamEditor> popup = Open(QTimeAndStreamEditor::EditStream);
    const QString saved = QDir::current().filePath(QStringLiteral("pix.png"));
    // The first pass keeps the width and reads the picture left by showing the popup. The second
    // forces a redraw, and the odd 57 turns an even width odd or the reverse, which tests the
    // rounding of the centring.
    for (int width : {popup->width(), popup->width() + 57}) {
        popup->resize(width, popup->height());
        QTRY_COMPARE(popup->width(), width);
        const QImage shape = QImage(saved).convertToFormat(QImage::Format_ARGB32);
        // A picture left over from the previous width would fail here.
        QCOMPARE(shape.size(), popup->size());
        const int w = shape.width();
        const int h = shape.height();
        // With a height of 60 this samples row 24, in the body of the bubble. The checks for the
        // arrow below sample row 55.
        QCOMPARE(QColor(shape.pixel(w / 2, (h - 12) / 2)), QColor(QStringLiteral("#3A3E43")));
        QVERIFY(qAlpha(shape.pixel(w / 2, h - 5)) > 0);  // the arrow, pointing down at the button
        QCOMPARE(qAlpha(shape.pixel(5, h - 5)), 0);      // beside it, nothing
        QCOMPARE(qAlpha(shape.pixel(w - 1, h - 1)), 0);
        // The popup takes the bubble's outline as its own, and stays centred over the button.
        QVERIFY(popup->mask().contains(QPoint(w / 2, h - 5)));
        QVERIFY(!popup->mask().contains(QPoint(5, h - 5)));
        const QPoint top = m_anchor->mapToGlobal(QPoint(m_anchor->width() / 2, 0));
        // To stay centred, the popup has to move left as it grows: by 28 pixels from an even
        // width, by 29 from an odd one.
        QCOMPARE(popup->x() + popup->width() / 2, top.x());
    }
    popup->close();
}

QTEST_MAIN(TestQTimeAndStreamEditor)
#include "tst_qtimeandstreameditor.moc"
