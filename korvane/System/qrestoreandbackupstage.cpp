#include "System/qrestoreandbackupstage.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "os/osownerfile.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {
const char kFolder[] = "RestoreStage";
// Written when the folder is begun, and the list of what goes where, written once all of it is made.
const char kBegun[] = ".import";
const char kList[] = ".list";

QByteArray ReadAllOf(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = *ok ? file.readAll() : QByteArray();
    *ok = *ok && file.error() == QFileDevice::NoError;
    return bytes;
}

// One field of a line of the list: a name from a backup may hold any character, a tab or a line break too.
QByteArray Field(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QString FromField(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// Moves the made file into place in one step; across file systems it is copied whole first.
bool MoveIntoPlace(const QString& staged, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    bool read = false;
    const QByteArray bytes = ReadAllOf(staged, &read);
    if (!read || QFileInfo(target).isDir() || !Os::WriteOwnerOnlyWhole(target, bytes))
        return false;
    QFile::remove(staged);
    return true;
}
} // namespace

QRestoreAndBackupStage::QRestoreAndBackupStage(const QString& configDir)
    : m_configDir(configDir)
{
}

QString QRestoreAndBackupStage::FolderName()
{
    return QLatin1String(kFolder);
}

QString QRestoreAndBackupStage::Folder() const
{
    return m_configDir + QLatin1Char('/') + FolderName();
}

bool QRestoreAndBackupStage::Begin(const QString& safetyCopy)
{
    Discard();
    m_puts.clear();
    m_removes.clear();
    // It holds the backup's secrets under the new key, and the key itself.
    return Os::MakeOwnerOnlyFolder(Folder())
           && Os::WriteOwnerOnlyWhole(Folder() + QLatin1Char('/') + QLatin1String(kBegun),
                                      "safety\t" + Field(safetyCopy) + '\n');
}

QString QRestoreAndBackupStage::Absolute(const QString& target) const
{
    return QDir::cleanPath(m_configDir + QLatin1Char('/') + target);
}

QString QRestoreAndBackupStage::StagedPathOf(const QString& target) const
{
    // Inside the folder as inside the configuration folder, so that a library handed the folder finds its
    // files by their usual names; what lies beside the configuration folder goes below "up".
    QString rest = target;
    QString prefix;
    while (rest.startsWith(QLatin1String("../"))) {
        prefix += QStringLiteral("up/");
        rest = rest.mid(3);
    }
    return (prefix.isEmpty() ? QStringLiteral("in/") : prefix) + rest;
}

QString QRestoreAndBackupStage::Prepare(const QString& target)
{
    const QString staged = StagedPathOf(target);
    const QString path = Folder() + QLatin1Char('/') + staged;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    m_removes.removeAll(target);
    if (PreparedFor(target).isEmpty())
        m_puts.append({staged, target});
    return path;
}

QString QRestoreAndBackupStage::ConfigFolderInside() const
{
    const QString folder = Folder() + QStringLiteral("/in");
    QDir().mkpath(folder);
    return folder;
}

QString QRestoreAndBackupStage::PreparedFor(const QString& target) const
{
    for (const Put& put : m_puts) {
        if (put.target == target)
            return Folder() + QLatin1Char('/') + put.staged;
    }
    return QString();
}

QStringList QRestoreAndBackupStage::Targets() const
{
    QStringList targets;
    for (const Put& put : m_puts)
        targets.append(put.target);
    return targets;
}

void QRestoreAndBackupStage::Remove(const QString& target)
{
    if (PreparedFor(target).isEmpty() && !m_removes.contains(target))
        m_removes.append(target);
}

bool QRestoreAndBackupStage::Commit()
{
    QByteArray list;
    for (const QString& target : qAsConst(m_removes))
        list += "remove\t" + Field(target) + '\n';
    for (const Put& put : qAsConst(m_puts))
        list += "put\t" + Field(put.staged) + '\t' + Field(put.target) + '\n';
    return Os::WriteOwnerOnlyWhole(Folder() + QLatin1Char('/') + QLatin1String(kList), list);
}

bool QRestoreAndBackupStage::ReadList()
{
    bool ok = false;
    const QByteArray list = ReadAllOf(Folder() + QLatin1Char('/') + QLatin1String(kList), &ok);
    if (!ok)
        return false;
    m_puts.clear();
    m_removes.clear();
    for (const QByteArray& line : list.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2 && fields.at(0) == "remove")
            m_removes.append(FromField(fields.at(1)));
        else if (fields.size() == 3 && fields.at(0) == "put")
            m_puts.append({FromField(fields.at(1)), FromField(fields.at(2))});
    }
    return true;
}

bool QRestoreAndBackupStage::Apply(const QStringList& alsoRemove, QStringList* unplaced,
                                   const std::function<void()>& afterEach)
{
    unplaced->clear();
    if (!ReadList()) {
        unplaced->append(QDir::toNativeSeparators(Folder() + QLatin1Char('/') + QLatin1String(kList)));
        return false;
    }
    // Removes first: none of them names a file of the list, so that running again never takes one away.
    for (const QString& target : qAsConst(m_removes))
        QFile::remove(Absolute(target));
    for (const Put& put : qAsConst(m_puts)) {
        const QString staged = Folder() + QLatin1Char('/') + put.staged;
        if (!QFileInfo::exists(staged))
            continue; // put in place by a run that stopped after it
        if (!MoveIntoPlace(staged, Absolute(put.target))) {
            WKL_ERROR("Import: %s could not be put in place.", QFile::encodeName(Absolute(put.target)).constData());
            unplaced->append(QDir::toNativeSeparators(Absolute(put.target)));
        }
        if (afterEach)
            afterEach();
    }
    if (!unplaced->isEmpty())
        return false;
    for (const QString& path : alsoRemove)
        QFile::remove(path);
    // The mark of a begun import goes before the list: a folder found with neither is only left over.
    QFile::remove(Folder() + QLatin1Char('/') + QLatin1String(kBegun));
    QFile::remove(Folder() + QLatin1Char('/') + QLatin1String(kList));
    Discard();
    return true;
}

void QRestoreAndBackupStage::Discard()
{
    QDir(Folder()).removeRecursively();
}

bool QRestoreAndBackupStage::IsCommitted() const
{
    return QFileInfo::exists(Folder() + QLatin1Char('/') + QLatin1String(kList));
}

bool QRestoreAndBackupStage::IsBegun() const
{
    return QFileInfo::exists(Folder() + QLatin1Char('/') + QLatin1String(kBegun));
}

bool QRestoreAndBackupStage::Exists() const
{
    return QFileInfo(Folder()).isDir();
}

QString QRestoreAndBackupStage::SafetyCopy() const
{
    bool ok = false;
    const QByteArray begun = ReadAllOf(Folder() + QLatin1Char('/') + QLatin1String(kBegun), &ok);
    for (const QByteArray& line : begun.split('\n')) {
        if (line.startsWith("safety\t"))
            return FromField(line.mid(7));
    }
    return QString();
}
