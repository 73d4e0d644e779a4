// The host as Korvane starts it for the site's master-slave tracker (type 7, master channel 0), driven as the
// operator drives it: calibration points paired with dome positions reached by the PTZ buttons, the
// calibration, a detect region and a region rule saved, the click test steering the slave dome (its frames
// show it), and everything back after a reopen.
#include <QtTest>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTreeWidget>

#include <cmath>
#include <memory>

#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qptzdrawwidget.h"
#include "Entry/ruvenawidget.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Pages/normalruleitem.h"
#include "Records/ivsrulebuffer.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivsrulerecords_general.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/editorpress.h"
#include "ruvena/hostlaunch.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"
#include "ruvena/ruvenaforms.h"
#include "ruvenadlg.h"
#include "sim/simframe.h"
#include "sim/simptz.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

using namespace normalpage;

namespace {

const char* kTracker = "192.168.1.98";
const std::string kSerial = "KVMS0098";
constexpr int kSlave = 1;
constexpr uint64_t kCrossRegion = 3;

Sim::PtzPosition Dome()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kSerial, kSlave, &position);
    return position;
}

bool DomeStill()
{
    return !Sim::PtzDomes::Instance()->IsMoving(kSerial, kSlave);
}

// The share of sampled pixels that differ between two pictures of the same size.
double Changed(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int samples = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); y += 5)
        for (int x = 0; x < a.width(); x += 5) {
            ++samples;
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    return samples ? double(differing) / samples : 0.0;
}

// What the operator works with in the editor: its tabs, buttons and canvases.
struct Operator
{
    QIvsMasterSlaveConfigWidget* editor = nullptr;
    ModalWatch watch;

    template <typename T>
    T* Child(const char* name) const
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    void ShowTabOf(QWidget* child)
    {
        editorpress::ShowTabOf(editor, child);
        QCoreApplication::processEvents();
    }

    // A click on a button on its tab; the messages it brought up.
    QStringList Press(const char* name) { return editorpress::Press(editor, watch, name, true); }

    // A PTZ button of the slave held until the dome has turned by at least degrees on the axis it moves.
    bool HoldPtz(const char* name, double degrees)
    {
        auto* button = Child<QPushButton>(name);
        if (!button)
            return false;
        const Sim::PtzPosition from = Dome();
        QTest::mousePress(button, Qt::LeftButton);
        const bool turned = QTest::qWaitFor([&] {
            const Sim::PtzPosition now = Dome();
            return std::abs(now.pan - from.pan) >= degrees || std::abs(now.tilt - from.tilt) >= degrees;
        }, KorvaneTest::WaitMs(10000));
        QTest::mouseRelease(button, Qt::LeftButton);
        return turned && QTest::qWaitFor(DomeStill, KorvaneTest::WaitMs(5000));
    }

    QTableWidget* Points() const { return Child<QTableWidget>("m_tblCalibPointWidget"); }

    QStringList PointTexts() const
    {
        QStringList texts;
        for (int row = 0; Points() && row < Points()->rowCount(); ++row)
            texts << (Points()->item(row, 0) ? Points()->item(row, 0)->text() : QString());
        return texts;
    }

    QTableWidget* Rules() const { return Child<QTableWidget>("m_tblRulesWidget"); }

    int RowOfType(uint64_t type) const
    {
        QTableWidget* table = Rules();
        for (int row = 0; table && row < table->rowCount(); ++row) {
            const NormalRuleItem* rule = rulerows::RowRule(table, row);
            if (rule && rule->nRuleType == type)
                return row;
        }
        return -1;
    }
};

} // namespace

class TestMasterSlaveHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void e2eMasterSlaveCalibratedRuledTestedAndReopened();

private:
    CaseConfigDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestMasterSlaveHost::initTestCase()
{
    m_configDir.Start();
    if (QTest::currentTestFailed())
        return;
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    Sim::PtzDomes::Instance()->Reset();
}

void TestMasterSlaveHost::cleanupTestCase()
{
    m_site.reset();
    Sim::PtzDomes::Instance()->Reset();
}

