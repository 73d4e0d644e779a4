#include <QtTest>

#include <QTemporaryDir>

#include "ruvena/trafficeditor.h"
#include "support/simsitefixture.h"

using namespace trafficeditor;

class TestTrafficEvent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsTheTrafficScene();

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestTrafficEvent::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
}

void TestTrafficEvent::init()
{
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
}

void TestTrafficEvent::cleanup()
{
    m_site.reset();
}

void TestTrafficEvent::loadsTheTrafficScene()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
}

QTEST_MAIN(TestTrafficEvent)
#include "tst_trafficevent.moc"
