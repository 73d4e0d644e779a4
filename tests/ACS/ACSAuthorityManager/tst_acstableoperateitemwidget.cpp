// The row operation cells of the access-control lists, their image buttons and list model, as a page
// meets them: buttons in the order added, object names mapped back to types, and a press in a table
// reaching the page's one slot with the right type and row.
#include <QtTest>

#include <QPushButton>
#include <QStandardItem>

#include <algorithm>

#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"
#include "ACS/ACSAuthorityManager/acsrightvudevewidget.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "support/korvanetestenv.h"

namespace {
// The cell's buttons from left to right as laid out.
QStringList NamesLeftToRight(ACSTableOperateItemWidget& cell)
{
    // Activates the layout, so the children have their x positions although the cell has not been
    // shown.
    cell.adjustSize();
    QList<QWidget*> widgets;
    // Only direct children count as buttons of the cell; widgets nested inside one of them would
    // add false entries.
    for (QWidget* child : cell.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        widgets.append(child);
    // Sorted by position and not by creation, since the tests are about what the user sees from
    // left to right.
    std::sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList names;
    // The switch carries no object name, so a fixed word stands for it in the expected lists.
    for (QWidget* widget : widgets)
        names << (qobject_cast<LXGUI::LXSwitchButton*>(widget) ? QStringLiteral("switch") : widget->objectName());
    return names;
}

// A list page in small: one slot serves every row button, as the access-control pages do it.
class RowPage : public QWidget
{
public:
    RowPage()
    {
        m_view = new LXGUI::LXTableView(this);
        m_model = new AcsStandardItemModel(0, 2, this);
        m_view->setModel(m_model);
        for (int row = 0; row < 3; ++row) {
            m_model->appendRow({new QStandardItem(QStringLiteral("Group %1").arg(row)), new QStandardItem});
            auto* cell = new ACSTableOperateItemWidget(this);
            // The types are added as 1, 4, 2, out of numeric order, so a type cannot be mistaken
            // for a position in the cell.
            for (int type : {1, 4, 2}) {
                cell->AddOperateButton(type);
                connect(cell->GetOperateButton(type), &QPushButton::clicked, this, &RowPage::OnTableItemBtnClicked);
            }
            // The view takes ownership of the cell and moves it under its viewport. The model has
            // to be set and the row appended first, because the cell is tied to a valid index.
            m_view->setIndexWidget(m_model->index(row, 1), cell);
        }
        m_view->setColumnWidth(0, 120);
        m_view->resize(400, 200);
    }
    ACSTableOperateItemWidget* Cell(int row) const
    {
        // The cast holds because the constructor puts nothing but such cells into column 1.
        return static_cast<ACSTableOperateItemWidget*>(m_view->indexWidget(m_model->index(row, 1)));
    }

    // The presses in the order they arrived, each as type and then row.
    QList<QPair<int, int>> m_presses;

private:
    void OnTableItemBtnClicked()
    {
        // sender() is valid only while a signal is being delivered to this slot. The buttons of
        // all rows arrive here, so type and row are both worked out from the pressed button and
        // the view.
        const CellButtonClick click = ClickedCellButton(sender(), m_view);
        if (click.type != ACSTableOperateItemWidget::BtnNone)
            m_presses.append({click.type, click.row});
    }

    LXGUI::LXTableView* m_view = nullptr;
    AcsStandardItemModel* m_model = nullptr;
};
} // namespace

class TestACSTableOperateItemWidget : public QObject
{
    Q_OBJECT
private slots:
    void buttonsInOrderAdded_data();
    void buttonsInOrderAdded();
    void lookupsBySwitchAndMissingTypes();
    void objectNamesMapToTypes_data();
    void objectNamesMapToTypes();
    void pressesReachThePageWithTypeAndRow();
    void stripsGiveFourFramesAndNoCheckedImage();
    void modelCentresEveryCell();
    void keyedRowsAreRenamedAllOrFirst();
    void switchCellShowsTheRuleQuietlyAndTurnsBack();
    void padButtonTextWidensOnlyShortTexts();
};

void TestACSTableOperateItemWidget::buttonsInOrderAdded_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("modify person delete") << QList<int>{1, 4, 2} << QStringList{"BtnEdit", "BtnUser", "BtnDelete"};
    // Adding a type the cell already has creates no second button.
    QTest::newRow("delete twice") << QList<int>{2, 2} << QStringList{"BtnDelete"};
    QTest::newRow("none and unknown") << QList<int>{0, 9, -1} << QStringList{};
    QTest::newRow("up down delete") << QList<int>{7, 8, 2} << QStringList{"BtnUp", "BtnDown", "BtnDelete"};
    QTest::newRow("failure list") << QList<int>{2, 5, 6} << QStringList{"BtnDelete", "BtnAgain", "BtnDetail"};
    // Type 3 is the switch, which takes its place in the order like the push buttons.
    QTest::newRow("switch between") << QList<int>{1, 3, 2} << QStringList{"BtnEdit", "switch", "BtnDelete"};
}

