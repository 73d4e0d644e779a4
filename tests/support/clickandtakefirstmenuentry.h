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
    // The chosen entry was reached and taken (false when none was chosen, or it or a submenu on its way was
    // greyed, and the menu was dismissed).
    bool taken = false;
};

// Runs open(), which shows a menu running its own loop; answers the menu from inside that loop with the
// action choose picks (null: the menu is dismissed with Esc). An action of a submenu is reached as the
// operator reaches it: each submenu on its way is opened from its entry, then the action is taken there.
MenuAnswer AnswerMenuOpenedBy(const std::function<void()>& open, const std::function<QAction*(QMenu*)>& choose);

// The action of that text in the menu or, depth first, in one of its submenus; null when none.
QAction* FindMenuEntry(QMenu* menu, const QString& text);

// Clicks the widget, which opens a menu running its own loop; answers the menu from inside that loop with
// its first entry and gives the tool tips of the entries it offered (empty when no menu opened).
QStringList ClickAndTakeFirstMenuEntry(QWidget* widget);
