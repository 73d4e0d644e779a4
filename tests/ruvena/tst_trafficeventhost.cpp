/*
 * Drives the traffic event editor inside the host dialog through a whole session, then checks in a
 * second host that what was drawn and saved is loaded again. The two sessions share one
 * TrafficEditor helper, whose editor pointer is filled from each host in turn, and one output
 * string. The site has to be started before the first host, which initTestCase() does. Every save
 * waits for its message, so the second host opens only after the first has reported success.
 */
#include <QtTest>

#include <QImage>
#include <QSet>
#include <QTextStream>

#include <memory>

#include "Vudeve/ivsnames.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/freshsite.h"
#include "ruvena/hostlaunch.h"
#include "ruvena/trafficeditor.h"
#include "ruvenadlg.h"
#include "support/korvanetestenv.h"

using namespace trafficeditor;

namespace {
// The first match wins, and -1 means no such row; callers check for >= 0 before they use the
// result as an index.
int RowOfType(QIvsTrafficEventConfigWidget* editor, quint64 type)
{
    const QList<NormalRuleItem*> rules = editor->RuleItems();
    for (int i = 0; i < rules.size(); ++i)
        if (rules[i]->nRuleType == type)
            return i;
    return -1;
}
} // namespace

class TestTrafficEventHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void e2eTrafficCameraDrawnSavedAndReopened();

private:
    freshsite::FreshSite m_site{false};
};

void TestTrafficEventHost::initTestCase()
{
    m_site.Start();
}

void TestTrafficEventHost::e2eTrafficCameraDrawnSavedAndReopened()
{
    QString output;
    QTextStream out(&output);
    TrafficEditor traffic;
    {
        std::unique_ptr<RuvenaDlg> host = hostlaunch::StartHost(kRoadCamera, 10, &out);
        QVERIFY(host);
        traffic.editor = hostlaunch::LoadedEditor<QIvsTrafficEventConfigWidget>(*host, true);
        QVERIFY(traffic.editor);

        // 1. Two lanes, the detect region with an exclude region, the calibration area; the calibration saved
        // and a staff measured.
        QVERIFY(traffic.DrawScene());
        // The waits below compare the whole message list, so a message left from drawing would
        // make them fail.
        traffic.watch.ClearMessages();
        traffic.Click("m_btnSaveCalib");
        QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Calibration Success!"}, 10000);
        traffic.Click("m_btnTestCalib");
        QWidget* calib = traffic.Canvas("m_videoWidget_Calib");
        normalpage::DrawLine(calib, traffic.editor->CalibOperator(), TrafficEditor::At(calib, 0.3, 0.4),
                             TrafficEditor::At(calib, 0.3, 0.7));
        QTRY_VERIFY_WITH_TIMEOUT(traffic.editor->TestStaff()->GetName().toDouble() > 0.0, 5000);

        // 2. A speed rule and a flow-state rule on lane 1; saved.
        traffic.AddRule(262);
        traffic.AddRule(281);
        // Only the two new rules are kept.
        traffic.KeepLastRules(2);
        QVERIFY(RowOfType(traffic.editor, 262) >= 0 && RowOfType(traffic.editor, 281) >= 0);
        traffic.SetDayNight({6, 0, 18, 0, 18, 0, 6, 0});
        traffic.watch.ClearMessages();
        traffic.Click("m_btnSave");
        QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Success!"}, 20000);
        // The pointer was taken from this host, which is destroyed at the end of the block.
        traffic.editor = nullptr;
        host->Leave();
    }

    // 3. Reopened, everything is back.
    std::unique_ptr<RuvenaDlg> host = hostlaunch::StartHost(kRoadCamera, 10, &out);
    QVERIFY(host);
    traffic.editor = hostlaunch::LoadedEditor<QIvsTrafficEventConfigWidget>(*host, true);
    QVERIFY(traffic.editor);
    QIvsTrafficEventConfigWidget* editor = traffic.editor;
    QCOMPARE(editor->LaneItems().size(), 2);
    QCOMPARE(editor->DetectOperator()->GetShapeCount(), 1);
    QCOMPARE(editor->DetectOperator()->GetShape(0)->GetChildShapes().size(), 1);
    QVERIFY(editor->CalibRegion());
    QCOMPARE(editor->ReferRects().size(), 2);
    QCOMPARE(editor->RuleItems().size(), 2);
    const int speed = RowOfType(editor, 262);
    const int flow = RowOfType(editor, 281);
    QVERIFY(speed >= 0 && flow >= 0);
    // Lane numbers count from 0: the lane called 1 in the steps above is number 0, and its flow
    // state sits in entries[0].
    QCOMPARE(QIvsTrafficEventConfigWidget::RuleLaneNumber(editor->RuleItems().at(speed)), 0);
    QCOMPARE(QIvsTrafficEventConfigWidget::RuleLaneNumber(editor->RuleItems().at(flow)), 0);
    QCOMPARE(editor->FlowStatConfig()->entries[0].bInUse, uint8_t(1));

    // 4. The lanes over the channel's picture.
    traffic.ShowTab(0);
    QWidget* lanes = traffic.Canvas("m_videoWidget_Lane");
    QImage picture;
    // The macro evaluates the lambda again on each try, so every try grabs a new image. One pixel
    // in 49 is sampled; more than 8 colours tell a channel picture from a plain canvas with a few
    // lane lines.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            picture = lanes->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7)
                    colours.insert(picture.pixel(x, y));
            return colours.size() > 8;
        }(),
        20000);
    QVERIFY(host->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_traffic.png")));
    traffic.editor = nullptr;
    host->Leave();
    // Both hosts write to this string, so the text may come from either start.
    QVERIFY(output.contains(QStringLiteral("type 10")));
}

QTEST_MAIN(TestTrafficEventHost)
#include "tst_trafficeventhost.moc"