void TestACSTableOperateItemWidget::buttonsInOrderAdded()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, names);
    QWidget holder;
    auto* cell = new ACSTableOperateItemWidget(&holder);
    for (int type : types)
        cell->AddOperateButton(type);
    QCOMPARE(NamesLeftToRight(*cell), names);
    // Nothing is left behind under the parent either.
    QCOMPARE(holder.findChildren<QPushButton*>().size(), int(names.size() - names.count("switch")));
}

void TestACSTableOperateItemWidget::lookupsBySwitchAndMissingTypes()
{
    QWidget holder;
    auto* cell = static_cast<ACSTableOperateItemWidget*>(CreateEditDeleteOperateWidget(&holder));
    QCOMPARE(NamesLeftToRight(*cell), (QStringList{"BtnEdit", "BtnDelete"}));
    QCOMPARE(cell->GetOperateButton(1)->toolTip(), QStringLiteral("Modify"));
    QCOMPARE(cell->GetOperateButton(2)->toolTip(), QStringLiteral("Delete"));
    QVERIFY(!cell->GetOperateButton(5));
    QVERIFY(!cell->GetOperateWidget(0));
    // Type 3 is known but was not added to this cell, so the lookup gives null just as for type 0.
    QVERIFY(!cell->GetOperateWidget(3));

    // A switch the page adds itself is not the cell's to find.
    cell->AddOperateWidget(new LXGUI::LXSwitchButton(&holder));
    QVERIFY(!cell->GetOperateWidget(3));
    cell->AddOperateButton(3);
    // The switch is found only through GetOperateWidget, since GetOperateButton can return nothing
    // but a QPushButton. For type 1 both lookups give the same widget.
    QVERIFY(!cell->GetOperateButton(3));
    QVERIFY(qobject_cast<LXGUI::LXSwitchButton*>(cell->GetOperateWidget(3)));
    QCOMPARE(cell->GetOperateWidget(1), static_cast<QWidget*>(cell->GetOperateButton(1)));
}

void TestACSTableOperateItemWidget::objectNamesMapToTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("edit") << "BtnEdit" << 1;
    QTest::newRow("delete") << "BtnDelete" << 2;
    QTest::newRow("user") << "BtnUser" << 4;
    QTest::newRow("again") << "BtnAgain" << 5;
    QTest::newRow("detail") << "BtnDetail" << 6;
    QTest::newRow("up") << "BtnUp" << 7;
    QTest::newRow("down") << "BtnDown" << 8;
    // Names must match as a whole and in case; anything else maps to 0, the type for no button. A
    // switch, having no name, therefore cannot be recognised this way.
    QTest::newRow("lower case") << "btnedit" << 0;
    QTest::newRow("switch has no name") << "" << 0;
    QTest::newRow("longer") << "BtnEdit2" << 0;
}

void TestACSTableOperateItemWidget::objectNamesMapToTypes()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(ACSTableOperateItemWidget::GetButtonType(name), type);
}

// Without a skin the buttons paint plainly but keep their size, tips and presses.
void TestACSTableOperateItemWidget::pressesReachThePageWithTypeAndRow()
{
    QTemporaryDir noSkin;
    const QString before = QDir::currentPath();
    // Skin images are looked up relative to the current folder. The page is built inside an empty
    // one, so its buttons find no images, and the former folder is restored straight after for the
    // tests that follow.
    QDir::setCurrent(noSkin.path());
    RowPage page;
    QDir::setCurrent(before);
    QVERIFY(static_cast<PixmapButtonEx*>(page.Cell(0)->GetOperateButton(1))->GroupPixmap(true, 0).isNull());
    page.resize(400, 200);
    page.show();
    // The simulated clicks need the window shown and its cells laid out in the table.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QPushButton* person = page.Cell(2)->GetOperateButton(4);
    QCOMPARE(person->size(), QSize(18, 18));
    QCOMPARE(person->toolTip(), QStringLiteral("Person"));
    QTest::mouseClick(person, Qt::LeftButton);
    QTest::mouseClick(page.Cell(0)->GetOperateButton(2), Qt::LeftButton);
    QTest::mouseClick(page.Cell(1)->GetOperateButton(1), Qt::LeftButton);
    // The rows are pressed in the order 2, 0, 1 with a different type each time, so neither a
    // remembered row nor the order of creation could give this list.
    QCOMPARE(page.m_presses, (QList<QPair<int, int>>{{4, 2}, {2, 0}, {1, 1}}));
}

