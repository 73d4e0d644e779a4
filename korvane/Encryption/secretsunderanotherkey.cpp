#include "Encryption/secretsunderanotherkey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkeycopy.h"
#include "System/qrestoreandbackup.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
// No store the client writes comes near this; a larger file is not searched whole.
constexpr qint64 kMostBytesSearched = 64 * 1024 * 1024;

QString Tr(const char* text)
{
    return QCoreApplication::translate("SecretsUnderAnotherKey", text);
}

QByteArray ReadUpTo(const QString& path, bool* read = nullptr, qint64 most = kMostBytesSearched)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (read != nullptr)
        *read = opened;
    return opened ? file.read(most) : QByteArray();
}

// A sealed text anywhere in the bytes (an attribute, a whole file) whose tag is another installation's key.
bool HoldsSealedUnderAnotherKey(const QByteArray& bytes, const QByteArray& key)
{
    static const QRegularExpression sealed(QStringLiteral("[A-Za-z0-9+/]{16,}={0,2}"));
    const QString text = QString::fromLatin1(bytes);
    for (auto it = sealed.globalMatch(text); it.hasNext();) {
        QByteArray data;
        QByteArray tag;
        if (EncVudeveAPI::FastUnEnc(it.next().captured().toLatin1(), data, tag) == 0 && !data.isEmpty()
            && tag != key && PCValue::IsKeyText(tag))
            return true;
    }
    return false;
}

// Every file a copy aside takes: the stores, the key file and each one's backup copy.
QStringList KeptFiles()
{
    QStringList files;
    for (const QString& name : SecretsUnderAnotherKey::KeptNames())
        files << name << Facetta::VudeveFun::BackupPathOf(name);
    return files;
}

bool IsKeyFile(const QString& name)
{
    return name == QLatin1String("code.dat") || name == Facetta::VudeveFun::BackupPathOf(QStringLiteral("code.dat"));
}

// The key file a folder holds, as read; read is false when it holds none. A key file is a few bytes long:
// its first 4 KB are all a comparison of two of them needs.
QByteArray KeyFileIn(const QString& folder, bool* read)
{
    return ReadUpTo(folder + QStringLiteral("/code.dat"), read, 4096);
}

// The copy an earlier start made for the same key file in use, so that its copy (the stores as they were
// before anything was sealed under this key) is the one kept. Only a whole copy counts: one cut short holds
// too little to be the one kept.
QString EarlierCopyFor(const QString& configDir, bool hasKey, const QByteArray& keyBytes)
{
    for (const QString& folder : SecretsUnderAnotherKeyCopy::WholeFolders(configDir, SecretsUnderAnotherKey::FolderPrefix())) {
        bool read = false;
        const QByteArray kept = KeyFileIn(folder, &read);
        if (read == hasKey && (!hasKey || kept == keyBytes))
            return folder;
    }
    return QString();
}

// A copy made while another key file was in use whose every secret is under the key in use now: the stores
// as they were under the installation's own key, which is back.
QString CopyUnderKeyInUse(const QString& configDir, const QByteArray& key, bool hasKey, const QByteArray& keyBytes)
{
    for (const QString& folder : SecretsUnderAnotherKeyCopy::WholeFolders(configDir, SecretsUnderAnotherKey::FolderPrefix())) {
        bool read = false;
        const QByteArray kept = KeyFileIn(folder, &read);
        if ((read != hasKey || (hasKey && kept != keyBytes))
            && SecretsUnderAnotherKey::StoreUnderAnotherKey(folder, key).isEmpty())
            return folder;
    }
    return QString();
}

// Puts the stores of the copy back in place, once what is in place (what was entered while the other key
// was in use) is copied aside whole with that key file. The files of the copy that could not be put back.
QStringList PutBack(const QString& configDir, const QString& copy, QString* entered)
{
    const QStringList files = KeptFiles();
    *entered = SecretsUnderAnotherKeyCopy::Make(configDir, SecretsUnderAnotherKey::FolderPrefix(), files, copy);
    QStringList left;
    const QStringList held = SecretsUnderAnotherKeyCopy::Files(copy);
    for (const QString& name : files) {
        if (IsKeyFile(name))
            continue;
        if (held.contains(name)) {
            QFile file(copy + QLatin1Char('/') + name);
            if (entered->isEmpty() || !file.open(QIODevice::ReadOnly)
                || !Os::WriteOwnerOnlyWhole(configDir + QLatin1Char('/') + name, file.readAll()))
                left.append(name);
        } else if (!entered->isEmpty() && QFileInfo(configDir + QLatin1Char('/') + name).isFile()) {
            // It was not there under the installation's own key; the copy just made keeps it.
            if (!QFile::remove(configDir + QLatin1Char('/') + name))
                left.append(name);
        }
    }
    if (left.isEmpty())
        QDir(copy).removeRecursively();
    return left;
}

