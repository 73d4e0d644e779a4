#include "orbsdk/orbsdkusermanager.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace OrbSdk {

namespace {
constexpr uint32_t kAllRights = 0xFFFFFFFFu;

template <size_t N>
void CopyText(char (&target)[N], const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() >= int(N))
        bytes.truncate(int(N) - 1);
    std::memset(target, 0, N);
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString TextOf(const char (&text)[N])
{
    return QString::fromUtf8(text, int(strnlen(text, N)));
}

template <size_t N>
void Terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}

QString Channel(const char* channel)
{
    return QString::fromUtf8(channel ? channel : "");
}

// Rights are kept as 32-bit words and written as signed decimals, as the store's readers expect.
QString RightText(uint32_t right)
{
    return QString::number(int32_t(right));
}

uint32_t RightOf(const QStringRef& text)
{
    return uint32_t(text.toInt());
}

QMap<QString, uint32_t> ReadChannels(QXmlStreamReader& reader)
{
    QMap<QString, uint32_t> channels;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("chnl")) {
            const QXmlStreamAttributes c = reader.attributes();
            channels.insert(c.value(QLatin1String("id")).toString(), RightOf(c.value(QLatin1String("right"))));
        }
        reader.skipCurrentElement();
    }
    return channels;
}

void WriteChannels(QXmlStreamWriter& writer, const QMap<QString, uint32_t>& channels)
{
    for (auto it = channels.constBegin(); it != channels.constEnd(); ++it) {
        writer.writeEmptyElement(QStringLiteral("chnl"));
        writer.writeAttribute(QStringLiteral("id"), it.key());
        writer.writeAttribute(QStringLiteral("right"), RightText(it.value()));
    }
}

template <class Items>
auto FindById(Items& items, int id) -> decltype(&*items.begin())
{
    for (auto& item : items) {
        if (item.info.id == id)
            return &item;
    }
    return nullptr;
}

template <class T>
const T* FindByName(const std::vector<T>& items, const char* name)
{
    for (const T& item : items) {
        if (std::strncmp(item.info.name, name, sizeof(item.info.name)) == 0)
            return &item;
    }
    return nullptr;
}

// One above the largest id in use; a store read from disk may already hold the largest int, and then the
// smallest free positive id is taken instead.
template <class T>
int NextId(const std::vector<T>& items)
{
    int64_t top = 0;
    for (const T& item : items)
        top = std::max<int64_t>(top, item.info.id);
    if (top < INT_MAX)
        return int(top + 1);
    std::set<int> used;
    for (const T& item : items)
        used.insert(item.info.id);
    int id = 1;
    while (used.count(id) != 0)
        ++id;
    return id;
}

// Gives the record the next free id and appends it; an empty or taken name is refused.
template <class T, class Info>
int AppendNamed(std::vector<T>& items, Info record)
{
    if (record.name[0] == '\0' || FindByName(items, record.name))
        return -1;
    record.id = NextId(items);
    T item;
    item.info = record;
    items.push_back(item);
    return record.id;
}

template <class T>
bool IsBuiltIn(const T& item)
{
    return std::strncmp(item.info.name, CORBSDKUserManager::BuiltInAdminName(), sizeof(item.info.name)) == 0;
}

// A right of 0 takes the channel off the list.
void SetChannelRight(QMap<QString, uint32_t>& channels, const char* channel, uint32_t rights)
{
    if (rights == 0)
        channels.remove(Channel(channel));
    else
        channels.insert(Channel(channel), rights);
}

// The built-in administrator holds every right on a channel it has no entry for.
int ChannelRightOf(const QMap<QString, uint32_t>& channels, const char* channel, bool builtIn)
{
    const QString key = Channel(channel);
    return int(channels.value(key, builtIn && !key.isEmpty() ? kAllRights : 0));
}

template <class T>
int FillIds(const std::vector<T>& items, int* ids, int count)
{
    if (!ids || count < 0)
        return -1;
    const int n = std::min(count, int(items.size()));
    for (int i = 0; i < n; ++i)
        ids[i] = items[size_t(i)].info.id;
    return 0;
}
} // namespace

