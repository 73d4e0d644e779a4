#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"

#include <QPixmap>
#include <QStackedWidget>
#include <QTableWidget>

#include "MasterSlave/qmasterslavecoverwidget.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kPointRole = Qt::UserRole + 1;
constexpr int kFlagRole = Qt::UserRole + 1;

enum PointColumn { ColumnNumber = 0, ColumnMaster, ColumnSlave, ColumnOperation };

QString PointText(int x, int y)
{
    return QStringLiteral("X%1 Y%2").arg(x).arg(y);
}

// A window's geometry and the rectangle of its video surface.
bool WindowRects(QRealPlayCtrl* pane, QRect* geometry, QRect* surface)
{
    QVideoPlayDlg* area = pane->GetVideoPlayDlg();
    return area != nullptr && area->GetWndGeometry(0, *geometry) && area->GetWndRect(0, *surface);
}

} // namespace

// --- markers ---------------------------------------------------------------------------------------------

bool QMasterSlaveCfgDlgMultiSensor::MasterScreenPoint(const QPoint& point, QPoint* global) const
{
    QRect geometry;
    QRect surface;
    const int left = SceneLeft(m_iCurScene);
    const int right = SceneRight(m_iCurScene);
    // An empty band (the master never told its scenes) or a window without height places nothing.
    if (right == left || !WindowRects(m_ui.m_pWidget, &geometry, &surface) || geometry.height() <= 0)
        return false;
    const double x = 8193.0 * (point.x() - left) / (right - left) - 1;
    const double y = double((qint64(surface.height()) * point.y()) / geometry.height()) +
                     4096.0 * (geometry.height() - surface.height()) / geometry.height();
    const QRect c = m_rcCoordinate;
    const QSize v = m_ui.m_pWidget->size();
    const int px = int((x - c.left()) * v.width() / c.width());
    const int py = int((y - c.top()) * v.height() / c.height());
    *global = m_ui.m_pWidget->mapToGlobal(QPoint(px, py));
    return true;
}

void QMasterSlaveCfgDlgMultiSensor::PlaceMasterMarker(QCalibrationCoverWidget* marker, const QPoint& point) const
{
    QPoint centre;
    if (!MasterScreenPoint(point, &centre))
        return;
    marker->move(centre - QPoint(marker->width() / 2, marker->height() / 2));
    const QRect visible = QRect(marker->pos(), marker->size()) & marker->GetBoundRect();
    marker->SetDisplayRect(QRect(visible.topLeft() - marker->pos(), visible.size()));
}

QPoint QMasterSlaveCfgDlgMultiSensor::CoverToScenePoint(const QCalibrationCoverWidget* cover) const
{
    const QRect c = cover->GetCoordinateRect();
    const QRect b = cover->GetBoundRect();
    const int n = std::max(1, m_iSceneCount);
    if (b.width() <= 0 || b.height() <= 0)
        return QPoint(0, 0);
    const int sw = c.width() / n;
    const QPoint p = cover->pos() + QPoint(cover->width() / 2, cover->height() / 2) - b.topLeft();
    const int y = c.y() + (c.height() * p.y()) / b.height();
    // Every scene maps alike, also those after the fourth.
    const int x = c.x() + sw * m_iCurScene + ((c.width() * p.x()) / n) / b.width();
    return QPoint(x, y);
}

void QMasterSlaveCfgDlgMultiSensor::OnCoverMoved(const QPoint& pos)
{
    auto* marker = qobject_cast<QWidget*>(sender());
    if (marker == nullptr)
        return;
    for (auto it = m_mapMasterCover.begin(); it != m_mapMasterCover.end(); ++it) {
        if (it.value() != marker)
            continue;
        // Back from the zoomed scene to the whole picture: the inverse of placing the marker.
        const double left = SceneLeft(m_iCurScene);
        const double right = SceneRight(m_iCurScene);
        const double c = double(8192 - pos.x()) / (pos.x() + 1);
        const int x = int((right + left * c) / (c + 1));
        QRect geometry;
        QRect surface;
        int y = pos.y();
        if (WindowRects(m_ui.m_pWidget, &geometry, &surface) && surface.height() > 0) {
            const qint64 g = geometry.height();
            y = int((double(pos.y() * g) / 8192.0 - double(g - surface.height()) / 2.0) * 8192.0 / surface.height());
        }
        UpdateItem(it.key(), QPoint(x, y), marker);
        return;
    }
}

