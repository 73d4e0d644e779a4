// The devices whose pictures and records are kept after their deletion (ReserveDevs.dat: their ids joined
// by ";") as the file deleter reads them when it is made, and as it writes them when it goes. Whatever the
// file held, each stored id in plain decimal is reserved; the set written is the set read, and the next
// start reads the same set back from it.
#include <cstdlib>
#include <set>

#include <QDir>
#include <QFile>

#include "System/systemfiledeleter.h"
#include "fuzzenv.h"

namespace {
// The deleter reads the file once per configuration folder: two folders taken in turn make it read each input.
QString FolderOf(int run)
{
    return run % 2 == 0 ? FuzzEnv::ConfigDir() : FuzzEnv::ConfigDir() + QStringLiteral("/other");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ids of a file the client wrote: decimal numbers joined by ";", nothing else.
std::set<qint64> WrittenIds(const QByteArray& bytes)
{
    std::set<qint64> ids;
    if (bytes.isEmpty())
        return ids;
    for (const QByteArray& piece : bytes.split(';')) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok, 10);
        if (!ok || QByteArray::number(id) != piece)
            std::abort();
        ids.insert(id);
    }
    return ids;
}

// Starts the deleter over the folder's file and ends it: the ids it wrote.
std::set<qint64> LoadAndSave(const QString& folder)
{
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(folder));
    { SystemFileDeleter deleter(nullptr); }
    const std::set<qint64> written = WrittenIds(ReadAll(folder + QStringLiteral("/ReserveDevs.dat")));
    for (qint64 id : written) {
        if (!SystemFileDeleter::IsReserved(id))
            std::abort();
    }
    return written;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int run = 0;
    const QString folder = FolderOf(run++);
    QDir().mkpath(folder);
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    Write(folder + QStringLiteral("/ReserveDevs.dat"), input);
    const std::set<qint64> written = LoadAndSave(folder);
    // Every id the file holds as the client writes one is among them.
    for (const QByteArray& piece : input.split(';')) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok, 10);
        if (ok && QByteArray::number(id) == piece && written.count(id) == 0)
            std::abort();
    }
    // The next start, in another folder with the file written, reads the same set back.
    const QString next = FolderOf(run++);
    QDir().mkpath(next);
    Write(next + QStringLiteral("/ReserveDevs.dat"), ReadAll(folder + QStringLiteral("/ReserveDevs.dat")));
    if (LoadAndSave(next) != written)
        std::abort();
    // The operator deletes each device with its files after all: nothing stays reserved.
    for (qint64 id : written)
        SystemFileDeleter::SetSyncDelete(true, id);
    for (qint64 id : written) {
        if (SystemFileDeleter::IsReserved(id))
            std::abort();
    }
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(FuzzEnv::ConfigDir()));
    FuzzEnv::ClearConfig();
    return 0;
}
