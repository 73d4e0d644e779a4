#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qdlgskin.h"
#include "support/korvanetestenv.h"

// The skinned dialog's size texts and title band, and the skinned button's two image groups.
class TestSkinWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogSizeText_data();
    void dialogSizeText();
    void dialogTitleStaysCentred();
    void buttonImageGroups();
    void buttonImageStrips();

private:
    KorvaneTestEnv* m_env = nullptr;
};

namespace {

// A strip of count slices of 10 x 8 pixels, slice k filled with the grey value 10 * (k + 1).
QPixmap GreyStrip(int count)
{
    QPixmap strip(10 * count, 8);
    QPainter painter(&strip);
    for (int k = 0; k < count; ++k)
        painter.fillRect(10 * k, 0, 10, 8, QColor(10 * (k + 1), 10 * (k + 1), 10 * (k + 1)));
    return strip;
}

int GreyOf(const QPixmap& pixmap)
{
    return pixmap.isNull() ? -1 : qRed(pixmap.toImage().pixel(0, 0));
}

QPixmap Filled(int grey)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(QColor(grey, grey, grey));
    return pixmap;
}

} // namespace

void TestSkinWidgets::initTestCase()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestSkinWidgets::cleanupTestCase()
{
    delete m_env;
}

void TestSkinWidgets::dialogSizeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plain") << "640,480" << QSize(640, 480);
    QTest::newRow("blanks") << "  640 , 480 " << QSize(640, 480);
    QTest::newRow("one field") << "640" << QSize(0, 0);
    QTest::newRow("three fields") << "1,2,3" << QSize(0, 0);
    QTest::newRow("empty") << "" << QSize(0, 0);
    QTest::newRow("no number") << "wide,300" << QSize(0, 300);
}

void TestSkinWidgets::dialogSizeText()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QCOMPARE(QDlgSkin::ParseSizeText(text), size);
}

void TestSkinWidgets::dialogTitleStaysCentred()
{
    QDlgSkin dialog;
    dialog.resize(400, 200);
    auto expected = [&dialog](QLabel* label) {
        const QFontMetrics metrics = label->fontMetrics();
        const int tw = metrics.horizontalAdvance(label->text()) + 1;
        const int th = metrics.height() + 1;
        return QRect((dialog.width() - tw) / 2, (30 - th) / 2, tw + 1, th + 1);
    };

    dialog.SetTitle(QStringLiteral("Custom Layout"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("DlgTiTle"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->geometry(), expected(label));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Custom Layout"));

    // A new text reuses the label and is centred by its own width.
    dialog.SetTitle(QStringLiteral("A much longer title than before"));
    QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("DlgTiTle")).size(), 1);
    QCOMPARE(label->text(), QStringLiteral("A much longer title than before"));
    QCOMPARE(label->geometry(), expected(label));
    QCOMPARE(dialog.windowTitle(), label->text());

    // A resized dialog with a background keeps its title in the middle.
    const QString background = QDir(m_env->ConfigDir()).filePath(QStringLiteral("dialog.png"));
    QVERIFY(GreyStrip(5).save(background, "PNG"));
    QVERIFY(dialog.LoadSkinPixmap(background, "PNG"));
    dialog.resize(600, 300);
    QCoreApplication::sendPostedEvents();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 600);
    QCOMPARE(label->geometry(), expected(label));
}

void TestSkinWidgets::buttonImageGroups()
{
    PixmapButtonEx button(QStringLiteral("GO"), nullptr);
    QVERIFY(button.SetPixmaps(Filled(10), Filled(20), Filled(30), Filled(40), Filled(50)));
    for (int slot = 0; slot < PixmapButtonEx::SlotCount; ++slot) {
        QCOMPARE(GreyOf(button.GroupPixmap(true, slot)), 10 * (slot + 1));
        QCOMPARE(GreyOf(button.GroupPixmap(false, slot)), -1);
    }

    // Without a second group there is nothing to switch to.
    button.SwitchPixmapGroup(false);
    QVERIFY(button.IsFirstPixmapGroup());

    button.SetSecondPixmaps(Filled(60), Filled(70), Filled(80), Filled(90), Filled(100));
    for (int slot = 0; slot < PixmapButtonEx::SlotCount; ++slot) {
        QCOMPARE(GreyOf(button.GroupPixmap(false, slot)), 60 + 10 * slot);
        QCOMPARE(GreyOf(button.GroupPixmap(true, slot)), 10 * (slot + 1));
    }
    button.SwitchPixmapGroup(false);
    QVERIFY(!button.IsFirstPixmapGroup());
    button.SwitchPixmapGroup(true);
    QVERIFY(button.IsFirstPixmapGroup());
}

void TestSkinWidgets::buttonImageStrips()
{
    const QDir dir(m_env->ConfigDir());
    const QString four = dir.filePath(QStringLiteral("four.png"));
    const QString five = dir.filePath(QStringLiteral("five.png"));
    QVERIFY(GreyStrip(4).save(four, "PNG"));
    QVERIFY(GreyStrip(5).save(five, "PNG"));

    PixmapButtonEx button;
    // A strip of four states shows the hover image when checked.
    button.SetPixmapStrip(four, 4);
    const int fourExpected[PixmapButtonEx::SlotCount] = {10, 20, 30, 40, 20};
    for (int slot = 0; slot < PixmapButtonEx::SlotCount; ++slot)
        QCOMPARE(GreyOf(button.GroupPixmap(true, slot)), fourExpected[slot]);
    QCOMPARE(button.GroupPixmap(true, 0).size(), QSize(10, 8));

    // A file that does not load, or a count other than 4 and 5, leaves the images as they were.
    button.SetPixmapStrip(dir.filePath(QStringLiteral("missing.png")), 5);
    button.SetPixmapStrip(five, 3);
    for (int slot = 0; slot < PixmapButtonEx::SlotCount; ++slot)
        QCOMPARE(GreyOf(button.GroupPixmap(true, slot)), fourExpected[slot]);

    button.SetSecondPixmapStrip(dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(GreyOf(button.GroupPixmap(false, 0)), -1);
    button.SetSecondPixmapStrip(five);
    for (int slot = 0; slot < PixmapButtonEx::SlotCount; ++slot)
        QCOMPARE(GreyOf(button.GroupPixmap(false, slot)), 10 * (slot + 1));
}

QTEST_MAIN(TestSkinWidgets)
#include "tst_skinwidgets.moc"
