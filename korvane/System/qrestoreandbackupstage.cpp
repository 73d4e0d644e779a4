#include "System/qrestoreandbackupstage.h"

#include <cctype>
#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "System/qrestoreandbackup.h"
#include "os/osownerfile.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {
const char kFolder[] = "RestoreStage";
// Written when the folder is begun, and the list of what goes where, written once all of it is made.
const char kBegun[] = ".import";
const char kList[] = ".list";
// The list's first line. A list without it is of the form written before the list carried its check.
const char kListHead[] = "korvane-import-list\t2";
const char kEnd[] = "end";
// What runs of Apply put in place, kept beside the list: the list rewritten with what is left names only
// that, and a list found damaged names nothing that can be trusted.
const char kPlaced[] = ".placed";
const char kPlacedHead[] = "korvane-import-placed\t1";
// A run is putting files in place (and may have put more than those named) or has stopped putting them.
const char kPutting[] = "putting";
const char kStopped[] = "stopped";

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QByteArray ReadAllOf(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = *ok ? file.readAll() : QByteArray();
    *ok = *ok && file.error() == QFileDevice::NoError;
    return bytes;
}

// The most the import's own files hold (a list of many thousand person pictures and the record of them);
// a larger one is damage, refused before anything of it is read.
constexpr qint64 kMaxListBytes = qint64(64) << 20;
constexpr qint64 kMaxMarkBytes = 64 * 1024;

// The file's bytes when it holds at most maxBytes; larger, tooLarge is set and nothing is read.
QByteArray ReadBounded(const QString& path, qint64 maxBytes, bool* ok, bool* tooLarge)
{
    *ok = false;
    *tooLarge = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > maxBytes) {
        *tooLarge = true;
        return QByteArray();
    }
    // Read to the bound only: the file may grow after it was measured.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        *tooLarge = true;
        return QByteArray();
    }
    *ok = file.error() == QFileDevice::NoError;
    return *ok ? bytes : QByteArray();
}

// The file's SHA-256 (hex) and size; empty when it cannot be read whole.
QByteArray DigestOf(const QString& path, qint64* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QByteArray();
    *size = file.size();
    return hash.result().toHex();
}

