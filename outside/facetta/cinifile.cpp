#include "facetta/cinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextCodec>

#include "os/osownerfile.h"

#include <sys/stat.h>

namespace Facetta {

namespace {
QString ValueText(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// A quoted value loses its quotes and its escapes (\" \\ \n \r); any other value is taken as it stands.
QString Unquote(const QString& raw)
{
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return raw;
    QString out;
    const QString inner = raw.mid(1, raw.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        if (inner.at(i) == QLatin1Char('\\') && i + 1 < inner.size()) {
            const QChar next = inner.at(++i);
            out.append(next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('r') ? QChar('\r') : next);
            continue;
        }
        out.append(inner.at(i));
    }
    return out;
}

QString Quote(const QString& value)
{
    // Plain unless reading it back plainly would change it.
    const bool plain = value.trimmed() == value && !value.startsWith(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
    if (plain)
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        if (c == QLatin1Char('\n'))
            out.append(QStringLiteral("\\n"));
        else if (c == QLatin1Char('\r'))
            out.append(QStringLiteral("\\r"));
        else
            out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

CIniFile::Stamp StampOf(const QString& path)
{
    CIniFile::Stamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        stamp.inode = qint64(st.st_ino);
        stamp.size = qint64(st.st_size);
        stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}
} // namespace

QString DecodeIniText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars > 0 ? QString::fromLocal8Bit(bytes) : text;
}

QByteArray WithIniLineFeeds(const QByteArray& bytes)
{
    if (bytes.contains('\n') || !bytes.contains('\r'))
        return bytes;
    return QByteArray(bytes).replace('\r', '\n');
}

IniLine KindOfIniLine(const QStringRef& row)
{
    const QStringRef line = row.trimmed();
    if (line.isEmpty())
        return IniLine::Blank;
    if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
        return IniLine::Comment;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
        return IniLine::Section;
    const int eq = line.indexOf(QLatin1Char('='));
    const QStringRef key = eq > 0 ? line.left(eq).trimmed() : QStringRef();
    if (key.isEmpty())
        return IniLine::Other;
    for (const QChar c : key) {
        if (c.category() == QChar::Other_Control)
            return IniLine::Other;
    }
    return IniLine::Key;
}

CIniFile::CIniFile(const QString& path)
    : m_path(path)
{
}

CIniFile::~CIniFile()
{
    QMutexLocker lock(&m_mutex);
    if (!m_pending.isEmpty()) {
        lock.unlock();
        Sync();
    }
}

void CIniFile::Split(const QString& section, const QString& key, QString& outSection, QString& outKey)
{
    outSection = section;
    outKey = key;
    if (section.isEmpty()) {
        const int slash = key.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            outSection = key.left(slash);
            outKey = key.mid(slash + 1);
        }
    }
}

void CIniFile::Load() const
{
    m_lines.clear();
    m_loaded = true;
    QFile file(m_path);
    m_stamp = StampOf(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    Parse(WithIniLineFeeds(file.readAll()));
}

void CIniFile::Parse(const QByteArray& bytes) const
{
    m_lines.clear();
    const QString text = DecodeIniText(bytes);
    QString section;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        QString row = rows.at(i);
        // Every carriage return at the end goes with the line break: one kept in the line would be written
        // back as a line break of its own kind and read differently next time.
        while (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        if (i == rows.size() - 1 && row.isEmpty())
            break; // the final line break
        Line line;
        line.text = row;
        const QString trimmed = row.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.section = section;
        } else {
            line.section = section;
            const int eq = row.indexOf(QLatin1Char('='));
            if (eq > 0 && !trimmed.startsWith(QLatin1Char(';')) && !trimmed.startsWith(QLatin1Char('#'))) {
                line.key = row.left(eq).trimmed();
                const QString raw = row.mid(eq + 1).trimmed();
                line.value = Unquote(raw);
            }
        }
        m_lines.append(line);
    }
}

void CIniFile::ReloadIfChanged() const
{
    if (m_loaded && StampOf(m_path) == m_stamp)
        return;
    Load();
    // Changes not yet written stay in force over what another writer put there.
    for (const Change& change : qAsConst(m_pending))
        Apply(change);
}

int CIniFile::FindKey(const QString& section, const QString& key) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0
            && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CIniFile::Apply(const Change& change) const
{
    if (change.kind == Change::RemoveSection) {
        for (int i = m_lines.size() - 1; i >= 0; --i) {
            if (m_lines.at(i).section.compare(change.section, Qt::CaseInsensitive) == 0)
                m_lines.removeAt(i);
        }
        return;
    }
    int at = FindKey(change.section, change.key);
    if (change.kind == Change::RemoveKey) {
        // A hand-edited file may hold the key twice: every line of it goes, or the next read would find the
        // older value of a key that was removed.
        for (; at >= 0; at = FindKey(change.section, change.key))
            m_lines.removeAt(at);
        return;
    }
    if (at >= 0) {
        m_lines[at].value = change.value;
        m_lines[at].text.clear();
        return;
    }
    Line line;
    line.section = change.section;
    line.key = change.key;
    line.value = change.value;
    // Behind the last line of the section, or in a new section at the end.
    int last = -1;
    bool haveHead = change.section.isEmpty();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).section.compare(change.section, Qt::CaseInsensitive) == 0) {
            if (m_lines.at(i).key.isEmpty() && m_lines.at(i).text.trimmed().startsWith(QLatin1Char('[')))
                haveHead = true;
            if (!m_lines.at(i).text.trimmed().isEmpty() || !m_lines.at(i).key.isEmpty())
                last = i;
        }
    }
    if (change.section.isEmpty() && last < 0) {
        m_lines.prepend(line);
        return;
    }
    if (haveHead && last >= 0) {
        m_lines.insert(last + 1, line);
        return;
    }
    Line head;
    head.section = change.section;
    head.text = QLatin1Char('[') + change.section + QLatin1Char(']');
    m_lines.append(head);
    m_lines.append(line);
}

