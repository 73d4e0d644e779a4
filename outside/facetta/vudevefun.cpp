#include "facetta/vudevefun.h"

#include "facetta/cinifile.h"
#include "facetta/damagedstores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTextCodec>
#include <QVector>
#include <QWidget>
#include <QXmlStreamReader>

#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace Facetta {
namespace VudeveFun {

namespace {
QMutex& RulesMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, ConfigFileRule>& Rules()
{
    static QHash<QString, ConfigFileRule> rules;
    return rules;
}

bool RuleOf(const QString& typePath, ConfigFileRule& rule)
{
    QMutexLocker lock(&RulesMutex());
    const auto it = Rules().constFind(QFileInfo(typePath).fileName());
    if (it == Rules().cend())
        return false;
    rule = it.value();
    return true;
}

// The whole content, or false when the file cannot be read to its end.
bool ReadWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError && bytes.size() == file.size();
}

// Every line a section head, a key line, a comment or blank; at least one section or key, and every required
// section, present. A key line above the first section is a key of the unnamed section, which the ini writer
// puts there itself. Decoded as the ini reader decodes: UTF-8, or the local code page of an older file.
bool IniIsWhole(const QByteArray& bytes, const QStringList& required)
{
    const QString text = DecodeIniText(bytes);
    QStringList missing = required;
    bool inSection = false;
    bool sawKey = false;
    const QVector<QStringRef> rows = text.splitRef(QLatin1Char('\n'));
    for (const QStringRef& row : rows) {
        switch (KindOfIniLine(row)) {
        case IniLine::Blank:
        case IniLine::Comment:
            break;
        case IniLine::Section: {
            inSection = true;
            const QStringRef line = row.trimmed();
            const QString section = line.mid(1, line.size() - 2).trimmed().toString();
            for (int i = missing.size() - 1; i >= 0; --i) {
                if (missing.at(i).compare(section, Qt::CaseInsensitive) == 0)
                    missing.removeAt(i);
            }
            break;
        }
        case IniLine::Key:
            sawKey = true;
            break;
        case IniLine::Other:
            return false;
        }
    }
    return (inSection || sawKey) && missing.isEmpty();
}

// Plain XML (IsPlainXml) whose root element, with a root name, carries it.
bool XmlIsWhole(const QByteArray& bytes, const QString& root, int maxDepth)
{
    if (!IsPlainXml(bytes, maxDepth))
        return false;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return root.isEmpty() || reader.name() == root;
    }
    return false;
}