CORBSDKUserManager::CORBSDKUserManager(const std::string& configDir)
    : CModuleBase<IORBSDKUserManager>(ORBSDK_MODULE_USERMANAGER, "orbsdk-user"),
      m_path(QString::fromLocal8Bit(configDir.c_str()) + QStringLiteral("/conf.xml"))
{
    Load();
    EnsureBuiltIns();
    m_written = m_state;
}

QString CORBSDKUserManager::StorePath() const
{
    return m_path;
}

void CORBSDKUserManager::EnsureBuiltIns()
{
    const QString admin = QString::fromLatin1(BuiltInAdminName());
    int adminRole = -1;
    for (const Role& role : m_state.roles) {
        if (TextOf(role.info.name) == admin)
            adminRole = role.info.id;
    }
    if (adminRole < 0) {
        Role role;
        role.info.id = NextId(m_state.roles);
        CopyText(role.info.name, admin);
        role.right = kAllRights;
        m_state.roles.insert(m_state.roles.begin(), role);
        adminRole = role.info.id;
    }
    const bool hasAdmin = std::any_of(m_state.users.begin(), m_state.users.end(),
                                      [&](const User& user) { return TextOf(user.info.name) == admin; });
    if (!hasAdmin) {
        User user;
        user.info.id = NextId(m_state.users);
        user.info.roleId = adminRole;
        CopyText(user.info.name, admin);
        user.right = kAllRights;
        m_state.users.insert(m_state.users.begin(), user);
    }
}

bool CORBSDKUserManager::Load()
{
    QFile file(m_path);
    if (!file.exists())
        return false;
    // From here on the file is there: whatever keeps it from being read makes the store unreadable, so
    // that no change writes the built-ins over the users it holds.
    m_unreadable = true;
    if (!file.open(QIODevice::ReadOnly)) {
        WKL_ERROR("user store %s cannot be opened", qPrintable(m_path));
        return false;
    }
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("UserInfo")) {
        WKL_ERROR("user store %s has no UserInfo root", qPrintable(m_path));
        return false;
    }
    State state;
    const QStringRef version = reader.attributes().value(QLatin1String("version"));
    state.version = version == QLatin1String("1.0") ? QStringLiteral("1.0") : QStringLiteral("2.0");
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Users")) {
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
                user.right = RightOf(a.value(QLatin1String("right")));
                CopyText(user.info.name, a.value(QLatin1String("name")).toString());
                CopyText(user.info.pwd, a.value(QLatin1String("pwd")).toString());
                CopyText(user.info.desc, a.value(QLatin1String("desc")).toString());
                user.check = a.value(QLatin1String("Check")).toString();
                user.channels = ReadChannels(reader);
                state.users.push_back(user);
            }
        } else if (reader.name() == QLatin1String("Roles")) {
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("Role")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = reader.attributes();
                Role role;
                role.info.id = a.value(QLatin1String("id")).toInt();
                role.right = RightOf(a.value(QLatin1String("right")));
                CopyText(role.info.name, a.value(QLatin1String("name")).toString());
                CopyText(role.info.desc, a.value(QLatin1String("desc")).toString());
                role.channels = ReadChannels(reader);
                state.roles.push_back(role);
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        WKL_ERROR("user store %s unreadable: %s", qPrintable(m_path), qPrintable(reader.errorString()));
        return false;
    }
    const QString admin = QString::fromLatin1(BuiltInAdminName());
    if (std::none_of(state.users.begin(), state.users.end(),
                     [&](const User& user) { return TextOf(user.info.name) == admin; })) {
        WKL_ERROR("user store %s has no built-in administrator", qPrintable(m_path));
        return false;
    }
    m_state = state;
    m_unreadable = false;
    return true;
}

