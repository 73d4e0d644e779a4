#include "ACS/ACSMainControl/acsmenu.h"

#include <QAction>
#include <QCursor>

#include "lxgui/lxmenu.h"

int RunAcsMenu(QWidget* parent, const std::vector<AcsMenuItem>& items)
{
    if (items.empty())
        return 0;
    LXGUI::LXMenu menu(parent);
    for (const AcsMenuItem& item : items) {
        QAction* action = menu.addAction(item.text);
        action->setData(item.code);
        action->setEnabled(item.enabled);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}
