#include "MasterSlave/qmasterslaveconfigmanager.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "View/Common/kindnotification.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "os/oswholefile.h"

namespace {

// Every save writes the root, so a file without it (emptied, cut, another file put in its place) is damage:
// judged so, it is set aside and its last-good copy read instead of being rewritten from what little it held.
[[maybe_unused]] const bool s_masterSlaveRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("MasterSlave.xml"), [] {
        Facetta::VudeveFun::ConfigFileRule rule;
        rule.xmlRoot = QStringLiteral("MasterSlaveList");
        return rule;
    }());

int32_t ReadInt(const QXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

std::string ReadText(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toString().toUtf8().toStdString();
}

QString Text(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

bool StoresGroups(uint32_t role)
{
    return role == 1 || role == 5;
}

MasterSlavePoint_t ReadPoint(const QXmlStreamAttributes& a)
{
    MasterSlavePoint_t point;
    point.wx = ReadInt(a, "wx");
    point.wy = ReadInt(a, "wy");
    point.mx = ReadInt(a, "mx");
    point.my = ReadInt(a, "my");
    point.sx = ReadInt(a, "sx");
    point.sy = ReadInt(a, "sy");
    point.sz = ReadInt(a, "sz");
    point.sensorID = uint32_t(ReadInt(a, "sensorID"));
    return point;
}

void WritePoint(QXmlStreamWriter& xml, const MasterSlavePoint_t& point)
{
    xml.writeEmptyElement(QStringLiteral("Point"));
    xml.writeAttribute(QStringLiteral("wx"), QString::number(point.wx));
    xml.writeAttribute(QStringLiteral("wy"), QString::number(point.wy));
    xml.writeAttribute(QStringLiteral("mx"), QString::number(point.mx));
    xml.writeAttribute(QStringLiteral("my"), QString::number(point.my));
    xml.writeAttribute(QStringLiteral("sx"), QString::number(point.sx));
    xml.writeAttribute(QStringLiteral("sy"), QString::number(point.sy));
    xml.writeAttribute(QStringLiteral("sz"), QString::number(point.sz));
    xml.writeAttribute(QStringLiteral("sensorID"), QString::number(point.sensorID));
}

} // namespace

QMasterSlaveConfigManager::QMasterSlaveConfigManager(QObject* parent) : QObject(parent)
{
    Load(FilePath());
}

QString QMasterSlaveConfigManager::FilePath()
{
    return GetConfigFilePath(QStringLiteral("MasterSlave.xml"));
}

bool QMasterSlaveConfigManager::Load(const QString& path)
{
    // A damaged file is set aside and its last-good copy put in its place (the operator is told) before
    // anything is read: what a save writes next is then made from the last good state.
    QFile file(Facetta::VudeveFun::GetHasBackupConfigFileName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QList<MasterSlaveInfo_t> configs;
    MasterSlaveInfo_t config;
    SlaveInfo_t slave;
    MasterSlavePointPair_t group;
    bool inConfig = false, inSlave = false, inGroup = false;
    bool rootRead = false;
    auto closeGroup = [&] {
        if (inGroup)
            slave.groups.push_back(group);
        inGroup = false;
    };
    auto closeSlave = [&] {
        closeGroup();
        if (inSlave)
            config.slaveList.push_back(slave);
        inSlave = false;
    };
    auto closeConfig = [&] {
        closeSlave();
        if (inConfig)
            configs << config;
        inConfig = false;
    };
    while (!xml.hasError() && xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("MasterSlaveList")) {
            xml.skipCurrentElement();
            continue;
        }
        while (!xml.hasError() && xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("MasterSlave")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            config = MasterSlaveInfo_t();
            config.id = ReadText(a, "id");
            config.sn = ReadText(a, "sn");
            config.autoTrack = ReadInt(a, "autoTrack");
            config.trackMinTime = ReadInt(a, "trackMinTime");
            config.trackMaxTime = ReadInt(a, "trackMaxTime");
            config.trackIdleTime = ReadInt(a, "trackIdleTime");
            config.expectMul = ReadInt(a, "expectMul");
            config.engleX = ReadInt(a, "engleX");
            config.engleY = ReadInt(a, "engleY");
            config.wideView = ReadInt(a, "wideView");
            config.role = uint32_t(ReadInt(a, "role"));
            config.scenenum = uint32_t(ReadInt(a, "scenenum"));
            inConfig = true;
            while (!xml.hasError() && xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("Slave")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes s = xml.attributes();
                slave = SlaveInfo_t();
                slave.id = ReadText(s, "id");
                slave.sn = ReadText(s, "sn");
                slave.ip = ReadText(s, "ip");
                slave.preset = ReadInt(s, "preset");
                inSlave = true;
                while (!xml.hasError() && xml.readNextStartElement()) {
                    if (StoresGroups(config.role) && xml.name() == QLatin1String("PointPair")) {
                        group = MasterSlavePointPair_t();
                        group.index = uint32_t(ReadInt(xml.attributes(), "index"));
                        inGroup = true;
                        while (!xml.hasError() && xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("Point"))
                                group.points.push_back(ReadPoint(xml.attributes()));
                            xml.skipCurrentElement();
                        }
                        if (!xml.hasError())
                            closeGroup();
                    } else if (!StoresGroups(config.role) && xml.name() == QLatin1String("Point")) {
                        slave.points.push_back(ReadPoint(xml.attributes()));
                        xml.skipCurrentElement();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                if (!xml.hasError())
                    closeSlave();
            }
            if (!xml.hasError())
                closeConfig();
        }
        rootRead = !xml.hasError();
    }
    // A file that changed under the judgement and ends in a fault before its root closed is not taken in
    // part: saved from, it would lose every configuration after the fault.
    if (!rootRead)
        return false;
    closeConfig();
    m_configs << configs;
    return true;
}

bool QMasterSlaveConfigManager::Save(const QString& path)
{
    Os::WholeFile file(path);
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("MasterSlaveList"));
    for (const MasterSlaveInfo_t& config : m_configs) {
        if (config.slaveList.empty())
            continue;
        xml.writeStartElement(QStringLiteral("MasterSlave"));
        xml.writeAttribute(QStringLiteral("id"), Text(config.id));
        xml.writeAttribute(QStringLiteral("sn"), Text(config.sn));
        xml.writeAttribute(QStringLiteral("autoTrack"), QString::number(uint32_t(config.autoTrack)));
        xml.writeAttribute(QStringLiteral("trackMinTime"), QString::number(config.trackMinTime));
        xml.writeAttribute(QStringLiteral("trackMaxTime"), QString::number(config.trackMaxTime));
        xml.writeAttribute(QStringLiteral("trackIdleTime"), QString::number(config.trackIdleTime));
        xml.writeAttribute(QStringLiteral("expectMul"), QString::number(config.expectMul));
        xml.writeAttribute(QStringLiteral("engleX"), QString::number(config.engleX));
        xml.writeAttribute(QStringLiteral("engleY"), QString::number(config.engleY));
        xml.writeAttribute(QStringLiteral("wideView"), QString::number(config.wideView));
        xml.writeAttribute(QStringLiteral("role"), QString::number(config.role));
        xml.writeAttribute(QStringLiteral("scenenum"), QString::number(config.scenenum));
        for (const SlaveInfo_t& slave : config.slaveList) {
            xml.writeStartElement(QStringLiteral("Slave"));
            xml.writeAttribute(QStringLiteral("id"), Text(slave.id));
            xml.writeAttribute(QStringLiteral("sn"), Text(slave.sn));
            xml.writeAttribute(QStringLiteral("ip"), Text(slave.ip));
            xml.writeAttribute(QStringLiteral("preset"), QString::number(slave.preset));
            if (StoresGroups(config.role)) {
                for (const MasterSlavePointPair_t& group : slave.groups) {
                    xml.writeStartElement(QStringLiteral("PointPair"));
                    xml.writeAttribute(QStringLiteral("index"), QString::number(group.index));
                    for (const MasterSlavePoint_t& point : group.points)
                        WritePoint(xml, point);
                    xml.writeEndElement();
                }
            } else {
                for (const MasterSlavePoint_t& point : slave.points)
                    WritePoint(xml, point);
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && file.Commit();
}

bool QMasterSlaveConfigManager::GetConfig(const std::string& masterChannelId, MasterSlaveInfo_t& info)
{
    for (const MasterSlaveInfo_t& config : m_configs) {
        if (config.id == masterChannelId) {
            info.slaveList.clear();
            info = config;
            return true;
        }
    }
    return false;
}

bool QMasterSlaveConfigManager::SetConfig(const MasterSlaveInfo_t& info)
{
    for (MasterSlaveInfo_t& config : m_configs) {
        if (config.id == info.id) {
            config = info;
            if (info.slaveList.empty())
                return RemoveFirst(info.id);
            return SaveOrTell();
        }
    }
    if (!info.slaveList.empty())
        m_configs << info;
    return SaveOrTell();
}

void QMasterSlaveConfigManager::RemoveConfig(const QString& masterChannelId)
{
    RemoveFirst(masterChannelId.toUtf8().toStdString());
}

bool QMasterSlaveConfigManager::RemoveFirst(const std::string& id)
{
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_configs.at(i).id == id) {
            m_configs.removeAt(i);
            return SaveOrTell();
        }
    }
    return true;
}

bool QMasterSlaveConfigManager::SaveOrTell()
{
    const QString path = FilePath();
    if (Save(path))
        return true;
    // The change holds in memory for this run only: the operator must know it is not kept.
    ShowKindNotification(tr("Prompt"),
                         tr("The master-slave configuration could not be saved to %1. The change applies until "
                            "the client closes; check that the folder can be written and store it again.")
                             .arg(QDir::toNativeSeparators(path)),
                         1);
    return false;
}

bool QMasterSlaveConfigManager::HasValidConfig(const QString& masterChannelId)
{
    const std::string id = masterChannelId.toUtf8().toStdString();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    for (int i = 0; i < m_configs.size();) {
        const MasterSlaveInfo_t& config = m_configs.at(i);
        if (config.id != id || config.slaveList.empty() || config.slaveList.front().id.empty()) {
            ++i;
            continue;
        }
        const QString first = Text(config.slaveList.front().id).split(QLatin1Char('$')).first();
        MeridLogic::LogicDeviceInfo device;
        if (devices != nullptr && devices->GetDeviceInfo(first.toLongLong(), device) == 0)
            return true;
        // The first slave's device is gone: the configuration cannot track any more.
        RemoveConfig(masterChannelId);
    }
    return false;
}
