/*
 * Answers requests that arrive as lines of JSON on a local socket. Serve cuts the stream into
 * lines, AnswerLine turns a line into a JSON object and the answer back into a line, and Answer
 * checks the login, then operation and channel, and then picks the record by name. Changes go into
 * the shared NvrStore and are saved before success is answered; when the save fails, the earlier
 * values are put back. The power-off and reallocation handlers run through zero timers, so they
 * start only after the slot that wrote the answer has returned.
 */
#include "nvrserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QTimer>

#include "diskmanager.h"
#include "nvrstore.h"

namespace {
// An exabyte: more than any disk the program is given.
const qint64 kMostGigabytes = qint64(1) << 30;
// Records that are only kept and given back: the client owns their meaning.
const QSet<QString>& KeptRecords()
{
    // Built at the first call and shared by later ones; a name missing here is answered with
    // UnknownRecord.
    static const QSet<QString> names{
        QStringLiteral("DevConfig_TimeRecordPlan"),       QStringLiteral("DevConfigEx_RecordPlan"),
        QStringLiteral("DevConfigEx_RecordControl"),      QStringLiteral("DevConfigEx_RecordDelay"),
        QStringLiteral("DevConfigEx_SettingNormal"),
    };
    return names;
}

// The record files of one channel (-1: of all), oldest first, for the record query: path, channel, begin
// and end (milliseconds since the epoch), kind and size in bytes.
QJsonObject RecordFiles(const NvrStore& store, const QString& defaultDiskFolder, int channel)
{
    QJsonArray files;
    for (const DiskManager::Disk& disk : DiskManager::Disks(store, defaultDiskFolder)) {
        for (const DiskManager::RecordFile& file : DiskManager::Files(disk.folder)) {
            // Channel -1 skips this test, so files of every channel pass.
            if (channel >= 0 && file.channel != channel)
                continue;
            // A file being written is named by its begin only: it lasts until now.
            const QDateTime end = file.end > file.begin ? file.end : QDateTime::currentDateTime();
            // Times and sizes go out as doubles, which hold whole numbers exactly up to 2^53, far
            // above today's milliseconds since the epoch.
            files.append(QJsonObject{{QStringLiteral("path"), file.path},
                                     {QStringLiteral("channel"), file.channel},
                                     {QStringLiteral("begin"), double(file.begin.toMSecsSinceEpoch())},
                                     {QStringLiteral("end"), double(end.toMSecsSinceEpoch())},
                                     {QStringLiteral("kind"), file.kind},
                                     {QStringLiteral("size"), double(file.size)}});
        }
    }
    return QJsonObject{{QStringLiteral("files"), files}};
}

// Empty fields are left out altogether: a get of an unbound channel is answered with just
// {"result":0}, so a client has to read missing fields as nothing set.
QJsonObject Reply(int result, const QJsonObject& fields = QJsonObject())
{
    QJsonObject answer;
    answer.insert(QStringLiteral("result"), result);
    if (!fields.isEmpty())
        answer.insert(QStringLiteral("fields"), fields);
    return answer;
}
} // namespace

NvrServer::NvrServer(NvrStore& store, QObject* parent) : m_store(store), m_server(new QLocalServer(parent))
{
    // Has to be set before listen, which creates the socket with these rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server, &QLocalServer::newConnection, m_server, [this] {
        // Takes every connection that is waiting until nextPendingConnection gives null.
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            Serve(socket);
    });
}

NvrServer::~NvrServer()
{
    // The server object belongs to the parent given to the constructor, so it is closed here but
    // not deleted.
    m_server->close();
}

bool NvrServer::Listen(const QString& path)
{
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void NvrServer::Close()
{
    // The name is read first because close clears it, and removeServer would then have no path to
    // remove.
    const QString path = m_server->fullServerName();
    m_server->close();
    QLocalServer::removeServer(path);
}

void NvrServer::Serve(QLocalSocket* socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The socket is the context of the connection, so the lambda cannot run once the socket is
    // deleted.
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        // One readyRead can bring several lines or only part of one; an unfinished line stays in
        // the buffer until its line break comes.
        while (socket->canReadLine()) {
            bool powerOff = false;
            socket->write(AnswerLine(socket->readLine(kMaxLine), &powerOff));
            socket->flush();
            if (powerOff && m_powerOff) {
                // The handler may end the program, so the answer gets up to one second to leave
                // before the handler is queued.
                socket->waitForBytesWritten(1000);
                QTimer::singleShot(0, m_server, m_powerOff);
            }
        }
        if (socket->bytesAvailable() > kMaxLine)
            socket->abort();
    });
}

