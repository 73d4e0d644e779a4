// The row buttons of access-control and report tables: which buttons each type shows, with which images,
// centred in the cell.

#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

class TestACSListOperationBtn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsByType_data();
    void buttonsByType();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestACSListOperationBtn::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSListOperationBtn::buttonsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("firstStrip");    // empty: no images
    QTest::addColumn<QString>("secondStrip");   // empty: no second button
    QTest::newRow("delete") << 1 << "./Skin/theme1/devmanage/delete.png" << QString();
    QTest::newRow("record") << 3 << "./Skin/theme1/ACS/link_record.png" << QString();
    QTest::newRow("record and picture")
        << 4 << "./Skin/theme1/ACS/link_record.png" << "./Skin/theme1/Notify/ListPicview.png";
    QTest::newRow("picture") << 5 << "./Skin/theme1/Notify/ListPicview.png" << QString();
    QTest::newRow("no such type") << 2 << QString() << QString();
}

void TestACSListOperationBtn::buttonsByType()
{
    QFETCH(int, type);
    QFETCH(QString, firstStrip);
    QFETCH(QString, secondStrip);
    QWidget cell;
    cell.resize(100, 24);
    auto* row = new ACSListOperationBtn(&cell, type);
    row->resize(cell.size());
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));

    PixmapButtonEx* first = row->GetFirstButton();
    PixmapButtonEx* second = row->GetSecondButton();
    QVERIFY(first);
    QCOMPARE(second != nullptr, !secondStrip.isEmpty());
    QCOMPARE(first->size(), QSize(18, 18));
    // The hover image is the strip's second 18 x 18 square.
    auto expect = [](PixmapButtonEx* button, const QString& strip) {
        const QImage shown = button->GroupPixmap(true, PixmapButtonEx::SlotHover).toImage();
        if (strip.isEmpty())
            return shown.isNull();
        const QImage cut = QImage(strip).copy(18, 0, 18, 18).convertToFormat(shown.format());
        return !cut.isNull() && cut == shown;
    };
    QVERIFY(expect(first, firstStrip));
    int left = first->geometry().left();
    int right = first->geometry().right();
    if (second) {
        QVERIFY(expect(second, secondStrip));
        QCOMPARE(second->geometry().left() - first->geometry().right() - 1, 5);
        right = second->geometry().right();
    }
    // Centred in the cell, to a pixel.
    QVERIFY(qAbs(left - (row->width() - 1 - right)) <= 1);

    // The widget leaves the click to the page.
    QSignalSpy clicked(first, &QPushButton::clicked);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestACSListOperationBtn)
#include "tst_acslistoperationbtn.moc"
