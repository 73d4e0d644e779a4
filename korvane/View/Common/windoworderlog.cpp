/*
 * Numbers the changes and, within each, the applyings that follow, so that a line can be traced to
 * its change. The open file is the switch: Change and Applied return early without it, and Write
 * relies on their check.
 */
#include "View/Common/windoworderlog.h"

#include <QFile>
#include <QWidget>

WindowOrderLog::WindowOrderLog()
{
    const QString path = qEnvironmentVariable("KORVANE_WINDOW_ORDER_LOG");
    if (path.isEmpty())
        return;
    m_file.reset(new QFile(path));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning("the window order's log %s cannot be written: %s", qPrintable(path), qPrintable(m_file->errorString()));
        // Dropping the file makes On() false, so a failed open costs one warning.
        m_file.reset();
        return;
    }
    m_clock.start();
}

// Defined here because unique_ptr needs the complete QFile to delete it, and the header only
// declares it.
WindowOrderLog::~WindowOrderLog() = default;

QString WindowOrderLog::NameOf(const QWidget* window)
{
    if (window == nullptr)
        return QStringLiteral("-");
    // winId() would create a native window merely to log it; internalWinId() does not.
    const QString id = window->testAttribute(Qt::WA_WState_Created)
                           ? QStringLiteral("0x%1").arg(window->internalWinId(), 0, 16)
                           : QStringLiteral("unmade");
    return QStringLiteral("%1(%2)").arg(QLatin1String(window->metaObject()->className()), id);
}

void WindowOrderLog::Change(const char* what, const QWidget* window)
{
    if (!On())
        return;
    ++m_changes;
    // The count restarts with each change: "change 3, applied 2 times" is the second applying for
    // change 3.
    m_applies = 0;
    Write(QStringLiteral("change %1: %2 %3").arg(m_changes).arg(QLatin1String(what), NameOf(window)));
}

void WindowOrderLog::Applied(const QStringList& raised, const QStringList& beneath, unsigned long other)
{
    if (!On())
        return;
    ++m_applies;
    QString line = QStringLiteral("  change %1, applied %2 times").arg(m_changes).arg(m_applies);
    if (raised.isEmpty() && beneath.isEmpty())
        line += QStringLiteral(": nothing moved");
    if (!raised.isEmpty())
        line += QStringLiteral(": raised ") + raised.join(QLatin1Char(' '));
    if (!beneath.isEmpty())
        line += QStringLiteral(": put beneath ") + beneath.join(QLatin1Char(' '));
    if (other != 0)
        line += QStringLiteral(" (another program has the keyboard: 0x%1)").arg(other, 0, 16);
    Write(line);
}

void WindowOrderLog::Write(const QString& line)
{
    // The line is filled in last, so a "%1" inside it stays as text.
    m_file->write(QStringLiteral("%1 ms %2\n").arg(m_clock.elapsed(), 8).arg(line).toUtf8());
    m_file->flush();
}