void TestACSTableOperateItemWidget::stripsGiveFourFramesAndNoCheckedImage()
{
    KorvaneTestEnv env;
    // Has to come before the buttons are made, because they look for their strips below the
    // current folder, as the relative path further down does.
    env.UseAsProgramFolder();
    QWidget holder;
    auto* cell = new ACSTableOperateItemWidget(&holder);
    cell->AddOperateButton(1);
    auto* modify = static_cast<PixmapButtonEx*>(cell->GetOperateButton(1));
    ACSClearButtonEx clear;
    ACSDeleteButtonEx remove;
    ACSSmallAddButtonEx add;
    const QList<QPair<PixmapButtonEx*, QString>> buttons = {
        {modify, "Modify"}, {&clear, "Clear"}, {&remove, "Delete"}, {&add, "Add"}};
    for (const auto& [button, tip] : buttons) {
        QCOMPARE(button->toolTip(), tip);
        QCOMPARE(button->minimumSize(), QSize(18, 18));
        QCOMPARE(button->maximumSize(), QSize(18, 18));
        for (int slot : {PixmapButtonEx::SlotNormal, PixmapButtonEx::SlotHover, PixmapButtonEx::SlotPressed,
                         PixmapButtonEx::SlotDisabled})
            QCOMPARE(button->GroupPixmap(true, slot).size(), QSize(18, 18));
        // The strip holds four frames, so the slot for the checked state stays without an image.
        QVERIFY(button->GroupPixmap(true, PixmapButtonEx::SlotChecked).isNull());
    }
    // The frames are the strip's, side by side.
    const QImage strip(QStringLiteral("./Skin/theme1/devmanage/modify.png"));
    QVERIFY(!strip.isNull());
    const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
    // Frames are 18 px wide and the pressed one is the third, so it starts at 2 * 18 = 36. Both
    // sides are brought to one format, since the trip through a pixmap may change it and images of
    // different formats need not compare equal.
    QCOMPARE(modify->GroupPixmap(true, PixmapButtonEx::SlotPressed).toImage().convertToFormat(premultiplied),
             strip.copy(36, 0, 18, 18).convertToFormat(premultiplied));
    // Guards the comparison above: if the strip's frames all looked alike, a wrongly cut frame
    // would pass it as well.
    QVERIFY(modify->GroupPixmap(true, PixmapButtonEx::SlotPressed).toImage().convertToFormat(premultiplied)
            != strip.copy(0, 0, 18, 18).convertToFormat(premultiplied));
}

void TestACSTableOperateItemWidget::keyedRowsAreRenamedAllOrFirst()
{
    // Keys are numbers kept as text: "07" is the key 7, "70" is not.
    AcsStandardItemModel model(0, 1);
    for (const char* key : {"7", "70", "07", "8"}) {
        auto* item = new QStandardItem(QStringLiteral("old"));
        item->setData(QString::fromLatin1(key), Qt::UserRole);
        model.appendRow(item);
    }
    // Comparing the keys as text would miss "07" in row 2, and looking for a leading 7 would
    // wrongly take in "70" in row 1.
    QCOMPARE(model.KeyedRows(0, 7), (QList<int>{0, 2}));
    QVERIFY(model.KeyedRows(0, 9).isEmpty());
    // Reads the model afresh at each call, so the same helper serves after each renaming.
    auto texts = [&model] {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        return shown;
    };
    // Row 2 has the same key but keeps its old text; only RenameKeyedRows reaches both.
    model.RenameFirstKeyedRow(0, 7, QStringLiteral("first"));
    QCOMPARE(texts(), (QStringList{"first", "old", "old", "old"}));
    model.RenameKeyedRows(0, 7, QStringLiteral("all"));
    QCOMPARE(texts(), (QStringList{"all", "old", "all", "old"}));
    model.RenameKeyedRows(0, 9, QStringLiteral("none"));
    QCOMPARE(texts(), (QStringList{"all", "old", "all", "old"}));
}

namespace {
// Works without Q_OBJECT because the handler is passed as a member function pointer and needs no
// entry in the meta-object.
class SwitchPage : public QWidget
{
public:
    void OnClickEnable(bool on) { m_toggles.append(on); }
    QList<bool> m_toggles;
};
} // namespace