void NotePutBack(const QString& configDir, const QString& copy, const QString& entered, const QStringList& left)
{
    const QString shownConfig = QDir::toNativeSeparators(configDir);
    const QString shownCopy = QDir::toNativeSeparators(copy);
    const QString shownEntered = QDir::toNativeSeparators(entered);
    Facetta::DamagedStores::NoteWhenShown([shownConfig, shownCopy, shownEntered, left] {
        const QString intro = Tr("The installation's own key file is back.");
        if (left.isEmpty())
            return intro + QLatin1Char(' ')
                   + Tr("The stored passwords and answers were put back as they were under it, from the copy "
                        "%1, which is removed. What was entered while another key file was in use is kept, "
                        "with that key file, in %2.")
                         .arg(shownCopy, shownEntered);
        const QString where = shownEntered.isEmpty()
            ? Tr("What was entered while another key file was in use is in the files in place now, and could "
                 "not be copied aside: copy them elsewhere first.")
            : Tr("What was entered while another key file was in use is kept, with that key file, in %1.")
                  .arg(shownEntered);
        return intro + QLatin1Char(' ')
               + Tr("The stored passwords and answers as they were under it are kept in %1, but %2 could not be "
                    "put back: quit the client and copy them from that folder into %3.")
                     .arg(shownCopy, left.join(QStringLiteral(", ")), shownConfig)
               + QLatin1Char(' ') + where;
    });
}

QString Intro(SecretsUnderAnotherKey::KeyOrigin origin, const QString& keyFile)
{
    switch (origin) {
    case SecretsUnderAnotherKey::KeyOrigin::Made:
        return Tr("The installation key file %1 was missing, and a new key was made.").arg(keyFile);
    case SecretsUnderAnotherKey::KeyOrigin::Read:
        return Tr("The installation key file %1 does not hold the key the stored passwords and answers were "
                  "sealed under: it was replaced, or it comes from another installation.")
            .arg(keyFile);
    case SecretsUnderAnotherKey::KeyOrigin::Replaced:
        break;
    }
    return QString();
}
} // namespace

QString SecretsUnderAnotherKey::FolderPrefix()
{
    return QStringLiteral("KeptUnderAnotherKey-");
}

QStringList SecretsUnderAnotherKey::KeptNames()
{
    return QStringList{QStringLiteral("code.dat")} + QRestoreAndBackup::FilesUnderTheKey()
           + QStringList{QStringLiteral("loginconfig.ini")};
}

bool SecretsUnderAnotherKey::IsKept(const QString& configDir, const QString& name, const QByteArray& bytes)
{
    return SecretsUnderAnotherKeyCopy::Holds(configDir, FolderPrefix(), name, bytes);
}

bool SecretsUnderAnotherKey::Found(const QString& configDir, const QByteArray& key)
{
    return !StoreUnderAnotherKey(configDir, key).isEmpty();
}

QString SecretsUnderAnotherKey::StoreUnderAnotherKey(const QString& configDir, const QByteArray& key)
{
    const QString settings = QStringLiteral("SystemConfig.ini");
    if (!QRestoreAndBackup::SecretsUnderKey(configDir + QLatin1Char('/') + settings, key))
        return settings;
    for (const QString& name : KeptNames()) {
        if (name == QLatin1String("code.dat") || name == settings)
            continue;
        if (HoldsSealedUnderAnotherKey(ReadUpTo(configDir + QLatin1Char('/') + name), key))
            return name;
    }
    return QString();
}

QString SecretsUnderAnotherKey::CheckAtStart(const QString& configDir, const QByteArray& key, KeyOrigin origin)
{
    const QString store = StoreUnderAnotherKey(configDir, key);
    if (store.isEmpty())
        return QString();
    bool hasKey = false;
    const QByteArray keyBytes = KeyFileIn(configDir, &hasKey);
    const QString own = CopyUnderKeyInUse(configDir, key, hasKey, keyBytes);
    if (!own.isEmpty()) {
        QString entered;
        const QStringList left = PutBack(configDir, own, &entered);
        WKL_ERROR("the stores as they were under the key in use are in %s; %d of its files are left to put back",
                  QFile::encodeName(own).constData(), int(left.size()));
        NotePutBack(configDir, own, entered, left);
        return entered;
    }
    QString kept = EarlierCopyFor(configDir, hasKey, keyBytes);
    if (kept.isEmpty())
        kept = SecretsUnderAnotherKeyCopy::Make(configDir, FolderPrefix(), KeptFiles());
    WKL_ERROR("%s (and maybe other stores) holds secrets sealed under another key than the key in use; kept in %s",
              store.toUtf8().constData(), QFile::encodeName(kept).constData());
    const QString keyFile = QDir::toNativeSeparators(configDir + QStringLiteral("/code.dat"));
    const QString shownKept = QDir::toNativeSeparators(kept);
    // The key is read before the translations are loaded: the note's text is made when it is shown.
    Facetta::DamagedStores::NoteWhenShown([origin, keyFile, shownKept] {
        const QString lost = Tr("Passwords and answers stored under the installation's own key (device and mail "
                                "passwords, remembered logins, the answers to the security questions) cannot be "
                                "read with the key in use now.");
        const QString back = Tr("To read them again, quit the client, put the installation's own key file back "
                                "as %1 (from a backup of the configuration folder) and start the client again.")
                                 .arg(keyFile);
        QString kept;
        if (shownKept.isEmpty())
            kept = Tr("Their stored texts are kept while no new value is entered, but the files holding them "
                      "could not be copied aside: enter no password before the key file is back.");
        else
            kept = Tr("Nothing of them was removed: their stored texts are kept while no new value is entered, "
                      "and the files holding them were copied, with the key file in use now, to %1. A password "
                      "entered before the key file is back is stored under the key in use now; the one it "
                      "replaces stays in that copy.")
                       .arg(shownKept);
        // A key file that could not be read was told of, with what it costs, in its own note.
        if (origin == KeyOrigin::Replaced)
            return kept + QLatin1Char(' ') + back;
        return Intro(origin, keyFile) + QLatin1Char(' ') + lost + QLatin1Char(' ') + kept + QLatin1Char(' ') + back;
    });
    return kept;
}
