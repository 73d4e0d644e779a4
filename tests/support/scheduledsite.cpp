/*
 * Loads the default site file, changes its schedule in memory and saves the result as SimSite.xml
 * in the folder. An empty path is returned both when the default file cannot be loaded and when
 * the new one cannot be saved.
 */
#include "support/scheduledsite.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <pugixml.hpp>

#include "support/simsitefixture.h"

QString ScheduledSite(const QString& folder, const QList<ScheduledKind>& kinds)
{
    pugi::xml_document site;
    if (!site.load_file(QFile::encodeName(SimSiteFixture::DefaultSitePath()).constData()))
        return QString();
    pugi::xml_node schedule = site.child("SimSite").child("Schedule");
    // Entries to drop are gathered here and removed after the loop, because removing a node would
    // upset the iteration standing on it.
    std::vector<pugi::xml_node> unwanted;
    for (pugi::xml_node event : schedule.children("Event")) {
        const QString kind = QString::fromUtf8(event.attribute("kind").as_string());
        const auto wanted = std::find_if(kinds.begin(), kinds.end(),
                                         [&](const ScheduledKind& candidate) { return candidate.kind == kind; });
        if (wanted == kinds.end()) {
            unwanted.push_back(event);
            continue;
        }
        // A ScheduledKind left at its defaults gives every entry of its kind first 0.2, period 1
        // and duration 0.3; an attribute the entry lacks is added.
        for (const auto& time : {std::make_pair("first", wanted->first), std::make_pair("period", wanted->period),
                                 std::make_pair("duration", wanted->duration)}) {
            pugi::xml_attribute attribute = event.attribute(time.first);
            if (!attribute)
                attribute = event.append_attribute(time.first);
            attribute.set_value(time.second);
        }
    }
    for (const pugi::xml_node& event : unwanted)
        schedule.remove_child(event);
    const QString path = QDir(folder).filePath(QStringLiteral("SimSite.xml"));
    return site.save_file(QFile::encodeName(path).constData()) ? path : QString();
}
