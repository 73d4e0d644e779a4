#include "Encryption/secretsunderanotherkeycopy.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
const char kListHead[] = "KorvaneKeptCopy 1";
// A list names a handful of files: a larger one is not one this client wrote.
constexpr qint64 kMostListBytes = 16 * 1024;

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.startsWith(QLatin1Char('.'));
}

QByteArray DigestOf(const QString& path, qint64* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    *size = file.size();
    return hash.result().toHex();
}

struct Listed
{
    QString name;
    qint64 size = 0;
    QByteArray digest;
};

// The list's entries; false when there is no list or it is not one this client wrote whole.
bool ReadList(const QString& folder, QList<Listed>* entries)
{
    QFile file(folder + QLatin1Char('/') + SecretsUnderAnotherKeyCopy::ListName());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMostListBytes)
        return false;
    const QList<QByteArray> lines = file.read(kMostListBytes).split('\n');
    // Written as the head, one line a file and an empty last line: anything else was cut or changed.
    if (lines.size() < 2 || lines.first() != kListHead || !lines.last().isEmpty())
        return false;
    for (int i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        bool number = false;
        Listed entry;
        if (fields.size() != 3)
            return false;
        entry.name = QString::fromUtf8(fields.at(0));
        entry.size = fields.at(1).toLongLong(&number);
        entry.digest = fields.at(2);
        if (!number || entry.size < 0 || !IsPlainName(entry.name) || entry.digest.size() != 64
            || entry.name == SecretsUnderAnotherKeyCopy::ListName())
            return false;
        entries->append(entry);
    }
    return true;
}

QString Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}
} // namespace

QString SecretsUnderAnotherKeyCopy::ListName()
{
    return QStringLiteral("kept.list");
}

QString SecretsUnderAnotherKeyCopy::Make(const QString& configDir, const QString& prefix, const QStringList& names,
                                         const QString& keyFrom)
{
    const QString base = configDir + QLatin1Char('/') + prefix + Stamp();
    QString folder = base;
    for (int n = 1; QFileInfo::exists(folder); ++n)
        folder = base + QLatin1Char('-') + QString::number(n);
    if (!Os::MakeOwnerOnlyFolder(folder))
        return QString();
    QByteArray list = QByteArray(kListHead) + '\n';
    for (const QString& name : names) {
        const bool key = name == QLatin1String("code.dat") && !keyFrom.isEmpty();
        const QString source = (key ? keyFrom : configDir) + QLatin1Char('/') + name;
        if (!QFileInfo(source).isFile())
            continue;
        const QString target = folder + QLatin1Char('/') + name;
        QFile file(source);
        qint64 size = -1;
        QByteArray digest;
        if (file.open(QIODevice::ReadOnly) && Os::WriteOwnerOnlyWhole(target, file.readAll()))
            digest = DigestOf(target, &size);
        if (digest.isEmpty() || size != file.size()) {
            WKL_ERROR("the stores under another key could not be copied aside: %s", QFile::encodeName(source).constData());
            QDir(folder).removeRecursively();
            return QString();
        }
        list += name.toUtf8() + '\t' + QByteArray::number(size) + '\t' + digest + '\n';
    }
    // Last: only a folder whose every file is whole has a list.
    if (!Os::WriteOwnerOnlyWhole(folder + QLatin1Char('/') + ListName(), list)) {
        WKL_ERROR("the list of the stores copied aside could not be written in %s", QFile::encodeName(folder).constData());
        QDir(folder).removeRecursively();
        return QString();
    }
    return folder;
}

QStringList SecretsUnderAnotherKeyCopy::Files(const QString& folder)
{
    QList<Listed> entries;
    if (!ReadList(folder, &entries))
        return QStringList();
    QStringList names;
    for (const Listed& entry : qAsConst(entries)) {
        const QString path = folder + QLatin1Char('/') + entry.name;
        qint64 size = -1;
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() != entry.size || DigestOf(path, &size) != entry.digest)
            return QStringList();
        names.append(entry.name);
    }
    return names;
}

bool SecretsUnderAnotherKeyCopy::IsWhole(const QString& folder)
{
    QList<Listed> entries;
    return ReadList(folder, &entries) && Files(folder).size() == entries.size();
}

QStringList SecretsUnderAnotherKeyCopy::WholeFolders(const QString& configDir, const QString& prefix)
{
    QStringList names = QDir(configDir).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot,
                                                  QDir::Name);
    std::reverse(names.begin(), names.end());
    QStringList whole;
    for (const QString& name : qAsConst(names)) {
        const QString folder = configDir + QLatin1Char('/') + name;
        if (IsWhole(folder))
            whole.append(folder);
    }
    return whole;
}

bool SecretsUnderAnotherKeyCopy::Holds(const QString& configDir, const QString& prefix, const QString& name,
                                       const QByteArray& bytes)
{
    for (const QString& folder : WholeFolders(configDir, prefix)) {
        QFile file(folder + QLatin1Char('/') + name);
        if (Files(folder).contains(name) && file.open(QIODevice::ReadOnly) && file.size() == bytes.size()
            && file.readAll() == bytes)
            return true;
    }
    return false;
}
