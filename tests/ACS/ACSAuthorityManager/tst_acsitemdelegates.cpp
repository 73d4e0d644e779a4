// The two item delegates of the access-control lists: the first column's check box, icon and text, the
// check toggled by a left release on the box, texts edited without touching the model; and the ranged
// spin box of one column.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

#include "ACS/ACSAuthorityManager/acscomboboxitemdelegate.h"
#include "ACS/ACSAuthorityManager/acsrightspinboxdelegate.h"
#include "lxgui/lxspinbox.h"

namespace {
// Checks the delegates in two ways: by painting a cell into an off-screen image and looking at its
// pixels, and by sending mouse and key events to a table view on screen. The paint tests go
// through Painted and FirstInkColumn; this rectangle starts at 0,0, so a column of the image is
// also a column of the cell. The click and edit tests take their positions from the view through
// CellRect. Each test builds its own model and delegate, so none depends on what another left
// behind.
const QRect kCell(0, 0, 200, 24);

QImage Painted(const QStyledItemDelegate& delegate, const QModelIndex& index, QStyle::State state = QStyle::State_Enabled)
{
    QImage image(kCell.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Without the white ground FirstInkColumn would find stray
    // ink, and two equal paintings could compare as different.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = kCell;
    option.state = state;
    // Black is set here so that a desktop palette with light text cannot paint letters that vanish
    // on the white ground.
    option.palette.setColor(QPalette::Text, Qt::black);
    painter.setPen(Qt::black);
    delegate.paint(&painter, option, index);
    return image;
}

// The first column, from the left, in which anything but white was painted; -1 for none.
int FirstInkColumn(const QImage& image, int from = 0)
{
    // The outer loop runs over columns, so the first hit is the leftmost one. The comparison is
    // exact, which makes even a pale antialiased edge count as ink.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

// visualRect answers in viewport coordinates, which is why the mouse events are sent to
// view.viewport() and not to the view.
QRect CellRect(QTableView& view, int row, int column)
{
    return view.visualRect(view.model()->index(row, column));
}
} // namespace

class TestAcsItemDelegates : public QObject
{
    Q_OBJECT
private slots:
    void textStartsAfterBoxAndIconPlace_data();
    void textStartsAfterBoxAndIconPlace();
    void partialCheckIsPaintedTicked();
    void leftReleaseOnTheBoxToggles();
    void editsAreReportedNotStored();
    void spinBoxOnlyInItsColumnWithTheCellsRange();
    void spinBoxPaintsNoFocusFrame();
};

void TestAcsItemDelegates::textStartsAfterBoxAndIconPlace_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::newRow("no check box") << false;
    QTest::newRow("check box") << true;
}

void TestAcsItemDelegates::textStartsAfterBoxAndIconPlace()
{
    QFETCH(bool, checkable);
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("MMMM"));
    AcsComboBoxItemDelegate delegate;
    delegate.SetCheckable(checkable);
    // With a check box everything moves right by its width plus 4. For a box 13 px wide that is
    // 17, and the text must start in columns 39 to 42.
    const int box = checkable ? AcsComboBoxItemDelegate::CheckBoxRect(kCell).width() + 4 : 0;
    const QImage image = Painted(delegate, model.index(0, 0));
    // Nothing where the absent icon would be; the text begins 22 px in (after the box).
    const int textStart = FirstInkColumn(image, 2 + box);
    QVERIFY2(textStart >= 22 + box && textStart <= 22 + box + 3, qPrintable(QString::number(textStart)));
    // Scanned from 0 instead of 2, the result must not change without a box, so columns 0 and 1
    // are blank as well. With a box, the ink left of 2 + box is the box itself.
    if (!checkable)
        QCOMPARE(FirstInkColumn(image), textStart);
    else
        QVERIFY(FirstInkColumn(image) < 2 + box);
}

void TestAcsItemDelegates::partialCheckIsPaintedTicked()
{
    QStandardItemModel model(3, 1);
    // The row number doubles as the Qt::CheckState value: 0 unchecked, 1 partially checked, 2
    // checked.
    for (int row = 0; row < 3; ++row)
        model.setData(model.index(row, 0), row, Qt::CheckStateRole);
    AcsComboBoxItemDelegate delegate;
    delegate.SetCheckable(true);
    const QRect box = AcsComboBoxItemDelegate::CheckBoxRect(kCell);
    auto boxImage = [&](int row) { return Painted(delegate, model.index(row, 0)).copy(box); };
    QCOMPARE(boxImage(1), boxImage(2));
    // Without this check the comparison above would also pass for a delegate that paints the same
    // empty box in every state.
    QVERIFY(boxImage(0) != boxImage(2));
}

