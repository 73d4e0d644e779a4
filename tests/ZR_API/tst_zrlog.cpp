/*
 * Drives the logger through its public calls, then reads back the day file it leaves on disk. Each
 * test runs between ZR_LogInit and ZR_LogClose and sets its own prefix under one shared temporary
 * folder, so no test reads another's lines. The expected file name is built from today's date, so
 * a run must not cross midnight between a write and the read back.
 */
#include <QtTest>

#include "ZR_API/zr_log.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
} // namespace

class TestZrLog : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs the slots on one object, so this folder lasts for the whole run. A new test
    // needs a subfolder of its own.
    QTemporaryDir m_dir;

    static QString DayFile(const QString& prefix)
    {
        return prefix + QDate::currentDate().toString(QStringLiteral("-yyyy-MM-dd")) + QStringLiteral(".log");
    }

private slots:
    void init() { ZR_LogInit(); }
    void cleanup() { ZR_LogClose(); }

    void dormantUntilConfigured()
    {
        // A message with no path set counts as dropped and returns 0; -1 is kept for a prefix that
        // is refused.
        QCOMPARE(ZR_LOG(ZR_LOG_ERR, "nowhere to go"), 0);
        QCOMPARE(ZR_LogSetPath(nullptr), -1);
        QCOMPARE(ZR_LogSetPath(""), -1);
    }

    void writesDayFileWithFoldersAndLineFormat()
    {
        const QString prefix = m_dir.path() + QStringLiteral("/Logs/App/client");
        QCOMPARE(ZR_LogSetPath(prefix.toLocal8Bit().constData()), 0);
        QVERIFY(QFileInfo(m_dir.path() + QStringLiteral("/Logs/App")).isDir());
        QVERIFY(!QFileInfo::exists(prefix)); // the stem itself is no folder

        QCOMPARE(ZR_LOG(ZR_LOG_DEBUG, "dropped %d", 1), 0); // below the minimum level 2
        QVERIFY(ZR_LOG(ZR_LOG_INFO, "hello %d", 42) > 0);
        QVERIFY(ZR_LogPrintf("C:\\src\\other.cpp", 7, ZR_LOG_ERR, "bad") > 0);

        // Each line ends in a line feed, so two lines split into three pieces, the last one empty.
        // Had the debug message been written there would be four.
        const QList<QByteArray> lines = ReadAll(DayFile(prefix)).split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest
        // The split removes the line feed only, so the carriage return stays and the pattern has
        // to expect it.
        const QRegularExpression info(QStringLiteral(
            "^\\[\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]\\[tst_zrlog\\.cpp:\\d+\\] TID (\\d+) \\[INFO\\]hello 42\\r$"));
        const QRegularExpressionMatch match = info.match(QString::fromLatin1(lines[0]));
        QVERIFY2(match.hasMatch(), lines[0].constData());
        QVERIFY(ZR_IsCurrentThread(match.captured(1).toUInt()));
        // The folder part is cut off at backslashes too: C:\src\other.cpp is logged as other.cpp.
        QVERIFY2(lines[1].endsWith("][other.cpp:7] TID " + QByteArray::number(ZR_GetCurrentThreadId()) + " [ERR]bad\r"),
                 lines[1].constData());
    }

    void longMessageIsCut()
    {
        const QString prefix = m_dir.path() + QStringLiteral("/long/client");
        QCOMPARE(ZR_LogSetPath(prefix.toLocal8Bit().constData()), 0);
        const QByteArray message(5000, 'x');
        // The result counts the whole line, header and line end included: 4092 bytes of header and
        // text, then the two bytes of the line end.
        QCOMPARE(ZR_LOG(ZR_LOG_INFO, "%s", message.constData()), 4094);
        const QByteArray content = ReadAll(DayFile(prefix));
        QCOMPARE(content.size(), 4094);
        QVERIFY(content.endsWith("xx\r\n"));
    }

    void badPrefixKeepsTheOldOne()
    {
        const QString prefix = m_dir.path() + QStringLiteral("/keep/client");
        QCOMPARE(ZR_LogSetPath(prefix.toLocal8Bit().constData()), 0);
        // A plain file where a folder is needed makes creating the folders fail, whatever rights
        // the test runs with.
        QFile blocker(m_dir.path() + QStringLiteral("/plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString impossible = blocker.fileName() + QStringLiteral("/sub/client");
        QCOMPARE(ZR_LogSetPath(impossible.toLocal8Bit().constData()), -1);
        QVERIFY(ZR_LOG(ZR_LOG_INFO, "still here") > 0);
        QVERIFY(ReadAll(DayFile(prefix)).contains("still here"));
    }

    void newDaySwitchesFile()
    {
        const QString prefix = m_dir.path() + QStringLiteral("/days/client");
        QCOMPARE(ZR_LogSetPath(prefix.toLocal8Bit().constData()), 0);
        QVERIFY(ZR_LOG(ZR_LOG_INFO, "first") > 0);
        // This is the logger's live state. The day of the month is moved to a neighbouring valid
        // one, and on the 1st to 2, as 0 is no day.
        ZR_Log* log = ZR_LogGet();
        const int firstFile = log->file;
        QVERIFY(firstFile >= 0);
        // Pretend the open file was yesterday's: the next line must reopen for today.
        log->day = log->day == 1 ? 2 : log->day - 1;
        QVERIFY(ZR_LOG(ZR_LOG_INFO, "second") > 0);
        QCOMPARE(log->day, QDate::currentDate().day());
        QVERIFY(log->file >= 0);
        // The date in the name has not changed, so the reopened file is the same one. It must be
        // appended to, or "first" would be gone.
        const QByteArray content = ReadAll(DayFile(prefix));
        QVERIFY(content.contains("first") && content.contains("second"));
    }

    void concurrentWritersKeepWholeLines()
    {
        const QString prefix = m_dir.path() + QStringLiteral("/threads/client");
        QCOMPARE(ZR_LogSetPath(prefix.toLocal8Bit().constData()), 0);
        QVector<ZR_ThreadHandle> threads(4, nullptr);
        // Taken by reference, so that each new handle lands in the vector for the wait below.
        for (ZR_ThreadHandle& handle : threads) {
            ZR_ThreadId id = 0;
            QCOMPARE(ZR_CreateThread(
                         [](void*) -> unsigned {
                             for (int i = 0; i < 200; ++i)
                                 ZR_LOG(ZR_LOG_INFO, "line %d", i);
                             return 0;
                         },
                         nullptr, 0, &id, &handle, ZR_THREAD_PRIORITY_DEFAULT, 0),
                     0);
        }
        for (ZR_ThreadHandle handle : threads) {
            QCOMPARE(ZR_WaitThread(handle, 10000, nullptr), 0);
            ZR_CloseThreadHandle(handle);
        }
        const QList<QByteArray> lines = ReadAll(DayFile(prefix)).split('\n');
        // 4 threads with 200 lines each give 800 lines, and the empty rest makes 801.
        QCOMPARE(lines.size(), 801);
        for (int i = 0; i < 800; ++i)
            QVERIFY2(lines[i].startsWith('[') && lines[i].endsWith('\r'), lines[i].constData());
    }
};

QTEST_GUILESS_MAIN(TestZrLog)
#include "tst_zrlog.moc"
