/*
 * Paints one screen tile and offers its context menu. The tile keeps its record in the base
 * class's m_info, here as a full screen record, and the base class handles mouse, resizing and
 * drops. Menu choices change nothing in the tile itself: each slot sends a code and the window id,
 * and the receiver acts on it. Painting and menu both depend on whether the screen is bound and
 * whether it belongs to a fused screen.
 */
#include "TVWall/qwidgetnormalwnd.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedPointer>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "lxgui/lxmenu.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

QWidgetNormalWnd::QWidgetNormalWnd(QWidget* parent) : QWidgetResize(parent) {}

QWidgetNormalWnd::~QWidgetNormalWnd() = default;   // the base deletes the record through its virtual destructor

QTSCREENTSHOW_INFO* QWidgetNormalWnd::ScreenInfo() const
{
    // Through the virtual accessor, so that the canvas sees the record a tile chooses to report.
    return dynamic_cast<QTSCREENTSHOW_INFO*>(GetWndInfo());
}

// Unlike the base version, this copies the whole record, including the fused id when info is
// itself a screen. The old record is deleted before info is read, so info must not point to the
// tile's current record.
void QWidgetNormalWnd::SetWndInfo(const QTWNDINFO_BASE* info)
{
    delete m_info;
    auto* screen = new QTSCREENTSHOW_INFO;
    if (info)
        *screen = *info;
    m_info = screen;
    SetDisplayText(TvWallText(screen->szName));
}

void QWidgetNormalWnd::OnDeleteAction()
{
    emit sgnWndRightMenu(1, m_info ? m_info->nWndId : -1);
}

void QWidgetNormalWnd::OnRenameAction()
{
    emit sgnWndRightMenu(2, m_info ? m_info->nWndId : -1);
}

// Code 3 goes out for both Fuse and Unfuse; the signal does not say which, so the receiver has to
// look at the screen's nCoalitionId.
void QWidgetNormalWnd::OnCombineAction()
{
    emit sgnWndRightMenu(3, m_info ? m_info->nWndId : -1);
}

void QWidgetNormalWnd::OnCancelBind()
{
    emit sgnWndRightMenu(4, m_info ? m_info->nWndId : -1);
}

// Mouse tracking is on, so a member of a fused screen asks for the tip on plain hovering too.
void QWidgetNormalWnd::mouseMoveEvent(QMouseEvent* event)
{
    QWidgetResize::mouseMoveEvent(event);
    const QTSCREENTSHOW_INFO* screen = ScreenInfo();
    if (screen && screen->nCoalitionId != -1)
        emit sgnShowCoalitionTitleTip(screen->nCoalitionId);
}

void QWidgetNormalWnd::paintEvent(QPaintEvent* event)
{
    const QTSCREENTSHOW_INFO* screen = ScreenInfo();
    if (!screen)
        return;
    {
        // This painter must end before the base paints, because the grip opens its own painter and
        // Qt allows one active painter per widget.
        QPainter painter(this);
        const bool selected = screen->bSelected;
        QPen pen(selected ? QColor(221, 221, 221, 200) : QColor(92, 101, 118, 200), 1, Qt::SolidLine,
                 Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(selected ? QColor(0, 0, 0, 90) : QColor(23, 24, 26, 100));
        // The size comes from the record, which the base keeps equal to the tile's geometry. A
        // tile of 120 by 96 gets a rectangle of 118 by 94 starting at (1, 1).
        painter.drawRect(QRect(1, 1, screen->rectWnd.width() - 2, screen->rectWnd.height() - 2));
    }
    QWidgetResize::paintEvent(event);
    // Both parts are needed: a device id without an output does not count as bound.
    const bool bound = screen->szDeviceId[0] != '\0' && screen->nOutput != -1;
    // An unbound member of a fused screen draws its frame but no text.
    if (screen->nCoalitionId == -1 || bound) {
        QRect area = rect();
        // A fused screen reads as one screen: its title runs along its top edge, so the members of the top
        // row keep that band free for it when they show their bindings.
        if (screen->nCoalitionId != -1) {
            // Under any other parent the cast gives null, and the text uses the full tile.
            auto* canvas = qobject_cast<const QtMatrixWidgetCompostition*>(parentWidget());
            const auto fused = canvas ? canvas->FusedScreens().constFind(screen->nCoalitionId)
                                      : QMap<int, QTCONNECTWND_INFO>::const_iterator();
            // With the fused screen's top at 0 and members at 0 and 96, only the first gives up
            // the band; the text is then centred in what remains below it.
            if (canvas && fused != canvas->FusedScreens().constEnd() && fused->rectWnd.top() == screen->rectWnd.top())
                area.setTop(QtMatrixWidgetCompostition::FusedTitleBand(fontMetrics()));
        }
        QPainter painter(this);
        painter.setPen(QPen(QColor(166, 166, 167), 1));
        painter.drawText(area, Qt::AlignCenter, DisplayText());
    }
}

QMenu* QWidgetNormalWnd::CreateContextMenu()
{
    const QTSCREENTSHOW_INFO* screen = ScreenInfo();
    if (!screen)
        return nullptr;
    auto* menu = new LXGUI::LXMenu(this);
    // In bind mode 0 the layout can be edited; in the other modes the only entry is the one that
    // removes a binding.
    if (BindMode() == 0) {
        connect(menu->addAction(tr("Rename")), &QAction::triggered, this, &QWidgetNormalWnd::OnRenameAction);
        connect(menu->addAction(tr("Delete")), &QAction::triggered, this, &QWidgetNormalWnd::OnDeleteAction);
        QAction* combine = menu->addAction(screen->nCoalitionId == -1 ? tr("Fuse") : tr("Unfuse"));
        connect(combine, &QAction::triggered, this, &QWidgetNormalWnd::OnCombineAction);
    } else {
        QAction* cancel = menu->addAction(tr("Cancel Bind"));
        connect(cancel, &QAction::triggered, this, &QWidgetNormalWnd::OnCancelBind);
        bool enabled = screen->szDeviceId[0] != '\0';
        // A decoder's outputs are bound as a whole wall, never taken off one screen.
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        // The id is parsed as 64 bits, matching how SetBinding writes it.
        if (enabled && devices && devices->GetDeviceType(QByteArray(screen->szDeviceId).toLongLong()) == 7)
            enabled = false;
        cancel->setEnabled(enabled);
    }
    return menu;
}

void QWidgetNormalWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is also a child of the tile; deleting it here keeps menus from piling up until the
    // tile goes.
    QScopedPointer<QMenu> menu(CreateContextMenu());
    if (menu)
        menu->exec(event->globalPos());
}
