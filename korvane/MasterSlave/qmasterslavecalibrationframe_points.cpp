// The point table and the point markers the calibration dialogs share.
#include "MasterSlave/qmasterslavecalibrationframe.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QTableWidget>

#include "MasterSlave/qmasterslavecoverwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kMarkerHalf = 17;
// Set on entries of the dome selector, whereas kDomePointRole is set on table items, so the equal
// numbers never meet on one item.
constexpr int kListFlagRole = Qt::UserRole + 1;
// The point a dome item shows.
constexpr int kDomePointRole = Qt::UserRole + 1;
constexpr int kPictureMax = 8191;

enum PointColumn { ColumnNumber = 0, ColumnMaster, ColumnDome, ColumnOperation };

bool OutOfPicture(int x, int y)
{
    // Both ends are inclusive: 0 and 8191 pass, -1 and 8192 do not.
    return x < 0 || x > kPictureMax || y < 0 || y > kPictureMax;
}

} // namespace

// Rows above the given one keep their numbers. After row index 2 is removed, the row that showed 4
// has moved up to index 2 and is rewritten as 3.
void QMasterSlaveCalibrationFrame::RenumberRows(int from)
{
    for (int row = from; row < m_ui.tableWidget->rowCount(); ++row) {
        if (QTableWidgetItem* number = m_ui.tableWidget->item(row, ColumnNumber))
            number->setText(QString::number(row + 1));
    }
}

void QMasterSlaveCalibrationFrame::SetCurrentListFlag(bool flag)
{
    // The mark goes to the dome whose rows the table holds: while the operator switches domes the selector
    // already shows the next one, and the previous dome's pending point is dropped then.
    if (m_strSlaveId.isEmpty()) {
        // With no dome loaded into the table, the mark falls back to the selected entry; an empty
        // selector has index -1 and is left alone.
        const int current = m_ui.comboBox->currentIndex();
        if (current >= 0)
            m_ui.comboBox->setItemData(current, flag, kListFlagRole);
        return;
    }
    const QByteArray slave = m_strSlaveId.toUtf8();
    // The loop does not stop at the first match, so each entry carrying this dome's id gets the
    // same mark.
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        if (m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray() == slave)
            m_ui.comboBox->setItemData(i, flag, kListFlagRole);
    }
}

// The button is handed back separately because SettlePendingPair uses it as the key that leads
// from a click to its two table items.
QWidget* QMasterSlaveCalibrationFrame::DeleteButtonCell(PixmapButtonEx** button)
{
    auto* cell = new QWidget(m_ui.tableWidget);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    *button = DeleteButton(cell);
    connect(*button, &QPushButton::clicked, this, &QMasterSlaveCalibrationFrame::OnDeleteLinkPoint);
    layout->addWidget(*button);
    layout->addStretch();
    return cell;
}

void QMasterSlaveCalibrationFrame::ClearPointTable()
{
    // Dropping the current cell first keeps Qt from moving the selection to a neighbouring row
    // each time a row is removed.
    m_ui.tableWidget->setCurrentItem(nullptr);
    while (m_ui.tableWidget->rowCount() > 0)
        m_ui.tableWidget->removeRow(m_ui.tableWidget->rowCount() - 1);
    // A point that failed its checks was still pending: its row is gone now.
    m_pCurMasterItem = nullptr;
    m_pCurDomeItem = nullptr;
    // The keys are buttons and the values are items that went with the rows, so entries kept here
    // would dangle.
    m_mapDelBtnMaster.clear();
    m_mapDelBtnDome.clear();
    DeleteMarkers();
}

QPoint QMasterSlaveCalibrationFrame::PendingMasterPoint(const QMasterSlaveCoverWidget* marker) const
{
    return PicturePoint(m_ui.m_pWidget, marker->GetCoordinatePos());
}

