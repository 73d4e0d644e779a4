#include "orbsdk/orbsdkalarmrulefile.h"

#include <sstream>

#include <QString>
#include <pugixml.hpp>
#include "os/oswholefile.h"

namespace OrbSdk {

bool WriteIvsRuleFile(const std::string& path, const IvsRuleFacts& facts)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("IvsRule");
    root.append_attribute("version") = "1.1";
    root.append_child("DevType").text() = facts.deviceType;
    root.append_child("ChannelNo").text() = facts.channel;
    root.append_child("AlarmType").text() = facts.alarmType;
    pugi::xml_node rules = root.append_child("RuleCount");
    rules.append_attribute("name") = facts.ruleName.c_str();
    rules.append_attribute("count") = 1;
    pugi::xml_node time = root.append_child("NetTime");
    static const char* const names[7] = {"year", "month", "day", "hour", "minute", "second", "millisecond"};
    for (int i = 0; i < 7; ++i)
        time.append_attribute(names[i]) = facts.time[i];
    time.append_attribute("pts") = facts.pts;
    pugi::xml_node objects = root.append_child("Objects");
    objects.append_attribute("count") = 1;
    pugi::xml_node object = objects.append_child("Object");
    object.append_child("SubType").append_attribute("type") = facts.subType.c_str();
    pugi::xml_node rect = object.append_child("Rect");
    rect.append_attribute("left") = facts.box.left;
    rect.append_attribute("top") = facts.box.top;
    rect.append_attribute("right") = facts.box.right;
    rect.append_attribute("bottom") = facts.box.bottom;

    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = text.str();
    return Os::WriteWhole(QString::fromLocal8Bit(path.c_str()), QByteArray(bytes.data(), int(bytes.size())));
}

} // namespace OrbSdk