// A file is usable when it is read whole and is not empty and, for the text formats, holds no zero bytes
// (what a write cut short by a crash or a full disk leaves behind); XML parses to its end; and the rule of
// the file's name, when there is one, holds. The type is that of the configuration file (typePath), also
// when a backup copy is judged. The content judged is given back. Without requireSections an ini file
// that only lacks a required section passes: it is whole, if not complete.
bool IsUsableContent(const QString& path, const QString& typePath, QByteArray& bytes, bool requireSections = true)
{
    ConfigFileRule rule;
    const bool ruled = RuleOf(typePath, rule);
    if (ruled && rule.maxBytes > 0 && QFileInfo(path).size() > rule.maxBytes)
        return false;
    if (!ReadWhole(path, bytes))
        return false;
    if (bytes.isEmpty())
        return ruled && rule.mayBeEmpty;
    const QString suffix = QFileInfo(typePath).suffix().toLower();
    // Judged as the ini reader reads it: lines ended by carriage returns alone are lines.
    if (suffix == QLatin1String("ini"))
        bytes = WithIniLineFeeds(bytes);
    const bool text = suffix == QLatin1String("ini") || suffix == QLatin1String("xml") || suffix == QLatin1String("txt");
    if (text && bytes.contains('\0'))
        return false;
    if (suffix == QLatin1String("xml") && !XmlIsWhole(bytes, ruled ? rule.xmlRoot : QString(), ruled ? rule.xmlMaxDepth : 0))
        return false;
    if (!ruled)
        return true;
    if (!rule.iniSections.isEmpty() && !IniIsWhole(bytes, requireSections ? rule.iniSections : QStringList()))
        return false;
    return !rule.valuesInRange || rule.valuesInRange(path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("VudeveFun", text);
}

// What became of a damaged file's content.
enum class Outcome {
    Restored,       // the backup copy was written in its place
    Mended,         // the keys it lacked were brought back from the backup copy
    BackupReadOnly, // there is a usable backup copy, but it could not be put in its place: it is read where it lies
    Afresh,         // there is no usable backup copy
};

// The keys or lines named to the operator: the first few, and how many more (the log holds the keys).
QString Named(const QStringList& items)
{
    constexpr int kNamed = 20;
    const QString named = items.mid(0, kNamed).join(QStringLiteral(", "));
    if (items.size() <= kNamed)
        return named;
    return QCoreApplication::translate("VudeveFun", "%1 and %n more", nullptr, items.size() - kNamed).arg(named);
}

// What the operator is told of a file mended that held lines of no ini form: the lines left out and the keys
// that came back from the backup copy, if any.
QString StrayLinesNote(const QString& path, const QString& keptAs, const QStringList& brought,
                       const QStringList& dropped)
{
    if (brought.isEmpty()) {
        return Tr("The file %1 held lines that are no settings: %2. It was kept as %3, and only these lines were "
                  "left out. Every other value stays as the file held it.")
            .arg(Shown(path), Named(dropped), Shown(keptAs));
    }
    return Tr("The file %1 held lines that are no settings: %2. It was kept as %3; these lines were left out, and "
              "only these settings were restored from the backup copy: %4. Every other value stays as the file "
              "held it.")
        .arg(Shown(path), Named(dropped), Shown(keptAs), Named(brought));
}

// What the operator is told of a damaged file: where it was kept (empty: it could not be moved), what is
// read in its place and, when it was mended, the lines left out and the keys that came back.
QString DamageNote(const QString& path, const QString& keptAs, Outcome outcome, const QStringList& brought = {},
                   const QStringList& dropped = {})
{
    if (keptAs.isEmpty()) {
        return (outcome != Outcome::Afresh
                    ? Tr("The file %1 could not be read and could not be kept aside; it was left as it is, "
                         "and its backup copy is read instead.")
                    : Tr("The file %1 could not be read, could not be kept aside and has no usable backup "
                         "copy; it was left as it is, and the client starts it afresh from its defaults."))
            .arg(Shown(path));
    }
    switch (outcome) {
    case Outcome::Restored:
        return Tr("The file %1 could not be read. It was kept as %2, and its content was restored from "
                  "the backup copy.")
            .arg(Shown(path), Shown(keptAs));
    case Outcome::Mended:
        if (!dropped.isEmpty())
            return StrayLinesNote(path, keptAs, brought, dropped);
        return Tr("The file %1 lacked settings that its backup copy holds. It was kept as %2, and only these "
                  "were restored from the backup copy: %3. Every other value stays as the file held it.")
            .arg(Shown(path), Shown(keptAs), Named(brought));
    case Outcome::BackupReadOnly:
        return Tr("The file %1 could not be read. It was kept as %2; its backup copy could not be written in "
                  "its place (is the disk full?) and is read instead.")
            .arg(Shown(path), Shown(keptAs));
    case Outcome::Afresh:
        break;
    }
    return Tr("The file %1 could not be read and has no usable backup copy. It was kept as %2, and "
              "the client starts it afresh from its defaults.")
        .arg(Shown(path), Shown(keptAs));
}

// The bytes of a file held against its backup copy as they count: a last line that a cut left of a line of
// the copy goes, its key coming back from the copy with the others; any other last line not ended by a line
// break is the file's own (an editor saved it so), and is ended as the client ends every line.
QByteArray AsHeldAgainst(const QByteArray& current, const QByteArray& copy)
{
    if (current.isEmpty() || current.endsWith('\n'))
        return current;
    if (CIniFile::EndsInACutOf(current, copy))
        return current.left(current.lastIndexOf('\n') + 1);
    return current + '\n';
}

// A file that a cut or a hand edit took keys out of, with those keys back from its backup copy: every line
// it holds stays, but for a last line a cut left. Empty when it lacks no key of the copy, or shares none with
// it (then it is no form of the copy).
QByteArray WithKeysFromBackup(const QByteArray& current, const QByteArray& copy, QStringList& brought)
{
    const QByteArray mended = CIniFile::WithKeysOf(AsHeldAgainst(current, copy), copy, brought);
    QStringList every;
    CIniFile::WithKeysOf(QByteArray(), copy, every);
    if (brought.isEmpty() || brought.size() == every.size())
        return QByteArray();
    return mended;
}

// How a line left out is named to the operator: its number and what stands before its "=" (all of it without
// one), its control characters shown as escapes.
QString StrayLineName(int number, const QString& text)
{
    constexpr int kShownChars = 40;
    const int eq = text.indexOf(QLatin1Char('='));
    const QString name = (eq > 0 ? text.left(eq) : text).trimmed();
    QString shown;
    for (const QChar c : name.left(kShownChars)) {
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (name.size() > kShownChars)
        shown += QStringLiteral("...");
    return Tr("line %1 (\"%2\")").arg(number).arg(shown);
}

// An ini file without its lines of no ini form (a key with a control character in its name, a text without
// "="), which a hand or an editor put there: each costs itself alone, as long as the file holds more whole
// key lines than such lines (else it is no form of a settings file). A broken section head costs its section:
// the keys below it, up to the next whole head, go with it, since read without their head they would be
// taken for keys of the section above. A last line not ended by a line break is no such line: it is what a
// cut left, and judged so. The lines left out are named; bytes as they are when none is.
QByteArray WithoutStrayLines(const QByteArray& bytes, QStringList& dropped)
{
    dropped.clear();
    const QList<QByteArray> rows = bytes.split('\n');
    QByteArray kept;
    QStringList named;
    int strays = 0;
    int keys = 0;
    bool inBrokenSection = false;
    for (int i = 0; i < rows.size(); ++i) {
        const bool ended = i < rows.size() - 1;
        const QString text = DecodeIniText(rows.at(i));
        const IniLine kind = KindOfIniLine(QStringRef(&text));
        if (kind == IniLine::Section)
            inBrokenSection = false;
        if (kind == IniLine::Key)
            ++keys;
        if (kind == IniLine::Other && ended) {
            ++strays;
            inBrokenSection = inBrokenSection || text.trimmed().startsWith(QLatin1Char('['));
            named.append(StrayLineName(i + 1, text));
            continue;
        }
        if (inBrokenSection && kind == IniLine::Key) {
            named.append(StrayLineName(i + 1, text));
            continue;
        }
        kept += rows.at(i);
        if (ended)
            kept += '\n';
    }
    if (named.isEmpty() || strays >= keys)
        return bytes;
    dropped = named;
    return kept;
}

// Writes what a mend made of the file, set aside already, and judges it: true when it is whole (with no copy
// to read instead, whole but for a required section will do, as for a file read as it is). Else the file is
// removed again, for the caller to put the copy in its place or start afresh.
bool PutMendInPlace(const QString& path, const QByteArray& mended, bool hasGood)
{
    QByteArray written;
    if (Os::WriteOwnerOnlyWhole(path, mended) && IsUsableContent(path, path, written, hasGood))
        return true;
    QFile::remove(path);
    return false;
}

// Puts the file, set aside already, back with its stray lines left out and, for a rule with keysFromBackup,
// the keys it lacked from its backup copy, when that is all that was wrong with it: true when what was written
// is whole. Else the caller writes the whole copy over it, or leaves it missing.
bool MendInPlace(const QString& path, const QByteArray& current, const QByteArray* good, QStringList& brought,
                 QStringList& dropped)
{
    ConfigFileRule rule;
    if (!RuleOf(path, rule) || rule.iniSections.isEmpty())
        return false;
    const QByteArray kept = WithoutStrayLines(current, dropped);
    if (good && rule.keysFromBackup) {
        const QByteArray mended = WithKeysFromBackup(kept, *good, brought);
        if (!mended.isEmpty() && PutMendInPlace(path, mended, true)) {
            WKL_INFO("%s lacked keys of its backup copy; brought back: %s", QFile::encodeName(path).constData(),
                     brought.join(QStringLiteral(", ")).toUtf8().constData());
            return true;
        }
        brought.clear();
    }
    if (dropped.isEmpty() || !PutMendInPlace(path, kept, good != nullptr))
        return false;
    WKL_INFO("%s held %d lines of no ini form, left out", QFile::encodeName(path).constData(), int(dropped.size()));
    return true;
}

// A folder in a store's place can be neither read, written nor set aside: every change of the store is
// refused. The operator is told once a run, and what to do.
void TellFolderInPlace(const QString& path, bool hasGood)
{
    if (!DamagedStores::FirstTimeTold(path))
        return;
    DamagedStores::NoteWhenShown([path, hasGood] {
        return (hasGood ? Tr("In place of the file %1 there is a folder, so nothing can be saved to the file. Its "
                             "backup copy is read instead; remove or rename the folder so that changes are saved "
                             "again.")
                        : Tr("In place of the file %1 there is a folder, and the file has no usable backup copy: the "
                             "client starts it afresh from its defaults, and nothing can be saved to it. Remove or "
                             "rename the folder so that changes are saved."))
            .arg(Shown(path));
    });
}
} // namespace

bool SetConfigFileRule(const QString& fileName, const ConfigFileRule& rule)
{
    QMutexLocker lock(&RulesMutex());
    Rules().insert(fileName, rule);
    return true;
}

bool HasConfigFileRule(const QString& fileName)
{
    ConfigFileRule rule;
    return RuleOf(fileName, rule);
}

bool IsUsable(const QString& path, const QString& typePath)
{
    QByteArray bytes;
    return IsUsableContent(path, typePath, bytes);
}

QString BackupPathOf(const QString& path)
{
    return path + QStringLiteral(".bak");
}

QString GetHasBackupConfigFileName(const QString& path)
{
    QByteArray current;
    if (IsUsableContent(path, path, current))
        return path;
    const QString backup = BackupPathOf(path);
    QByteArray good;
    const bool hasGood = IsUsableContent(backup, path, good);
    QByteArray partial;
    if (!hasGood && IsUsableContent(path, path, partial, false))
        return path; // sections not yet written, and nothing better to read: it is read as it is, losing nothing
    const bool damaged = QFileInfo(path).isFile();
    if (QFileInfo(path).isDir())
        TellFolderInPlace(path, hasGood);
    QString keptAs;
    if (damaged) {
        // What the damaged file held is kept for the administrator before anything is put in its place.
        keptAs = DamagedStores::SetAside(path);
        if (keptAs.isEmpty()) {
            const Outcome outcome = hasGood ? Outcome::BackupReadOnly : Outcome::Afresh;
            DamagedStores::NoteWhenShown([path, outcome] { return DamageNote(path, QString(), outcome); });
            return hasGood ? backup : path;
        }
    }
    // The operator is told what was done, not what was meant: a restore cut short by a full disk is none.
    Outcome outcome = Outcome::Afresh;
    QStringList brought;
    QStringList dropped;
    if (damaged && MendInPlace(path, current, hasGood ? &good : nullptr, brought, dropped)) {
        outcome = Outcome::Mended;
    } else if (hasGood) {
        outcome = Os::WriteOwnerOnlyWhole(path, good) ? Outcome::Restored : Outcome::BackupReadOnly;
        if (outcome == Outcome::BackupReadOnly)
            WKL_ERROR("%s could not be restored from its backup copy; the copy is read where it lies",
                      QFile::encodeName(path).constData());
    }
    if (damaged)
        DamagedStores::NoteWhenShown(
            [path, keptAs, outcome, brought, dropped] { return DamageNote(path, keptAs, outcome, brought, dropped); });
    return outcome == Outcome::BackupReadOnly ? backup : path;
}

bool IsShortOfBackup(const QByteArray& bytes, const QByteArray& copy)
{
    QStringList lacked;
    CIniFile::WithKeysOf(AsHeldAgainst(bytes, copy), copy, lacked);
    return !lacked.isEmpty() || CIniFile::EndsInACutOf(bytes, copy);
}

void BackupConfigFile(const QString& path)
{
    // The copy gets exactly the bytes that were judged, never a second read of a file that may change.
    QByteArray bytes;
    if (!IsUsableContent(path, path, bytes))
        return;
    const QString backup = BackupPathOf(path);
    if (!Os::WriteOwnerOnlyWhole(backup, bytes)) {
        WKL_ERROR("The backup copy %s could not be written (is the disk full?); the older copy is kept",
                  QFile::encodeName(backup).constData());
    }
}

bool IsPlainXml(const QByteArray& bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    bool sawElement = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Stops before the reader expands a single declared entity.
            return false;
        case QXmlStreamReader::StartElement:
            sawElement = true;
            if (++depth > maxDepth && maxDepth > 0)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return sawElement && !reader.hasError();
}

bool IsDecimalIn(const char* text, qint64 low, qint64 high)
{
    if (text == nullptr || *text == '\0')
        return false;
    bool ok = false;
    const qint64 value = QByteArray(text).toLongLong(&ok, 10);
    const char first = text[0];
    // toLongLong also takes blanks around the digits; a stored number has none.
    const char last = text[qstrlen(text) - 1];
    const bool bare = (first == '-' || first == '+' || (first >= '0' && first <= '9')) && last >= '0' && last <= '9';
    return ok && bare && value >= low && value <= high;
}

bool SetStyleSheetEx(QWidget* widget, const QString& sheetName, const QString& skinFolder)
{
    if (widget == nullptr)
        return false;
    QFile file(QStringLiteral("./Skin/") + skinFolder + QLatin1Char('/') + sheetName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    widget->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

QString GetSkinPathEx(const QString& imageName)
{
    return QStringLiteral("./Skin/") + imageName + QStringLiteral(".png");
}

} // namespace VudeveFun
} // namespace Facetta
