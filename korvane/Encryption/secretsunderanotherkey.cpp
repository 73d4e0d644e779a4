#include "Encryption/secretsunderanotherkey.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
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

QByteArray ReadUpTo(const QString& path, bool* read = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (read != nullptr)
        *read = opened;
    return opened ? file.read(kMostBytesSearched) : QByteArray();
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

QString Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

// The folder an earlier start made for the same key file in use, so that its copy (the stores as they were
// before anything was sealed under this key) is the one kept.
QString EarlierCopyFor(const QString& configDir, bool hasKey, const QByteArray& keyBytes)
{
    QStringList folders = QDir(configDir).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                                    QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::reverse(folders.begin(), folders.end());
    for (const QString& name : qAsConst(folders)) {
        const QString folder = configDir + QLatin1Char('/') + name;
        bool read = false;
        const QByteArray kept = ReadUpTo(folder + QStringLiteral("/code.dat"), &read);
        if (read == hasKey && (!hasKey || kept == keyBytes))
            return folder;
    }
    return QString();
}

// Copies the stores that hold secrets and the key file into a new folder; its path, or empty when a file
// could not be copied whole.
QString CopyAside(const QString& configDir)
{
    const QString base = configDir + QLatin1Char('/') + SecretsUnderAnotherKey::FolderPrefix() + Stamp();
    QString folder = base;
    for (int n = 1; QFileInfo::exists(folder); ++n)
        folder = base + QLatin1Char('-') + QString::number(n);
    if (!Os::MakeOwnerOnlyFolder(folder))
        return QString();
    for (const QString& name : SecretsUnderAnotherKey::KeptNames()) {
        for (const QString& each : {name, Facetta::VudeveFun::BackupPathOf(name)}) {
            const QString source = configDir + QLatin1Char('/') + each;
            if (!QFileInfo(source).isFile())
                continue;
            QFile file(source);
            if (!file.open(QIODevice::ReadOnly) || !Os::WriteOwnerOnlyWhole(folder + QLatin1Char('/') + each, file.readAll())) {
                WKL_ERROR("the stores under another key could not be copied aside: %s", QFile::encodeName(source).constData());
                return QString();
            }
        }
    }
    return folder;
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
    const QByteArray keyBytes = ReadUpTo(configDir + QStringLiteral("/code.dat"), &hasKey);
    QString kept = EarlierCopyFor(configDir, hasKey, keyBytes);
    if (kept.isEmpty())
        kept = CopyAside(configDir);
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
