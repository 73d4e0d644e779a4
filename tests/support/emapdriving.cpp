/*
 * Drives the map pages with synthetic mouse, drag and context-menu events and gives back what the
 * client then shows or holds. Menus and dialogs are answered by handlers set up before the click
 * that opens them, because such a click may not return until they close. Results that come later
 * are polled with a time limit, and a failed step ends the helper early with null, false or a
 * default record.
 */
#include "support/emapdriving.h"

#include <memory>

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStandardItem>
#include <QTest>
#include <QTimer>

#include "Emap/addnewmapdlg.h"
#include "Emap/emapeditview.h"
#include "Emap/graphicsitems.h"
#include "Emap/pointitem.h"
#include "Emap/qemapview.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "Emap/qtemapeditdlg.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "meridcomponent/grouptreectrl.h"
#include "qtalclientapp.h"
#include "support/shownnode.h"
#include "support/testdeadline.h"

bool DrawFloorPlan(const QString& path)
{
    // The outer wall spans x 20 to 940 and y 20 to 620. Lines at x 380 and 660 split the part
    // above y 420 into rooms 360, 280 and 280 wide, with the corridor across the 200 below. The
    // label rectangles repeat these numbers, so a moved wall needs its label moved too.
    QImage plan(960, 640, QImage::Format_RGB32);
    plan.fill(QColor(236, 232, 220));
    QPainter painter(&plan);
    painter.setPen(QPen(QColor(70, 70, 80), 6));
    painter.drawRect(20, 20, 920, 600);
    painter.drawLine(380, 20, 380, 420);
    painter.drawLine(20, 420, 940, 420);
    painter.drawLine(660, 20, 660, 420);
    painter.setPen(QColor(90, 90, 100));
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.drawText(QRect(20, 20, 360, 60), Qt::AlignCenter, QStringLiteral("Lobby"));
    painter.drawText(QRect(380, 20, 280, 60), Qt::AlignCenter, QStringLiteral("Office"));
    painter.drawText(QRect(660, 20, 280, 60), Qt::AlignCenter, QStringLiteral("Store"));
    painter.drawText(QRect(20, 420, 920, 60), Qt::AlignCenter, QStringLiteral("Corridor"));
    // The painter has to let go of the image before it is saved.
    painter.end();
    return plan.save(path, "PNG");
}

void ChooseInNextMenu(const QString& entry, QStringList* offered)
{
    // Lives on the heap because this function returns before the menu shows. It keeps polling
    // until a popup menu appears, so call this just before the click that opens one, and keep the
    // offered list alive until then.
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, entry, offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        // Stopped before the choice is made: the chosen entry may run a dialog with its own event
        // loop, where another tick would act a second time. The timer is in its own signal here,
        // hence the deferred delete.
        poll->stop();
        poll->deleteLater();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (offered != nullptr)
                *offered << action->text();
            // The text must match exactly, and the first match wins; the loop still runs on so
            // that offered gets every entry.
            if (chosen == nullptr && action->text() == entry)
                chosen = action;
        }
        if (chosen != nullptr)
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poll->start();
}

MeridLogic::EmapInfo_t NewMapOnTree(QAbstractItemView* tree, const QString& name, const QString& picturePath)
{
    const QModelIndex root = tree->model()->index(0, 0);
    if (!root.isValid())
        return MeridLogic::EmapInfo_t();
    // The captures are copies, and the answerer is cleared right after the right click, so the
    // menu and the add-map dialog must both have run within that click.
    LXGUI::LXModalHook::SetDialogAnswerer([name, picturePath](QDialog* shown) {
        auto* dialog = qobject_cast<AddNewMapDLG*>(shown);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        dialog->PictureEdit()->setText(picturePath);
        QTest::keyClicks(dialog->NameEdit(), name);
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return dialog->result();
    });
    ChooseInNextMenu(QStringLiteral("New Map"));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, tree->visualRect(root).center());
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    std::vector<MeridLogic::EmapInfo_t> maps;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // Waits for exactly one map: if the register already held one, the new map would make it 2 and
    // the wait would run out.
    if (devices == nullptr
        || !QTest::qWaitFor([&] { return devices->GetEmapList(maps) == 0 && maps.size() == 1; },
                            KorvaneTest::WaitMs(5000)))
        return MeridLogic::EmapInfo_t();
    return maps.front();
}

QtEmapEditDLG* ShownEmapEditor()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* editor = qobject_cast<QtEmapEditDLG*>(widget);
        if (editor != nullptr && editor->isVisible())
            return editor;
    }
    return nullptr;
}

bool DropTreeNodeOnMap(QtEmapEditDLG* editor, int kind, qint64 id, const QPointF& at)
{
    QStandardItem* node = editor->TreeModel()->GetItem(kind, id);
    if (node == nullptr)
        return false;
    // The caller owns what mimeData returns, while the three drag events only borrow the pointer,
    // so it has to outlive them all.
    std::unique_ptr<QMimeData> data(editor->TreeModel()->mimeData({node->index()}));
    EmapEditView* view = editor->Canvas();
    const QPoint point = view->mapFromScene(at);
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    // A refused enter ends the drag, as Qt sends no move or drop to a widget that did not accept
    // it. The result rests on this event alone.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return true;
}

QEmapView* OpenMapInLiveView(QRealMonitorDlg* page, const QString& mapName)
{
    MeridComponent::GroupTreeCtrl* tree = page->GetRightBar()->GetGroupTree();
    QRealPlayCtrl* video = page->GetPlayCtrl();
    if (video->SetSelectedWnd(0) != 0)
        return nullptr;
    QModelIndex node;
    if (!QTest::qWaitFor([&] { return (node = ShownNode(tree->model(), mapName)).isValid(); }, KorvaneTest::WaitMs(10000)))
        return nullptr;
    tree->scrollTo(node);
    // After scrolling, the point to be clicked must really hit the node; until the tree is laid
    // out, the double click could land on another row.
    if (!QTest::qWaitFor([&] { return tree->indexAt(tree->visualRect(node).center()) == node; }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    WndPlayInfo_t record;
    if (!QTest::qWaitFor([&] { return video->GetWndPlayInfo(0, &record) == 0 && record.pEmapView != nullptr; }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    return record.pEmapView;
}

void RightClickIcon(QGraphicsView* view, graphicsItems* item)
{
    // The icon's centre goes from scene to viewport coordinates; the event carries that position
    // and its global counterpart, which a menu would be placed by.
    const QPoint at = view->mapFromScene(item->Icon()->sceneBoundingRect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}
