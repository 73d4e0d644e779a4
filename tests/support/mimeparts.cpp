#include "support/mimeparts.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kParseTimeoutMs = 30000;

QString ScriptPath()
{
    return QString::fromLocal8Bit(qgetenv("KORVANE_SOURCE_DIR")) + QStringLiteral("/tests/support/mimeparts.py");
}
} // namespace

bool ParseMimeParts(const QByteArray& message, QList<MimePart>* parts, QString* error)
{
    parts->clear();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 was not found");
        return false;
    }
    if (!QFileInfo::exists(ScriptPath())) {
        *error = QStringLiteral("the parser script %1 was not found").arg(ScriptPath());
        return false;
    }
    QProcess parser;
    parser.start(python, {ScriptPath()});
    if (!parser.waitForStarted(KorvaneTest::WaitMs(kParseTimeoutMs))) {
        *error = QStringLiteral("python3 did not start");
        return false;
    }
    parser.write(message);
    parser.closeWriteChannel();
    if (!parser.waitForFinished(KorvaneTest::WaitMs(kParseTimeoutMs)) || parser.exitStatus() != QProcess::NormalExit ||
        parser.exitCode() != 0) {
        *error = QStringLiteral("the parser failed: %1").arg(QString::fromLocal8Bit(parser.readAllStandardError()));
        parser.kill();
        return false;
    }
    for (const QByteArray& line : parser.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3) {
            *error = QStringLiteral("the parser gave a line of %1 fields").arg(fields.size());
            return false;
        }
        parts->append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]), QByteArray::fromBase64(fields[2])});
    }
    return true;
}
