#include "orbsdk/orbsdkusermanager.h"

#include <cstring>

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "wkl/dprintlog.h"

namespace OrbSdk {

namespace {
void CopyText(char* target, size_t size, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() >= int(size))
        bytes.truncate(int(size) - 1);
    std::memset(target, 0, size);
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
}

QString TextOf(const char* text, size_t size)
{
    return QString::fromUtf8(text, int(strnlen(text, size)));
}
} // namespace

CORBSDKUserManager::CORBSDKUserManager(const std::string& configDir)
    : CModuleBase<IORBSDKUserManager>(ORBSDK_MODULE_USERMANAGER, "orbsdk-user"),
      m_path(QString::fromLocal8Bit(configDir.c_str()) + QStringLiteral("/conf.xml"))
{
    if (!Load()) {
        User admin;
        admin.info.id = 1;
        admin.info.roleId = 1;
        CopyText(admin.info.name, sizeof(admin.info.name), QStringLiteral("admin"));
        m_users.push_back(admin);
        m_curMaxId = 1;
    }
}

QString CORBSDKUserManager::StorePath() const
{
    return m_path;
}

bool CORBSDKUserManager::Load()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("UserInfo")) {
        WKL_ERROR("user store %s has no UserInfo root", qPrintable(m_path));
        return false;
    }
    std::vector<User> users;
    int curMaxId = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("CurMaxId")) {
            curMaxId = reader.attributes().value(QLatin1String("value")).toInt();
            reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("Users")) {
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("User")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = reader.attributes();
                User user;
                user.info.id = a.value(QLatin1String("id")).toInt();
                user.info.type = a.value(QLatin1String("type")).toInt();
                user.info.roleId = a.value(QLatin1String("roleId")).toInt();
                user.info.right = a.value(QLatin1String("right")).toInt();
                CopyText(user.info.name, sizeof(user.info.name), a.value(QLatin1String("name")).toString());
                CopyText(user.info.pwd, sizeof(user.info.pwd), a.value(QLatin1String("pwd")).toString());
                CopyText(user.info.desc, sizeof(user.info.desc), a.value(QLatin1String("desc")).toString());
                CopyText(user.info.check, sizeof(user.info.check), a.value(QLatin1String("Check")).toString());
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("chnl")) {
                        const QXmlStreamAttributes c = reader.attributes();
                        user.channelRights.insert(c.value(QLatin1String("id")).toString(),
                                                  c.value(QLatin1String("right")).toInt());
                    }
                    reader.skipCurrentElement();
                }
                users.push_back(user);
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError()) {
        WKL_ERROR("user store %s unreadable: %s", qPrintable(m_path), qPrintable(reader.errorString()));
        return false;
    }
    for (const User& user : users)
        curMaxId = qMax(curMaxId, user.info.id);
    m_users = users;
    m_curMaxId = curMaxId;
    return !m_users.empty();
}

bool CORBSDKUserManager::Save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("UserInfo"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    writer.writeEmptyElement(QStringLiteral("CurMaxId"));
    writer.writeAttribute(QStringLiteral("value"), QString::number(m_curMaxId));
    writer.writeStartElement(QStringLiteral("Users"));
    for (const User& user : m_users) {
        writer.writeStartElement(QStringLiteral("User"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(user.info.id));
        writer.writeAttribute(QStringLiteral("name"), TextOf(user.info.name, sizeof(user.info.name)));
        writer.writeAttribute(QStringLiteral("pwd"), TextOf(user.info.pwd, sizeof(user.info.pwd)));
        writer.writeAttribute(QStringLiteral("type"), QString::number(user.info.type));
        writer.writeAttribute(QStringLiteral("roleId"), QString::number(user.info.roleId));
        writer.writeAttribute(QStringLiteral("desc"), TextOf(user.info.desc, sizeof(user.info.desc)));
        writer.writeAttribute(QStringLiteral("right"), QString::number(user.info.right));
        writer.writeAttribute(QStringLiteral("Check"), TextOf(user.info.check, sizeof(user.info.check)));
        for (auto it = user.channelRights.constBegin(); it != user.channelRights.constEnd(); ++it) {
            writer.writeEmptyElement(QStringLiteral("chnl"));
            writer.writeAttribute(QStringLiteral("id"), it.key());
            writer.writeAttribute(QStringLiteral("right"), QString::number(it.value()));
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError() && file.commit();
}

const CORBSDKUserManager::User* CORBSDKUserManager::Find(int userId) const
{
    for (const User& user : m_users) {
        if (user.info.id == userId)
            return &user;
    }
    return nullptr;
}

int CORBSDKUserManager::GetUserIdByName(const char* name)
{
    if (!name)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const User& user : m_users) {
        if (std::strncmp(user.info.name, name, sizeof(user.info.name)) == 0)
            return user.info.id;
    }
    return -1;
}

int CORBSDKUserManager::GetUserInfo(int userId, UserInfo* info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const User* user = Find(userId);
    if (!user || !info)
        return -1;
    *info = user->info;
    return 0;
}

int CORBSDKUserManager::GetUserCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_users.size());
}

int CORBSDKUserManager::GetUserIdList(std::vector<int>* ids)
{
    if (!ids)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    ids->clear();
    for (const User& user : m_users)
        ids->push_back(user.info.id);
    return 0;
}

int CORBSDKUserManager::ModifyUser(int userId, const UserInfo* info)
{
    if (!info)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (User& user : m_users) {
        if (user.info.id != userId)
            continue;
        const User before = user;
        user.info = *info;
        user.info.id = userId;
        user.info.name[sizeof(user.info.name) - 1] = '\0';
        user.info.pwd[sizeof(user.info.pwd) - 1] = '\0';
        user.info.desc[sizeof(user.info.desc) - 1] = '\0';
        user.info.check[sizeof(user.info.check) - 1] = '\0';
        if (!Save()) {
            user = before;
            return -2;
        }
        return 0;
    }
    return -1;
}

} // namespace OrbSdk
