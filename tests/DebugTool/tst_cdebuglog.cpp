#include <QtTest>

#include "DebugTool/cdebuglog.h"
#include "System/qsystem.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

// The name of a log that the current run cannot have written: its time of day lies hours away.
QString EarlierRunLog(int hoursAgo)
{
    return QStringLiteral("Korvane2.02.0_%1.log")
        .arg(QTime::currentTime().addSecs(-3600 * hoursAgo).toString(QStringLiteral("hh_mm_ss")));
}
} // namespace

class TestDebugLog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    QString m_logFolder;

    QString CurrentLogPath() const
    {
        return m_env->ConfigDir() + QLatin1Char('/') + CDebugLog::GetInstance()->LogName() + QStringLiteral(".log");
    }

private slots:
    void init()
    {
        m_env = std::make_unique<KorvaneTestEnv>();
        m_env->UseAsProgramFolder();
        m_logFolder = m_env->ConfigDir() + QStringLiteral("/log");
        QDir().mkpath(m_logFolder);
    }
    void cleanup()
    {
        CDebugLog::GetInstance()->UnInit();
        QSystem::DestroyInstance();
        m_env.reset();
    }

    void startWritesBannerAndPacksEarlierLogs()
    {
        const QString earlier = EarlierRunLog(2);
        WriteAll(m_logFolder + QLatin1Char('/') + earlier, "an earlier run\n");
        WriteAll(m_logFolder + QStringLiteral("/CAPS.LOG"), "not ours\n");
        WriteAll(m_logFolder + QStringLiteral("/notes.txt"), "not a log\n");
        WriteAll(m_logFolder + QStringLiteral("/older.zip"), "kept as it is");

        const QTime before = QTime::currentTime();
        CDebugLog* log = CDebugLog::GetInstance();
        QCOMPARE(log->Init(), 0);
        const QString name = log->LogName();
        QVERIFY2(QRegularExpression(QStringLiteral("^log/Korvane2\\.02\\.0_\\d\\d_\\d\\d_\\d\\d$")).match(name).hasMatch(),
                 qPrintable(name));
        const QTime named = QTime::fromString(name.right(8), QStringLiteral("hh_mm_ss"));
        QVERIFY(qAbs(before.secsTo(named)) <= 2 || qAbs(before.secsTo(named)) >= 86398);

        QVERIFY(ReadAll(CurrentLogPath()).contains(
            "Starting Orvessa version[V2.02.0]  svnversion[1854604] build-date[2020-09-14]"));

        // About a second later the earlier run's log is packed and removed.
        const QString zip = m_logFolder + QLatin1Char('/') + earlier.left(earlier.size() - 4) + QStringLiteral(".zip");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(zip) && !QFileInfo::exists(m_logFolder + QLatin1Char('/') + earlier),
                                 15000);
        QVERIFY(ReadAll(zip).startsWith("PK"));
        QVERIFY(QFileInfo::exists(CurrentLogPath()));
        QVERIFY(QFileInfo::exists(m_logFolder + QStringLiteral("/CAPS.LOG")));
        QVERIFY(QFileInfo::exists(m_logFolder + QStringLiteral("/notes.txt")));
        QCOMPARE(ReadAll(m_logFolder + QStringLiteral("/older.zip")), QByteArray("kept as it is"));
    }

    void fullLogIsRotated()
    {
        CDebugLog* log = CDebugLog::GetInstance();
        log->Init();
        const QString firstName = log->LogName();
        const QString firstPath = CurrentLogPath();
        // The next name carries a later second.
        const qint64 named = QDateTime::currentSecsSinceEpoch();
        QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > named);

        // Just below the limit nothing happens.
        QVERIFY(QFile::resize(firstPath, CDebugLog::kMaxLogBytes - 1));
        log->CheckLogFiles();
        QCOMPARE(log->LogName(), firstName);
        QVERIFY(QFileInfo::exists(firstPath));

        QVERIFY(QFile::resize(firstPath, CDebugLog::kMaxLogBytes));
        log->CheckLogFiles();
        QVERIFY(log->LogName() != firstName);
        QVERIFY(!QFileInfo::exists(firstPath));
        QVERIFY(QFileInfo::exists(firstPath.left(firstPath.size() - 4) + QStringLiteral(".zip")));
        QCOMPARE(QString::fromLocal8Bit(wkl::DPrintLog::instance()->GetFile().c_str()), CurrentLogPath());
        WKL_INFO("after rotation");
        QVERIFY(ReadAll(CurrentLogPath()).contains("after rotation"));
    }

    void logIsKeptWhenArchiverIsMissing()
    {
        const QString earlier = EarlierRunLog(3);
        WriteAll(m_logFolder + QLatin1Char('/') + earlier, "must not be lost\n");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", m_env->ConfigDir().toLocal8Bit()); // no archiver there
        CDebugLog* log = CDebugLog::GetInstance();
        log->Init();
        log->CheckLogFiles();
        qputenv("PATH", oldPath);
        QCOMPARE(ReadAll(m_logFolder + QLatin1Char('/') + earlier), QByteArray("must not be lost\n"));
    }

    void unInitDetachesAndReleases()
    {
        CDebugLog* log = CDebugLog::GetInstance();
        log->Init();
        QVERIFY(log->TimerId() != wkl::DTimerMgr::kInvalidTimer);
        QVERIFY(!wkl::DPrintLog::instance()->GetFile().empty());
        QCOMPARE(log->UnInit(), 0);
        QVERIFY(wkl::DPrintLog::instance()->GetFile().empty());
        // A later call builds a fresh, uninitialised object.
        CDebugLog* fresh = CDebugLog::GetInstance();
        QVERIFY(fresh->LogName().isEmpty());
        QCOMPARE(fresh->TimerId(), wkl::DTimerMgr::kInvalidTimer);
    }
};

QTEST_MAIN(TestDebugLog)
#include "tst_cdebuglog.moc"
