// The person photo widget: each of its four buttons reports its own click, and hidden buttons leave the
// others in one centred row along the bottom edge.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "facetta/vopersonimage.h"

class TestVoPersonImage : public QObject
{
    Q_OBJECT
private slots:
    void buttonsReportTheirClicks();
    void hiddenButtonsLeaveNoGap();
};

void TestVoPersonImage::buttonsReportTheirClicks()
{
    Facetta::VoPersonImage image;
    image.resize(151, 201);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    const QList<QPair<const char*, const char*>> pairs{
        {"btnUploadPic", SIGNAL(SignalClickUploadPicBtn())},
        {"btnCamera", SIGNAL(SignalCameraBtnClick())},
        {"btnIDCard", SIGNAL(SignalIDCardBtnClick())},
        {"btnVistorSnap", SIGNAL(SignalVistorSnapBtnClick())},
    };
    QList<QSignalSpy*> spies;
    for (const auto& pair : pairs)
        spies << new QSignalSpy(&image, pair.second);
    for (int index = 0; index < pairs.size(); ++index) {
        auto* button = image.findChild<QPushButton*>(QLatin1String(pairs.at(index).first));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        for (int other = 0; other < spies.size(); ++other)
            QCOMPARE(spies.at(other)->count(), other <= index ? 1 : 0);
    }
    qDeleteAll(spies);
}

void TestVoPersonImage::hiddenButtonsLeaveNoGap()
{
    Facetta::VoPersonImage image;
    image.resize(151, 201);
    image.SetShowIDCardButton(false);
    image.SetShowVistorCaptureButton(false);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    auto* upload = image.findChild<QPushButton*>(QStringLiteral("btnUploadPic"));
    auto* camera = image.findChild<QPushButton*>(QStringLiteral("btnCamera"));
    QVERIFY(!image.findChild<QPushButton*>(QStringLiteral("btnIDCard"))->isVisible());
    QVERIFY(!image.findChild<QPushButton*>(QStringLiteral("btnVistorSnap"))->isVisible());
    QVERIFY(upload->isVisible() && camera->isVisible());
    QCOMPARE(upload->geometry().top(), camera->geometry().top());
    QVERIFY(upload->geometry().bottom() < image.height());
    // The two shown buttons sit as far from the left edge as from the right (to the pixel an odd width leaves).
    const int leftGap = upload->geometry().left();
    const int rightGap = image.width() - 1 - camera->geometry().right();
    QVERIFY2(qAbs(leftGap - rightGap) <= 1, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
}

QTEST_MAIN(TestVoPersonImage)
#include "tst_vopersonimage.moc"
