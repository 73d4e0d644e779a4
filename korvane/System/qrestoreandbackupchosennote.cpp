/*
 * Keeps a small text note in the configuration folder and turns it back into a chosen name, a step
 * and a state. Write builds the text from its arguments and leaves the members alone, so the
 * getters tell what the last Read found. Read checks size, line count, installation, name and step
 * in turn, and the first check that fails ends in Unreadable with its reason. SetAside and Remove
 * work on the path alone.
 */
#include "System/qrestoreandbackupchosennote.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include "facetta/damagedstores.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
const char kName[] = "RestoreChosenLast.note";
// The form before the note named the configuration folder and machine it was written for.
const char kHeadOne[] = "korvane-import-chosen\t1";
// Read takes both forms: this one has four lines, the earlier one three, without the installation
// line.
const char kHead[] = "korvane-import-chosen\t2";
const char kFinishing[] = "finishing the one before";
const char kFinished[] = "the one before finished";
const char kListed[] = "the one chosen last listed";
const char kListedAlone[] = "listed, none chosen before";

// The context is the one the translations are filed under; with another the text comes back
// untranslated.
QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

// The installation a note is written for: a copy from another configuration folder or machine tells
// nothing of the files here.
QByteArray WrittenFor(const QString& configDir)
{
    // Cleaning the path makes spellings of one folder compare equal: /home/u/x/../cfg/ and
    // /home/u/cfg both give %2Fhome%2Fu%2Fcfg. The encoding keeps tabs and line breaks out of the
    // fields.
    return "for\t" + QUrl::toPercentEncoding(QDir::cleanPath(QFileInfo(configDir).absoluteFilePath())) + '\t'
           + QUrl::toPercentEncoding(QSysInfo::machineHostName());
}

// The text a name was encoded from; false when the field is not what Write encodes.
bool Decoded(const QByteArray& field, QString* text)
{
    *text = QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    // Encoding again must give the same bytes: %2f decodes to a slash but encodes to %2F, so it is
    // refused, as are bytes that are not UTF-8.
    return QUrl::toPercentEncoding(*text) == field;
}
} // namespace

QRestoreAndBackupChosenNote::QRestoreAndBackupChosenNote(const QString& configDir)
    : m_configDir(configDir)
{
}

QString QRestoreAndBackupChosenNote::FileName()
{
    return QLatin1String(kName);
}

QString QRestoreAndBackupChosenNote::Path() const
{
    return m_configDir + QLatin1Char('/') + FileName();
}

bool QRestoreAndBackupChosenNote::Write(const QString& chosen, Step step)
{
    const char* stepText = step == Step::ListedAlone      ? kListedAlone
                           : step == Step::ChosenListed   ? kListed
                           : step == Step::EarlierFinished ? kFinished
                                                           : kFinishing;
    // A name may hold any character, a line break too.
    const QByteArray text = QByteArray(kHead) + '\n' + WrittenFor(m_configDir) + '\n' + QUrl::toPercentEncoding(chosen)
                            + '\n' + stepText + '\n';
    if (Os::WriteOwnerOnlyWhole(Path(), text))
        return true;
    WKL_ERROR("Import: the note %s could not be written.", QFile::encodeName(Path()).constData());
    return false;
}

// The step falls back to FinishingEarlier, which is also a real step, so only the returned state
// tells the two apart.
QRestoreAndBackupChosenNote::State QRestoreAndBackupChosenNote::Unreadable(const QString& why)
{
    m_chosen.clear();
    m_step = Step::FinishingEarlier;
    m_damage = why;
    return State::Unreadable;
}

QRestoreAndBackupChosenNote::State QRestoreAndBackupChosenNote::Read()
{
    m_chosen.clear();
    m_step = Step::FinishingEarlier;
    m_damage.clear();
    const QFileInfo info(Path());
    // A link whose target is gone does not count as no note; it goes on and fails at the open.
    if (!info.exists() && !info.isSymLink())
        return State::None;
    if (info.isDir())
        return Unreadable(Tr("a folder is in its place"));
    if (info.size() > kMaxBytes)
        return Unreadable(Tr("it holds %1 bytes, more than such a note ever does").arg(info.size()));
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly))
        return Unreadable(Tr("it cannot be opened"));
    // Read to the bound only: the file may grow after it was measured.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Unreadable(Tr("it cannot be read"));
    // Must come before the split: an empty text would leave no line for first() below.
    if (bytes.isEmpty())
        return Unreadable(Tr("it is empty"));
    if (bytes.size() > kMaxBytes)
        return Unreadable(Tr("it holds more than such a note ever does"));
    QList<QByteArray> lines = bytes.split('\n');
    // A text ending in a line break splits with an empty last item. A note cut exactly after an
    // earlier line passes here and fails on its line count.
    if (lines.last().isEmpty() == false)
        return Unreadable(Tr("it is cut short"));
    lines.removeLast();
    if (lines.first() == kHead) {
        if (lines.size() != 4)
            return Unreadable(Tr("it is damaged"));
        if (lines.at(1) != WrittenFor(m_configDir))
            return Unreadable(Tr("it was written for another configuration folder or machine"));
        // Both forms now have the name at 1 and the step at 2; the head stays to tell them apart.
        lines.removeAt(1);
    } else if (lines.first() != kHeadOne || lines.size() != 3) {
        return Unreadable(Tr("it is damaged"));
    }
    QString chosen;
    // An empty field passes Decoded, so it is refused separately.
    if (!Decoded(lines.at(1), &chosen) || chosen.isEmpty())
        return Unreadable(Tr("the name of the backup in it is not written as the client writes it"));
    // The finishing text needs no branch of its own, as m_step was set to that at the start.
    if (lines.at(2) == kFinished)
        m_step = Step::EarlierFinished;
    else if (lines.at(2) == kListed && lines.first() == kHead)
        m_step = Step::ChosenListed;
    else if (lines.at(2) == kListedAlone && lines.first() == kHead)
        m_step = Step::ListedAlone;
    else if (lines.at(2) != kFinishing)
        return Unreadable(Tr("it is damaged"));
    m_chosen = chosen;
    return State::Read;
}

QString QRestoreAndBackupChosenNote::SetAside()
{
    const QString path = Path();
    QString aside;
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
        const QString base = path + QStringLiteral(".damaged-")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        aside = base;
        // A link to nothing also takes a name, hence the second test; the names tried end in -1,
        // -2 and so on.
        for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        if (!QDir().rename(path, aside))
            aside.clear();
    } else {
        aside = Facetta::DamagedStores::SetAside(path);
    }
    if (aside.isEmpty())
        WKL_ERROR("Import: the note %s that cannot be read could not be set aside.", QFile::encodeName(path).constData());
    return QDir::toNativeSeparators(aside);
}

void QRestoreAndBackupChosenNote::Remove()
{
    // Removing a note that is not there fails too, and that is not logged.
    if (!QFile::remove(Path()) && QFileInfo::exists(Path()))
        WKL_ERROR("Import: the note %s could not be removed.", QFile::encodeName(Path()).constData());
}