void TestMasterSlaveHost::e2eMasterSlaveCalibratedRuledTestedAndReopened()
{
    QString output;
    QTextStream out(&output);
    Operator op;
    QStringList pointTexts;
    QString ruleName;
    const QPoint p1(70, 60), p2(300, 80), p3(180, 230);
    {
        std::unique_ptr<RuvenaDlg> host = hostlaunch::StartHost(kTracker, 7, &out);
        QVERIFY(host);
        op.editor = hostlaunch::LoadedEditor<QIvsMasterSlaveConfigWidget>(*host, false);
        QVERIFY(op.editor);
        QMasterSlaveCalibWidget* calib = op.editor->CalibWidget();
        QVERIFY(calib);
        QWidget* master = calib->GetMasterVideoWidget();
        QWidget* slave = calib->GetSlaveVideoWidget();
        op.ShowTabOf(calib);
        QCOMPARE(op.Points()->rowCount(), 0);

        // 1. Three points, each on the master picture paired with where the PTZ buttons turned the dome.
        const struct
        {
            QPoint pixel;
            const char* ptz;
        } points[] = {{p1, "m_btnPTZRight"}, {p2, "m_btnPTZRight"}, {p3, "m_btnPTZDown"}};
        QList<Sim::PtzPosition> paired;
        for (const auto& point : points) {
            QCOMPARE(op.Press("m_btnAddCalibPoint"), QStringList());
            QVERIFY(op.HoldPtz(point.ptz, 12.0));
            paired << Dome();
            PaintFrame(calib->GetMasterShapeOperator());
            LeftClick(master, point.pixel);
            QCOMPARE(op.Press("m_btnAddCalibPoint"), QStringList());
        }
        pointTexts = op.PointTexts();
        QCOMPARE(pointTexts.size(), 3);
        for (const QString& text : pointTexts)
            QVERIFY2(text.contains(QStringLiteral(" Az:")), qPrintable(text));
        QCOMPARE(op.Press("m_btnCalibrate"), QStringList{"Calibrate success!"});

        // 2. The detect region and a region rule, saved.
        auto* detect = op.Child<QDrawWidget>("m_videoWidget_Detect");
        QVERIFY(detect);
        op.ShowTabOf(detect);
        auto* regions = op.Child<QTreeWidget>("m_trDetectRegion");
        if (regions->topLevelItemCount() > 0) {
            regions->setCurrentItem(regions->topLevelItem(0));
            QCOMPARE(op.Press("m_btnRedrawDetect"), QStringList());
        } else
            QCOMPARE(op.Press("m_btnAddDetect"), QStringList());
        const QPoint dc = detect->rect().center();
        const int dh = detect->height() / 3;
        DrawPolygon(detect, op.editor->DetectShapeOperator(),
                    {dc + QPoint(-dh, -dh), dc + QPoint(dh, -dh), dc + QPoint(dh, dh), dc + QPoint(-dh, dh)});
        QVERIFY(!op.editor->DetectShapeOperator()->HasIncompleteShape());

        auto* rules = op.Child<QDrawWidget>("m_videoWidget_Rule");
        QVERIFY(rules);
        op.ShowTabOf(rules);
        QShapeOperator* ruleShapes = op.editor->RuleShapeOperator();
        // A rule waiting for its shape is the one retyped; otherwise a new one.
        if (!ruleShapes->IsDrawing() && !ruleShapes->HasIncompleteShape())
            QCOMPARE(op.Press("m_btnAddRule"), QStringList());
        auto* types = op.Child<QComboBox>("m_cmbRuleType");
        const int crossRegion = types->findText(QStringLiteral("CrossRegionDetection"));
        QVERIFY(crossRegion >= 0);
        types->setCurrentIndex(crossRegion);
        const int row = op.Rules()->currentRow();
        QCOMPARE(op.RowOfType(kCrossRegion), row);
        ruleName = rulerows::RuleRow(op.Rules(), row)->GetRuleName();
        const QPoint rc = rules->rect().center();
        const int rh = rules->height() / 4;
        DrawPolygon(rules, ruleShapes, Square(rc, rh));
        QVERIFY(!ruleShapes->IsDrawing() && !ruleShapes->HasIncompleteShape());
        op.watch.ClearMessages();
        QTest::mouseClick(op.Child<QPushButton>("m_btnSave"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(op.watch.Messages(), QStringList{"Save Success!"}, 20000);

        // 3. The click test: a press near the first point turns the dome there, and the slave's frames show it.
        op.ShowTabOf(calib);
        QCOMPARE(op.Press("m_btnPointTrack"), QStringList());
        QCOMPARE(op.Child<QPushButton>("m_btnPointTrack")->text(), QStringLiteral("Stop Test"));
        QTRY_VERIFY_WITH_TIMEOUT(DomeStill(), 5000);
        Sim::FrameTag tag;
        QTRY_VERIFY_WITH_TIMEOUT(Sim::DecodeFrameTag(slave->grab().toImage(), &tag) && tag.channel == kSlave, 20000);
        // The frames settled on the still dome: a few grabs in a row nearly alike.
        QImage before = slave->grab().toImage();
        int alike = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage now = slave->grab().toImage();
                alike = Changed(before, now) < 0.02 ? alike + 1 : 0;
                before = now;
                return alike >= 6;
            }(),
            20000);
        const Sim::PtzPosition from = Dome();
        LeftClick(master, p1 + QPoint(4, 4));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(Dome().pan - from.pan) > 8.0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(DomeStill(), 5000);
        // Where the dome was when the first point was paired, within a few degrees.
        QVERIFY2(std::abs(Dome().pan - paired.first().pan) < 4.0 && std::abs(Dome().tilt - paired.first().tilt) < 4.0,
                 qPrintable(Sim::PtzDomes::Instance()->Caption(kSerial, kSlave)));
        // The still dome's frames differ in under 1% of their pixels from second to second (the clock); the
        // turned dome's scene and caption in over 10%.
        QTRY_VERIFY_WITH_TIMEOUT(Changed(before, slave->grab().toImage()) > 0.05, 20000);
        QVERIFY(Sim::DecodeFrameTag(slave->grab().toImage(), &tag) && tag.channel == kSlave);
        QCOMPARE(op.Press("m_btnPointTrack"), QStringList());
        // The test placed no point.
        QCOMPARE(op.PointTexts(), pointTexts);
        op.editor = nullptr;
        host->Leave();
    }

    // 4. Reopened: the points and the rule are back.
    std::unique_ptr<RuvenaDlg> host = hostlaunch::StartHost(kTracker, 7, &out);
    QVERIFY(host);
    op.editor = hostlaunch::LoadedEditor<QIvsMasterSlaveConfigWidget>(*host, false);
    QVERIFY(op.editor);
    QCOMPARE(op.PointTexts(), pointTexts);
    QCOMPARE(op.editor->CalibPoints()->nCount, 3);
    const int row = op.RowOfType(kCrossRegion);
    QVERIFY(row >= 0);
    QCOMPARE(rulerows::RuleRow(op.Rules(), row)->GetRuleName(), ruleName);
    bool stored = false;
    for (const IvsStoredRule& rule : ReadRuleBuffer(*op.editor->RuleConfig()))
        if (rule.nRuleType == int32_t(kCrossRegion)) {
            const auto* record = reinterpret_cast<const IvsCrossRegionDetectionRule*>(rule.stored.constData());
            stored = record->base.shape.nPointCount == 4;
        }
    QVERIFY(stored);
    QCOMPARE(op.editor->ModuleConfig()->modules[0].detectRegion.nPointCount, 4);

    // 5. The host on the calibration tab (both videos, the points) above it on the rule tab (the rule).
    QMasterSlaveCalibWidget* calib = op.editor->CalibWidget();
    op.ShowTabOf(calib);
    Sim::FrameTag tag;
    QTRY_VERIFY_WITH_TIMEOUT(Sim::DecodeFrameTag(calib->GetMasterVideoWidget()->grab().toImage(), &tag)
                                 && tag.channel == 0,
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(Sim::DecodeFrameTag(calib->GetSlaveVideoWidget()->grab().toImage(), &tag)
                                 && tag.channel == kSlave,
                             20000);
    const QImage calibration = host->grab().toImage();
    auto* rules = op.Child<QDrawWidget>("m_videoWidget_Rule");
    op.ShowTabOf(rules);
    op.Rules()->setCurrentCell(row, 0);
    QCOMPARE(op.editor->RuleShapeOperator()->GetShapeCount(), 1);
    QCOMPARE(op.editor->RuleShapeOperator()->GetShape(0)->GetName(), QStringLiteral("Cross Region"));
    // The closed square: its four corners and the first again.
    QCOMPARE(op.editor->RuleShapeOperator()->GetShape(0)->GetPoints().size(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(Sim::DecodeFrameTag(rules->grab().toImage(), &tag) && tag.channel == 0, 20000);
    const QImage rule = host->grab().toImage();
    QImage both(calibration.width(), calibration.height() + rule.height(), QImage::Format_RGB32);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, calibration);
        painter.drawImage(0, calibration.height(), rule);
    }
    QVERIFY(both.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_masterslave.png")));
    op.editor = nullptr;
    host->Leave();
    QVERIFY(output.contains(QStringLiteral("type 7")));
}

QTEST_MAIN(TestMasterSlaveHost)
#include "tst_masterslavehost.moc"
