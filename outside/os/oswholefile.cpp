#include "os/oswholefile.h"

#include "os/osownerfile.h"

namespace Os {

WholeFile::WholeFile(const QString& path) : m_file(path) {}

WholeFile::~WholeFile()
{
    Drop();
}

bool WholeFile::Open(Rights rights, QIODevice::OpenMode mode)
{
    if (isOpen() || (mode & QIODevice::ReadOnly)) {
        setErrorString(QStringLiteral("Cannot open %1 for writing whole").arg(m_file.fileName()));
        return false;
    }
    m_failed = false;
    const QIODevice::OpenMode fileMode = (mode & QIODevice::Text) | QIODevice::WriteOnly;
    if (!m_file.open(fileMode)) {
        setErrorString(m_file.errorString());
        return false;
    }
    // The temporary file is still empty here and replaces the old one only at commit.
    if (rights == Rights::OwnerOnly && !m_file.setPermissions(kOwnerOnlyFile)) {
        setErrorString(m_file.errorString());
        DropTemporary();
        return false;
    }
    // Unbuffered: every write reaches writeData at once, so its count is the file's.
    return QIODevice::open(fileMode | QIODevice::Unbuffered);
}

bool WholeFile::Write(const QByteArray& bytes)
{
    return Write(bytes.constData(), bytes.size());
}

bool WholeFile::Write(const char* data, qint64 size)
{
    return isOpen() && write(data, size) == size;
}

qint64 WholeFile::readData(char*, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    const qint64 written = m_file.write(data, size);
    if (written != size) {
        Fail(written < 0 ? m_file.errorString()
                         : QStringLiteral("%1: only %2 of %3 bytes written (is the disk full?)")
                               .arg(m_file.fileName())
                               .arg(written)
                               .arg(size));
        return -1;
    }
    return written;
}

void WholeFile::Fail(const QString& why)
{
    m_failed = true;
    setErrorString(why);
}

bool WholeFile::Commit()
{
    if (!isOpen())
        return false;
    if (!m_failed && !m_file.flush())
        Fail(m_file.errorString());
    if (m_failed) {
        Drop();
        return false;
    }
    QIODevice::close();
    if (!m_file.commit()) {
        Fail(m_file.errorString());
        return false;
    }
    return true;
}

void WholeFile::Drop()
{
    if (!isOpen())
        return;
    QIODevice::close();
    DropTemporary();
}

void WholeFile::DropTemporary()
{
    m_file.cancelWriting();
    m_file.commit(); // closes the temporary file and drops it
}

void WholeFile::close()
{
    Drop();
}

bool WriteWhole(const QString& path, const QByteArray& bytes, WholeFile::Rights rights)
{
    WholeFile file(path);
    return file.Open(rights) && file.Write(bytes) && file.Commit();
}

} // namespace Os