bool CORBSDKUserManager::Write() const
{
    Os::WholeFile file(m_path);
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("UserInfo"));
    writer.writeAttribute(QStringLiteral("version"), m_state.version);
    writer.writeEmptyElement(QStringLiteral("CurMaxId"));
    writer.writeAttribute(QStringLiteral("value"),
                          QString::number(m_state.users.empty() ? 0 : m_state.users.back().info.id));
    writer.writeStartElement(QStringLiteral("Users"));
    for (const User& user : m_state.users) {
        writer.writeStartElement(QStringLiteral("User"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(user.info.id));
        writer.writeAttribute(QStringLiteral("name"), TextOf(user.info.name));
        writer.writeAttribute(QStringLiteral("pwd"), TextOf(user.info.pwd));
        writer.writeAttribute(QStringLiteral("type"), QString::number(user.info.type));
        writer.writeAttribute(QStringLiteral("roleId"), QString::number(user.info.roleId));
        writer.writeAttribute(QStringLiteral("desc"), TextOf(user.info.desc));
        writer.writeAttribute(QStringLiteral("right"), RightText(user.right));
        writer.writeAttribute(QStringLiteral("Check"), user.check);
        WriteChannels(writer, user.channels);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Roles"));
    for (const Role& role : m_state.roles) {
        writer.writeStartElement(QStringLiteral("Role"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(role.info.id));
        writer.writeAttribute(QStringLiteral("name"), TextOf(role.info.name));
        writer.writeAttribute(QStringLiteral("desc"), TextOf(role.info.desc));
        writer.writeAttribute(QStringLiteral("right"), RightText(role.right));
        WriteChannels(writer, role.channels);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError() && file.Commit();
}

int CORBSDKUserManager::Save()
{
    if (m_unreadable)
        return -2;
    if (!Write()) {
        // Half an edit must not stay behind to reach the file with some later save: a user whose rights
        // changed without the check value renewed with them would be refused at login.
        m_state = m_written;
        WKL_ERROR("user store %s not written", qPrintable(m_path));
        return -2;
    }
    m_written = m_state;
    return 0;
}

int CORBSDKUserManager::Change(const std::function<int(State&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_unreadable)
        return -2;
    State before = m_state;
    const int rc = change(m_state);
    if (rc < 0)
        m_state = before;
    return rc;
}

template <class Items, class Read>
int CORBSDKUserManager::ReadItem(Items State::*list, int id, Read read) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto* item = FindById(m_state.*list, id);
    return item ? read(*item) : -1;
}

template <class Items, class Edit>
int CORBSDKUserManager::EditItem(Items State::*list, int id, Edit edit)
{
    return Change([&](State& state) {
        auto* item = FindById(state.*list, id);
        return item ? edit(*item) : -1;
    });
}

// ---- users

int CORBSDKUserManager::AddUser(const UserInfo* info)
{
    if (!info)
        return -1;
    return Change([&](State& state) {
        UserInfo record = *info;
        Terminate(record.name), Terminate(record.pwd), Terminate(record.desc);
        if (!FindById(state.roles, record.roleId))
            return -1;
        return AppendNamed(state.users, record);
    });
}

int CORBSDKUserManager::DeleteUser(int userId)
{
    return Change([&](State& state) {
        const auto it = std::find_if(state.users.begin(), state.users.end(),
                                     [&](const User& user) { return user.info.id == userId; });
        if (it == state.users.end())
            return -1;
        state.users.erase(it);
        return 0;
    });
}

int CORBSDKUserManager::GetUserIdByName(const char* name)
{
    if (!name)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const User* user = FindByName(m_state.users, name);
    return user ? user->info.id : -1;
}

int CORBSDKUserManager::ModifyUser(int userId, const UserInfo* info)
{
    if (!info)
        return -1;
    return Change([&](State& state) {
        User* user = FindById(state.users, userId);
        if (!user)
            return -1;
        UserInfo record = *info;
        record.id = userId;
        Terminate(record.name), Terminate(record.pwd), Terminate(record.desc);
        for (const User& other : state.users) {
            if (other.info.id != userId && std::strncmp(other.info.name, record.name, sizeof(record.name)) == 0)
                return -1;
        }
        user->info = record;
        return 0;
    });
}

int CORBSDKUserManager::GetUserInfo(int userId, UserInfo* info)
{
    if (!info)
        return -1;
    return ReadItem(&State::users, userId, [&](const User& user) {
        *info = user.info;
        return 0;
    });
}

int CORBSDKUserManager::SetUserMenuRights(int userId, uint32_t rights)
{
    return EditItem(&State::users, userId, [&](User& user) {
        user.right = rights;
        return 0;
    });
}

int CORBSDKUserManager::GetUserRights(int userId, uint32_t* rights)
{
    if (!rights)
        return -1;
    return ReadItem(&State::users, userId, [&](const User& user) {
        *rights = user.right;
        return 0;
    });
}

int CORBSDKUserManager::GetUserModuleRights(int userId, int* rights)
{
    uint32_t word = 0;
    const int rc = GetUserRights(userId, &word);
    if (rc == 0 && rights)
        *rights = int(word);
    return rights ? rc : -1;
}

int CORBSDKUserManager::SetUserChannelRight(int userId, const char* channel, uint32_t rights)
{
    if (!channel || !*channel)
        return -1;
    return EditItem(&State::users, userId, [&](User& user) {
        SetChannelRight(user.channels, channel, rights);
        return 0;
    });
}

int CORBSDKUserManager::SetUserRight(int userId, const char* channel, uint32_t rights)
{
    return SetUserChannelRight(userId, channel, rights);
}

int CORBSDKUserManager::GetUserChannelRight(int userId, const char* channel, int* rights)
{
    if (!rights)
        return -1;
    return ReadItem(&State::users, userId, [&](const User& user) {
        *rights = ChannelRightOf(user.channels, channel, IsBuiltIn(user));
        return 0;
    });
}

int CORBSDKUserManager::GetUserRight(int userId, const char* channel, int* rights)
{
    return GetUserChannelRight(userId, channel, rights);
}

int CORBSDKUserManager::CheckUserChannelRight(int userId, const char* channel, uint32_t mask)
{
    int rights = 0;
    if (GetUserChannelRight(userId, channel, &rights) != 0)
        return 0;
    return (uint32_t(rights) & mask) == mask ? 1 : 0;
}

int CORBSDKUserManager::CheckUserFunctionRight(int userId, uint32_t mask)
{
    uint32_t rights = 0;
    if (GetUserRights(userId, &rights) != 0)
        return 0;
    return (rights & mask) == mask ? 1 : 0;
}

int CORBSDKUserManager::GetUserChannels(int userId, std::string* channels)
{
    if (!channels)
        return -1;
    return ReadItem(&State::users, userId, [&](const User& user) {
        *channels = QStringList(user.channels.keys()).join(QLatin1Char(' ')).toStdString();
        return 0;
    });
}

int CORBSDKUserManager::GetUserCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_state.users.size());
}