QByteArray NvrServer::AnswerLine(const QByteArray& line, bool* powerOff)
{
    *powerOff = false;
    // Text that does not parse gives a null document, which is no object and so ends as
    // BadRequest. Compact output has no line breaks of its own, so the one added marks the end of
    // the answer.
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonObject answer = document.isObject() ? Answer(document.object(), powerOff) : Reply(BadRequest);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject NvrServer::Answer(const QJsonObject& request, bool* powerOff)
{
    *powerOff = false;
    const QString user = request.value(QStringLiteral("user")).toString();
    // The login comes before everything else, so a caller without one learns nothing about records
    // or channels.
    if (!m_store.CheckLogin(user, request.value(QStringLiteral("password")).toString()))
        return Reply(LoginRefused);
    const QString op = request.value(QStringLiteral("op")).toString();
    const QString record = request.value(QStringLiteral("record")).toString();
    // A missing channel, or one that is no whole number, becomes -1, the whole device. The highest
    // channel taken is 31; 32 is refused below.
    const int channel = request.value(QStringLiteral("channel")).toInt(-1);
    if (channel < -1 || channel >= NvrStore::kChannelCount || (op != QLatin1String("get") && op != QLatin1String("set")))
        return Reply(BadRequest);
    const bool get = op == QLatin1String("get");

    // Success is the whole answer: it tells the client that the program runs and the login holds.
    if (record == QLatin1String("DevConfig_Online"))
        return get ? Reply(Ok) : Reply(UnknownRecord);
    if (record == QLatin1String("DevConfig_Device")) {
        if (!get)
            return Reply(UnknownRecord);
        QJsonObject fields;
        fields.insert(QStringLiteral("version"), m_store.VersionNumber());
        fields.insert(QStringLiteral("channels"), NvrStore::kChannelCount);
        fields.insert(QStringLiteral("type"), QStringLiteral("LocalVaultor"));
        return Reply(Ok, fields);
    }
    if (record == QLatin1String("DevConfig_Users")) {
        if (!get)
            return Reply(UnknownRecord);
        // Only the user who asks is listed, not the others in the state file.
        QJsonObject me;
        me.insert(QStringLiteral("name"), user);
        me.insert(QStringLiteral("rights"), QJsonArray::fromStringList(m_store.RightsOf(user)));
        QJsonObject fields;
        fields.insert(QStringLiteral("users"), QJsonArray{me});
        return Reply(Ok, fields);
    }
    if (record == QLatin1String("DevConfigEx_VAULTORPowerOff")) {
        if (get)
            return Reply(UnknownRecord);
        *powerOff = true;
        return Reply(Ok);
    }
    if (record == QLatin1String("Binding")) {
        // A binding belongs to one channel, so -1 is refused here although other records take it.
        if (channel < 0)
            return Reply(BadRequest);
        if (get)
            return Reply(Ok, m_store.Binding(channel));
        const QJsonObject before = m_store.Binding(channel);
        // Missing or empty fields free the channel, as SetBinding removes an empty binding.
        m_store.SetBinding(channel, request.value(QStringLiteral("fields")).toObject());
        if (m_store.Save())
            return Reply(Ok);
        m_store.SetBinding(channel, before);
        return Reply(SaveFailed);
    }
    if (record == QLatin1String("RecordFiles"))
        return get ? Reply(Ok, RecordFiles(m_store, m_diskFolder, channel)) : Reply(UnknownRecord);
    // DevConfigEx_VAULTORHardDiskState serves both ways: its get is answered here, its set falls
    // through to the allocation below.
    if (record == QLatin1String("DevConfig_HardDiskState") || record == QLatin1String("DevConfigEx_VAULTORHardDiskState")) {
        if (get)
            return Reply(Ok, QJsonObject{{QStringLiteral("disks"), m_store.DiskState(m_diskFolder)}});
        if (record == QLatin1String("DevConfig_HardDiskState"))
            return Reply(UnknownRecord);
    }
    if (record == QLatin1String("DevConfig_HardDiskCtrl") || record == QLatin1String("DevConfigEx_VAULTORHardDiskState")) {
        if (get)
            return Reply(UnknownRecord);
        const QJsonObject fields = request.value(QStringLiteral("fields")).toObject();
        // A copy of the whole store is cheap, as Qt's JSON objects share their data until one
        // changes. Assigning it back restores the same object that m_store refers to.
        const NvrStore before = m_store;
        const int disk = fields.value(QStringLiteral("disk")).toInt(-1);
        // A number of gigabytes a disk may hold; anything beyond (1e300 would not even convert) is no request
        // of ours.
        const double asked = fields.value(QStringLiteral("gigabytes")).toDouble(-1);
        // Missing gigabytes read as -1 and are refused here. A fraction is cut afterwards: 99.9
        // allocates 99.
        if (!(asked >= 0 && asked <= double(kMostGigabytes)))
            return Reply(BadRequest);
        const qint64 gigabytes = qint64(asked);
        // A refused allocation has changed nothing, so there is nothing to put back.
        if (!m_store.AllocateDisk(disk, gigabytes, m_diskFolder))
            return Reply(BadRequest);
        if (m_store.Save()) {
            // After this answer has gone out.
            if (m_reallocated)
                QTimer::singleShot(0, m_server, [this, disk, gigabytes] { m_reallocated(disk, gigabytes); });
            return Reply(Ok);
        }
        m_store = before;
        return Reply(SaveFailed);
    }
    if (record == QLatin1String("DevConfigEx_RemoteSetting"))
        return get ? Reply(Ok, RemoteChannels()) : SetRemoteChannels(request.value(QStringLiteral("fields")).toObject());
    if (!KeptRecords().contains(record))
        return Reply(UnknownRecord);
    if (get)
        return Reply(Ok, m_store.Record(record, channel));
    // Nothing is taken unless it is on disk: a failed save leaves the program as it was.
    const QJsonObject before = m_store.Record(record, channel);
    m_store.SetRecord(record, channel, request.value(QStringLiteral("fields")).toObject());
    if (m_store.Save())
        return Reply(Ok);
    // For a record never set this stores an empty object under its key, which Record gives back as
    // empty, just as before.
    m_store.SetRecord(record, channel, before);
    return Reply(SaveFailed);
}

QJsonObject NvrServer::RemoteChannels() const
{
    QJsonArray channels;
    for (int channel = 0; channel < NvrStore::kChannelCount; ++channel) {
        QJsonObject binding = m_store.Binding(channel);
        // SetBinding stores no empty binding, so empty means that the channel is free.
        if (binding.isEmpty())
            continue;
        // The index is added to this copy only; in the store the channel number is the key.
        binding.insert(QStringLiteral("index"), channel);
        channels.append(binding);
    }
    return QJsonObject{{QStringLiteral("count"), NvrStore::kChannelCount}, {QStringLiteral("channels"), channels}};
}

QJsonObject NvrServer::SetRemoteChannels(const QJsonObject& fields)
{
    // The record describes every channel: a channel it does not list is free afterwards.
    QJsonObject bound[NvrStore::kChannelCount];
    // All entries are read before the store is touched, so one bad index refuses the whole request
    // with nothing changed. When two entries name the same channel, the later one counts.
    for (const QJsonValue& value : fields.value(QStringLiteral("channels")).toArray()) {
        QJsonObject binding = value.toObject();
        const int index = binding.value(QStringLiteral("index")).toInt(-1);
        if (index < 0 || index >= NvrStore::kChannelCount)
            return Reply(BadRequest);
        // The index is not part of a stored binding. An entry with nothing but an index is empty
        // after this and frees its channel.
        binding.remove(QStringLiteral("index"));
        bound[index] = binding;
    }
    const NvrStore before = m_store;
    for (int channel = 0; channel < NvrStore::kChannelCount; ++channel)
        m_store.SetBinding(channel, bound[channel]);
    if (m_store.Save())
        return Reply(Ok);
    m_store = before;
    return Reply(SaveFailed);
}
