/*
 * Keeps the link plans in m_plans and mirrors them to an XML file. The constructor loads the file
 * once; afterwards reads are answered from memory, and SetLinkPlan and RemoveDevice change the
 * list first and then write it out through Save. In the file, a FishLink element holds Ball
 * elements, which hold Point elements. Queries filter out speed domes whose device is not known at
 * that moment, but leave them in the stored list.
 */
#include "Fisheye/qfishlinkcfgmanage.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "os/oswholefile.h"

namespace {

// Every save writes this root: a file with another one is not the link plans, and neither the start nor
// the exit may take it for them (read as no plans, or copied over the good backup copy).
[[maybe_unused]] const bool s_fishLinkRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("fishlink.xml"), [] {
        Facetta::VudeveFun::ConfigFileRule rule;
        rule.xmlRoot = QStringLiteral("FishLinkList");
        return rule;
    }());

// A missing attribute, text that is not a number and a value out of range all give 0, so one bad
// number does not stop the load.
int32_t ReadInt(const QXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

// The device number is the part before the first '$': "12$1$0$3" gives 12. An empty or non-numeric
// first part gives 0.
int64_t DeviceOf(const QString& channelId)
{
    return channelId.split(QLatin1Char('$')).first().toLongLong();
}

} // namespace

QFishLinkCFGManage::QFishLinkCFGManage(QObject* parent) : QObject(parent)
{
    // The result is not needed: without a readable file the store simply starts with no plans.
    Load(FilePath());
}

QString QFishLinkCFGManage::FilePath()
{
    return GetConfigDirectory() + QStringLiteral("/fishlink.xml");
}

// Adds to m_plans without clearing it, so loading the same file twice would store each plan twice.
// True means that the file could be opened, even if its XML turned out to be broken.
bool QFishLinkCFGManage::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // A malformed file keeps what was read before the fault, the plan and speed dome being read included.
    FishLinkInfo_t plan;
    FishBallInfo_t ball;
    bool inPlan = false;
    bool inBall = false;
    // The flag makes closing repeatable: the ball is added once, and a further call does nothing.
    auto closeBall = [&] {
        if (inBall)
            plan.balls << ball;
        inBall = false;
    };
    // The open ball has to go into the plan first, because the plan is copied into m_plans and a
    // ball added later would be lost.
    auto closePlan = [&] {
        closeBall();
        if (inPlan)
            m_plans << plan;
        inPlan = false;
    };
    // readNextStartElement returns false at the end of the enclosing element and also on an error,
    // so the loops need hasError to tell the two apart.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("FishLinkList")) {
            // Unknown elements are skipped with all their content. Without the skip, the reader
            // would descend into them and take their children for this level.
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("FishLink")) {
                xml.skipCurrentElement();
                continue;
            }
            // The same variable serves every plan, so it is reset here; otherwise the balls of the
            // previous plan would carry over.
            plan = FishLinkInfo_t();
            plan.id = xml.attributes().value(QLatin1String("id")).toString();
            inPlan = true;
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("Ball")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes attributes = xml.attributes();
                ball = FishBallInfo_t();
                ball.id = attributes.value(QLatin1String("id")).toString();
                // Only the exact text "1" enables it; a missing attribute or "true" counts as off.
                ball.ptzenable = attributes.value(QLatin1String("ptzenable")) == QLatin1String("1");
                ball.ptzx = ReadInt(attributes, "ptzx");
                ball.ptzy = ReadInt(attributes, "ptzy");
                ball.ptzz = ReadInt(attributes, "ptzz");
                inBall = true;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("Point")) {
                        const QXmlStreamAttributes p = xml.attributes();
                        ball.points << FishLinkPoint_t{ReadInt(p, "fx"), ReadInt(p, "fy"), ReadInt(p, "bx"),
                                                       ReadInt(p, "by"), ReadInt(p, "bz")};
                    }
                    // Moves past the end tag of the element, Point or not. Otherwise the next call
                    // would stop at that end tag and finish the loop after one point.
                    xml.skipCurrentElement();
                }
                // Leaving before closeBall keeps inBall set. If the XML breaks in the second ball
                // of a plan, the first is already in plan.balls and the final closePlan adds the
                // second with the points read so far.
                if (xml.hasError())
                    break;
                closeBall();
            }
            if (xml.hasError())
                break;
            closePlan();
        }
        if (xml.hasError())
            break;
    }
    // Has work to do only after a fault; when the file was read to its end, both flags are already
    // false.
    closePlan();
    return true;
}

