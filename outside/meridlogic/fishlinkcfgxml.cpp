#include "meridlogic/fishlinkcfg.h"

#include <sstream>

#include <pugixml.hpp>

namespace MeridLogic {

std::string FishLinkCfgToXml(const FishLinkCFG_t& config)
{
    pugi::xml_document document;
    pugi::xml_node link = document.append_child("FishLinkConfig");
    link.append_attribute("key") = config.key.c_str();
    for (const FishLinkCFGBall_t& ball : config.balls) {
        pugi::xml_node node = link.append_child("Ball");
        node.append_attribute("key") = ball.key.c_str();
        node.append_attribute("z") = ball.z;
        node.append_attribute("y") = ball.y;
        node.append_attribute("rate") = ball.rateEnabled ? 1 : 0;
        for (const FishLinkCFGPoint_t& point : ball.points) {
            pugi::xml_node p = node.append_child("Point");
            p.append_attribute("fx") = point.fx;
            p.append_attribute("fy") = point.fy;
            p.append_attribute("bx") = point.bx;
            p.append_attribute("by") = point.by;
            p.append_attribute("bz") = point.bz;
        }
    }
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

FishLinkCFG_t FishLinkCfgFromXml(const std::string& xml)
{
    FishLinkCFG_t config;
    pugi::xml_document document;
    if (!document.load_string(("<s>" + xml + "</s>").c_str()))
        return config;
    const pugi::xml_node link = document.child("s").child("FishLinkConfig");
    config.key = link.attribute("key").as_string();
    for (const pugi::xml_node node : link.children("Ball")) {
        FishLinkCFGBall_t ball;
        ball.key = node.attribute("key").as_string();
        ball.z = node.attribute("z").as_int();
        ball.y = node.attribute("y").as_int();
        ball.rateEnabled = node.attribute("rate").as_int() == 1;
        for (const pugi::xml_node p : node.children("Point")) {
            ball.points.push_back(FishLinkCFGPoint_t{p.attribute("fx").as_int(), p.attribute("fy").as_int(),
                                                     p.attribute("bx").as_int(), p.attribute("by").as_int(),
                                                     p.attribute("bz").as_int()});
        }
        config.balls.push_back(std::move(ball));
    }
    return config;
}

} // namespace MeridLogic