int CORBSDKUserManager::GetUserIdList(int* ids, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FillIds(m_state.users, ids, count);
}

int CORBSDKUserManager::GetUserList(int* ids, int count)
{
    return GetUserIdList(ids, count);
}

int CORBSDKUserManager::SetUserData(int userId, const char* data)
{
    return EditItem(&State::users, userId, [&](User& user) {
        user.check = QString::fromUtf8(data ? data : "");
        return 0;
    });
}

int CORBSDKUserManager::GetUserData(int userId, std::string* data)
{
    if (!data)
        return -1;
    return ReadItem(&State::users, userId, [&](const User& user) {
        *data = user.check.toStdString();
        return 0;
    });
}

int CORBSDKUserManager::SaveUsers(int /*flag*/)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Save();
}

// ---- roles

int CORBSDKUserManager::AddRole(const RoleInfo* info)
{
    if (!info)
        return -1;
    return Change([&](State& state) {
        RoleInfo record = *info;
        Terminate(record.name), Terminate(record.desc);
        return AppendNamed(state.roles, record);
    });
}

int CORBSDKUserManager::DeleteRole(int roleId)
{
    return Change([&](State& state) {
        const auto it = std::find_if(state.roles.begin(), state.roles.end(),
                                     [&](const Role& role) { return role.info.id == roleId; });
        if (it == state.roles.end() || IsBuiltIn(*it))
            return -1;
        state.roles.erase(it);
        state.users.erase(std::remove_if(state.users.begin(), state.users.end(),
                                         [&](const User& user) { return user.info.roleId == roleId; }),
                          state.users.end());
        return 0;
    });
}