void QMasterSlaveCfgDlgMultiSensor::OnCoverMovedPtz(const QPoint& pos)
{
    auto* marker = qobject_cast<QWidget*>(sender());
    if (marker == nullptr)
        return;
    for (auto it = m_mapSlaveCover.begin(); it != m_mapSlaveCover.end(); ++it) {
        if (it.value() != marker)
            continue;
        QRect geometry;
        QRect surface;
        QPoint point = pos;
        if (WindowRects(m_ui.widget_ptzview, &geometry, &surface) && surface.width() > 0 && surface.height() > 0) {
            const double gw = geometry.width();
            const double gh = geometry.height();
            const double x = ((pos.x() * gw) / 8192.0 - (gw - surface.width()) / 2.0) * 8192.0 / surface.width();
            const double y = ((pos.y() * gh) / 8192.0 - (gh - surface.height()) / 2.0) * 8192.0 / surface.height();
            point = QPoint(int(x), int(y));
        }
        UpdateItem(it.key(), point, marker);
        return;
    }
}

// --- the pending point -----------------------------------------------------------------------------------

QPoint QMasterSlaveCfgDlgMultiSensor::PendingMasterPoint(const QMasterSlaveCoverWidget* marker) const
{
    return CoverToScenePoint(marker);
}

void QMasterSlaveCfgDlgMultiSensor::OnAddLinkPoint()
{
    if (!FinishCurPoint(true))
        return;
    if (m_mapMasterCover.size() > kMaxPoints - 1)
        return;
    QMasterSlaveCoverWidget* masterMarker = nullptr;
    QMasterSlaveCoverWidget* domeMarker = nullptr;
    AddPendingPair(m_ui.comboBox->currentIndex(), kMaxPoints, &masterMarker, &domeMarker);
    connect(masterMarker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgMultiSensor::OnCoverMoved);
    connect(domeMarker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgMultiSensor::OnCoverMovedPtz);
    m_ui.pushButton->setEnabled(true);
}





bool QMasterSlaveCfgDlgMultiSensor::ReadyToSave(int points)
{
    const SlaveInfo_t* slave = CurrentSlaveEntry();
    return slave != nullptr && int(slave->groups.size()) == m_iSceneCount - 1 && points >= kMinPoints &&
           points <= kMaxPoints;
}

bool QMasterSlaveCfgDlgMultiSensor::FinishCurPoint(bool accept)
{
    QTableWidgetItem* master = m_pCurMasterItem;
    QTableWidgetItem* slave = m_pCurDomeItem;
    if (master == nullptr || slave == nullptr)
        return true;
    if (!accept) {
        DropPendingPair();
        m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
        return true;
    }

    int x = -1;
    int y = -1;
    int z = -1;
    switch (QueryCurrentDome(&x, &y, &z)) {
    case DomeAnswer::NoDevice:
        m_pCurMasterItem = nullptr;
        m_pCurDomeItem = nullptr;
        UpdateHintText();
        return false;
    case DomeAnswer::GivenUp:
        DropPendingPair();
        m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
        UpdateHintText();
        return false;
    case DomeAnswer::Answered:
        break;
    }

    const MasterSlavePoint_t point = PointOfItems(master, slave, x, y, z, uint32_t(m_iCurScene));
    if (CurrentSlaveEntry() != nullptr) {
        if (!CheckPoint(point, true))
            return false;
        m_curPointPair.index = uint32_t(m_iCurScene);
        m_curPointPair.points.push_back(point);
        const int n = int(m_curPointPair.points.size());
        m_ui.pushButton_next->setEnabled(n >= kMinPoints && n <= kMaxPoints);
        if (ReadyToSave(n)) {
            m_ui.pushButton_next->setEnabled(false);
            SetButtonEnable(Ok, true);
        }
    }

    SettlePendingPair(point, false);
    UpdateHintText();
    return false;
}

void QMasterSlaveCfgDlgMultiSensor::OnLinkPointOK()
{
    FinishCurPoint(true);
}

void QMasterSlaveCfgDlgMultiSensor::OnLinkPointCancel()
{
    FinishCurPoint(false);
}

// --- confirmed points ------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgMultiSensor::OnDeleteLinkPoint()
{
    if (!RemoveDeletedPair(sender(), m_curPointPair))
        return;
    UpdateHintText();
    m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
    const int n = int(m_curPointPair.points.size());
    m_ui.pushButton_next->setEnabled(n > kMinPoints - 1);
    const SlaveInfo_t* entry = CurrentSlaveEntry();
    SetButtonEnable(Ok, entry != nullptr && int(entry->groups.size()) == m_iSceneCount - 1 && n > kMinPoints - 1);
}


void QMasterSlaveCfgDlgMultiSensor::OnClearLinkPoint(bool silent)
{
    if (!ConfirmClearPoints(silent))
        return;
    FinishCurPoint(false);
    ClearPointTable();
    m_ui.pushButton->setEnabled(false);
    SetCurrentListFlag(false);
    if (m_bConfigLoaded) {
        m_iCurScene = 0;
        ShowScene(0);
        if (SlaveInfo_t* slave = CurrentSlaveEntry())
            slave->groups.clear();
        m_ui.pushButton_prev->setEnabled(false);
        m_bConfigLoaded = false;
    }
    m_curPointPair = MasterSlavePointPair_t();
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton_next->setEnabled(false);
    SetButtonEnable(Ok, false);
    UpdateHintText();
}

