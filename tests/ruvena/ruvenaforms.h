#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The form folder the build lays beside the programs (forms, style file, pictures), as a host hands it to
// the library. Tests that change a form copy it first; this folder is shared by every test.
inline QString RuvenaFormsDir()
{
    QString bin = qEnvironmentVariable("KORVANE_BIN_DIR");
    if (bin.isEmpty())
        bin = QDir(qEnvironmentVariable("KORVANE_BUILD_DIR", QStringLiteral("."))).filePath(QStringLiteral("bin"));
    return QDir(bin).filePath(QStringLiteral("RuvenaForms"));
}

// The style file in that folder.
inline QString RuvenaStyleFileName()
{
    return QStringLiteral("RuvenaStyle.qss");
}

// A copy of the shipped form folder in dir with one form changed: from replaced by to; false when a file
// cannot be copied or the form does not hold from.
inline bool CopyFormsWith(const QTemporaryDir& dir, const QString& form, const QByteArray& from, const QByteArray& to)
{
    const QDir shipped(RuvenaFormsDir());
    for (const QString& name : shipped.entryList(QDir::Files)) {
        if (!QFile::copy(shipped.filePath(name), dir.filePath(name)))
            return false;
    }
    QFile file(dir.filePath(form));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray text = file.readAll();
    if (!text.contains(from))
        return false;
    text.replace(from, to);
    file.resize(0);
    return file.write(text) == text.size();
}
