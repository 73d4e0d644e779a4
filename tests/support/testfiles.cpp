/*
 * Reads and writes fixture files whole, makes repeatable filler bytes and gathers the damaged
 * copies lying beside a file.
 */
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace TestFiles {

QByteArray ReadAll(const QString& path, const QByteArray& whenUnreadable)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : whenUnreadable;
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QFile buffers: only the flush tells whether the bytes reached the file.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
                         && file.flush();
    if (!written) {
        const QByteArray message = QStringLiteral("cannot write the fixture file %1: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString())
                                       .toLocal8Bit();
        // qFail marks the running test as failed but does not leave this function, so the caller
        // still gets false and decides whether to go on.
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    return written;
}

QByteArray Garbage(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        // The remainder is 0 to 254, so adding 1 keeps the byte within 1 to 255: i = 0 gives 8, i
        // = 1 gives 139.
        const char c = char(1 + (i * 131 + 7) % 255);
        bytes.append(c == '\n' || c == '\r' || c == '<' ? 'x' : c);
    }
    return bytes;
}

QList<QByteArray> KeptAside(const QString& path)
{
    const QFileInfo file(path);
    // Sorting by name gives age order only while the text after ".damaged-" sorts by time.
    const QStringList names = QDir(file.absolutePath())
                                  .entryList({file.fileName() + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name);
    QList<QByteArray> contents;
    for (const QString& name : names)
        contents << ReadAll(file.absoluteDir().filePath(name));
    return contents;
}

} // namespace TestFiles