QByteArray CIniFile::Serialise() const
{
    QString out;
    for (const Line& line : qAsConst(m_lines)) {
        if (!line.key.isEmpty() && line.text.isEmpty())
            out += line.key + QLatin1Char('=') + Quote(line.value);
        else
            out += line.text;
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

QVariant CIniFile::ReadValue(const QString& section, const QString& key, const QVariant& defaultValue) const
{
    QString s;
    QString k;
    Split(section, key, s, k);
    QMutexLocker lock(&m_mutex);
    ReloadIfChanged();
    const int at = FindKey(s, k);
    return at < 0 ? defaultValue : QVariant(m_lines.at(at).value);
}

void CIniFile::WriteValue(const QString& section, const QString& key, const QVariant& value)
{
    WriteValueNoSync(section, key, value);
    Sync();
}

void CIniFile::WriteValueNoSync(const QString& section, const QString& key, const QVariant& value)
{
    Change change;
    Split(section, key, change.section, change.key);
    if (change.key.isEmpty())
        return;
    change.value = ValueText(value);
    Queue(change);
}

void CIniFile::RemoveKey(const QString& section, const QString& key)
{
    Change change;
    change.kind = Change::RemoveKey;
    Split(section, key, change.section, change.key);
    Queue(change);
    Sync();
}

void CIniFile::RemoveSection(const QString& section)
{
    Change change;
    change.kind = Change::RemoveSection;
    change.section = section;
    Queue(change);
    Sync();
}

void CIniFile::Queue(const Change& change)
{
    QMutexLocker lock(&m_mutex);
    ReloadIfChanged();
    m_pending.append(change);
    Apply(change);
}

bool CIniFile::Sync()
{
    QMutexLocker lock(&m_mutex);
    if (m_pending.isEmpty())
        return true;
    ReloadIfChanged();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The pending changes stay pending when the file cannot be written whole, for the next write to try.
    if (!Os::WriteOwnerOnlyWhole(m_path, Serialise()))
        return false;
    m_pending.clear();
    // What is on disk now is what we hold.
    m_stamp = StampOf(m_path);
    return true;
}

bool CIniFile::Contains(const QString& section, const QString& key) const
{
    QString s;
    QString k;
    Split(section, key, s, k);
    QMutexLocker lock(&m_mutex);
    ReloadIfChanged();
    return FindKey(s, k) >= 0;
}

QStringList CIniFile::Sections() const
{
    QMutexLocker lock(&m_mutex);
    ReloadIfChanged();
    QStringList sections;
    for (const Line& line : qAsConst(m_lines)) {
        if (!line.key.isEmpty() && !sections.contains(line.section, Qt::CaseInsensitive))
            sections.append(line.section);
    }
    return sections;
}

QStringList CIniFile::Keys(const QString& section) const
{
    QMutexLocker lock(&m_mutex);
    ReloadIfChanged();
    QStringList keys;
    for (const Line& line : qAsConst(m_lines)) {
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0)
            keys.append(line.key);
    }
    return keys;
}

QString CIniFile::FilePath() const
{
    return m_path;
}

QByteArray CIniFile::WithKeysOf(const QByteArray& bytes, const QByteArray& other, QStringList& added)
{
    added.clear();
    CIniFile held{QString()};
    held.Parse(bytes);
    CIniFile copy{QString()};
    copy.Parse(other);
    for (const Line& line : qAsConst(copy.m_lines)) {
        if (line.key.isEmpty() || held.FindKey(line.section, line.key) >= 0)
            continue;
        Change change;
        change.section = line.section;
        change.key = line.key;
        change.value = line.value;
        held.Apply(change);
        added.append(line.section.isEmpty() ? line.key : line.section + QLatin1Char('/') + line.key);
    }
    return held.Serialise();
}

bool CIniFile::EndsInACutOf(const QByteArray& bytes, const QByteArray& other)
{
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        return false;
    const QString last = DecodeIniText(bytes.mid(bytes.lastIndexOf('\n') + 1)).trimmed();
    switch (KindOfIniLine(QStringRef(&last))) {
    case IniLine::Blank:
    case IniLine::Comment:
    case IniLine::Section:
        return false;
    case IniLine::Other:
        return true;
    case IniLine::Key:
        break;
    }
    CIniFile held{QString()};
    held.Parse(bytes);
    CIniFile copy{QString()};
    copy.Parse(other);
    const Line& line = held.m_lines.last();
    const int at = copy.FindKey(line.section, line.key);
    if (at < 0)
        return false;
    const QString whole = copy.m_lines.at(at).text.trimmed();
    return whole.size() > last.size() && whole.startsWith(last);
}

} // namespace Facetta