// One field of a line of the list: a name from a backup may hold any character, a tab or a line break too.
QByteArray Field(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

// The field's text; false when it is not a field Field writes (a character it escapes, or a bad escape).
bool FromField(const QByteArray& field, QString* text)
{
    for (int i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '.' || c == '_' || c == '~';
        if (plain)
            continue;
        if (c != '%' || i + 2 >= field.size() || !isxdigit(static_cast<unsigned char>(field.at(i + 1)))
            || !isxdigit(static_cast<unsigned char>(field.at(i + 2))))
            return false;
        i += 2;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(field);
    *text = QString::fromUtf8(bytes);
    // Written from a name's UTF-8: nothing the decoder had to replace.
    return text->toUtf8() == bytes;
}

bool IsHexDigest(const QByteArray& text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Moves the made file into place in one step; across file systems it is copied whole first.
bool MoveIntoPlace(const QString& staged, const QString& target)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    bool read = false;
    const QByteArray bytes = ReadAllOf(staged, &read);
    if (!read || QFileInfo(target).isDir() || !Os::WriteOwnerOnlyWhole(target, bytes))
        return false;
    QFile::remove(staged);
    return true;
}

// Removes the file when it is there; false when it stays.
bool RemoveIfThere(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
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
    m_puts.clear();
    m_removes.clear();
    // Part of it may be in place already, the key still in here.
    if (IsCommitted())
        return false;
    if (!Discard())
        return false;
    // It holds the backup's secrets under the new key, and the key itself.
    return Os::MakeOwnerOnlyFolder(Folder())
           && Os::WriteOwnerOnlyWhole(Folder() + QLatin1Char('/') + QLatin1String(kBegun),
                                      "safety\t" + Field(safetyCopy) + '\n');
}

QString QRestoreAndBackupStage::BeginFailure() const
{
    if (IsCommitted())
        return Tr("the import chosen before it is not finished yet (its files wait in %1)")
            .arg(QDir::toNativeSeparators(Folder()));
    const QFileInfo folder(Folder());
    if (folder.exists() && !folder.isDir())
        return Tr("%1, the folder an import makes its files in, is a file: remove or rename it, then choose the "
                  "backup with \"Restore\" again")
            .arg(QDir::toNativeSeparators(Folder()));
    if (folder.isDir())
        return Tr("the folder an import makes its files in, %1, could not be emptied").arg(QDir::toNativeSeparators(Folder()));
    return Tr("the folder an import makes its files in, %1, could not be made").arg(QDir::toNativeSeparators(Folder()));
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
    if (PreparedFor(target).isEmpty()) {
        Put put;
        put.staged = staged;
        put.target = target;
        m_puts.append(put);
    }
    return path;
}

QString QRestoreAndBackupStage::ConfigFolderInside() const
{
    const QString folder = Folder() + QStringLiteral("/in");
    return QDir().mkpath(folder) ? folder : QString();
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
    return WriteList(m_removes, m_puts);
}

bool QRestoreAndBackupStage::WriteList(const QStringList& removes, const QList<Put>& puts)
{
    QByteArray list = QByteArray(kListHead) + '\n';
    int lines = 0;
    for (const QString& target : removes) {
        list += "remove\t" + Field(target) + '\n';
        ++lines;
    }
    for (const Put& put : puts) {
        qint64 size = 0;
        const QByteArray digest = DigestOf(Folder() + QLatin1Char('/') + put.staged, &size);
        if (digest.isEmpty()) {
            WKL_ERROR("Import: the staged file %s could not be read for the list.", put.staged.toUtf8().constData());
            return false;
        }
        list += "put\t" + Field(put.staged) + '\t' + Field(put.target) + '\t' + QByteArray::number(size) + '\t' + digest
                + '\n';
        ++lines;
    }
    // The end carries the count of the lines above and their digest: a list cut short, or changed, is
    // known as such.
    list += QByteArray(kEnd) + '\t' + QByteArray::number(lines) + '\t'
            + QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex() + '\n';
    return Os::WriteOwnerOnlyWhole(Folder() + QLatin1Char('/') + QLatin1String(kList), list);
}

bool QRestoreAndBackupStage::WritePlaced(const QStringList& targets, bool putting)
{
    QByteArray record = QByteArray(kPlacedHead) + '\n' + (putting ? kPutting : kStopped) + '\n';
    for (const QString& target : targets)
        record += "placed\t" + Field(target) + '\n';
    record += QByteArray(kEnd) + '\t' + QByteArray::number(targets.size()) + '\t'
              + QCryptographicHash::hash(record, QCryptographicHash::Sha256).toHex() + '\n';
    if (Os::WriteOwnerOnlyWhole(Folder() + QLatin1Char('/') + QLatin1String(kPlaced), record))
        return true;
    WKL_ERROR("Import: the record of the files put in place could not be written.");
    return false;
}

QRestoreAndBackupStage::PlacedRecord QRestoreAndBackupStage::ReadPlaced(QStringList* targets, bool* putting) const
{
    targets->clear();
    *putting = false;
    const QString path = Folder() + QLatin1Char('/') + QLatin1String(kPlaced);
    if (!QFileInfo::exists(path))
        return PlacedRecord::None;
    bool ok = false;
    bool tooLarge = false;
    const QByteArray record = ReadBounded(path, kMaxListBytes, &ok, &tooLarge);
    QList<QByteArray> lines = record.split('\n');
    if (!ok || !record.endsWith('\n') || lines.size() < 4 || lines.first() != kPlacedHead)
        return PlacedRecord::Damaged;
    lines.removeLast();
    const QList<QByteArray> end = lines.last().split('\t');
    const QByteArray covered = record.left(record.size() - lines.last().size() - 1);
    if (end.size() != 3 || end.at(0) != kEnd || end.at(1) != QByteArray::number(lines.size() - 3)
        || end.at(2) != QCryptographicHash::hash(covered, QCryptographicHash::Sha256).toHex()
        || (lines.at(1) != kPutting && lines.at(1) != kStopped))
        return PlacedRecord::Damaged;
    *putting = lines.at(1) == kPutting;
    for (int i = 2; i < lines.size() - 1; ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        QString target;
        if (fields.size() != 2 || fields.at(0) != "placed" || !FromField(fields.at(1), &target)
            || !QRestoreAndBackup::IsImportPut(target)) {
            targets->clear();
            return PlacedRecord::Damaged;
        }
        targets->append(target);
    }
    return PlacedRecord::Read;
}

void QRestoreAndBackupStage::TakeInPlacedRecord(bool listRead)
{
    QStringList targets;
    bool putting = false;
    switch (ReadPlaced(&targets, &putting)) {
    case PlacedRecord::None:
        return;
    case PlacedRecord::Damaged:
        m_mayBePlacedInPart = true;
        return;
    case PlacedRecord::Read:
        break;
    }
    for (const QString& target : qAsConst(targets)) {
        const QString placed = QDir::toNativeSeparators(Absolute(target));
        if (!m_placedBefore.contains(placed))
            m_placedBefore.append(placed);
    }
    // A run stopped while it put files in place may have put more than it recorded; with the list read, what
    // it put of the list's files is known from the list.
    if (putting && !listRead)
        m_mayBePlacedInPart = true;
}

bool QRestoreAndBackupStage::ReadList()
{
    m_damage.clear();
    bool ok = false;
    bool tooLarge = false;
    const QByteArray list = ReadBounded(Folder() + QLatin1Char('/') + QLatin1String(kList), kMaxListBytes, &ok, &tooLarge);
    auto damaged = [this](const QString& why) {
        m_damage = why;
        m_puts.clear();
        m_removes.clear();
        return false;
    };
    if (tooLarge)
        return damaged(Tr("it is larger than any list an import writes"));
    if (!ok)
        return false;
    m_puts.clear();
    m_removes.clear();
    if (list.isEmpty())
        return damaged(Tr("it is empty"));
    if (!list.endsWith('\n'))
        return damaged(Tr("it is cut short"));
    QList<QByteArray> lines = list.split('\n');
    lines.removeLast(); // after the last line break
    const bool checked = lines.first() == kListHead;
    m_earlierForm = !checked;
    if (checked) {
        const QList<QByteArray> end = lines.last().split('\t');
        if (end.size() != 3 || end.at(0) != kEnd)
            return damaged(Tr("it is cut short"));
        const QByteArray covered = list.left(list.size() - lines.last().size() - 1);
        bool counted = false;
        const int count = end.at(1).toInt(&counted);
        if (!counted || count != lines.size() - 2
            || end.at(2) != QCryptographicHash::hash(covered, QCryptographicHash::Sha256).toHex())
            return damaged(Tr("its check does not match what it holds"));
        lines.removeFirst();
        lines.removeLast();
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        const QString where = Tr("line %1").arg(checked ? i + 2 : i + 1);
        QString target;
        if (fields.size() == 2 && fields.at(0) == "remove") {
            if (!FromField(fields.at(1), &target) || !QRestoreAndBackup::IsImportRemove(target))
                return damaged(Tr("%1 removes a file an import never removes").arg(where));
            m_removes.append(target);
            continue;
        }
        const int putFields = checked ? 5 : 3;
        if (fields.size() != putFields || fields.at(0) != "put")
            return damaged(Tr("%1 cannot be read").arg(where));
        Put put;
        if (!FromField(fields.at(1), &put.staged) || !FromField(fields.at(2), &put.target)
            || !QRestoreAndBackup::IsImportPut(put.target))
            return damaged(Tr("%1 puts a file where an import never writes").arg(where));
        // The staged name follows from the target: it never leads out of the folder.
        if (put.staged != StagedPathOf(put.target))
            return damaged(Tr("%1 names a staged file outside the folder").arg(where));
        if (checked) {
            bool sized = false;
            put.size = fields.at(3).toLongLong(&sized);
            put.digest = fields.at(4);
            if (!sized || put.size < 0 || !IsHexDigest(put.digest))
                return damaged(Tr("%1 cannot be read").arg(where));
        }
        for (const Put& earlier : qAsConst(m_puts)) {
            if (earlier.target == put.target)
                return damaged(Tr("%1 puts a file a line before it puts already").arg(where));
        }
        m_puts.append(put);
    }
    if (m_puts.isEmpty() && m_removes.isEmpty())
        return damaged(Tr("it names no file"));
    // Running again after its puts, such a remove would take away what it put, the key among them.
    for (const QString& target : qAsConst(m_removes)) {
        if (!PreparedFor(target).isEmpty())
            return damaged(Tr("it removes a file it also puts: %1").arg(target));
    }
    return true;
}

bool QRestoreAndBackupStage::CheckStagedFiles()
{
    m_placedBefore.clear();
    m_mayBePlacedInPart = false;
    if (m_earlierForm)
        return CheckEarlierFormList();
    QString damage;
    for (const Put& put : qAsConst(m_puts)) {
        const QString staged = Folder() + QLatin1Char('/') + put.staged;
        qint64 size = -1;
        const bool there = QFileInfo(staged).isFile();
        // A staged file that is gone was put in place by a run that stopped, and its target holds it now.
        const QByteArray digest = DigestOf(there ? staged : Absolute(put.target), &size);
        if (digest == put.digest && size == put.size) {
            if (!there)
                m_placedBefore.append(QDir::toNativeSeparators(Absolute(put.target)));
            continue;
        }
        if (damage.isEmpty())
            damage = there ? Tr("the staged file %1 is not the one it names").arg(QDir::toNativeSeparators(staged))
                           : Tr("the staged file %1 is missing").arg(QDir::toNativeSeparators(staged));
    }
    m_damage = damage;
    return damage.isEmpty();
}

bool QRestoreAndBackupStage::CheckEarlierFormList()
{
    // Without its end a cut list reads as whole, and a staged file gone may be in place or lost: only a
    // list whose every file is still here, the key and the settings it leaves in place matching, is finished.
    for (const Put& put : qAsConst(m_puts)) {
        const QString staged = Folder() + QLatin1Char('/') + put.staged;
        if (!QFileInfo(staged).isFile()) {
            m_mayBePlacedInPart = true;
            m_damage = Tr("the staged file %1 is missing").arg(QDir::toNativeSeparators(staged));
            return false;
        }
    }
    const QString key = PreparedFor(QStringLiteral("code.dat"));
    if (!key.isEmpty()) {
        // The key comes with every file the import moves under it.
        for (const QString& name : QRestoreAndBackup::FilesUnderTheKey()) {
            if (PreparedFor(name).isEmpty() && QFileInfo(Absolute(name)).isFile()) {
                m_damage = Tr("it puts a new key in place but not %1, which is under the key").arg(name);
                return false;
            }
        }
    }
    const QString keyFile = key.isEmpty() ? Absolute(QStringLiteral("code.dat")) : key;
    bool read = false;
    const QByteArray keyBytes = ReadAllOf(keyFile, &read);
    if (!read)
        return true;
    // Every file it leaves in place that seals secrets, staged or not, under the key it leaves in place.
    for (const QString& name : QRestoreAndBackup::FilesWithSealedSecrets()) {
        const QString staged = PreparedFor(name);
        if (!QRestoreAndBackup::SealedUnderKey(name, staged.isEmpty() ? Absolute(name) : staged, keyBytes.toBase64())) {
            m_damage = Tr("%1, which it leaves in place, holds secrets under another key than the one it leaves in place")
                           .arg(name);
            return false;
        }
    }
    return true;
}

bool QRestoreAndBackupStage::Apply(const QStringList& alsoRemove, QStringList* unplaced,
                                   const std::function<void()>& afterEach)
{
    unplaced->clear();
    m_notRemoved.clear();
    m_listNotRemoved.clear();
    m_placedBefore.clear();
    m_mayBePlacedInPart = false;
    const bool listRead = ReadList();
    if (!listRead || !CheckStagedFiles()) {
        if (m_damage.isEmpty())
            unplaced->append(QDir::toNativeSeparators(Folder() + QLatin1Char('/') + QLatin1String(kList)));
        else
            TakeInPlacedRecord(listRead);
        return false;
    }
    // What earlier runs put in place, by their record and by the list; this run adds to it as it goes.
    QStringList placed;
    bool putting = false;
    if (ReadPlaced(&placed, &putting) != PlacedRecord::Read)
        placed.clear();
    for (const Put& put : qAsConst(m_puts)) {
        if (!QFileInfo::exists(Folder() + QLatin1Char('/') + put.staged) && !placed.contains(put.target))
            placed.append(put.target);
    }
    // Without it (a full disk) the files are still moved into place: a record only tells, later, of a list
    // found damaged.
    WritePlaced(placed, true);
    // Removes first: none of them names a file of the list, so that running again never takes one away.
    QStringList removesLeft;
    for (const QString& target : qAsConst(m_removes)) {
        if (!RemoveIfThere(Absolute(target))) {
            WKL_ERROR("Import: %s could not be removed.", QFile::encodeName(Absolute(target)).constData());
            m_listNotRemoved.append(QDir::toNativeSeparators(Absolute(target)));
            removesLeft.append(target);
        }
    }
    QList<Put> putsLeft;
    for (const Put& put : qAsConst(m_puts)) {
        const QString staged = Folder() + QLatin1Char('/') + put.staged;
        if (!QFileInfo::exists(staged))
            continue; // put in place by a run that stopped after it
        if (!MoveIntoPlace(staged, Absolute(put.target))) {
            WKL_ERROR("Import: %s could not be put in place.", QFile::encodeName(Absolute(put.target)).constData());
            unplaced->append(QDir::toNativeSeparators(Absolute(put.target)));
            putsLeft.append(put);
        } else {
            placed.append(put.target);
        }
        if (afterEach)
            afterEach();
    }
    if (!unplaced->isEmpty() || !m_listNotRemoved.isEmpty()) {
        // The client runs on with what is in place and may change it; the list keeps only what is left to
        // do, so that what it put in place is not judged against what it was then. The record, written
        // first, keeps what it put: a list found damaged later is told by what is in place.
        if (!WritePlaced(placed, false) || !WriteList(removesLeft, putsLeft))
            WKL_ERROR("Import: the list of what is left to put in place could not be written; it stays whole.");
        return false;
    }
    for (const QString& path : alsoRemove) {
        if (!RemoveIfThere(path)) {
            WKL_ERROR("Import: %s could not be removed.", QFile::encodeName(path).constData());
            m_notRemoved.append(QDir::toNativeSeparators(path));
        }
    }
    // The mark of a begun import goes before the list: a folder found with neither is only left over.
    QFile::remove(Folder() + QLatin1Char('/') + QLatin1String(kBegun));
    QFile::remove(Folder() + QLatin1Char('/') + QLatin1String(kList));
    if (!Discard())
        WKL_ERROR("Import: the folder %s could not be removed whole; it holds nothing to put in place.",
                  QFile::encodeName(Folder()).constData());
    return true;
}

bool QRestoreAndBackupStage::Discard()
{
    const QFileInfo folder(Folder());
    if (!folder.exists() && !folder.isSymLink())
        return true;
    if (!folder.isDir() || folder.isSymLink())
        return false; // not this import's folder: never removed
    return QDir(Folder()).removeRecursively();
}

QString QRestoreAndBackupStage::SetAside()
{
    QString aside;
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = Folder() + QStringLiteral("-damaged-%1").arg(n);
    return QDir().rename(Folder(), aside) ? aside : QString();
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

void QRestoreAndBackupStage::TakeInPlacedRecordOfDamagedMark()
{
    // The list, when it reads, tells which of its files are in place; the record tells of earlier runs.
    const QString damage = m_damage;
    const bool listRead = ReadList();
    if (listRead)
        CheckStagedFiles();
    else
        m_placedBefore.clear();
    m_damage = damage;
    TakeInPlacedRecord(listRead);
}

QString QRestoreAndBackupStage::SafetyCopy()
{
    m_damage.clear();
    bool ok = false;
    bool tooLarge = false;
    const QByteArray begun = ReadBounded(Folder() + QLatin1Char('/') + QLatin1String(kBegun), kMaxMarkBytes, &ok, &tooLarge);
    if (!ok && !tooLarge)
        return QString();
    const QList<QByteArray> lines = begun.split('\n');
    QString name;
    if (tooLarge || !begun.endsWith('\n') || lines.size() != 2 || !lines.first().startsWith("safety\t")
        || !FromField(lines.first().mid(7), &name)) {
        m_damage = Tr("the mark of the begun import, %1, cannot be read")
                       .arg(QDir::toNativeSeparators(Folder() + QLatin1Char('/') + QLatin1String(kBegun)));
        TakeInPlacedRecordOfDamagedMark();
        return QString();
    }
    if (!name.isEmpty() && !QRestoreAndBackup::IsSafetyCopyName(name)) {
        m_damage = Tr("the mark of the begun import names a safety copy that is none: %1").arg(name);
        TakeInPlacedRecordOfDamagedMark();
        return QString();
    }
    return name;
}
