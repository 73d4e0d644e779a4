// The four-state image button: which image shows in which state, and image sources of the wrong shape.

#include <QTemporaryDir>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"

namespace {
// The index is the button's state: 0 normal, 1 hover, 2 checked, 3 disabled. Files and strip cells
// follow the same order, so a wrong image shows up as a wrong colour.
const QColor kStates[4] = {Qt::red, Qt::green, Qt::blue, Qt::gray};

// Saves a picture of equal upright colour bands and returns its path, or an empty string when
// saving fails.
QString Write(const QTemporaryDir& dir, const QString& name, int width, int height, int cells)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, kStates[qMin(3, x * cells / width)]);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

QColor Shown(const QPixmapButton& button)
{
    // One corner pixel is enough because every state image is a single colour.
    return button.CurrentPixmap().toImage().pixelColor(0, 0);
}
} // namespace

class TestQPixmapButton : public QObject
{
    Q_OBJECT
private slots:
    void stateChoosesTheImage();
    void sourcesOfTheWrongShapeChangeNothing();
};

void TestQPixmapButton::stateChoosesTheImage()
{
    QTemporaryDir dir;
    // Four single-colour files, normal to disabled.
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(kStates[i]);
        files << dir.filePath(QStringLiteral("state%1.png").arg(i));
        QVERIFY(image.save(files.last()));
    }
    QPixmapButton button;
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    button.SetIconSize(4, 4);
    QVERIFY(button.styleSheet().contains(QStringLiteral("padding-left:24;")));
    button.SetPixmapFiles(files);
    button.setCheckable(true);
    button.resize(80, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(Shown(button), kStates[0]);
    button.setChecked(true);
    QCOMPARE(Shown(button), kStates[2]);
    // Hover wins over checked; disabled wins over everything.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(Shown(button), kStates[1]);
    button.setEnabled(false);
    QCOMPARE(Shown(button), kStates[3]);
    // The leave arrives while the button is disabled. If the hover outlasted it, enabling would
    // show green instead of the checked blue.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(Shown(button), kStates[3]);
    button.setEnabled(true);
    QCOMPARE(Shown(button), kStates[2]);
    // The image is painted at x 10, centred.
    QCOMPARE(button.grab().toImage().pixelColor(11, 14), kStates[2]);
}

void TestQPixmapButton::sourcesOfTheWrongShapeChangeNothing()
{
    QTemporaryDir dir;
    QPixmapButton button;
    button.SetIconSize(18, 18);
    // Four 18 pixel cells need a width of 72, so this strip is one pixel short.
    button.SetPixmapStrip(Write(dir, QStringLiteral("narrow.png"), 71, 18, 4));
    QVERIFY(button.CurrentPixmap().isNull());
    // Three files leave one state without an image, so the list is refused whole.
    button.SetPixmapFiles({Write(dir, QStringLiteral("a.png"), 18, 18, 1), Write(dir, QStringLiteral("b.png"), 18, 18, 1),
                           Write(dir, QStringLiteral("c.png"), 18, 18, 1)});
    QVERIFY(button.CurrentPixmap().isNull());
    button.SetPixmapStrip(Write(dir, QStringLiteral("strip.png"), 72, 18, 4));
    QCOMPARE(button.CurrentPixmap().size(), QSize(18, 18));
    QCOMPARE(Shown(button), kStates[0]);
    button.setEnabled(false);
    QCOMPARE(Shown(button), kStates[3]);
}

QTEST_MAIN(TestQPixmapButton)
#include "tst_qpixmapbutton.moc"
