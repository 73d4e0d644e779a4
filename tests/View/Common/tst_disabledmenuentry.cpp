// A menu entry that cannot be chosen looks greyed beside one that can, in the product's look, whatever
// page's style sheet the menu hangs under: the text of a disabled entry is drawn in a colour of its own,
// nearer the menu's background than an enabled entry's.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QtTest>

#include "lxgui/lxmenu.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"

namespace {

int Distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The colour the rectangle shows most (the entry's background) and the one farthest from it (its text).
struct EntryColours
{
    QRgb background = 0;
    QRgb text = 0;
};

EntryColours ColoursIn(const QImage& image, const QRect& rect)
{
    QMap<QRgb, int> counts;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    EntryColours colours;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            colours.background = it.key();
        }
    }
    int farthest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (Distance(it.key(), colours.background) > farthest) {
            farthest = Distance(it.key(), colours.background);
            colours.text = it.key();
        }
    }
    return colours;
}

} // namespace

class TestDisabledMenuEntry : public QObject
{
    Q_OBJECT
private slots:
    void disabledEntryLooksGreyed_data();
    void disabledEntryLooksGreyed();
};

void TestDisabledMenuEntry::disabledEntryLooksGreyed_data()
{
    QTest::addColumn<QString>("pageSheet");
    QTest::addColumn<bool>("libraryMenu");
    // The application's sheet alone, then under each page's sheet of the skin.
    QTest::newRow("application sheet, QMenu") << QString() << false;
    QTest::newRow("application sheet, LXMenu") << QString() << true;
    const QString skin = KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin");
    QDirIterator sheets(skin, {QStringLiteral("*.css")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (sheets.hasNext())
        paths << sheets.next();
    QVERIFY2(paths.size() > 1, qPrintable(skin));
    paths.sort();
    for (const QString& path : paths)
        QTest::newRow(qPrintable(QDir(skin).relativeFilePath(path))) << path << true;
}

void TestDisabledMenuEntry::disabledEntryLooksGreyed()
{
    QFETCH(QString, pageSheet);
    QFETCH(bool, libraryMenu);
    const ProductLook look;
    QVERIFY(look.Applied());
    QWidget page;
    if (!pageSheet.isEmpty()) {
        QFile sheet(pageSheet);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        page.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QMenu* menu = libraryMenu ? new LXGUI::LXMenu(&page) : new QMenu(&page);
    QAction* capture = menu->addAction(QStringLiteral("Capture WWWWWWWW"));
    QAction* split = menu->addAction(QStringLiteral("Video Split WWWWW"));
    split->setEnabled(false);
    menu->popup(page.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage shown = menu->grab().toImage();

    const EntryColours enabled = ColoursIn(shown, menu->actionGeometry(capture));
    const EntryColours disabled = ColoursIn(shown, menu->actionGeometry(split));
    const QString colours = QStringLiteral("enabled text %1 on %2, disabled text %3 on %4")
                                .arg(QColor(enabled.text).name(), QColor(enabled.background).name(),
                                     QColor(disabled.text).name(), QColor(disabled.background).name());
    // The two texts differ plainly, and the disabled one stands out less from its background.
    QVERIFY2(Distance(enabled.text, disabled.text) >= 90, qPrintable(colours));
    QVERIFY2(Distance(disabled.text, disabled.background) + 90 <= Distance(enabled.text, enabled.background),
             qPrintable(colours));
    menu->close();
}

QTEST_MAIN(TestDisabledMenuEntry)
#include "tst_disabledmenuentry.moc"
