/*
 * Builds the folder path of an alarm recording from the configured record path, two names, a day
 * and a device id. AlarmRecordFolder passes both names through AlarmRecordName, so a separator
 * inside a name cannot add a folder level.
 */
#include "AlarmCtrl/AlarmLinks/alarmrecordfolder.h"

#include <QDate>
#include <QString>

#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"

namespace {
const int kNameBytes = 99;
} // namespace

QString AlarmRecordPath()
{
    QString path = QSystem::GetInstance()->m_SystemConfig.RecordPath;
    // Separators come first, so a trailing "\" is dropped as well.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString AlarmRecordName(const QString& name)
{
    QString cut = TruncateByUtf8Bytes(name, kNameBytes);
    static const QString forbidden = QStringLiteral("/:*?\"\\<>|");
    // One ASCII byte replaces another, so the name stays within the byte limit.
    for (QChar& c : cut) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    return cut;
}

QString AlarmRecordFolder(const QString& recordPath, const QString& deviceName, const QString& channelName,
                          const QDate& date, qint64 deviceId)
{
    // A single arg call fills all places in one pass, so a "%2" inside a name stays text.
    QString folder = QStringLiteral("%1/%2_%3_%4@%5/")
                         .arg(recordPath, AlarmRecordName(deviceName), AlarmRecordName(channelName),
                              date.toString(QStringLiteral("yyyyMMdd")), QString::number(deviceId));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}