// --- scenes ----------------------------------------------------------------------------------------------

bool QMasterSlaveCfgDlgMultiSensor::ShowScenePoints()
{
    const SlaveInfo_t* entry = CurrentSlaveEntry();
    if (entry == nullptr)
        return false;
    // A copy: choosing the preset writes it back into the same list.
    const SlaveInfo_t shown = *entry;
    m_ui.pushButton->setText(tr("Expected Rate"));
    m_ui.comboBox_Preset->setCurrentIndex(shown.preset - 1);
    const int colour = m_ui.comboBox->currentIndex();
    QTableWidget* table = m_ui.tableWidget;
    int k = 0;
    if (m_iCurScene >= 0 && size_t(m_iCurScene) < shown.groups.size()) {
        for (const MasterSlavePoint_t& point : shown.groups[size_t(m_iCurScene)].points) {
            if (point.sensorID != uint32_t(m_iCurScene))
                continue;
            auto* master = new QTableWidgetItem(PointText(point.mx, point.my));
            master->setData(kPointRole, QPoint(point.mx, point.my));
            QMasterSlaveCoverWidget* marker = NewMarker(m_ui.m_pWidget, colour);
            if (m_rcCoordinate.contains(QPoint(point.mx, point.my)))
                PlaceMasterMarker(marker, QPoint(point.mx, point.my));
            marker->raise();
            marker->show();
            m_mapMasterCover.insert(master, marker);
            connect(marker, &QCalibrationCoverWidget::moved, this, &QMasterSlaveCfgDlgMultiSensor::OnCoverMoved);
            auto* dome = new QTableWidgetItem(PointText(point.wx, point.wy));
            dome->setData(kPointRole, QPoint(point.wx, point.wy));
            InsertPointRow(k, master, dome);
            ++k;
        }
    }
    if (k > 0)
        table->setCurrentCell(0, ColumnMaster);
    if (m_bConfigLoaded) {
        m_ui.pushButton_5->setEnabled(false);
        m_ui.pushButton_next->setEnabled(true);
    } else {
        m_ui.pushButton_5->setEnabled(k <= kMaxPoints - 1);
        m_ui.pushButton_2->setEnabled(true);
    }
    m_ui.pushButton->setEnabled(k > 0);
    return k > 0;
}

void QMasterSlaveCfgDlgMultiSensor::OnNextScene()
{
    if (m_iCurScene >= m_iSceneCount - 1)
        return;
    FinishCurPoint(true);
    if (m_pCurMasterItem != nullptr)
        return;
    HandOverPointPair();
    ++m_iCurScene;
    ShowScene(m_iCurScene);
    ClearPointTable();
    m_ui.pushButton->setEnabled(true);
    SetButtonEnable(Ok, false);
    const bool stored = ShowScenePoints();
    m_ui.pushButton_5->setEnabled(!stored);
    m_ui.pushButton_2->setEnabled(true);
    m_ui.pushButton_prev->setEnabled(true);
    m_ui.pushButton_next->setEnabled(stored && m_iCurScene < m_iSceneCount - 1);
    UpdateHintText();
}

void QMasterSlaveCfgDlgMultiSensor::OnPrevScene()
{
    if (m_iCurScene <= 0)
        return;
    // The accepted points of the scene being left are dropped, not handed over.
    if (CurrentSlaveEntry() != nullptr)
        m_curPointPair = MasterSlavePointPair_t();
    --m_iCurScene;
    ShowScene(m_iCurScene);
    FinishCurPoint(false);
    ClearPointTable();
    m_ui.pushButton->setEnabled(true);
    SetButtonEnable(Ok, false);
    m_ui.pushButton_prev->setEnabled(m_iCurScene > 0);
    const bool stored = ShowScenePoints();
    m_ui.pushButton_5->setEnabled(!stored);
    m_ui.pushButton_2->setEnabled(true);
    m_ui.pushButton_next->setEnabled(true);
    UpdateHintText();
}

// --- hint ------------------------------------------------------------------------------------------------

void QMasterSlaveCfgDlgMultiSensor::UpdateHintText()
{
    int state = 0;
    if (m_ui.stackedWidget->currentIndex() == 1) {
        const bool pending = m_pCurMasterItem != nullptr && m_pCurDomeItem != nullptr;
        QMasterSlaveCoverWidget* marker = pending ? m_mapMasterCover.value(m_pCurMasterItem, nullptr) : nullptr;
        const int rows = m_ui.tableWidget->rowCount();
        if (pending && (m_ui.m_pWidget->HasMouse() || (marker != nullptr && marker->HasMouse())))
            state = 3;
        else if (rows == 0 || (rows == 1 && pending))
            state = 1;
        else
            state = 2;
    }
    if (state == m_iHintState)
        return;
    m_iHintState = state;
    ShowPointHint(state);
}