int CORBSDKUserManager::ModifyRole(int roleId, const RoleInfo* info)
{
    if (!info)
        return -1;
    return Change([&](State& state) {
        RoleInfo record = *info;
        Terminate(record.name), Terminate(record.desc);
        Role* target = nullptr;
        for (Role& role : state.roles) {
            if (role.info.id == roleId)
                target = &role;
            else if (std::strncmp(role.info.name, record.name, sizeof(record.name)) == 0)
                return -1;
        }
        if (!target || record.name[0] == '\0')
            return -1;
        std::memcpy(target->info.name, record.name, sizeof(record.name));
        std::memcpy(target->info.desc, record.desc, sizeof(record.desc));
        return 0;
    });
}

int CORBSDKUserManager::GetRoleInfo(int roleId, RoleInfo* info)
{
    if (!info)
        return -1;
    return ReadItem(&State::roles, roleId, [&](const Role& role) {
        *info = role.info;
        return 0;
    });
}

int CORBSDKUserManager::GetRoleIdByName(const char* name)
{
    if (!name)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Role* role = FindByName(m_state.roles, name);
    return role ? role->info.id : -1;
}

int CORBSDKUserManager::SetRoleRights(int roleId, uint32_t rights)
{
    return EditItem(&State::roles, roleId, [&](Role& role) {
        role.right = rights;
        return 0;
    });
}

int CORBSDKUserManager::GetRoleRights(int roleId, uint32_t* rights)
{
    if (!rights)
        return -1;
    return ReadItem(&State::roles, roleId, [&](const Role& role) {
        *rights = role.right;
        return 0;
    });
}

int CORBSDKUserManager::GetRoleModuleRights(int roleId, int* rights)
{
    uint32_t word = 0;
    const int rc = GetRoleRights(roleId, &word);
    if (rc == 0 && rights)
        *rights = int(word);
    return rights ? rc : -1;
}

int CORBSDKUserManager::GetRoleFunctionRights(uint32_t roleId, uint32_t* rights)
{
    return GetRoleRights(int(roleId), rights);
}

int CORBSDKUserManager::SetRoleChannelRight(int roleId, const char* channel, uint32_t rights)
{
    if (!channel || !*channel)
        return -1;
    return EditItem(&State::roles, roleId, [&](Role& role) {
        SetChannelRight(role.channels, channel, rights);
        return 0;
    });
}

int CORBSDKUserManager::GetRoleChannelRight(int roleId, const char* channel, int* rights)
{
    if (!rights)
        return -1;
    return ReadItem(&State::roles, roleId, [&](const Role& role) {
        *rights = ChannelRightOf(role.channels, channel, IsBuiltIn(role));
        return 0;
    });
}

int CORBSDKUserManager::GetRoleChannelRights(uint32_t roleId, const char* channel, uint32_t* rights)
{
    int word = 0;
    const int rc = GetRoleChannelRight(int(roleId), channel, &word);
    if (rc == 0 && rights)
        *rights = uint32_t(word);
    return rights ? rc : -1;
}

int CORBSDKUserManager::GetRoleCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_state.roles.size());
}

int CORBSDKUserManager::GetRoleIdList(int* ids, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FillIds(m_state.roles, ids, count);
}

int CORBSDKUserManager::GetRoleList(int* ids, int count)
{
    return GetRoleIdList(ids, count);
}

int CORBSDKUserManager::SaveRoles(int /*flag*/)
{
    return SaveUsers(0);
}

std::string CORBSDKUserManager::GetPasswordVersion()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state.version.toStdString();
}

int CORBSDKUserManager::SetPasswordVersion(const char* version)
{
    const QString text = QString::fromLatin1(version ? version : "");
    if (text != QLatin1String("1.0") && text != QLatin1String("2.0"))
        return -1;
    return Change([&](State& state) {
        state.version = text;
        return 0;
    });
}

} // namespace OrbSdk
