/*
 * Loads the whole user store into memory, tests the key its scrambled values carry, or scrambles
 * them again under another key and writes the store back. ReadFile fills the user and role lists
 * on which the other methods work, so it has to run first; WriteFile builds the file from those
 * lists alone. The two free functions at the end follow that order, with ReadKeyedStore deciding
 * whether there is anything to check or re-key. Results are 0, -1 for bad content or a key
 * mismatch, and -2 for a file that cannot be opened or written.
 */
#include "UserMgrCtrl/checkpcvalue.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Encryption/encvudeveapi.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "View/Common/vudevefunc.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

// A macro, so that __FILE__ and __LINE__ name the place of the call.
#define CHECKPCVALUE_INFO(...) \
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "CheckPCValue::ReplaceNewPCValue", "", 4, __VA_ARGS__)

namespace {
// Hands every child element named `name` of the current element to read(), which must read on to that
// element's end; other children are skipped.
template <typename Read>
void ReadChildren(QXmlStreamReader& reader, QLatin1String name, Read read)
{
    // The loop ends at the current element's own end tag. If read() stopped early, the next pass
    // would descend into that child and take its children for siblings.
    while (reader.readNextStartElement()) {
        if (reader.name() != name) {
            reader.skipCurrentElement();
            continue;
        }
        read();
    }
}

// Hands the id and right of every "chnl" child of the current element to add().
template <typename Add>
void ReadChannels(QXmlStreamReader& reader, Add add)
{
    ReadChildren(reader, QLatin1String("chnl"), [&]() {
        // The attributes stay in a local while add() runs, because the right is passed as a
        // QStringRef into them; add() must copy or convert it before returning.
        const QXmlStreamAttributes c = reader.attributes();
        add(c.value(QLatin1String("id")).toString(), c.value(QLatin1String("right")));
        reader.skipCurrentElement();
    });
}

void WriteChannel(QXmlStreamWriter& writer, const QString& id, const QString& right)
{
    // Attributes may still follow an empty element, and the writer closes it by itself, so no
    // writeEndElement belongs here.
    writer.writeEmptyElement(QStringLiteral("chnl"));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("right"), right);
}
} // namespace

CheckPCValue::CheckPCValue(const QString& path)
    : m_file(path.isEmpty() ? GetConfigFilePath(QStringLiteral("conf.xml")) : path)
{
}

int CheckPCValue::ReadFile()
{
    // Reading appends to the lists, so they are emptied first; a second ReadFile does not double
    // the users.
    m_users.clear();
    m_roles.clear();
    m_oldVersion = false;
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -2;
    QXmlStreamReader reader(&m_file);
    int result = 0;
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("UserInfo")
        || reader.attributes().value(QLatin1String("version")) != QLatin1String("2.0")) {
        // The result is -1 for a "1.0" store as well, and this flag tells it from a bad one:
        // version "1.0" gives -1 with the flag set, version "3.0" gives -1 with it clear.
        // ReadKeyedStore relies on the difference.
        m_oldVersion = reader.name() == QLatin1String("UserInfo")
            && reader.attributes().value(QLatin1String("version")) == QLatin1String("1.0");
        result = -1;
    } else {
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Roles")) {
                ReadChildren(reader, QLatin1String("Role"), [&]() {
                    // Taken before ReadChannels, which moves the reader off the Role element and
                    // its attributes.
                    const QXmlStreamAttributes a = reader.attributes();
                    RoleRecord role;
                    role.id = a.value(QLatin1String("id")).toString();
                    role.name = a.value(QLatin1String("name")).toString();
                    role.desc = a.value(QLatin1String("desc")).toString();
                    role.right = a.value(QLatin1String("right")).toString();
                    // Role values stay text and the channels stay a list, so their spelling, order
                    // and repeated ids survive a rewrite. An attribute added to the store has to
                    // be added both here and in WriteFile, or a rewrite drops it.
                    ReadChannels(reader, [&](const QString& id, const QStringRef& right) {
                        role.channels.append(qMakePair(id, right.toString()));
                    });
                    m_roles.append(role);
                });
                continue;
            }
            if (reader.name() != QLatin1String("Users")) {
                reader.skipCurrentElement();
                continue;
            }
            ReadChildren(reader, QLatin1String("User"), [&]() {
                const QXmlStreamAttributes a = reader.attributes();
                UserRecord record;
                // toInt gives 0 for a missing or non-numeric attribute, so such a value is written
                // back as 0.
                record.id = a.value(QLatin1String("id")).toInt();
                record.name = a.value(QLatin1String("name")).toString();
                record.pwd = a.value(QLatin1String("pwd")).toString();
                record.type = a.value(QLatin1String("type")).toInt();
                record.roleId = a.value(QLatin1String("roleId")).toInt();
                record.desc = a.value(QLatin1String("desc")).toString();
                record.right = a.value(QLatin1String("right")).toInt();
                record.Check = a.value(QLatin1String("Check")).toString();
                ReadChannels(reader, [&](const QString& id, const QStringRef& right) {
                    record.channelRights.insert(id, right.toInt());
                });
                m_users.append(record);
            });
        }
        // A damaged store must not be re-keyed from half its users.
        if (reader.hasError())
            result = -1;
    }
    // Closed before returning, since WriteFile later opens the same file name for writing.
    m_file.close();
    if (result != 0) {
        m_users.clear();
        m_roles.clear();
    }
    return result;
}