// Builds one pending point: an item and an editable marker per pane, then the row that joins them.
// The two item members stay set until SettlePendingPair or DropPendingPair ends the pending state,
// and both of those dereference them.
void QMasterSlaveCalibrationFrame::AddPendingPair(int colour, int maxPoints, QMasterSlaveCoverWidget** masterMarker,
                                                  QMasterSlaveCoverWidget** domeMarker)
{
    struct Side
    {
        QRealPlayCtrl* pane;
        QTableWidgetItem** item;
        QMap<QTableWidgetItem*, QMasterSlaveCoverWidget*>* markers;
        QMasterSlaveCoverWidget** marker;
        bool master;
    };
    // The entries hold addresses of the members and of the caller's pointers, so one loop fills
    // both sides in place.
    const Side sides[] = {
        {m_ui.m_pWidget, &m_pCurMasterItem, &m_mapMasterCover, masterMarker, true},
        {m_ui.widget_ptzview, &m_pCurDomeItem, &m_mapSlaveCover, domeMarker, false},
    };
    for (const Side& side : sides) {
        auto* item = new QTableWidgetItem();
        *side.item = item;
        QMasterSlaveCoverWidget* marker = NewPendingMarker(side.pane, colour);
        connect(marker, &QCalibrationCoverWidget::hasMouseChanged, this, &QMasterSlaveCalibrationFrame::OnHasMouseChange);
        side.markers->insert(item, marker);
        // The master position goes through PicturePoint first, while the dome marker's coordinate
        // is used as it is.
        UpdateItem(item, side.master ? PendingMasterPoint(marker) : marker->GetCoordinatePos(), marker);
        *side.marker = marker;
    }

    QTableWidget* table = m_ui.tableWidget;
    // Taken before the insertion, so it is both the new row's index and the number of earlier
    // points.
    const int r = table->rowCount();
    InsertPointRow(r, m_pCurMasterItem, m_pCurDomeItem);
    table->setCellWidget(r, ColumnOperation, PendingPointCell());

    table->setCurrentItem(m_pCurMasterItem);
    // The colour doubles as the selector index. The flag turns on at r = 2, the third row, which
    // agrees with the rowCount() >= 3 test used after removals.
    if (colour >= 0)
        m_ui.comboBox->setItemData(colour, r >= 2, kListFlagRole);
    // With maxPoints at 8, adding the row at index 7 disables the button; RemovePointPair enables
    // it again.
    if (r >= maxPoints - 1)
        m_ui.pushButton_5->setEnabled(false);
}

// Turns the pending pair into a fixed point. Both pending items must be set, since their row and
// data are used without a null test.
void QMasterSlaveCalibrationFrame::SettlePendingPair(const MasterSlavePoint_t& point, bool stopHover)
{
    QTableWidgetItem* master = m_pCurMasterItem;
    QTableWidgetItem* dome = m_pCurDomeItem;
    PixmapButtonEx* remove = nullptr;
    // The delete button takes the place of the cell that AddPendingPair put in this column.
    m_ui.tableWidget->setCellWidget(master->row(), ColumnOperation, DeleteButtonCell(&remove));
    m_mapDelBtnMaster.insert(remove, master);
    m_mapDelBtnDome.insert(remove, dome);
    dome->setText(QStringLiteral("X%1 Y%2").arg(point.wx).arg(point.wy));
    dome->setData(kDomePointRole, QPoint(point.wx, point.wy));

    for (QMasterSlaveCoverWidget* marker : {m_mapMasterCover.value(master, nullptr), m_mapSlaveCover.value(dome, nullptr)}) {
        if (marker == nullptr)
            continue;
        marker->SetEditable(false);
        if (stopHover)
            disconnect(marker, &QCalibrationCoverWidget::hasMouseChanged, this,
                       &QMasterSlaveCalibrationFrame::OnHasMouseChange);
    }
    m_pCurMasterItem = nullptr;
    m_pCurDomeItem = nullptr;
}

// Frees both markers and the row, and returns the row index so that callers can renumber from it.
// Both items are destroyed with the row, so the caller's pointers are invalid afterwards.
int QMasterSlaveCalibrationFrame::RemovePointPair(QTableWidgetItem* master, QTableWidgetItem* dome)
{
    // Must be read while the item is still in the table.
    const int row = master->row();
    delete m_mapMasterCover.take(master);
    delete m_mapSlaveCover.take(dome);
    m_ui.tableWidget->removeRow(row);
    m_ui.pushButton_5->setEnabled(true);
    return row;
}

// Needs a pending pair. The flag is computed after the removal, so going from three rows to two
// clears it.
void QMasterSlaveCalibrationFrame::DropPendingPair()
{
    const int row = RemovePointPair(m_pCurMasterItem, m_pCurDomeItem);
    m_pCurMasterItem = nullptr;
    m_pCurDomeItem = nullptr;
    SetCurrentListFlag(m_ui.tableWidget->rowCount() >= 3);
    RenumberRows(row);
}

// Returns false, changing nothing, for a sender that is not a registered delete button.
bool QMasterSlaveCalibrationFrame::RemoveDeletedPair(QObject* button, MasterSlavePointPair_t& group)
{
    if (button == nullptr || !m_mapDelBtnMaster.contains(button))
        return false;
    QTableWidgetItem* master = m_mapDelBtnMaster.take(button);
    QTableWidgetItem* dome = m_mapDelBtnDome.take(button);
    const int row = RemovePointPair(master, dome);
    // Row index and position in group.points correspond. A row past the end of the stored points
    // has no entry to erase.
    if (row >= 0 && size_t(row) < group.points.size())
        group.points.erase(group.points.begin() + row);
    SetCurrentListFlag(m_ui.tableWidget->rowCount() >= 3);
    RenumberRows(row);
    return true;
}

