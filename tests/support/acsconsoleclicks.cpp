/*
 * Drives the access control console with simulated mouse clicks, the way a user would. Event
 * picking goes from the tool list to the editor's device tree and then to an event list; arming
 * continues from there with the switch and the save button. The door helpers collect the doors on
 * display by name and press the open button that appears on hover. Steps that depend on the
 * interface catching up wait for a limited time, and failure comes back as false, null or an empty
 * map.
 */
#include "support/acsconsoleclicks.h"

#include <QTreeView>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardbutton.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace AcsConsoleClicks {

bool ClickEntry(ACSMainWidget* frame, const QString& tip)
{
    // The tip must match exactly, and the first match is clicked. True means the click was sent,
    // not that a page has opened.
    LXGUI::LXToolListView* list = frame->GetToolList();
    for (int i = 0; i < list->Count(); ++i) {
        if (list->GetItemToolTip(i) == tip) {
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(i).center());
            return true;
        }
    }
    return false;
}

bool ClickNode(QTreeView* tree, int kind, qint64 id, bool twice)
{
    QModelIndex index;
    // The index is looked up afresh on every poll, because a QModelIndex may go stale when the
    // model changes while events run.
    if (!QTest::qWaitFor([&] { return (index = TreeCheckBox::Shown(tree, kind, id)).isValid(); },
                         KorvaneTest::WaitMs(10000)))
        return false;
    // Scrolling comes first: visualRect is in viewport coordinates, and a row out of view would
    // give a point outside the viewport.
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

QAlarmListItem* TypeItem(QAlarmListItemView* list, int type)
{
    for (QAlarmListItem* item : list->Items()) {
        if (item->GetId() == type)
            return item;
    }
    return nullptr;
}

namespace {
// The event of that type on the channel, from the first of the lists that holds it.
ACSEventSchemeEditor* PickEvent(ACSMainWidget* frame, qint64 channel, int type, bool abnormalToo)
{
    // The channel nodes of the editor's device tree.
    constexpr int kChannelNode = 3;
    // Logs the step that failed and yields the null result, so a failed test tells where the
    // picking stopped.
    const auto failed = [](const char* step) {
        qWarning("picking the event: %s", step);
        return static_cast<ACSEventSchemeEditor*>(nullptr);
    };
    if (!ClickEntry(frame, QStringLiteral("Event")))
        return failed("no Event entry");
    ACSEventSchemeEditor* editor = frame->GetEventSchemePage();
    if (!QTest::qWaitFor([&] { return editor->isVisible() && editor->DeviceTree() != nullptr; },
                         KorvaneTest::WaitMs(5000)))
        return failed("the editor never showed its device tree");
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();
    // Rows under a collapsed parent have no rectangle to click.
    editor->DeviceTree()->expandAll();
    if (!ClickNode(editor->DeviceTree(), kChannelNode, channel, false))
        return failed("the channel never showed in the tree");
    // A disabled widget ignores the mouse, so the clicks below would be lost before the settings
    // open.
    if (!QTest::qWaitFor([&] { return ui.wndSettings->isEnabled(); }, KorvaneTest::WaitMs(5000)))
        return failed("the settings never opened for the channel");
    QTest::mouseClick(ui.btnNormal, Qt::LeftButton);
    QAlarmListItem* item = TypeItem(ui.listNormal, type);
    // The normal list wins when both hold the type. The abnormal one is tried only if the caller
    // allows it, and its button is clicked first so that its items can become visible.
    if (item == nullptr && abnormalToo) {
        QTest::mouseClick(ui.btnAbnormal, Qt::LeftButton);
        item = TypeItem(ui.listAbnormal, type);
    }
    if (!item)
        return failed("no such event");
    if (!QTest::qWaitFor([&] { return item->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return failed("the event never showed");
    QTest::mouseClick(item, Qt::LeftButton);
    return editor;
}
} // namespace

ACSEventSchemeEditor* PickNormalEvent(ACSMainWidget* frame, qint64 channel, int type)
{
    // A type found only in the abnormal list gives null here, whereas PickDoorEvent would find it.
    return PickEvent(frame, channel, type, false);
}

bool ArmNormalEvent(ACSMainWidget* frame, qint64 channel, int type)
{
    ACSEventSchemeEditor* editor = PickNormalEvent(frame, channel, type);
    if (editor == nullptr)
        return false;
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();
    // The button is a toggle: clicking it when it is already on would switch it off before the
    // save.
    if (!ui.btnOpenStatus->isToggled())
        QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    // The answer comes from the scheme manager, not from the button, so true means the saved state
    // has arrived there.
    return QTest::qWaitFor([editor] { return AlarmSchemeManager::GetInstance()->IsAlarmArmed(editor->CurrentKey()); },
                           KorvaneTest::WaitMs(5000));
}

ACSEventSchemeEditor* PickDoorEvent(ACSMainWidget* frame, qint64 channel, int type)
{
    return PickEvent(frame, channel, type, true);
}

QMap<QString, EntranceGuard*> DoorsShown(ACSMainControl* console)
{
    QMap<QString, EntranceGuard*> doors;
    EntranceGuardWidget* host = console->GetDoorView();
    // Only group 0 is read. A missing widget, view or group gives an empty map.
    EntranceGuardGraphics* group = host != nullptr && host->View() != nullptr ? host->View()->GetDoorGroup(0) : nullptr;
    if (group == nullptr)
        return doors;
    for (int i = 0; i < group->GetDoorCount(); ++i)
        if (EntranceGuard* item = group->GetDoorItem(i))
            doors.insert(item->GetName(), item);
    return doors;
}

bool ClickOpenDoor(EntranceGuardWidget* host, EntranceGuard* door)
{
    ACSGraphicsView* view = host->View();
    // Maps the centre of an item through the scene to viewport coordinates. It is evaluated at
    // each use, so the button's place is taken only once the button is visible.
    auto at = [view](QGraphicsItem* item) {
        return view->mapFromScene(item->mapToScene(item->boundingRect().center()));
    };
    // The pointer comes onto the cell from outside it: one still resting on it from an earlier click moves
    // nowhere, and the cell would not know it is hovered.
    QTest::mouseMove(view->viewport(), QPoint(1, 1));
    QTest::mouseMove(view->viewport(), at(door));
    if (!QTest::qWaitFor([door] { return door->OpenButton()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    // Graphics items are not widgets, so the click goes to the viewport, which passes it on to the
    // item at that point. True means it was sent, not that the door has opened.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(door->OpenButton()));
    return true;
}

} // namespace AcsConsoleClicks
