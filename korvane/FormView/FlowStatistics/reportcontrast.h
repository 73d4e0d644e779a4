#pragma once

#include <list>
#include <string>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class FlowStatisticsQuery;
class QComboBox;
class QLabel;
class QWidget;
namespace LXGUI {
class LXCalendarEx;
class LXSwitchButton;
}

// What both people-counting report pages share of their contrast lines. Texts are translated in the page's
// own context, as the page's own are.

QString PageText(const QWidget* page, const char* source);
// The "Prompt" information box on the page.
void ShowPagePrompt(QWidget* page, const QString& text, int button);

// False, after telling the operator, when the page holds as many contrast queries as it may.
bool ContrastLineFits(QWidget* page, int contrastQueries, bool histogram);

// A page's contrast controls, by the names its own form gives them.
struct ContrastControls
{
    LXGUI::LXSwitchButton* button = nullptr;
    QLabel* caption = nullptr;
    QComboBox* screen = nullptr;
    QWidget* panel = nullptr;
    QComboBox* channelTime = nullptr;
    QComboBox* contrastType = nullptr;
    QWidget* picker = nullptr;
    QWidget* calendar = nullptr;
    // What the contrast panel stands in place of while it is shown.
    QList<QWidget*> covered;
};

// Contrast switched on: the panel for a channel contrast, "All" taken out of the filter with the notice.
void ShowContrastOn(QWidget* page, const ContrastControls& controls, const QString& notice);
// Contrast switched off, its queries gone: the panel and its pickers hidden, the channel type chosen again
// and "All" back in the filter, selected when it was shown before (which redraws). False when the page
// redraws the filter now current itself.
bool ShowContrastOff(QWidget* page, const ContrastControls& controls);

// Opens the channel picker (type 0) or the contrast calendar (type 1) below the period box while the
// contrast is on; true when it opened the calendar.
bool OpenContrastPicker(QWidget* page, int type, const ContrastControls& controls);

// The contrast period picked in the calendar at the hours chosen, shown in the period box whatever comes
// next; false, after telling the operator, when no contrast over it can be made against the main query.
// probeType: the query type whose buckets are counted.
bool TakeContrastPeriod(QWidget* page, const LXGUI::LXCalendarEx* calendar, QComboBox* channelTime, QComboBox* from,
                        QComboBox* to, const FlowStatisticsQuery* main, int contrastQueries, bool histogram,
                        int probeType, QDateTime* start, QDateTime* end);

QStringList ChannelIdList(const std::list<std::string>& channels);
