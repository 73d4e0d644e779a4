#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "VideoWall/planmaskwidget.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {
// Stands where the page's plan manager stands: it tells when the running tour moves on.
class TourNotifier : public QObject
{
    Q_OBJECT
signals:
    void SignalNotifyChangePlan(int64_t iDevID, int iLayoutID, QString strName);
};
} // namespace

class TestPlanMaskWidget : public QObject
{
    Q_OBJECT
private slots:
    void namesThePlanTheTourShows();
    void stopOnlyAsks();
};

void TestPlanMaskWidget::namesThePlanTheTourShows()
{
    KorvaneTestEnv env;
    env.UseAsProgramFolder();
    TourNotifier notifier;
    QWidget canvas;
    canvas.resize(625, 430);
    PlanMaskWidget mask(&notifier, &canvas);
    mask.resize(canvas.size());
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QLabel* shown = Child<QLabel>(&mask, "labelShowName");
    // A tour without plans starts with no name.
    mask.SetPlanName(QString());
    QCOMPARE(shown->text(), QString());

    mask.SetPlanName(QStringLiteral("Morning"));
    QCOMPARE(shown->text(), QStringLiteral("Morning"));
    // The tour moves on; the name follows, in whatever script it was saved.
    emit notifier.SignalNotifyChangePlan(Q_INT64_C(9000000000123), 2, QStringLiteral("Nuit étoilée"));
    QCOMPARE(shown->text(), QStringLiteral("Nuit étoilée"));
    QCOMPARE(mask.PlanName(), QStringLiteral("Nuit étoilée"));

    QFile sheet(env.ProgramDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    if (sheet.open(QIODevice::ReadOnly))
        canvas.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(canvas.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/wallplan_mask.png")));
}

void TestPlanMaskWidget::stopOnlyAsks()
{
    QWidget canvas;
    PlanMaskWidget mask(nullptr, &canvas);
    mask.resize(625, 430);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QSignalSpy stop(&mask, &PlanMaskWidget::SignalStopPlanCycle);
    QPushButton* button = Child<QPushButton>(&mask, "btnStopCycle");
    QCOMPARE(button->text(), QStringLiteral("Stop Cycle"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stop.count(), 1);
    // The page hides the mask only when the wall confirms the tour stopped.
    QVERIFY(mask.isVisible());
}

QTEST_MAIN(TestPlanMaskWidget)
#include "tst_planmaskwidget.moc"