// False when the selector lists no dome, even if silent; otherwise silent skips the question and
// anything but Ok counts as a refusal.
bool QMasterSlaveCalibrationFrame::ConfirmClearPoints(bool silent)
{
    if (m_ui.comboBox->count() == 0)
        return false;
    return silent || LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("Delete All Points?"),
                                                          LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
                         LXGUI::LXMessageBox::Ok;
}

QMasterSlaveCalibrationFrame::DomeAnswer QMasterSlaveCalibrationFrame::QueryCurrentDome(int* x, int* y, int* z)
{
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(m_strSlaveId, &deviceId, &channel);
    MeridLogic::IDevice* device = m_services.devices != nullptr ? m_services.devices->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return DomeAnswer::NoDevice;
    // The device is fetched just to learn whether it exists; the request below works from the id
    // and channel. On NoDevice the three outputs keep the caller's values.
    device->Release();
    *x = -1;
    *y = -1;
    *z = -1;
    return AskDomePosition(deviceId, channel, x, y, z) ? DomeAnswer::Answered : DomeAnswer::GivenUp;
}

QMasterSlaveCoverWidget* QMasterSlaveCalibrationFrame::NewPendingMarker(QRealPlayCtrl* pane, int colour)
{
    QMasterSlaveCoverWidget* marker = NewMarker(pane, colour);
    marker->SetEditable(true);
    const QPoint origin = pane->mapToGlobal(QPoint(0, 0));
    // Centres the marker in global coordinates: a 640 by 480 pane gives an offset of 303, 223 from
    // its top left corner.
    marker->MoveCoverTo(origin + QPoint(pane->width() / 2 - kMarkerHalf, pane->height() / 2 - kMarkerHalf));
    marker->raise();
    marker->show();
    return marker;
}

// The table takes ownership of both items, which must not already belong to a table.
void QMasterSlaveCalibrationFrame::InsertPointRow(int row, QTableWidgetItem* master, QTableWidgetItem* dome)
{
    QTableWidget* table = m_ui.tableWidget;
    table->insertRow(row);
    table->setItem(row, ColumnNumber, new QTableWidgetItem(QString::number(row + 1)));
    table->setItem(row, ColumnMaster, master);
    table->setItem(row, ColumnDome, dome);
    table->setItem(row, ColumnOperation, new QTableWidgetItem());
}

MasterSlavePoint_t QMasterSlaveCalibrationFrame::PointOfItems(const QTableWidgetItem* master,
                                                              const QTableWidgetItem* dome, int x, int y, int z,
                                                              uint32_t sensor)
{
    // The text is "x$y", so "120$340" gives 120 and 340. Keeping empty parts holds y in second
    // place when x is blank, and a missing or unreadable part becomes 0.
    const QStringList masterParts = master->data(Qt::UserRole).toString().split(QLatin1Char('$'), Qt::KeepEmptyParts);
    const QStringList domeParts = dome->data(Qt::UserRole).toString().split(QLatin1Char('$'), Qt::KeepEmptyParts);
    MasterSlavePoint_t point;
    point.mx = masterParts.value(0).toInt();
    point.my = masterParts.value(1).toInt();
    point.wx = domeParts.value(0).toInt();
    point.wy = domeParts.value(1).toInt();
    point.sx = x;
    point.sy = y;
    point.sz = z;
    point.sensorID = sensor;
    return point;
}

// Tells the operator about the first failed check and returns false. The dome's picture position
// is tested only when domePicture is set; the master's is tested regardless.
bool QMasterSlaveCalibrationFrame::CheckPoint(const MasterSlavePoint_t& point, bool domePicture)
{
    if (OutOfPicture(point.mx, point.my) || (domePicture && OutOfPicture(point.wx, point.wy))) {
        LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("point out of range!"), LXGUI::LXMessageBox::Ok);
        return false;
    }
    // Zero is accepted. The -1 that QueryCurrentDome presets would be refused if it were passed on
    // as y.
    if (point.sy < 0) {
        LXGUI::LXMessageBox::ShowInformation(this, Tr("Prompt"), Tr("Y value can not be negative,please re-calibration!"),
                                             LXGUI::LXMessageBox::Ok);
        return false;
    }
    return true;
}
