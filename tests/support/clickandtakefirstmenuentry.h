#pragma once

#include <functional>

#include <QPoint>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

// What a menu run by its own loop offered, and where it opened.
struct MenuAnswer
{
    bool opened = false;
    QPoint pos;
    QStringList texts;
    QStringList toolTips;
};

// Runs open(), which shows a menu running its own loop; answers the menu from inside that loop with the
// action choose picks (null: the menu is dismissed with Esc).
MenuAnswer AnswerMenuOpenedBy(const std::function<void()>& open, const std::function<QAction*(QMenu*)>& choose);

// Clicks the widget, which opens a menu running its own loop; answers the menu from inside that loop with
// its first entry and gives the tool tips of the entries it offered (empty when no menu opened).
QStringList ClickAndTakeFirstMenuEntry(QWidget* widget);
