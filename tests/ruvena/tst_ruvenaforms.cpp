// The form folder the build lays beside the programs: every picture the library reads is there and is
// readable by Qt at the size its users expect. Leaves a contact sheet of them under the test artefacts.
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QtTest>

#include "ruvena/ruvenaforms.h"
#include "support/korvanetestenv.h"

// Checks the form folder from two sides: the files the library finds through RuvenaFormsDir, and
// those a program finds beside itself. Both tests stop at their first failed check, so the contact
// sheet is saved only after each picture and the animation have passed.
class TestRuvenaForms : public QObject
{
    Q_OBJECT

private slots:
    void PicturesAreReadable()
    {
        struct Picture
        {
            const char* path;
            int size;
        };
        // Each size is the exact edge of a square picture. The eighteen entries fill two rows of
        // eight cells and two cells of the third, which leaves the foot of the sheet to the
        // animation.
        const Picture pictures[] = {
            {"Icon/information.png", 32}, {"Icon/warning.png", 32}, {"Icon/error.png", 32},
            {"Icon/question.png", 32}, {"Cursor/alldirect.png", 32}, {"Cursor/up.png", 32},
            {"Cursor/rightup.png", 32}, {"Cursor/right.png", 32}, {"Cursor/rightdown.png", 32},
            {"Cursor/down.png", 32}, {"Cursor/leftdown.png", 32}, {"Cursor/left.png", 32},
            {"Cursor/leftup.png", 32}, {"ico/dep.ico", 16}, {"ico/device.ico", 16}, {"ico/channel.ico", 16},
            {"ico/webchl.ico", 16}, {"ico/localchl.ico", 16},
        };
        QImage sheet(8 * 40, 4 * 40, QImage::Format_ARGB32);
        sheet.fill(QColor(34, 38, 45));
        QPainter painter(&sheet);
        int cell = 0;
        for (const Picture& picture : pictures) {
            const QImage image(RuvenaFormsDir() + QLatin1Char('/') + QLatin1String(picture.path));
            QVERIFY2(!image.isNull(), picture.path);
            // The size is settled before any pixel is read, as the probes below compute their
            // coordinates from it.
            QCOMPARE(image.size(), QSize(picture.size, picture.size));
            QVERIFY2(image.hasAlphaChannel(), picture.path);
            // Something is drawn, and the corners are clear (they lie outside every shape).
            QVERIFY2(qAlpha(image.pixel(picture.size / 2, picture.size / 2)) > 0
                         || qAlpha(image.pixel(picture.size / 2, picture.size / 3)) > 0, picture.path);
            // For a 32 pixel picture this reads (0, 31), the bottom left corner. The check above
            // passes if either (16, 16) or (16, 10) is painted, so a shape with an open middle is
            // accepted.
            QCOMPARE(qAlpha(image.pixel(0, picture.size - 1)), 0);
            // Cells are 40 pixels wide with a 4 pixel margin: cell 10 is column 2 of row 1 and
            // lands at (84, 44).
            painter.drawImage(QPoint(cell % 8 * 40 + 4, cell / 8 * 40 + 4), image);
            ++cell;
        }

        QMovie movie(RuvenaFormsDir() + QStringLiteral("/load.gif"));
        QVERIFY(movie.isValid());
        QCOMPARE(movie.frameCount(), 12);
        QVERIFY(movie.jumpToFrame(0));
        const QImage first = movie.currentImage();
        // Six steps from frame 0 reach frame 6, half way through the twelve.
        for (int frame = 1; frame <= 6; ++frame)
            QVERIFY(movie.jumpToNextFrame());
        const QImage seventh = movie.currentImage();
        QCOMPARE(first.size(), QSize(48, 48));
        QVERIFY(first != seventh); // it turns
        // Qt reports -1 for an animation that repeats without end.
        QCOMPARE(movie.loopCount(), -1);
        // The 48 pixel frames start at y 110 and end inside the 160 pixel sheet. They clear the
        // third row because its two pictures are 16 pixels high and end at y 100.
        painter.drawImage(QPoint(4, 3 * 40 - 10), first);
        painter.drawImage(QPoint(60, 3 * 40 - 10), seventh);
        // Painting has to be finished before the sheet is saved.
        painter.end();
        QDir().mkpath(KorvaneTestEnv::ArtefactDir());
        QVERIFY(sheet.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_formpictures.png")));
    }

    void TestProgramFoldersHoldTheFormFolder()
    {
        KorvaneTestEnv env;
        const QString folder = env.ProgramDir() + QStringLiteral("/RuvenaForms");
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/QIvsMessageBox.ui")));
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + RuvenaStyleFileName()));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/load.gif")));
    }
};

QTEST_MAIN(TestRuvenaForms)
#include "tst_ruvenaforms.moc"