void TestAcsItemDelegates::leftReleaseOnTheBoxToggles()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("Door 1"));
    // Starting from partial shows the whole cycle: the first release gives Checked, the next one
    // Unchecked.
    model.setData(model.index(0, 0), int(Qt::PartiallyChecked), Qt::CheckStateRole);
    model.setData(model.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole);
    QTableView view;
    // No click can open an editor over the cell, so a changed check state comes from the
    // delegate's handling of the click alone.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership; the view deletes the delegate as its parent. The
    // model is declared before the view and so outlives it.
    auto* delegate = new AcsComboBoxItemDelegate(&view);
    delegate->SetCheckable(true);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto state = [&](int column) { return model.index(0, column).data(Qt::CheckStateRole).toInt(); };
    const QPoint onBox = AcsComboBoxItemDelegate::CheckBoxRect(CellRect(view, 0, 0)).center();

    // Press and release are sent apart to show that the press alone leaves the state as it was.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(state(0), int(Qt::PartiallyChecked));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(state(0), int(Qt::Checked));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(state(0), int(Qt::Unchecked));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, onBox);
    QCOMPARE(state(0), int(Qt::Unchecked));
    // Off the box nothing changes.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CellRect(view, 0, 0).center() + QPoint(40, 0));
    QCOMPARE(state(0), int(Qt::Unchecked));
    // The same place of another column counts too.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      AcsComboBoxItemDelegate::CheckBoxRect(CellRect(view, 0, 1)).center());
    QCOMPARE(state(1), int(Qt::Checked));
}

void TestAcsItemDelegates::editsAreReportedNotStored()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("Front door"));
    QTableView view;
    auto* delegate = new AcsComboBoxItemDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy finished(delegate, &AcsComboBoxItemDelegate::SignalEditFinished);
    for (const QString& typed : {QStringLiteral("Back door"), QStringLiteral("Front door")}) {
        view.edit(model.index(0, 0));
        auto* editor = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // In the second round this also shows that "Back door" was not stored: the editor is
        // filled with the model's old text again.
        QCOMPARE(editor->text(), QStringLiteral("Front door"));
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view removes a closed editor through the event loop. Without the wait the next round
        // could find the old line edit instead of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!view.viewport()->findChild<QLineEdit*>(), 5000);
    }
    // One signal for each round, with the index, the typed text and the text before the edit. The
    // second round typed the text already there and is reported all the same.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("Back door"));
    QCOMPARE(finished.at(0).at(2).toString(), QStringLiteral("Front door"));
    QCOMPARE(finished.at(1).at(1).toString(), QStringLiteral("Front door"));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Front door"));
}

void TestAcsItemDelegates::spinBoxOnlyInItsColumnWithTheCellsRange()
{
    QStandardItemModel model(2, 3);
    model.setData(model.index(0, 2), 5, Qt::EditRole);
    model.setData(model.index(0, 2), 1, AcsRightSpinBoxDelegate::MinimumRole);
    model.setData(model.index(0, 2), 100, AcsRightSpinBoxDelegate::MaximumRole);
    model.setData(model.index(1, 2), 3, Qt::EditRole);
    AcsRightSpinBoxDelegate delegate(2);
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = kCell;

    // A null editor tells the view that the cell cannot be edited; only column 2, given to the
    // constructor, gets a spin box.
    QVERIFY(!delegate.createEditor(&parent, option, model.index(0, 1)));
    QVERIFY(!delegate.createEditor(&parent, option, model.index(0, 0)));

    auto* spin = qobject_cast<LXGUI::LXSpinBox*>(delegate.createEditor(&parent, option, model.index(0, 2)));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->singleStep(), 1);
    QVERIFY(!spin->hasFrame());
    delegate.setEditorData(spin, model.index(0, 2));
    QCOMPARE(spin->value(), 5);
    // Typed but not confirmed: still taken over.
    spin->findChild<QLineEdit*>()->setText(QStringLiteral("42"));
    // 42 lies within the cell's range of 1 to 100, so it reaches the model unchanged.
    delegate.setModelData(spin, &model, model.index(0, 2));
    QCOMPARE(model.index(0, 2).data(Qt::EditRole).toInt(), 42);

    // Without range roles the box allows only 0.
    auto* bare = qobject_cast<QSpinBox*>(delegate.createEditor(&parent, option, model.index(1, 2)));
    QVERIFY(bare);
    QCOMPARE(bare->minimum(), 0);
    QCOMPARE(bare->maximum(), 0);
    delegate.setEditorData(bare, model.index(1, 2));
    // The cell holds 3, but the range of 0 to 0 clamps it.
    QCOMPARE(bare->value(), 0);
}

void TestAcsItemDelegates::spinBoxPaintsNoFocusFrame()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("Reader 1"));
    AcsRightSpinBoxDelegate delegate(1);
    QStyledItemDelegate standard;
    const QStyle::State focused = QStyle::State_Enabled | QStyle::State_HasFocus;
    // Makes sure that the current style draws something for the focus at all; otherwise the
    // comparison below would prove nothing.
    QVERIFY(Painted(standard, model.index(0, 0), focused) != Painted(standard, model.index(0, 0), QStyle::State_Enabled));
    QCOMPARE(Painted(delegate, model.index(0, 0), focused), Painted(standard, model.index(0, 0), QStyle::State_Enabled));
}

QTEST_MAIN(TestAcsItemDelegates)
#include "tst_acsitemdelegates.moc"
