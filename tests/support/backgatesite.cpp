/*
 * Derives a two-station site file from the default one: it loads the XML, copies the gate
 * station's node, gives the copy its own identity and saves the result under the given folder.
 */
#include "support/backgatesite.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <pugixml.hpp>

#include "support/gatedoorstation.h"
#include "support/simsitefixture.h"

namespace BackGateSite {

QString Write(const QString& folder)
{
    pugi::xml_document site;
    if (!site.load_file(QFile::encodeName(SimSiteFixture::DefaultSitePath()).constData()))
        return QString();
    pugi::xml_node root = site.child("SimSite");
    const pugi::xml_node gate = root.find_child_by_attribute("Device", "serial", GateDoorStation::kStationSerial);
    if (!gate)
        return QString();
    // The copy takes the node's children along, which is why the indoor monitors and cards are
    // removed below.
    pugi::xml_node back = root.insert_copy_after(gate, gate);
    const std::pair<const char*, const char*> values[] = {
        {"name", kBackName}, {"serial", kBackSerial}, {"address", kBackAddress}, {"mac", "3c:ef:8c:10:00:71"},
        {"building", "2"},   {"unit", "1"},           {"code", "8002"},
    };
    // Only attributes the gate station already has are changed, since pugixml ignores set_value on
    // a missing one.
    for (const auto& value : values)
        back.attribute(value.first).set_value(value.second);
    // Looks the child up afresh after each removal, so no removed node is used.
    while (pugi::xml_node monitor = back.child("IndoorMonitor"))
        back.remove_child(monitor);
    while (pugi::xml_node card = back.child("Card"))
        back.remove_child(card);
    const QString path = QDir(folder).filePath(QStringLiteral("SimSite.xml"));
    return site.save_file(QFile::encodeName(path).constData()) ? path : QString();
}

} // namespace BackGateSite
