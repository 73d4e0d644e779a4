/*
 * Keeps the program's state as one JSON object in memory and moves it to and from its file. Load
 * or Open fills that object first; the getters then read from it, and the setters change it in
 * memory only, so a caller has to call Save to make a change last. Nested JSON comes out as
 * copies, which is why each setter takes a part out, changes it and inserts it again. Camera
 * passwords are scrambled on the way in and unscrambled on the way out, so callers deal with clear
 * text only.
 */
#include "nvrstore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "diskmanager.h"
#include "koina/localnvrplace.h"
#include "meridlogic/passwordscrambler.h"
#include "meridlogic/storefile.h"

namespace {
// The one user of a fresh state; SetDefaults passes name and password to Koina::LocalNvrUser with
// a new salt.
const char kDefaultUser[] = "admin";
const char kDefaultPassword[] = "pelko";
// How the file is named in the log.
const char kWhat[] = "Local NVR state file";

// Gives false in every case, so a caller can report and leave in one return statement; error may
// be null.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Whole and valid: one settings object, as the program writes it. A file cut anywhere before its end does
// not parse.
bool ParseState(const QByteArray& bytes, QJsonObject* data, QString* error)
{
    if (bytes.isEmpty())
        return Fail(error, QStringLiteral("the file is empty"));
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return Fail(error, QStringLiteral("%1 at byte %2").arg(parsed.errorString()).arg(parsed.offset));
    // An array is valid JSON too, but no state. The caller's object is written only after this
    // last check, so a failed read leaves it as it was.
    if (!document.isObject())
        return Fail(error, QStringLiteral("it holds no settings object"));
    *data = document.object();
    return true;
}

bool ReadState(const QString& path, QJsonObject* data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll gives whatever it got before an error, so without this check a failed read would be
    // taken for a damaged file.
    if (file.error() != QFileDevice::NoError)
        return Fail(error, file.errorString());
    return ParseState(bytes, data, error);
}

// Camera logins travel inside the records (the channel bindings): their passwords are kept scrambled,
// wherever in a record they sit.
QJsonValue MapPasswords(const QJsonValue& value, bool scramble)
{
    // Works down through arrays and objects and returns a changed copy: in
    // {"list":[{"password":"a"}]} the array, then its object, then the string is reached.
    // SetRecord calls it to scramble, Record to unscramble.
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            array.replace(i, MapPasswords(array.at(i), scramble));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Only a string under this key is mapped; an object or array under it is searched like any
        // other value. Assigning through the iterator changes no key, so the loop stays valid.
        if (it.key() == QLatin1String("password") && it.value().isString()) {
            const std::string text = it.value().toString().toStdString();
            it.value() = QString::fromStdString(scramble ? MeridLogic::PasswordScrambler::Scramble(text)
                                                         : MeridLogic::PasswordScrambler::Unscramble(text));
        } else {
            it.value() = MapPasswords(it.value(), scramble);
        }
    }
    return object;
}

QString RecordKey(const QString& name, int channel)
{
    // Channel 3 of a plan is kept as "DevConfigEx_RecordPlan#3", the record of the whole device
    // under the bare name, so the two never replace each other.
    return channel < 0 ? name : name + QLatin1Char('#') + QString::number(channel);
}
} // namespace

NvrStore::NvrStore(const QString& path) : m_path(path) {}

void NvrStore::SetDefaults()
{
    // Changes memory only. No disks are set here; DisksOrDefault steps in while the state names
    // none.
    m_data = QJsonObject();
    const QString salt = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_data.insert(QStringLiteral("users"),
                  QJsonArray{Koina::LocalNvrUser(QLatin1String(kDefaultUser), QLatin1String(kDefaultPassword), salt)});
    // The older record set is for tests of the client's older protocol.
    const bool older = qgetenv("KORVANE_LOCAL_NVR_VERSION").startsWith('2');
    // Only the first character of the variable counts: "2" and "2.5" both give 0x20000, and
    // anything else, or no variable, gives 0x30000.
    m_data.insert(QStringLiteral("version"), older ? 0x20000 : 0x30000);
    m_data.insert(QStringLiteral("channels"), QJsonObject());
    m_data.insert(QStringLiteral("records"), QJsonObject());
}

QString NvrStore::BackupPathOf(const QString& path)
{
    // Asked of StoreFile, so that Open checks the same copy that StoreFile works with.
    return MeridLogic::StoreFile::BackupPathOf(path);
}

bool NvrStore::Load(QString* error)
{
    // Unlike Open, this does not look at the backup copy: while the file is missing, a reader gets
    // the defaults.
    if (!QFileInfo::exists(m_path)) {
        SetDefaults();
        return true;
    }
    QJsonObject data;
    if (!ReadState(m_path, &data, error))
        return false;
    m_data = data;
    return true;
}

