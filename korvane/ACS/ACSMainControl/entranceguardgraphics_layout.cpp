#include "entranceguardgraphics.h"

#include <QGraphicsScene>

#include "acsgraphicsview.h"
#include "entranceguard.h"

namespace {

const int kMinViewWidth = 572;
const int kMargin = 10;
const int kRowPitch = 124;  // the cell and the name label below it
const int kDisabledState = 7;

int StateOfCode(DoorType_e code)
{
    switch (code) {
    case DOOR_OPEN_UNMONITORED:
        return 0;
    case DOOR_OPEN_MONITORED:
        return 1;
    case DOOR_CLOSED_MONITORED:
        return 3;
    case DOOR_CLOSED_UNMONITORED:
        return 2;
    case DOOR_OFFLINE_UNMONITORED:
        return 6;
    case DOOR_OFFLINE_MONITORED:
        return 5;
    case DOOR_ENABLE_CHANGED:
        return kDisabledState;
    case DOOR_ALARM:
        return 8;
    default:
        return 1;
    }
}

} // namespace

void EntranceGuardGraphics::OnSceneRectChanged(const QRectF& rect)
{
    if (rect.width() == 0 || !m_view || m_view->width() < kMinViewWidth)
        return;
    setGeometry(QRectF(QPointF(int(rect.x()), int(rect.y())),
                       QPointF(int(rect.x() + rect.width()), int(rect.y() + rect.height()))));

    // The scene height step narrows the rectangle by 10; the columns stay those of the first layout.
    const int width = int(rect.width() - 2 * kMargin);
    if (m_usableWidth != width + kMargin)
        m_usableWidth = width;
    const int columns = m_usableWidth / EntranceGuard::kCellWidth;
    if (columns < 2)
        return;
    const int gap = (int(rect.width()) - 2 * kMargin - columns * EntranceGuard::kCellWidth) / (columns - 1);

    int x = kMargin;
    int y = 24;
    int n = 1;
    for (EntranceGuard* item : qAsConst(m_doorItems)) {
        if (item->GetState() == kDisabledState) {
            // A disabled door takes no cell; left where the group put it, it would cover the first one.
            item->setVisible(false);
            continue;
        }
        if (n == 1)
            y = kMargin;
        if (n % columns == 1 && n > columns) {
            x = kMargin;
            y += kRowPitch;
        }
        item->setGeometry(QRectF(x, y, EntranceGuard::kCellWidth, EntranceGuard::kCellHeight));
        item->setVisible(true);
        x += gap + EntranceGuard::kCellWidth;
        ++n;
    }
    if (!m_doorItems.isEmpty())
        y += kRowPitch;
    emit SignalSetSceneHeight(y);
    update();
}

void EntranceGuardGraphics::OnSetSceneHeight(int iHeight)
{
    if (m_view)
        m_view->SetSceneHeight(iHeight);
}

void EntranceGuardGraphics::OnRefreshScene()
{
    if (!scene())
        return;
    scene()->update();
    OnSceneRectChanged(scene()->sceneRect());
}

void EntranceGuardGraphics::ConnectScene(QGraphicsScene* owner, bool connectIt)
{
    if (connectIt)
        connect(owner, &QGraphicsScene::sceneRectChanged, this, &EntranceGuardGraphics::OnSceneRectChanged,
                Qt::UniqueConnection);
    else
        disconnect(owner, &QGraphicsScene::sceneRectChanged, this, &EntranceGuardGraphics::OnSceneRectChanged);
}

QVariant EntranceGuardGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneChange && scene())
        ConnectScene(scene(), false);
    else if (change == ItemSceneHasChanged && scene())
        ConnectScene(scene(), true);
    return QGraphicsWidget::itemChange(change, value);
}

void EntranceGuardGraphics::ScrollToIndex(int index)
{
    const int columns = m_usableWidth / EntranceGuard::kCellWidth;
    if (m_view && columns > 0)
        m_view->ScrollTo(index / columns * kRowPitch);
}

void EntranceGuardGraphics::SetDoorState(int iNo, int64_t iUniqueID, bool scroll, DoorType_e code)
{
    m_locateActive = false;
    m_locatedDeviceId = 0;
    m_locatedDoorNo = 0;
    const bool locating = code == DOOR_LOCATE;
    m_locateActive = locating;
    const int newState = locating ? -1 : StateOfCode(code);

    int oldState = newState;
    if (!locating) {
        auto found = m_controllers.find(iUniqueID);
        if (found != m_controllers.end()) {
            for (DoorGraphInfo_t& door : found->vecDoors) {
                if (door.iDoorNo == iNo) {
                    oldState = door.iState;
                    door.iState = newState;
                }
            }
        }
    }

    for (int index = 0; index < m_doorItems.size(); ++index) {
        EntranceGuard* item = m_doorItems.at(index);
        const bool match = item->GetDeviceId() == iUniqueID && item->GetDoorNo() == iNo;
        if (match && locating) {
            m_locatedDeviceId = iUniqueID;
            m_locatedDoorNo = iNo;
            item->SetLocated(true);
            if (scroll)
                ScrollToIndex(index);
        } else if (match) {
            item->SetState(newState);
        } else if (locating) {
            item->SetLocated(false);
        }
    }

    if (oldState == kDisabledState || code == DOOR_ENABLE_CHANGED) {
        ClearDoorItems();
        for (int64_t id : qAsConst(m_shownIds))
            emit SignalRefreshACSInfo(id, m_shownAreDevices);
        emit SignalRefreshScene();
    } else {
        update();
    }
}
