#include "UserMgrCtrl/userstorefile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include "Encryption/encvudeveapi.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/Encryptions/userrecord.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
// The store, its lists (users, roles), their records and the channels of a record.
constexpr int kMaxDepth = 4;

// A numeric attribute: absent gives 0, anything but a decimal that fits in 32 bits fails.
bool ReadNumber(const QXmlStreamAttributes& attributes, const char* name, int& value)
{
    const QStringRef text = attributes.value(QLatin1String(name));
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

bool ReadUser(QXmlStreamReader& reader, UserRecord& record)
{
    const QXmlStreamAttributes a = reader.attributes();
    if (!a.hasAttribute(QLatin1String("id")) || !ReadNumber(a, "id", record.id) || !ReadNumber(a, "type", record.type)
        || !ReadNumber(a, "roleId", record.roleId) || !ReadNumber(a, "right", record.right))
        return false;
    record.name = a.value(QLatin1String("name")).toString();
    record.pwd = a.value(QLatin1String("pwd")).toString();
    record.desc = a.value(QLatin1String("desc")).toString();
    record.Check = a.value(QLatin1String("Check")).toString();
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("chnl")) {
            int right = 0;
            if (!ReadNumber(reader.attributes(), "right", right))
                return false;
            record.channelRights.insert(reader.attributes().value(QLatin1String("id")).toString(), right);
        }
        reader.skipCurrentElement();
    }
    return true;
}

bool CheckValueMatches(const UserRecord& record)
{
    QByteArray plain;
    QByteArray key;
    if (EncVudeveAPI::FastUnEnc(record.Check.toUtf8(), plain, key) != 0)
        return false;
    const QByteArray expected = CalcUserCheckSum(record);
    return !expected.isEmpty() && plain == expected;
}

bool CopyWhole(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return Os::WriteOwnerOnlyWhole(to, in.readAll());
}
} // namespace

UserStoreFile::UserStoreFile(const QString& path)
    : m_path(path.isEmpty() ? GetConfigFilePath(QStringLiteral("conf.xml")) : path)
{
}

QString UserStoreFile::BackupPath() const
{
    return Facetta::VudeveFun::BackupPathOf(m_path);
}

UserStoreFile::Verdict UserStoreFile::Judge(const QString& path, QString* why)
{
    auto damaged = [why](const QString& reason) {
        if (why)
            *why = reason;
        return Damaged;
    };
    QFile file(path);
    if (!file.exists())
        return Missing;
    if (!file.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("cannot be opened"));
    if (file.size() == 0)
        return damaged(QStringLiteral("is empty"));
    const QByteArray bytes = file.readAll();
    // Checked before a single value is read: the reader would expand the entities a document type declares.
    if (!Facetta::VudeveFun::IsPlainXml(bytes, kMaxDepth))
        return damaged(QStringLiteral("declares a document type, nests deeper than %1 levels or does not read to its end")
                           .arg(kMaxDepth));
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("UserInfo"))
        return damaged(QStringLiteral("has no UserInfo root"));
    const QStringRef versionText = reader.attributes().value(QLatin1String("version"));
    if (versionText != QLatin1String("1.0") && versionText != QLatin1String("2.0"))
        return damaged(QStringLiteral("has an unknown version"));
    const bool checked = versionText == QLatin1String("2.0");
    QList<UserRecord> users;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Users")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("User")) {
                reader.skipCurrentElement();
                continue;
            }
            UserRecord record;
            if (!ReadUser(reader, record))
                return damaged(QStringLiteral("holds a user whose numbers do not read"));
            // Such a user has no check value: a store of the old scheme holding one would be carried to the
            // new scheme at the first login as a store this judge refuses at the next start. The same holds
            // for the channel rights below.
            if (record.name.isEmpty())
                return damaged(QStringLiteral("holds a user without a name"));
            // The user manager lists a user's channels in one text, separated by spaces: a right on a
            // channel it cannot list that way is left out of the check value the first login makes.
            for (auto it = record.channelRights.cbegin(); it != record.channelRights.cend(); ++it) {
                if (it.value() != 0 && (it.key().isEmpty() || it.key().contains(QLatin1Char(' '))))
                    return damaged(QStringLiteral("holds user id %1 with a right on a channel without a name or with a "
                                                  "space in it").arg(record.id));
            }
            users.append(record);
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return damaged(QStringLiteral("does not read to its end: ") + reader.errorString());

    QSet<int> ids;
    QSet<QString> names;
    bool hasAdmin = false;
    for (const UserRecord& record : qAsConst(users)) {
        if (ids.contains(record.id) || names.contains(record.name))
            return damaged(QStringLiteral("holds two users with id %1 or name").arg(record.id));
        ids.insert(record.id);
        names.insert(record.name);
        hasAdmin = hasAdmin || record.name == UserRoleVudeve::AdminUserName();
        if (checked && !CheckValueMatches(record))
            return damaged(QStringLiteral("holds user id %1 whose check value does not match").arg(record.id));
    }
    if (!hasAdmin)
        return damaged(QStringLiteral("holds no built-in administrator"));
    return Valid;
}

UserStoreFile::Outcome UserStoreFile::Prepare()
{
    m_keptAside.clear();
    QString why;
    const Verdict store = Judge(m_path, &why);
    if (store == Valid) {
        Backup();
        return Usable;
    }
    const bool hasBackup = QFile::exists(BackupPath());
    if (store == Missing && !hasBackup)
        return Fresh;
    if (store == Damaged)
        WKL_ERROR("user store %s %s", qPrintable(m_path), qPrintable(why));
    QString backupWhy;
    if (Judge(BackupPath(), &backupWhy) != Valid) {
        if (hasBackup)
            WKL_ERROR("user store backup %s %s", qPrintable(BackupPath()), qPrintable(backupWhy));
        return Refused;
    }
    if (!RestoreFromBackup(store == Damaged))
        return Refused;
    WKL_ERROR("user store %s put back from its backup copy", qPrintable(m_path));
    if (!m_keptAside.isEmpty())
        Facetta::DamagedStores::Note(tr("The user file %1 could not be read. It was kept as %2, and the users were "
                                        "restored from its backup copy.")
                                         .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(m_keptAside)));
    return Restored;
}

bool UserStoreFile::RestoreFromBackup(bool keepDamagedAside)
{
    if (keepDamagedAside) {
        const QString aside = Facetta::DamagedStores::SetAside(m_path);
        if (aside.isEmpty()) {
            WKL_ERROR("user store %s cannot be kept aside; left as it is", qPrintable(m_path));
            return false;
        }
        m_keptAside = aside;
        WKL_ERROR("damaged user store kept as %s", qPrintable(aside));
    }
    if (!CopyWhole(BackupPath(), m_path) || Judge(m_path) != Valid) {
        WKL_ERROR("user store %s cannot be put back from its backup copy", qPrintable(m_path));
        // The damaged store goes back where the administrator will look for it.
        if (!m_keptAside.isEmpty()) {
            QFile::remove(m_path);
            if (QFile::rename(m_keptAside, m_path))
                m_keptAside.clear();
        }
        return false;
    }
    return true;
}

bool UserStoreFile::Backup() const
{
    QString why;
    if (Judge(m_path, &why) != Valid)
        return false;
    return CopyWhole(m_path, BackupPath());
}

QString UserStoreFile::RefusalText() const
{
    return tr("The user file %1 is damaged or missing, and no valid backup copy of it (%2) was found. The client cannot "
              "start. The files are kept as they are; please ask the administrator to repair or replace them.")
        .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(BackupPath()));
}