// Writes the whole list in its current order, using the same element and attribute names that Load
// reads, so the two must be changed together.
bool QFishLinkCFGManage::Save(const QString& path)
{
    Os::WholeFile file(path);
    if (!file.Open())
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("FishLinkList"));
    for (const FishLinkInfo_t& plan : m_plans) {
        // A plan without speed domes stays in memory but is not written, so it is gone after the
        // next start.
        if (plan.balls.isEmpty())
            continue;
        xml.writeStartElement(QStringLiteral("FishLink"));
        xml.writeAttribute(QStringLiteral("id"), plan.id);
        for (const FishBallInfo_t& ball : plan.balls) {
            xml.writeStartElement(QStringLiteral("Ball"));
            xml.writeAttribute(QStringLiteral("id"), ball.id);
            xml.writeAttribute(QStringLiteral("ptzenable"), ball.ptzenable ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("ptzx"), QString::number(ball.ptzx));
            xml.writeAttribute(QStringLiteral("ptzy"), QString::number(ball.ptzy));
            xml.writeAttribute(QStringLiteral("ptzz"), QString::number(ball.ptzz));
            for (const FishLinkPoint_t& point : ball.points) {
                xml.writeEmptyElement(QStringLiteral("Point"));
                xml.writeAttribute(QStringLiteral("fx"), QString::number(point.fx));
                xml.writeAttribute(QStringLiteral("fy"), QString::number(point.fy));
                xml.writeAttribute(QStringLiteral("bx"), QString::number(point.bx));
                xml.writeAttribute(QStringLiteral("by"), QString::number(point.by));
                xml.writeAttribute(QStringLiteral("bz"), QString::number(point.bz));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Commit is reached only if the XML writer met no error, so output that failed halfway is not
    // committed.
    return !xml.hasError() && file.Commit();
}

bool QFishLinkCFGManage::IsUsableBall(const QString& ballId)
{
    // An identifier needs at least four parts separated by '$': "7$1$0" has three and is refused
    // before the device manager is asked.
    if (ballId.split(QLatin1Char('$')).size() < 4)
        return false;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::LogicDeviceInfo info;
    // A result of 0 from GetDeviceInfo means the device was found. Without a device manager no
    // speed dome counts as usable.
    return devices != nullptr && devices->GetDeviceInfo(DeviceOf(ballId), info) == 0;
}

bool QFishLinkCFGManage::GetLinkPlan(FishLinkInfo_t& plan)
{
    // Only plan.id is input; whatever the caller had in balls is dropped, also when no stored plan
    // matches.
    plan.balls.clear();
    for (const FishLinkInfo_t& stored : m_plans) {
        if (stored.id != plan.id)
            continue;
        for (const FishBallInfo_t& ball : stored.balls) {
            if (IsUsableBall(ball.id))
                plan.balls << ball;
        }
        // The first plan with the id decides, as in SetLinkPlan and HasValidLinkPlan, so a
        // duplicate further down has no effect.
        break;
    }
    return true;
}

bool QFishLinkCFGManage::SetLinkPlan(const FishLinkInfo_t& plan)
{
    bool found = false;
    for (FishLinkInfo_t& stored : m_plans) {
        if (stored.id == plan.id) {
            stored.balls = plan.balls;
            found = true;
            break;
        }
    }
    if (!found)
        m_plans << plan;
    // The list in memory is already changed at this point and stays so even when the save fails
    // and false is returned.
    return Save(FilePath());
}

bool QFishLinkCFGManage::HasValidLinkPlan(const QString& fisheyeChannelId)
{
    for (const FishLinkInfo_t& stored : m_plans) {
        if (stored.id != fisheyeChannelId)
            continue;
        for (const FishBallInfo_t& ball : stored.balls) {
            // One usable speed dome is enough, so the search stops at the first.
            if (IsUsableBall(ball.id))
                return true;
        }
        return false;
    }
    return false;
}

void QFishLinkCFGManage::RemoveDevice(int64_t deviceId)
{
    bool changed = false;
    // Runs backwards because removeAt shifts later entries down: after removing index 2, the old
    // index 3 becomes 2, but it has already been checked.
    for (int i = m_plans.size() - 1; i >= 0; --i) {
        // The deleted device is the plan's own fisheye, so the plan goes with all its speed domes
        // and they need no separate check.
        if (DeviceOf(m_plans.at(i).id) == deviceId) {
            m_plans.removeAt(i);
            changed = true;
            continue;
        }
        // Every dome of the device goes: a dome left behind would name a device that no longer exists.
        QList<FishBallInfo_t>& balls = m_plans[i].balls;
        for (int k = balls.size() - 1; k >= 0; --k) {
            if (DeviceOf(balls.at(k).id) == deviceId) {
                balls.removeAt(k);
                changed = true;
            }
        }
    }
    // Writes once after all removals, and not at all if the device appeared in no plan.
    if (changed)
        Save(FilePath());
}