// Works in two steps. First the file and its copy are only read, and a damaged file without a
// valid copy is refused before anything moves. Then StoreFile opens, restores or sets aside, and
// its result is turned into an OpenState. What the first step read is thrown away; the state comes
// from the parse callback.
NvrStore::OpenState NvrStore::Open(QString* why, QString* setAside)
{
    why->clear();
    setAside->clear();
    // Without a valid copy to take its place a damaged file stays where it is: setting it aside would leave
    // the next start nothing but the defaults, which drop every binding and plan and give the factory
    // password back to the administrator.
    QJsonObject checked;
    // Has to be noted before StoreFile::Open, which can put the file back from its copy;
    // afterwards Opened and PutBack could not be told apart.
    const bool existed = QFileInfo::exists(m_path);
    const QString backup = BackupPathOf(m_path);
    // This only notes the reason and goes on, as there is no file to protect. The two-argument arg
    // fills both places in one pass, so a percent sign in the path does no harm.
    if (!existed && QFileInfo::exists(backup) && !ReadState(backup, &checked, why))
        *why = QStringLiteral("it is missing and its backup copy %1 cannot be read (%2)").arg(backup, *why);
    if (existed && !ReadState(m_path, &checked, why)) {
        // Kept apart from why, so that the message can give both reasons.
        QString backupWhy;
        if (!QFileInfo::exists(backup)) {
            *why += QStringLiteral("; it has no backup copy");
            return Refused;
        }
        if (!ReadState(backup, &checked, &backupWhy)) {
            *why += QStringLiteral("; its backup copy %1 cannot be read either (%2)").arg(backup, backupWhy);
            return Refused;
        }
    }
    bool taken = false;
    // Takes the state as soon as some bytes prove valid, and taken records that this happened.
    const auto parse = [this, &taken](const QByteArray& bytes) {
        QJsonObject data;
        if (!ParseState(bytes, &data, nullptr))
            return false;
        m_data = data;
        taken = true;
        return true;
    };
    switch (MeridLogic::StoreFile::Open(m_path, parse, kWhat, setAside)) {
    case MeridLogic::DeviceListLoaded:
        // Loaded without anything taken means there was neither a file nor a copy to read, so the
        // defaults apply.
        if (taken)
            return existed ? Opened : PutBack;
        SetDefaults();
        return OpenedNew;
    case MeridLogic::DeviceListRestored:
        // The state is in place already: parse took it from the copy.
        return Restored;
    case MeridLogic::DeviceListNotSetAside:
        *why += QStringLiteral("; it cannot be set aside");
        // The file was not moved, so there is no place to report.
        setAside->clear();
        return Refused;
    case MeridLogic::DeviceListStartedEmpty:
        if (!existed) {
            // Nothing else is left to start from: the copy is kept aside for the administrator.
            SetDefaults();
            return OpenedNewCopySetAside;
        }
        break;
    }
    // The copy stopped reading since it was looked at: the file goes back where it was, as it was.
    const QString aside = *setAside;
    // Cleared because the file is about to return to its own path; its place aside is kept in the
    // local copy for the rename.
    setAside->clear();
    *why += QStringLiteral("; its backup copy cannot be read");
    // QFile::rename does not overwrite, so if something lies at the path by now, the file stays
    // aside and the message says where.
    if (!QFile::rename(aside, m_path))
        *why += QStringLiteral("; the file is kept as %1").arg(aside);
    return Refused;
}

bool NvrStore::Save() const
{
    // Only judges the bytes read back and leaves m_data alone.
    const auto readBack = [](const QByteArray& bytes) {
        QJsonObject data;
        return ParseState(bytes, &data, nullptr);
    };
    return MeridLogic::StoreFile::Save(m_path, QJsonDocument(m_data).toJson(QJsonDocument::Indented), readBack, kWhat);
}

bool NvrStore::CheckLogin(const QString& user, const QString& password) const
{
    // The first entry with the name decides; a later one of the same name is not tried.
    for (const QJsonValue& value : m_data.value(QStringLiteral("users")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("name")).toString() != user)
            continue;
        const QString expected = entry.value(QStringLiteral("hash")).toString();
        // An entry without a hash refuses every password. Otherwise the given password is hashed
        // with the entry's own salt and compared.
        return !expected.isEmpty()
               && Koina::LocalNvrPasswordHash(entry.value(QStringLiteral("salt")).toString(), password) == expected;
    }
    return false;
}

QStringList NvrStore::RightsOf(const QString& user) const
{
    // An unknown user and a user without rights both give an empty list.
    for (const QJsonValue& value : m_data.value(QStringLiteral("users")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("name")).toString() == user) {
            QStringList rights;
            for (const QJsonValue& right : entry.value(QStringLiteral("rights")).toArray())
                rights << right.toString();
            return rights;
        }
    }
    return {};
}