void TestACSTableOperateItemWidget::switchCellShowsTheRuleQuietlyAndTurnsBack()
{
    SwitchPage page;
    // The switch starts in the given state, here on, and setting that state must not reach the
    // page as if the user had toggled it.
    ACSTableOperateItemWidget* cell = CreateSwitchOperateWidget(&page, &SwitchPage::OnClickEnable, true);
    // The guarded pointer turns null when the switch is deleted with its cell, which the end of
    // this test relies on.
    QPointer<LXGUI::LXSwitchButton> toggle = OperateCellSwitch(cell);
    QVERIFY(toggle);
    QVERIFY(toggle->isChecked());
    QVERIFY(page.m_toggles.isEmpty());
    QVERIFY(!OperateCellSwitch(nullptr));
    // A widget that is not an operation cell gives null, just like no widget at all.
    QVERIFY(!OperateCellSwitch(&page));

    toggle->click();
    QCOMPARE(page.m_toggles, QList<bool>{false});
    // Refused: the switch shows the rule's state again without a second toggle reaching the page.
    TurnSwitchBack(toggle, false);
    // The click turned the switch from on to off and reported false. Undoing that toggle puts it
    // back to on, and the page's list still has its single entry.
    QVERIFY(toggle->isChecked());
    QCOMPARE(page.m_toggles, QList<bool>{false});
    // Takes the switch with it, so the next call gets a null pointer and has to do nothing. This
    // is the case of a row that disappears before the refusal is known.
    delete cell;
    TurnSwitchBack(toggle, false);
    // Anything but a cell button is no click of a row.
    const CellButtonClick none = ClickedCellButton(&page, nullptr);
    QCOMPARE(none.type, int(ACSTableOperateItemWidget::BtnNone));
    QCOMPARE(none.row, -1);
}

void TestACSTableOperateItemWidget::modelCentresEveryCell()
{
    AcsStandardItemModel model(0, 2);
    auto* left = new QStandardItem(QStringLiteral("left"));
    // The item asks for the top left corner, but the model's answer for this role wins. The empty
    // cell is centred too, and other roles such as the text pass through unchanged.
    left->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    model.appendRow({left, new QStandardItem});
    QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("left"));
}

void TestACSTableOperateItemWidget::padButtonTextWidensOnlyShortTexts()
{
    QPushButton button;
    const QFontMetrics metrics(button.font());
    auto width = [&](const QString& text) { return metrics.horizontalAdvance(text) + 1; };
    int padded = 0;
    // Text widths depend on the font, so a range of lengths is tried to reach both the padded band
    // and the texts on either side of it.
    for (int letters = 1; letters <= 14; ++letters) {
        const QString text = QStringLiteral(" %1 ").arg(QString(letters, QLatin1Char('n')));
        button.setText(text);
        PadButtonText(&button);
        const int original = width(text.trimmed());
        // Texts up to 26 px or from 50 px on are left exactly as they were, including the blanks
        // around them.
        if (original <= 26 || original >= 50) {
            QCOMPARE(button.text(), text);
            continue;
        }
        ++padded;
        const QString result = button.text();
        // A padded text loses its leading blank and grows only by blanks at its end.
        QVERIFY(result.startsWith(text.trimmed() + QLatin1Char(' ')));
        QCOMPARE(result.trimmed(), text.trimmed());
        // The growth wanted depends on the width: 40 px gives 2 * 20 - 18 = 22 more, so about 62
        // in all. At 49 px it would be 2 * 24 - 18 = 30, but 49 + 30 is beyond 74, so that limit
        // ends the padding first.
        const int target = 2 * (original / 2) - 18;
        // Stops at the first width that has grown enough or reached 74 px, not one blank later.
        QVERIFY(width(result) - original >= target || width(result) >= 74);
        // With one blank fewer, neither condition may hold yet, which shows that the padding
        // stopped as soon as it could. With a single blank added there is no shorter padded text
        // to check.
        const QString shorter = result.left(result.size() - 1);
        if (shorter.size() > text.trimmed().size())
            QVERIFY(width(shorter) - original < target && width(shorter) < 74);
    }
    // Without this the test would pass with nothing checked in a font where no length falls into
    // the padded band.
    QVERIFY2(padded > 0, "no text fell between 26 and 50 px");
}

QTEST_MAIN(TestACSTableOperateItemWidget)
#include "tst_acstableoperateitemwidget.moc"
