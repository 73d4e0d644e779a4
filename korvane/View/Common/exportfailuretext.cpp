/*
 * Works out why a write failed by looking at the disk after the event, from the target's folder
 * down to the target itself, and puts the first cause found under the caller's message.
 */
#include "View/Common/exportfailuretext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ExportFailureText {

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("ExportFailureText", text);
}
} // namespace

QString Reason(const QString& path, const QString& writerError)
{
    const QFileInfo target(path);
    // The folder is tested before the file: without it the file tests below would find nothing,
    // and the real cause would go untold.
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return Tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir() || !folder.isWritable())
        return Tr("The folder %1 cannot be written into.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (target.isDir())
        return Tr("%1 is a folder.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (target.exists() && !target.isWritable())
        return Tr("The file %1 cannot be replaced.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    return writerError;
}

QString Text(const QString& lead, const QString& path, const QString& writerError)
{
    // An empty reason returns lead alone, so the message never ends in a bare line break.
    const QString why = Reason(path, writerError);
    return why.isEmpty() ? lead : lead + QLatin1Char('\n') + why;
}

} // namespace ExportFailureText
