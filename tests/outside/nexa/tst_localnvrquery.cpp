// The record query of the local NVR: the files its program recorded.
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <list>
#include <mutex>

#include "koina/localnvrplace.h"
#include "localnvrprogram.h"
#include "nexa/repliocomponents.h"

namespace {
class Answers : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_code = code;
        m_names.clear();
        m_types.clear();
        for (int c = 0; set && c < set->nChannelCount; ++c) {
            const auto* bytes = reinterpret_cast<const char*>(set->pRecFiles[c].pFiles);
            for (int i = 0; i < set->pRecFiles[c].nRecordCount; ++i) {
                m_names.append(QString::fromUtf8(bytes + i * 196 + 4));
                m_types.append(bytes[i * 196 + 192]);
            }
        }
        ++m_answers;
        return 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    int Code()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_code;
    }
    QStringList Names()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

private:
    std::mutex m_mutex;
    int m_answers = 0;
    int m_code = -100;
    QStringList m_names;
    QList<int> m_types;
};

} // namespace

class TestLocalNvrQuery : public QObject
{
    Q_OBJECT
private slots:
    void findsTheFilesTheProgramRecorded();
};

void TestLocalNvrQuery::findsTheFilesTheProgramRecorded()
{
    NexaTest::SdkEntity sdk;
    // The configuration folder by a short name: the list's entry holds a file's path of at most 123 bytes,
    // which a data folder below a deep checkout's build folder passes.
    QTemporaryDir shortDir(QDir::tempPath() + QStringLiteral("/c-XXXXXX"));
    QVERIFY(shortDir.isValid());
    const QString config = shortDir.path() + QStringLiteral("/config");
    QVERIFY(QFile::link(sdk.ConfigDir(), config));
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(config));
    // Each query's subscriber, kept until the end (after the query component is gone): an answer that comes
    // late must not land in the next query's subscriber, which would then count two answers for ever.
    std::list<Answers> asked;
    NexaTest::LocalNvrProgram program;
    program.Start(sdk);
    if (QTest::currentTestFailed())
        return;
    Nexa::CQueryComponent query;
    QCOMPARE(query.SetPSdkPlayBack(sdk.Entity()), 0);

    const QString channelId = NexaTest::LocalNvrProgram::ChannelId();
    const qint64 from = QDateTime::currentSecsSinceEpoch() - 60;
    // Channel 0 records Regular files; the query lists them by their paths once there is one. One query at a
    // time, each waited for until it is answered.
    QDeadlineTimer deadline(KorvaneTest::WaitMs(15000));
    QString seen = QStringLiteral("no answer");
    bool found = false;
    const QString media = Koina::LocalNvrDataDir() + QStringLiteral("/media/");
    while (!found && !deadline.hasExpired()) {
        Answers& answers = asked.emplace_back();
        Nexa::QueryRecMsg message;
        std::strncpy(message.szCameraId, channelId.toUtf8().constData(), sizeof message.szCameraId - 1);
        message.nRecordType = -1;
        message.tBegin = uint64_t(from);
        message.tEnd = uint64_t(QDateTime::currentSecsSinceEpoch() + 60);
        message.pSubscriber = &answers;
        if (query.QueryRecordTal(&message, 1) != 0) {
            asked.pop_back();
            QTest::qWait(100);
            continue;
        }
        QVERIFY2(QTest::qWaitFor([&] { return answers.Count() > 0; }, KorvaneTest::WaitMs(5000)),
                 "a query was never answered");
        seen = QStringLiteral("code %1: %2").arg(answers.Code()).arg(answers.Names().join(QLatin1Char(' ')));
        found = answers.Code() == 0 && !answers.Names().isEmpty() && answers.Names().first().startsWith(media)
                && answers.Names().first().endsWith(QStringLiteral("R.vrx"));
        if (!found)
            QTest::qWait(100);
    }
    QVERIFY2(found, qPrintable(seen));
    query.DetachComponent();
    program.Stop();
}

QTEST_MAIN(TestLocalNvrQuery)
#include "tst_localnvrquery.moc"
