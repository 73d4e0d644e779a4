#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace Os {

// The one way a file is replaced whole. Qt's file engine hands a write larger than its buffer straight to
// write(2), which on a full disk returns a short count and sets no error, and QSaveFile's commit flushes
// its buffered tail without looking at the result: either way a cut file would be put in place of the old
// one. Here the count of every write is checked; the first shortfall fails that write and every later
// one, and Commit() puts the new file in place only when every byte went in and the tail was flushed.
// Anything short of that drops the temporary file and leaves the old file as it was.
//
// Streams (QTextStream, QXmlStreamWriter, QDataStream, QImage::save) write through it as through any
// device; it is sequential, as a file written once from the start is.
class WholeFile : public QIODevice
{
public:
    enum class Rights {
        Usual,     // a new file takes the process's usual rights; a replaced one keeps its own
        OwnerOnly, // set on the temporary file before its first byte, whatever the old file had
    };

    explicit WholeFile(const QString& path);
    ~WholeFile() override; // a file not committed is dropped

    // False (nothing written, an existing file untouched) when the temporary file cannot be made or
    // given its rights. QIODevice::Text may be added to mode; reading is refused.
    bool Open(Rights rights = Rights::Usual, QIODevice::OpenMode mode = QIODevice::WriteOnly);
    // Every byte or a failure; after one failure every later write fails too.
    bool Write(const QByteArray& bytes);
    bool Write(const char* data, qint64 size);
    // Puts the file in place; false when any write, the flush or the rename failed (the old file as it
    // was). The device is closed afterwards either way.
    bool Commit();
    // Drops what was written; the old file stays.
    void Drop();

    bool Failed() const { return m_failed; }
    QString FileName() const { return m_file.fileName(); }

    bool isSequential() const override { return true; }
    // Closing without Commit() drops the file, as a QSaveFile closed unfinished would be refused.
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Fail(const QString& why);
    // Closes the temporary file and removes it; the old file stays.
    void DropTemporary();

    QSaveFile m_file;
    bool m_failed = false;
};

// Replaces the file at path whole with the bytes. False (the old file as it was) when anything failed.
bool WriteWhole(const QString& path, const QByteArray& bytes, WholeFile::Rights rights = WholeFile::Rights::Usual);

} // namespace Os
