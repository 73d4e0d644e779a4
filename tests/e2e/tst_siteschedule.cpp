// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QtTest>

#include <QTemporaryDir>
#include <pugixml.hpp>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "View/Common/qtaluievent.h"
#include "sim/simschedule.h"
#include "support/e2eclient.h"
#include "support/savedivsrules.h"
#include "support/simsitefixture.h"

namespace {
const char kCameraName[] = "Entrance Bullet";
const int kMotion = 3;

// The default site with only the named entries scheduled, each every second, with a short duration.
QString FrequentSite(const QTemporaryDir& dir, const QStringList& kinds)
{
    pugi::xml_document site;
    if (!site.load_file(QFile::encodeName(SimSiteFixture::DefaultSitePath()).constData()))
        return QString();
    pugi::xml_node schedule = site.child("SimSite").child("Schedule");
    std::vector<pugi::xml_node> unwanted;
    for (pugi::xml_node event : schedule.children("Event")) {
        if (!kinds.contains(QString::fromUtf8(event.attribute("kind").as_string()))) {
            unwanted.push_back(event);
            continue;
        }
        event.attribute("period").set_value("1");
        event.attribute("first").set_value("0.2");
        event.attribute("duration").set_value("0.3");
    }
    for (const pugi::xml_node& event : unwanted)
        schedule.remove_child(event);
    const QString path = dir.filePath(QStringLiteral("SimSite.xml"));
    return site.save_file(QFile::encodeName(path).constData()) ? path : QString();
}

// Rows of the device's alarms of that type that occurred (an ended one may have a row of its own).
int AlarmRows(QAlarmEventModel* model, qint64 device, int type)
{
    const QString prefix = QStringLiteral("%1$").arg(device);
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.nStatus == 1 && info->event.key.AlarmType == type &&
            info->event.key.strEventSource.startsWith(prefix))
            ++rows;
    }
    return rows;
}

int MotionRows(QAlarmEventModel* model, qint64 device)
{
    return AlarmRows(model, device, kMotion);
}
} // namespace

// End to end: with the site's schedule running, an operator who only added the camera sees its motion
// alarms arrive in the event module, again every period, with no test raising them.
class TestSiteSchedule : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void scheduledMotionAppearsInTheEventView();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestSiteSchedule::cleanupTestCase()
{
    Sim::SiteSchedule::SetEnabled(false);
    m_client.reset();
}

void TestSiteSchedule::scheduledMotionAppearsInTheEventView()
{
    QTemporaryDir dir;
    const QString site = FrequentSite(dir, {QStringLiteral("motion"), QStringLiteral("ivs")});
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 camera = E2EClient::AddSiteDevice(kCameraName, "192.168.1.64");
    QVERIFY(camera >= 0);
    // A tripwire the operator saved on the camera; the site's person walks across it every 12 seconds.
    QVERIFY(SaveIvsRules("192.168.1.64", "admin", "Admin@1234", 0,
                         {{2, sizeof(IvsCrossLineDetectionRule), "Gate Line", true, {{4000, 500}, {4000, 8000}}}}));

    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(page != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    QVERIFY(model != nullptr);
    QCOMPARE(MotionRows(model, camera), 0);

    // The schedule as it runs outside tests: motion every period, and the camera's analysis raising the
    // saved rule's alarm when it is crossed.
    Sim::SiteSchedule::SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(MotionRows(model, camera) >= 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, camera, 302) >= 1, 20000);
}

QTEST_MAIN(TestSiteSchedule)
#include "tst_siteschedule.moc"