int CheckPCValue::CheckValue(const QByteArray& key)
{
    // A list without users proves nothing about the key and fails here; CheckUserStorePCValue
    // answers 0 for an empty store before it gets this far.
    if (m_users.isEmpty())
        return -1;
    for (const UserRecord& record : qAsConst(m_users)) {
        for (const QString& value : {record.pwd, record.Check}) {
            if (value.isEmpty())
                continue;
            QByteArray data;
            QByteArray tag;
            // Unscrambling also yields the tag the value carries, and that tag is what must equal
            // the key byte for byte. The first value that fails or differs decides: one user under
            // another key makes the whole store -1.
            if (EncVudeveAPI::FastUnEnc(value.toUtf8(), data, tag) != 0 || tag != key)
                return -1;
        }
    }
    return 0;
}

int CheckPCValue::ReplaceNewPCValue(const QByteArray& newKey)
{
    CHECKPCVALUE_INFO("In");
    // Works on a copy, so a failure at the third user, say, does not leave the first two under the
    // new key in m_users.
    QList<UserRecord> copy = m_users;
    for (UserRecord& record : copy) {
        QByteArray oldKey;
        // A user without a password yet has nothing scrambled to carry over.
        if (!record.pwd.isEmpty()) {
            QByteArray plain;
            if (EncVudeveAPI::FastUnEnc(record.pwd.toUtf8(), plain, oldKey) != 0)
                return -1;
            QByteArray scrambled;
            if (EncVudeveAPI::FastEnc(plain, newKey, scrambled) != 0)
                return -1;
            record.pwd = QString::fromUtf8(scrambled);
        }
        QByteArray oldCheck;
        if (!record.Check.isEmpty() && EncVudeveAPI::FastUnEnc(record.Check.toUtf8(), oldCheck, oldKey) != 0)
            return -1;
        // Built afresh from the record, so it matches the user's fields even when the old one did not.
        QByteArray check;
        // Runs after pwd has been replaced, so the sum is computed from the record as it will be
        // stored.
        if (EncVudeveAPI::FastEnc(CalcUserCheckSum(record), newKey, check) != 0)
            return -1;
        record.Check = QString::fromUtf8(check);
    }
    // Reached only when every record was converted. From here the list holds the new values, even
    // if the write below returns -2.
    m_users = copy;
    CHECKPCVALUE_INFO("Out");
    return WriteFile();
}

int CheckPCValue::WriteFile()
{
    Os::WholeFile file(m_file.fileName());
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly, QIODevice::WriteOnly | QIODevice::Text))
        return -2;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("UserInfo"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    writer.writeEmptyElement(QStringLiteral("CurMaxId"));
    writer.writeAttribute(QStringLiteral("value"), QString::number(m_users.isEmpty() ? 0 : m_users.last().id));
    writer.writeStartElement(QStringLiteral("Users"));
    for (const UserRecord& record : qAsConst(m_users)) {
        writer.writeStartElement(QStringLiteral("User"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(record.id));
        writer.writeAttribute(QStringLiteral("name"), record.name);
        writer.writeAttribute(QStringLiteral("pwd"), record.pwd);
        writer.writeAttribute(QStringLiteral("type"), QString::number(record.type));
        writer.writeAttribute(QStringLiteral("roleId"), QString::number(record.roleId));
        writer.writeAttribute(QStringLiteral("desc"), record.desc);
        writer.writeAttribute(QStringLiteral("right"), QString::number(record.right));
        writer.writeAttribute(QStringLiteral("Check"), record.Check);
        // One empty chnl element for each channel right, the form ReadChannels takes in.
        for (auto it = record.channelRights.cbegin(); it != record.channelRights.cend(); ++it)
            WriteChannel(writer, it.key(), QString::number(it.value()));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    // A store without roles gets no Roles element; ReadFile then simply leaves the role list
    // empty.
    if (!m_roles.isEmpty()) {
        writer.writeStartElement(QStringLiteral("Roles"));
        for (const RoleRecord& role : qAsConst(m_roles)) {
            writer.writeStartElement(QStringLiteral("Role"));
            writer.writeAttribute(QStringLiteral("id"), role.id);
            writer.writeAttribute(QStringLiteral("name"), role.name);
            writer.writeAttribute(QStringLiteral("desc"), role.desc);
            writer.writeAttribute(QStringLiteral("right"), role.right);
            for (const auto& channel : role.channels)
                WriteChannel(writer, channel.first, channel.second);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    // The writer's error is tested first, so output that failed midway is not committed.
    if (writer.hasError() || !file.Commit())
        return -2;
    return 0;
}

namespace {
// Reads the store; false, with what the entry point answers, when there is nothing to check or re-key:
// 0 for a store holding nothing scrambled with a key (no conf.xml yet, a "1.0" store), -1 for an unreadable one.
bool ReadKeyedStore(CheckPCValue& store, int& answer)
{
    const int read = store.ReadFile();
    // Traced: a read of -2 or a "1.0" store answers 0, another -1 answers -1, and both return
    // false. After a good read the function returns true and callers go on to their own result.
    answer = (read == -2 || store.IsOldVersion()) ? 0 : -1;
    return read == 0 && !store.IsOldVersion();
}
} // namespace

int CheckUserStorePCValue(const QByteArray& key)
{
    CheckPCValue store;
    int answer = 0;
    if (!ReadKeyedStore(store, answer))
        return answer;
    // A "2.0" store with no users has no key to contradict, so it passes.
    if (store.Users().isEmpty())
        return 0;
    return store.CheckValue(key);
}

int ReplaceUserStorePCValue(const QByteArray& newKey, const QString& path)
{
    CheckPCValue store(path);
    int answer = 0;
    if (!ReadKeyedStore(store, answer))
        return answer;
    // With no users this still rewrites the file and returns 0.
    return store.ReplaceNewPCValue(newKey);
}
