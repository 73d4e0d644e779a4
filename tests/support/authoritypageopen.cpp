/*
 * Walks the running client from the access-control module to one entry of the authority menu. Each
 * step needs the object found by the one before it, so the first that is missing ends the walk
 * with null.
 */
#include "support/authoritypageopen.h"

#include <QMenu>

#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "lxgui/lxtoollistview.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/e2eclient.h"

namespace {
// Counted from 0, so 3 is the fourth row of the list.
constexpr int kAuthorityEntry = 3;
} // namespace

QWidget* ChooseAuthorityEntry(const QString& entry)
{
    QContainManager* frame = QContainManager::Existing();
    if (!frame)
        return nullptr;
    frame->OpenModuleByIndex(ACS_MODULE, 0, false);
    // The module's page is the access-control frame.
    auto* main = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (!main)
        return nullptr;
    auto* entries = main->findChild<LXGUI::LXToolListView*>(QStringLiteral("TabList"));
    if (!entries)
        return nullptr;
    const MenuAnswer menu = AnswerMenuOpenedBy(
        [&] {
            // Clicks the middle of the row's rectangle, so the choice follows the list's layout.
            QTest::mouseClick(entries, Qt::LeftButton, Qt::NoModifier, entries->ItemRect(kAuthorityEntry).center());
        },
        [&](QMenu* shown) -> QAction* {
            // The text must match exactly; null means that no action has it.
            for (QAction* action : shown->actions())
                if (action->text() == entry)
                    return action;
            return nullptr;
        });
    return menu.opened ? main : nullptr;
}
