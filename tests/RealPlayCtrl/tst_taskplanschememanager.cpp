#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "RealPlayCtrl/taskplanschememanager.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

const QByteArray kScheme =
    "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"true\"><Plan planname=\"Lobby\">"
    "<Task name=\"t1\" windows=\"1\" spantime=\"10\"><Split row=\"1\" col=\"1\" count=\"1\"/>"
    "<Window WndNo=\"0\"><Channel ChannelId=\"9000000000$1$0$1\" StreamType=\"0\" TimeSpan=\"10\" "
    "PrePosition=\"-1\"/></Window></Task><DayPlan/><WeekPlan/></Plan></MonitorPlanScheme>";
} // namespace

class TestTaskPlanSchemeManager : public QObject
{
    Q_OBJECT
private slots:
    void brokenFileGivesMinus20AndIsReplacedByAnEmptyScheme();
    void savedSchemeReloadsWithItsPlans();
    void writingToAnUnwritablePathGivesMinus19();
};

void TestTaskPlanSchemeManager::brokenFileGivesMinus20AndIsReplacedByAnEmptyScheme()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(WriteAll(path, "<MonitorPlanScheme><Plan planname=\"x\">"));
    const QByteArray local = QFile::encodeName(path);
    {
        TaskPlanSchemeManager store;
        QCOMPARE(store.LoadScheme(local.constData()), -20);
        QCOMPARE(store.LastPath(), local.toStdString());
        QCOMPARE(store.LoadScheme(QFile::encodeName(dir.filePath(QStringLiteral("missing.xml"))).constData()), -20);
        QCOMPARE(store.LoadScheme(local.constData()), -20);
        // The destructor's save (null path) writes the empty scheme in place of the unreadable file.
    }
    const QByteArray text = ReadAll(path);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(text.contains("<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\" />"));
    TaskPlanSchemeManager again;
    QCOMPARE(again.LoadScheme(local.constData()), 0);
}

void TestTaskPlanSchemeManager::savedSchemeReloadsWithItsPlans()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("TaskScheme.xml"));
    const QString second = dir.filePath(QStringLiteral("Copy.xml"));
    QVERIFY(WriteAll(first, kScheme));
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(first).constData()), 0);
    QCOMPARE(store.SaveScheme(QFile::encodeName(second).constData()), 0);
    QCOMPARE(store.LastPath(), QFile::encodeName(second).toStdString());

    const QByteArray saved = ReadAll(second);
    QVERIFY(saved.contains("\n\t<Plan planname=\"Lobby\">\n\t\t<Task name=\"t1\""));
    QVERIFY(saved.contains("ChannelId=\"9000000000$1$0$1\""));
    QVERIFY(saved.contains("BeWeekPlan=\"true\""));

    TaskPlanSchemeManager reloaded;
    QCOMPARE(reloaded.LoadScheme(QFile::encodeName(second).constData()), 0);
    const QString third = dir.filePath(QStringLiteral("Third.xml"));
    QCOMPARE(reloaded.SaveScheme(QFile::encodeName(third).constData()), 0);
    QCOMPARE(ReadAll(third), saved);
}

void TestTaskPlanSchemeManager::writingToAnUnwritablePathGivesMinus19()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(WriteAll(good, kScheme));
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(good).constData()), 0);
    const QByteArray bad = QFile::encodeName(dir.filePath(QStringLiteral("no/such/folder/TaskScheme.xml")));
    QCOMPARE(store.SaveScheme(bad.constData()), -19);
    // A failed save does not move the remembered path.
    QCOMPARE(store.LastPath(), QFile::encodeName(good).toStdString());
    QCOMPARE(store.SaveScheme(nullptr), 0);
}

QTEST_GUILESS_MAIN(TestTaskPlanSchemeManager)
#include "tst_taskplanschememanager.moc"
