// The small shared controls: check-box combo, tooltip slider, radio row, name editor.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QtTest>

#include "Vudeve/qcheckcombobox.h"
#include "Vudeve/qnameitemdelegate.h"
#include "Vudeve/qradioitemwidget.h"
#include "Vudeve/qtooltipslider.h"

namespace {
QCheckBox* Box(QCheckComboBox& combo, int index)
{
    auto* list = qobject_cast<QListWidget*>(combo.view());
    return list ? qobject_cast<QCheckBox*>(list->itemWidget(list->item(index))) : nullptr;
}

QRect HandleRect(QToolTipSlider& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_All;
    if (slider.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

// Whether a valid editor text of the name editor would accept typing text.
bool Accepts(QLineEdit* editor, const QString& text)
{
    QString copy = text;
    int pos = 0;
    return editor->validator()->validate(copy, pos) == QValidator::Acceptable;
}
} // namespace

class TestIvsSmallControls : public QObject
{
    Q_OBJECT

private slots:
    void SelectAllComboFollowsItemZero()
    {
        QCheckComboBox combo;
        combo.SetSelectAllMode(true);
        combo.AddItem(QStringLiteral("All"), true, 0);
        combo.AddItem(QStringLiteral("A"), true, 1);
        combo.AddItem(QStringLiteral("B"), true, 2);
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("All"));
        QCOMPARE(combo.GetCheckedData(), QList<QVariant>({0}));
        QVERIFY(combo.lineEdit()->isReadOnly());

        QTest::mouseClick(Box(combo, 2), Qt::LeftButton); // B off: All goes off with it
        QVERIFY(!Box(combo, 0)->isChecked());
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("A"));
        QCOMPARE(combo.GetCheckedData(), QList<QVariant>({1}));

        QTest::mouseClick(Box(combo, 2), Qt::LeftButton); // every item on again: All too
        QVERIFY(Box(combo, 0)->isChecked());
        QCOMPARE(combo.GetCheckedText(), QStringLiteral("All"));

        QTest::mouseClick(Box(combo, 0), Qt::LeftButton); // All off clears them all
        QVERIFY(!Box(combo, 1)->isChecked() && !Box(combo, 2)->isChecked());
        QCOMPARE(combo.lineEdit()->text(), QString());
        QVERIFY(combo.GetCheckedData().isEmpty());

        combo.SetItemChecked(0, true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(Box(combo, i)->isChecked());
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("All"));
    }

    void PlainComboListsCheckedItems()
    {
        QCheckComboBox combo;
        combo.AddItem(QStringLiteral("A"), true, QStringLiteral("a"));
        combo.AddItem(QStringLiteral("B"), false, QStringLiteral("b"));
        combo.AddItem(QStringLiteral("C"), true, QStringLiteral("c"));
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("A,C"));
        QCOMPARE(combo.GetCheckedData(), QList<QVariant>({QStringLiteral("a"), QStringLiteral("c")}));
        combo.SetItemChecked(1, true);
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("A,B,C"));
        // Item 0 is an item like any other here.
        combo.SetItemChecked(0, false);
        QCOMPARE(combo.GetCheckedText(), QStringLiteral("B,C"));
        QVERIFY(Box(combo, 2)->isChecked());

        // Choosing a row would empty the edit line; the checked text comes back.
        combo.setCurrentIndex(1);
        combo.setEditText(QString());
        QCOMPARE(combo.lineEdit()->text(), QStringLiteral("B,C"));

        combo.SetItemChecked(1, false);
        combo.SetItemChecked(2, false);
        QCOMPARE(combo.lineEdit()->text(), QString());
        QCOMPARE(combo.GetCheckedText(), QString());

        combo.SetItemChecked(2, true);
        combo.Clear();
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.lineEdit()->text(), QString());
        QVERIFY(combo.GetCheckedData().isEmpty());
        combo.AddItem(QStringLiteral("D"), true, 4); // indices start again at 0
        QCOMPARE(combo.GetCheckedData(), QList<QVariant>({4}));
        QTest::mouseClick(Box(combo, 0), Qt::LeftButton);
        QCOMPARE(combo.lineEdit()->text(), QString());
    }

    void SliderTooltipOnlyOverItsHandle()
    {
        QToolTipSlider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.setValue(0);
        slider.resize(300, 30);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QVERIFY(slider.hasMouseTracking());
        QCOMPARE(slider.ValueText(42), QStringLiteral("42"));

        const QRect handle = HandleRect(slider);
        QTest::mouseMove(&slider, handle.center());
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), QStringLiteral("0"));

        QTest::mouseMove(&slider, QPoint(slider.width() - 5, handle.center().y()));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);

        emit slider.sliderMoved(57);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), QStringLiteral("57"));
        QToolTip::hideText();
    }

    void RadioRowCarriesItsData()
    {
        QRadioItemWidget row;
        row.SetText(QStringLiteral("Channel 2"));
        row.SetData(qint64(1) << 40);
        row.SetChecked(true);
        QVERIFY(row.GetRadioButton()->isChecked());
        QCOMPARE(row.GetData().toLongLong(), qint64(1) << 40);
        QCOMPARE(row.findChild<QLabel*>()->text(), QStringLiteral("Channel 2"));
        auto* layout = row.findChild<QHBoxLayout*>(QStringLiteral("m_hLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins(3, 0, 3, 0));
    }

    void NameEditorTakesWordCharacters()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("Rule_1"), Qt::EditRole);
        QWidget parent;
        QNameItemDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(4, 5, 120, 22);
        auto* editor = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, option, model.index(0, 0)));
        QVERIFY(editor);
        QCOMPARE(editor->parent(), &parent);
        QCOMPARE(editor->maxLength(), 21);
        for (const char* refused : {"a b", "rule-1", "x.y", "a,b", "", "名 称"})
            QVERIFY2(!Accepts(editor, QString::fromUtf8(refused)), refused);
        for (const char* accepted : {"Rule_1", "_", "规则1", "Zone9"})
            QVERIFY2(Accepts(editor, QString::fromUtf8(accepted)), accepted);

        delegate.setEditorData(editor, model.index(0, 0));
        QCOMPARE(editor->text(), QStringLiteral("Rule_1"));
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("abcdefghij klmnopqrstuvwxyz"));
        QCOMPARE(editor->text(), QStringLiteral("abcdefghijklmnopqrstu"));
        delegate.setModelData(editor, &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString(), QStringLiteral("abcdefghijklmnopqrstu"));
        delegate.updateEditorGeometry(editor, option, model.index(0, 0));
        QCOMPARE(editor->geometry(), option.rect);

        delegate.SetMaxLength(5);
        auto* shorter = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, option, model.index(0, 0)));
        QTest::keyClicks(shorter, QStringLiteral("abcdefgh"));
        QCOMPARE(shorter->text(), QStringLiteral("abcde"));
    }
};

QTEST_MAIN(TestIvsSmallControls)
#include "tst_ivssmallcontrols.moc"