int NvrStore::VersionNumber() const
{
    return m_data.value(QStringLiteral("version")).toInt(0x30000);
}

QJsonObject NvrStore::Record(const QString& name, int channel) const
{
    // A record never set is undefined here, passes MapPasswords unchanged and becomes an empty
    // object.
    return MapPasswords(m_data.value(QStringLiteral("records")).toObject().value(RecordKey(name, channel)), false).toObject();
}

void NvrStore::SetRecord(const QString& name, int channel, const QJsonObject& fields)
{
    QJsonObject records = m_data.value(QStringLiteral("records")).toObject();
    records.insert(RecordKey(name, channel), MapPasswords(fields, true));
    m_data.insert(QStringLiteral("records"), records);
}

QJsonObject NvrStore::Binding(int channel) const
{
    QJsonObject binding = m_data.value(QStringLiteral("channels")).toObject().value(QString::number(channel)).toObject();
    // Without this test an unbound channel would gain a password field and no longer be empty, and
    // RemoteChannels would list it as bound.
    if (binding.contains(QStringLiteral("password"))) {
        const std::string clear = MeridLogic::PasswordScrambler::Unscramble(
            binding.value(QStringLiteral("password")).toString().toStdString());
        binding.insert(QStringLiteral("password"), QString::fromStdString(clear));
    }
    return binding;
}

void NvrStore::SetBinding(int channel, const QJsonObject& binding)
{
    QJsonObject stored = binding;
    // For the same reason an empty binding must not gain a password here: it would be stored
    // instead of removed.
    if (stored.contains(QStringLiteral("password"))) {
        stored.insert(QStringLiteral("password"), QString::fromStdString(MeridLogic::PasswordScrambler::Scramble(
                                                      binding.value(QStringLiteral("password")).toString().toStdString())));
    }
    QJsonObject channels = m_data.value(QStringLiteral("channels")).toObject();
    if (stored.isEmpty())
        channels.remove(QString::number(channel));
    else
        channels.insert(QString::number(channel), stored);
    m_data.insert(QStringLiteral("channels"), channels);
}

namespace {
QJsonArray DisksOrDefault(const QJsonObject& data, const QString& defaultFolder)
{
    // Without named disks there is one, the default folder, with quota 0 for no allocation. It is
    // only returned, not stored.
    QJsonArray disks = data.value(QStringLiteral("disks")).toArray();
    if (disks.isEmpty())
        disks.append(QJsonObject{{QStringLiteral("folder"), defaultFolder}, {QStringLiteral("quota"), 0}});
    return disks;
}
} // namespace

QJsonArray NvrStore::DiskState(const QString& defaultFolder) const
{
    QJsonArray state;
    const QJsonArray disks = DisksOrDefault(m_data, defaultFolder);
    for (int n = 0; n < disks.size(); ++n) {
        const QJsonObject disk = disks.at(n).toObject();
        const QString folder = disk.value(QStringLiteral("folder")).toString();
        // The figures of the file system the folder really lies on.
        const DiskManager::Room room = DiskManager::RoomOf(folder);
        QJsonObject entry;
        // The number is the position in the list, the same one AllocateDisk takes.
        entry.insert(QStringLiteral("number"), n);
        entry.insert(QStringLiteral("folder"), folder);
        entry.insert(QStringLiteral("total"), double(room.total));
        entry.insert(QStringLiteral("free"), double(room.free));
        const double quota = disk.value(QStringLiteral("quota")).toDouble();
        entry.insert(QStringLiteral("allocated"), quota);
        // Never below zero: a quota of 100 GB with 120 GB of recordings leaves 0, and so does a
        // disk without an allocation.
        entry.insert(QStringLiteral("unfilled"), qMax(0.0, quota - double(DiskManager::MediaBytes(folder))));
        state.append(entry);
    }
    return state;
}

bool NvrStore::AllocateDisk(int disk, qint64 gigabytes, const QString& defaultFolder)
{
    QJsonArray disks = DisksOrDefault(m_data, defaultFolder);
    // Checked before anything changes, so a refused call leaves the state as it was.
    if (disk < 0 || disk >= disks.size() || gigabytes < 0)
        return false;
    QJsonObject entry = disks.at(disk).toObject();
    // Kept in bytes: 500 GB become 536870912000. Zero gigabytes give quota 0, the same as no
    // allocation.
    entry.insert(QStringLiteral("quota"), double(gigabytes) * 1024.0 * 1024.0 * 1024.0);
    disks.replace(disk, entry);
    // Stores the whole list, the default disk included: after the first allocation the state names
    // its own disks, and a different default folder no longer has an effect.
    m_data.insert(QStringLiteral("disks"), disks);
    return true;
}
