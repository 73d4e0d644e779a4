/*
 * Checks how QSkinCombox picks and paints its images and sizes its popup list. Images are plain
 * colours, so a single sampled pixel tells which one was drawn or cut out. The arrow follows the
 * combo's state, and with an image missing for that state the combo has no current arrow. The list
 * tests measure text in the combo's own font, so they hold for whatever font the environment's
 * settings give.
 */
#include <QAbstractItemView>
#include <QPainter>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/qskincombox.h"
#include "support/korvanetestenv.h"

namespace {

QPixmap Filled(int w, int h, const QColor& color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestQSkinCombox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void arrowStripIsCutIntoFourStates();
    void missingImagesGiveThePlainLook();
    void paintsImagesWhenBothAreGiven();
    void listWidensForTheLongestEntry();
    void rowsAreTwentyPixelsHigh();

private:
    KorvaneTestEnv* m_env = nullptr;
};

void TestQSkinCombox::initTestCase()
{
    // The combo takes the application font from the settings: they come from the test's own folder.
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestQSkinCombox::cleanupTestCase()
{
    delete m_env;
}

void TestQSkinCombox::arrowStripIsCutIntoFourStates()
{
    QSkinCombox combo;
    // Five cells of 20 pixels, with red values 0, 50, 100, 150 and 200. The combo must take a
    // fifth of the strip per state, 100 / 5 = 20, and use the first four; a cut into quarters
    // would give 25.
    QPixmap strip(100, 16);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (int i = 0; i < 5; ++i)
        painter.fillRect(i * 20, 0, 20, 16, QColor(i * 50, 0, 0));
    // Painting must end before the pixmap is handed on, as the painter still holds it until then.
    painter.end();
    combo.SetArrowPixmap(strip);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(combo.ArrowPixmap(i).width(), 20);
        QCOMPARE(combo.ArrowPixmap(i).toImage().pixelColor(10, 8), QColor(i * 50, 0, 0));
    }
    combo.SetArrowPixmap(QPixmap()); // an empty strip changes nothing
    QCOMPARE(combo.ArrowPixmap(0).width(), 20);
}

void TestQSkinCombox::missingImagesGiveThePlainLook()
{
    QSkinCombox combo;
    QVERIFY(combo.CurrentArrow().isNull());
    combo.SetBackgroundPixmap(Filled(40, 20, Qt::blue));
    QVERIFY(combo.CurrentArrow().isNull());
    // Only the fourth image, the disabled one, is null: the arrow exists while the combo is
    // enabled and is gone once it is disabled.
    combo.SetArrowPixmaps(Filled(10, 20, Qt::red), Filled(10, 20, Qt::red), Filled(10, 20, Qt::red), QPixmap());
    QVERIFY(!combo.CurrentArrow().isNull());
    combo.setEnabled(false);
    QVERIFY(combo.CurrentArrow().isNull());
}

void TestQSkinCombox::paintsImagesWhenBothAreGiven()
{
    QSkinCombox combo;
    combo.resize(100, 24);
    combo.SetBackgroundPixmap(Filled(40, 20, Qt::blue));
    combo.SetArrowPixmaps(Filled(10, 20, Qt::red), Filled(10, 20, Qt::green), Filled(10, 20, Qt::yellow),
                          Filled(10, 20, Qt::gray));
    // grab() renders the widget without showing it. The arrow is 10 pixels wide at the right edge,
    // so x = 95 of 100 falls in it; the point (20, 2) is background near the top.
    const QImage image = combo.grab().toImage();
    QCOMPARE(image.pixelColor(95, 12), QColor(Qt::red));
    QCOMPARE(image.pixelColor(20, 2), QColor(Qt::blue));
}

void TestQSkinCombox::listWidensForTheLongestEntry()
{
    QSkinCombox combo;
    combo.resize(120, 24);
    combo.show();
    // The text grows past 200 pixels, well over the combo's 120, so the list has to become wider
    // than the combo.
    QString longText = QStringLiteral("x");
    while (combo.fontMetrics().horizontalAdvance(longText) < 200)
        longText += QLatin1Char('x');
    // The list adds 10 pixels to the longest entry, and 10 more when the scroll bar needs room.
    const int needed = combo.fontMetrics().horizontalAdvance(longText) + 10;
    for (int i = 0; i < 7; ++i)
        combo.addItem(QStringLiteral("a"));
    combo.addItem(longText);
    combo.showPopup();
    QCOMPARE(combo.view()->width(), needed);
    // The paint state is 2 while the popup is open and goes back to 0 when it closes.
    QCOMPARE(combo.PaintState(), 2);
    combo.hidePopup();
    QCOMPARE(combo.PaintState(), 0);
    for (int i = 0; i < 4; ++i)
        combo.addItem(QStringLiteral("b"));
    combo.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    combo.showPopup(); // twelve entries: room for the scroll bar
    QCOMPARE(combo.view()->width(), needed + 10);
    combo.hidePopup();
    combo.clear();
    combo.addItem(QStringLiteral("short"));
    combo.showPopup(); // short entries keep the earlier width
    QCOMPARE(combo.view()->width(), needed + 10);
    combo.hidePopup();
}

void TestQSkinCombox::rowsAreTwentyPixelsHigh()
{
    QSkinCombox combo;
    QFont big = combo.font();
    // A 40 pixel font would call for a taller row, so a height of 20 shows that the delegate
    // ignores the font.
    big.setPixelSize(40);
    combo.setFont(big);
    combo.addItem(QStringLiteral("row"));
    QStyleOptionViewItem option;
    option.font = big;
    QCOMPARE(combo.itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(), 20);
}

QTEST_MAIN(TestQSkinCombox)
#include "tst_qskincombox.moc"
