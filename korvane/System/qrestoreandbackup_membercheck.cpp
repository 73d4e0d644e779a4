// The checks an import makes of everything a backup brings, before it replaces a single file: a member
// that the client would not read back as a whole store never takes the place of a good one.

#include "System/qrestoreandbackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "UserMgrCtrl/userstorefile.h"
#include "globalconstants.h"
#include "facetta/vudevefun.h"
#include "koina/sqlitestorecheck.h"
#include "meridlogic/accessstoredb.h"
#include "meridlogic/videotalkdbconnection.h"
#include "meridmodel/acsuserdatamanager.h"
#include "os/osownerfile.h"
#include "os/oswholefile.h"

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QString Shown(const QString& name)
{
    return QDir::toNativeSeparators(name);
}

// The rule of the store a database of that file name replaces: what its owner checks at every open.
Koina::SqliteStoreRule StoreRuleOf(const QString& fileName)
{
    if (fileName == QLatin1String(MeridLogic::AccessStoreDb::kStoreFile))
        return MeridLogic::AccessStoreDb::StoreRule();
    if (fileName == MeridModel::ACSUserDataManager::DatabaseFileName())
        return MeridModel::ACSUserDataManager::StoreRule();
    if (fileName == QLatin1String(ACSRightDeviceDbFileName))
        return RightManagerAnalyse::DeviceStoreRule();
    if (fileName == QLatin1String("VideoTalk.db"))
        return MeridLogic::VideoTalkDbConnection::StoreRule();
    if (fileName == QLatin1String("AlarmScheme.db"))
        return AlarmSchemeDatabaseParser::StoreRule();
    return Koina::SqliteStoreRule();
}

// The content judged as the file it replaces, in a copy of its own below folder.
QString JudgeSettingsMember(const QString& target, const QByteArray& content, const QString& folder)
{
    // Only the client's own files of the configuration folder have a known form; what lies in the listed
    // folders (maps, organisation, the local NVR's own files) is taken as it is.
    if (target.contains(QLatin1Char('/')))
        return QString();
    const QString fileName = target;
    const bool userStore = target == QLatin1String("conf.xml");
    const bool database = fileName.endsWith(QLatin1String(".db"));
    if (!userStore && !database && !Facetta::VudeveFun::HasConfigFileRule(fileName))
        return QString();
    const QString copy = folder + QStringLiteral("/judged-") + fileName;
    QFile::remove(copy);
    {
        Os::WholeFile judged(copy);
        if (!judged.Open(Os::WholeFile::Rights::OwnerOnly))
            return Tr("the file %1 could not be checked: no copy of it could be made in %2").arg(Shown(target), Shown(folder));
        // Made, but not written whole: the disk has no room for it.
        if (!judged.Write(content) || !judged.Commit())
            return Tr("the disk holding %1 is full: the file %2 could not be checked").arg(Shown(folder), Shown(target));
    }
    QString wrong;
    if (userStore) {
        QString why;
        if (UserStoreFile::Judge(copy, &why) != UserStoreFile::Valid)
            wrong = Tr("the user file %1 is damaged (%2)").arg(Shown(target), why);
    } else if (database) {
        wrong = QRestoreAndBackup::CheckDatabaseMember(copy, target);
    } else if (!Facetta::VudeveFun::IsUsable(copy, target)) {
        wrong = Tr("the settings file %1 is damaged or holds values out of range").arg(Shown(target));
    }
    QFile::remove(copy);
    return wrong;
}

} // namespace

QString QRestoreAndBackup::CheckSettingsFileMembers(const QString& path, const QString& folder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Tr("the settings file in it cannot be read");
    const QByteArray version = ReadFileVersion(&file);
    if (version != "2.00.1" && version != "Null version")
        return Tr("the settings file in it has an unknown version");
    while (file.pos() < file.size()) {
        QByteArray nameBlock;
        QByteArray content;
        if (!ReadBlock(nameBlock, &file) || !ReadBlock(content, &file))
            return Tr("the settings file in it is cut short");
        QString name = QString::fromUtf8(nameBlock);
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString target = AllowedSettingTarget(name);
        if (target.isEmpty())
            continue; // never written, so never judged
        const QString wrong = JudgeSettingsMember(target, content, folder);
        if (!wrong.isEmpty())
            return wrong;
    }
    return QString();
}

QString QRestoreAndBackup::CheckDatabaseMember(const QString& path, const QString& name)
{
    // The member is judged where it was taken out, by the rule of the store it replaces: it is not the
    // operator's store, so nothing is set aside and no note is left; the restore's own message names it.
    const Koina::SqliteStoreRule rule = StoreRuleOf(QFileInfo(name).fileName());
    switch (Koina::JudgeSqliteCopy(path, rule)) {
    case Koina::SqliteCopyContent::Own:
        return QString();
    case Koina::SqliteCopyContent::Empty:
        // A store with a last good copy would put that copy back at the next start and call the imported
        // one damaged; the others start empty, as the installation the backup was made on had them.
        if (!rule.keepsCopy)
            return QString();
        return Tr("the database %1 is empty").arg(Shown(name));
    case Koina::SqliteCopyContent::Foreign:
        return Tr("the database %1 belongs to another program (it holds none of the client's tables)")
            .arg(Shown(name));
    case Koina::SqliteCopyContent::Unchecked:
        return Tr("the database %1 could not be checked").arg(Shown(name));
    case Koina::SqliteCopyContent::Damaged:
        break;
    }
    return Tr("the database %1 is damaged").arg(Shown(name));
}
