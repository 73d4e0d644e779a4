// The PTZ linkage of an alarm: rows per channel in the columns that fit, and the link records they edit.
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include <array>
#include <vector>

#include "Dialogs/qptzlinkview.h"
#include "Dialogs/qptzlinkwidget.h"

namespace {
QComboBox* TypeChooser(QPtzLinkWidget* row)
{
    return row ? row->findChild<QComboBox*>(QStringLiteral("m_cmbLinkType")) : nullptr;
}

QSpinBox* ValueBox(QPtzLinkWidget* row)
{
    return row ? row->findChild<QSpinBox*>(QStringLiteral("m_spValue")) : nullptr;
}

PtzLink Link(int type, int value, int channel)
{
    PtzLink link;
    link.nLinkType = type;
    link.nValue = value;
    link.nChannel = channel;
    return link;
}
} // namespace

class TestPtzLink : public QObject
{
    Q_OBJECT

private slots:
    void RowOffersFourLinkTypes()
    {
        QPtzLinkWidget row;
        row.SetNumber(12);
        QCOMPARE(row.findChild<QLabel*>()->text(), QStringLiteral("12"));
        QComboBox* chooser = TypeChooser(&row);
        QCOMPARE(chooser->count(), 4);
        const QStringList texts = {"LinkNone", "LinkPreset", "LinkTour", "LinkPattern"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(chooser->itemText(i), texts[i]);
            QCOMPARE(chooser->itemData(i).toInt(), i);
        }
        QCOMPARE(ValueBox(&row)->maximum(), 255);
        QCOMPARE(ValueBox(&row)->buttonSymbols(), QAbstractSpinBox::NoButtons);

        // What the operator picks goes out with the row's channel counted from 0; the record's other
        // fields stay.
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QTest::keyClick(chooser, Qt::Key_Down);
        QTest::keyClick(chooser, Qt::Key_Down);
        ValueBox(&row)->selectAll();
        QTest::keyClicks(ValueBox(&row), QStringLiteral("42"));
        PtzLink out = Link(0, 0, 0);
        out.reserved = 77;
        row.GetPtzLink(&out);
        QCOMPARE(out.nLinkType, 2);
        QCOMPARE(out.nValue, 42);
        QCOMPARE(out.nChannel, 11);
        QCOMPARE(out.reserved, 77);
    }

    void RowsFillTheColumnsThatFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("viewHeight");
        QTest::newRow("600 wide, 16 channels: 6 rows, 3 visible") << 600 << 16 << 3 << 114;
        QTest::newRow("400 wide, 3 channels") << 400 << 3 << 2 << 76;
        QTest::newRow("narrower than a row") << 100 << 2 << 1 << 76;
        QTest::newRow("one row") << 1000 << 5 << 5 << 38;
        QTest::newRow("no channels") << 600 << 0 << 1 << 0;
    }

    void RowsFillTheColumnsThatFit()
    {
        QFETCH(int, width);
        QFETCH(int, channels);
        QFETCH(int, columns);
        QFETCH(int, viewHeight);
        QPtzLinkView view;
        view.resize(width, 200);
        view.SetChannelCount(channels);
        QCOMPARE(view.GetViewHeight(), viewHeight);
        for (int i = 0; i < channels; ++i) {
            QPtzLinkWidget* row = view.GetRow(i);
            QCOMPARE(row->GetNumber(), i + 1);
            QCOMPARE(row->pos(), QPoint((i % columns) * 175 + 5, (i / columns) * 38));
        }
        QVERIFY(!view.GetRow(channels));
        QCOMPARE(view.widget()->objectName(), QStringLiteral("m_widPtzLinkScene"));
        QCOMPARE(view.widget()->height(), channels ? (channels + columns - 1) / columns * 38 : 0);
    }

    void ResizingLaysTheRowsOutAgain()
    {
        QPtzLinkView view;
        view.resize(600, 300);
        view.SetChannelCount(4);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE_WITH_TIMEOUT(view.height(), 76, 5000); // 3 columns, 2 rows
        view.resize(400, view.height());
        // 2 columns: row 3 moves to the second column of the second row.
        QTRY_COMPARE_WITH_TIMEOUT(view.GetRow(3)->pos(), QPoint(180, 38), 5000);
        QCOMPARE(view.GetViewHeight(), 76);
        view.resize(1000, view.height());
        QTRY_COMPARE_WITH_TIMEOUT(view.height(), 38, 5000);

        view.SetChannelCount(0);
        QCOMPARE(view.GetViewHeight(), 0);
        QCOMPARE(view.widget()->height(), 0);
    }

    void RecordsSetTheRowsOfTheirChannels()
    {
        QPtzLinkView view;
        view.resize(600, 200);
        view.SetChannelCount(6);
        // Row 5 was set by the operator before and has no record: it keeps its state.
        const PtzLink earlier = Link(3, 9, 5);
        view.GetRow(5)->SetPtzLink(&earlier);
        std::vector<PtzLink> links(kIvsMaxPtzLinks);
        links[0] = Link(1, 5, 2);   // preset 5 on channel 2
        links[1] = Link(3, 7, 0);   // pattern 7 on channel 0
        links[2] = Link(2, 1, -1);  // no such channel
        links[3] = Link(2, 1, 6);   // beyond the rows
        links[4] = Link(9, 4, 4);   // a type the chooser does not list
        links[5] = Link(2, 8, 1);   // beyond the bound count
        view.SetPtzLinks(links.data(), 5);
        view.ShowPtzLinks();

        QCOMPARE(TypeChooser(view.GetRow(2))->currentData().toInt(), 1);
        QCOMPARE(ValueBox(view.GetRow(2))->value(), 5);
        QCOMPARE(TypeChooser(view.GetRow(0))->currentData().toInt(), 3);
        QCOMPARE(TypeChooser(view.GetRow(1))->currentIndex(), 0);
        QCOMPARE(TypeChooser(view.GetRow(4))->currentIndex(), -1);
        QCOMPARE(ValueBox(view.GetRow(4))->value(), 4);
        QCOMPARE(TypeChooser(view.GetRow(5))->currentData().toInt(), 3);

        int written = -1;
        view.GetPtzLinks(&written);
        QCOMPARE(written, 6);
        const std::vector<std::array<int, 3>> expected = {
            {3, 7, 0}, {0, 0, 1}, {1, 5, 2}, {0, 0, 3}, {0, 4, 4}, {3, 9, 5}};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(links[i].nLinkType, expected[i][0]);
            QCOMPARE(links[i].nValue, expected[i][1]);
            QCOMPARE(links[i].nChannel, expected[i][2]);
        }
        QCOMPARE(links[6].nChannel, 0);

        // A count beyond the array (a device's answer) is read only to the array's end.
        std::vector<PtzLink> many(kIvsMaxPtzLinks, Link(2, 3, 1));
        view.SetPtzLinks(many.data(), 1 << 20);
        view.ShowPtzLinks();
        QCOMPARE(TypeChooser(view.GetRow(1))->currentData().toInt(), 2);
    }

    void AtMost256RecordsAreWritten()
    {
        QPtzLinkView view;
        view.SetChannelCount(300);
        std::vector<PtzLink> links(kIvsMaxPtzLinks + 1, Link(1, 1, 99));
        int written = 0;
        view.GetPtzLinks(&written); // nothing bound: nothing happens
        QCOMPARE(written, 0);
        view.SetPtzLinks(links.data(), 0);
        view.GetPtzLinks(&written);
        QCOMPARE(written, kIvsMaxPtzLinks);
        QCOMPARE(links[kIvsMaxPtzLinks - 1].nChannel, kIvsMaxPtzLinks - 1);
        QCOMPARE(links[kIvsMaxPtzLinks].nChannel, 99);
    }
};

QTEST_MAIN(TestPtzLink)
#include "tst_ptzlink.moc"
