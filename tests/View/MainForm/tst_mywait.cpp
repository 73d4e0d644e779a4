#include <QLabel>
#include <QMovie>
#include <QtTest>

#include "View/MainForm/mywait.h"
#include "support/korvanetestenv.h"

class TestMyWait : public QObject
{
    Q_OBJECT
private slots:
    void startsHiddenAndKeepsThePictureCentred();
    void missingPictureDrawsNothing();
};

void TestMyWait::startsHiddenAndKeepsThePictureCentred()
{
    KorvaneTestEnv env;
    QDir::setCurrent(env.ProgramDir());
    QWidget page;
    page.resize(400, 300);
    page.show();
    auto* wait = new MyWait(&page, true);
    QVERIFY(wait->PictureSize().isValid() && !wait->PictureSize().isEmpty());
    QVERIFY(!wait->isVisible());
    wait->StopWait();
    QVERIFY(!wait->isVisible());
    wait->setGeometry(0, 0, 200, 100);
    wait->StartWait();
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->Movie()->state(), QMovie::Running);
    QVERIFY(wait->Movie()->frameCount() > 1);
    const QSize size = wait->PictureSize();
    QCOMPARE(wait->PictureLabel()->geometry(),
             QRect(wait->contentsRect().center() - QPoint(size.width() / 2, size.height() / 2), size));
    // A picture larger than the overlay sticks out equally on both sides.
    wait->resize(20, 20);
    const QRect picture = wait->PictureLabel()->geometry();
    QVERIFY(picture.left() < 0 && picture.right() > 19);
    QVERIFY(qAbs(-picture.left() - (picture.right() - 19)) <= 2);
    wait->StopWait();
    QVERIFY(!wait->isVisible());
    QCOMPARE(wait->Movie()->state(), QMovie::NotRunning);
}

void TestMyWait::missingPictureDrawsNothing()
{
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    MyWait wait(nullptr, false);
    QCOMPARE(wait.PictureSize(), QSize(0, 0));
    wait.resize(100, 100);
    wait.StartWait();
    QCOMPARE(wait.PictureLabel()->size(), QSize(0, 0));
}

QTEST_MAIN(TestMyWait)
#include "tst_mywait.moc"
