/*
 * Lets an operator choose the speed domes linked to one fisheye channel and calibrate each dome
 * with points that pair a spot in the fisheye picture with a dome position. Page 0 of the stacked
 * widget edits the list of domes; saving it rebuilds the combo box, and page 1 then calibrates the
 * dome selected there. The table and its markers hold the points of the dome in m_currentChannel,
 * while m_entries keeps the points of the domes already worked on, so the table has to be stored
 * before another dome is loaded. One point at a time may be pending, and FinishLinkPoint has to
 * settle it before the table is read. SaveLinkConfig writes the plan to the local store first and
 * then sends the merged records to the fisheye device.
 */
#include "Fisheye/qfishlinkcfgdialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>

#include "Fisheye/fishpicturespot.h"
#include "Fisheye/qfishcoverwidget.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/ilogicmodules.h"

namespace {

constexpr int kMarkerSize = 35;
// Half of kMarkerSize rounded down, 35 / 2 = 17, so the pixel at offset 17 is the middle of a
// marker with 17 pixels on either side.
constexpr int kMarkerHalf = 17;
// Qt::UserRole of a combo item already holds the channel id, so the flag for enough points goes
// into the next role.
constexpr int kCompleteRole = Qt::UserRole + 1;
// What a fisheye device keeps of speed domes at most.
constexpr int kMaxDeviceRecords = 256;
// The fisheye answers a save within a fraction of a second; one that has not after this never will.
constexpr int kSaveWaitMs = 5000;

// The values are the column indexes of the table. The fisheye, dome and zoom cells keep their raw
// numbers in Qt::UserRole, and TablePoints reads those, not the shown text.
enum PointColumn { ColumnNumber = 0, ColumnFisheye, ColumnDome, ColumnZoom, ColumnOperation };

QString PointText(int x, int y)
{
    return QStringLiteral("X%1 Y%2").arg(x).arg(y);
}

QString DomeText(int x, int y)
{
    return QStringLiteral("X%1 Y%2").arg(x / 10.0, 0, 'f', 1).arg(y / 10.0, 0, 'f', 1);
}

PixmapButtonEx* DeleteButton(QWidget* parent)
{
    auto* button = new PixmapButtonEx(parent);
    // The text is translated in the context of the dialog class, as this function belongs to no
    // class of its own.
    button->setToolTip(QFishLinkCFGDialog::tr("Delete"));
    button->setFixedSize(18, 18);
    button->SetPixmapStrip(QStringLiteral("./Skin/theme1/devmanage/delete.png"), 4);
    return button;
}

} // namespace

// Gives the style sheet colour for a dome's place in the list. PaintColor switches on the same
// index for painted things, so a change to one usually needs the same change in the other. An
// index outside 0 to 2, such as -1 for no selection, gives white.
QString QFishLinkCFGDialog::StyleColor(int n)
{
    switch (n) {
    case 0:
        return QStringLiteral("#00FF96");
    case 1:
        return QStringLiteral("#66FFFF");
    case 2:
        return QStringLiteral("#FF9933");
    default:
        return QStringLiteral("#FFFFFF");
    }
}

QColor QFishLinkCFGDialog::PaintColor(int n)
{
    switch (n) {
    case 0:
        return QColor(6, 255, 150, 255);
    case 1:
        return QColor(102, 255, 255, 255);
    case 2:
        return QColor(255, 153, 51, 255);
    default:
        return QColor(255, 255, 255, 255);
    }
}

QIcon QFishLinkCFGDialog::DomeIcon(int n) const
{
    QPixmap pixmap(21, 21);
    pixmap.fill(PaintColor(n));
    QPainter painter(&pixmap);
    painter.setPen(QColor(100, 100, 100, 255));
    // The four edges meet without sharing a pixel: the left one covers both of its corners, the
    // bottom one starts at x = 1, the right one ends at y = 19 and the top one runs from 19 to 1.
    painter.drawLine(0, 0, 0, 20);
    painter.drawLine(1, 20, 20, 20);
    painter.drawLine(20, 19, 20, 0);
    painter.drawLine(19, 0, 1, 0);
    return QIcon(pixmap);
}

// --- plan page -------------------------------------------------------------------------------------------

QFishLinkCFGDialog::PlanRow QFishLinkCFGDialog::MakePlanRow(int n)
{
    const PlanRow row = PlanRow::Make(m_ui.frame, m_ui.gridLayout, n, tr("Speed Dome:"), SwatchStyle(n),
                                      m_services.devices, m_services.deviceTree);
    // The rows share one slot, which tells them apart by the button that sent the signal.
    connect(row.remove, &QPushButton::clicked, this, &QFishLinkCFGDialog::OnDeleteLinkPlan);
    return row;
}

QString QFishLinkCFGDialog::SwatchStyle(int n)
{
    return QStringLiteral("QFrame{border:1px solid #B5B5B5; background-color:%1}").arg(StyleColor(n));
}

void QFishLinkCFGDialog::PlaceRow(const PlanRow& row, int n)
{
    row.Place(m_ui.gridLayout, n, SwatchStyle(n));
}

void QFishLinkCFGDialog::TakeRowOut(const PlanRow& row)
{
    row.TakeOut(m_ui.gridLayout);
}

void QFishLinkCFGDialog::ClearPlanRows()
{
    // The list holds plain row records whose widgets sit in the grid, so each row has to remove
    // its widgets before the list forgets them.
    for (const PlanRow& row : m_planRows)
        row.Delete(m_ui.gridLayout);
    m_planRows.clear();
}

void QFishLinkCFGDialog::OnAddLinkPlan()
{
    // The add button is hidden when the list is full, but the limit is checked here as well so
    // that the slot holds it by itself.
    if (m_planRows.size() >= kMaxDomes)
        return;
    // The size before the append is the index of the new row, and that index also picks its
    // colour: with two rows present the new one gets 2.
    m_planRows.append(MakePlanRow(m_planRows.size()));
    if (m_planRows.size() > 2)
        m_addButton->hide();
}

// Works only as a slot of a row's remove button, since sender() is compared with the button of
// each row. Called in another way it finds no row and changes nothing.
void QFishLinkCFGDialog::OnDeleteLinkPlan()
{
    int index = -1;
    for (int i = 0; i < m_planRows.size(); ++i) {
        if (m_planRows.at(i).remove == sender())
            index = i;
    }
    if (index < 0)
        return;
    m_planRows.takeAt(index).Delete(m_ui.gridLayout);
    // Rows behind the deleted one move up by one place and take the colour of their new index.
    // Deleting row 0 of three turns rows 1 and 2 into 0 and 1, while the rows before the deleted
    // one stay untouched.
    for (int i = index; i < m_planRows.size(); ++i) {
        TakeRowOut(m_planRows.at(i));
        PlaceRow(m_planRows.at(i), i);
    }
    m_ui.frame->updateGeometry();
    m_addButton->show();
}

void QFishLinkCFGDialog::onSetPlan()
{
    // The selection is taken away before the page changes, which gives OnComboCurrentIndexChanged
    // an index of -1: it stores the dome being calibrated and leaves none loaded.
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.stackedWidget->setCurrentIndex(0);
    SetButtonVisible(Ok, false);
    SetButtonVisible(Other, true);
    ClearPlanRows();
    // The combo holds the plan as last accepted, so the rows are rebuilt from it. The combo keeps
    // its items while the rows are edited; OnSavePlan is what replaces them.
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        PlanRow row = MakePlanRow(i);
        row.picker->SetCurrentChannel(QIcon(QStringLiteral("./Skin/theme1/real/IPCOnline.png")),
                                      m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray(),
                                      m_ui.comboBox->itemText(i));
        m_planRows.append(row);
    }
    m_addButton->setVisible(m_planRows.size() <= 2);
    UpdateTipText();
}

void QFishLinkCFGDialog::OnSavePlan()
{
    if (m_planRows.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please config at least one speed dome."),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    // The whole list is checked before anything is changed. The first row that is empty or repeats
    // an earlier channel gets a tooltip at its picker, and the combo and the entries stay as they
    // were.
    QList<QByteArray> seen;
    for (const PlanRow& row : m_planRows) {
        const QByteArray channel = row.picker->GetCurrentChannel();
        QString problem;
        if (channel.isEmpty())
            problem = tr("Please select a speed dome.");
        else if (seen.contains(channel))
            problem = tr("The speed dome is already in the list.");
        if (!problem.isEmpty()) {
            QToolTip::showText(row.picker->mapToGlobal(QPoint(0, 0)), problem, row.picker);
            return;
        }
        seen.append(channel);
    }

    // A pending point is dropped before the selection goes, so that storing the current dome has
    // nothing left to commit and cannot stop to ask the dome for its position.
    FinishLinkPoint(false);
    // Deselecting comes before clearing because SaveCurrentDome sets the tick on the combo item
    // with the dome's channel, and that item must still exist.
    m_ui.comboBox->setCurrentIndex(-1);
    m_ui.comboBox->clear();
    for (int n = 0; n < m_planRows.size(); ++n) {
        const QString channel = QString::fromUtf8(m_planRows.at(n).picker->GetCurrentChannel());
        const QString text = DisplayName(channel);
        bool complete = false;
        // Points already in m_entries win over the device's record, so going back to the plan page
        // and saving again keeps the work done in this dialog.
        const int entry = EntryIndex(channel);
        if (entry >= 0) {
            complete = m_entries.at(entry).points.size() >= kMinPoints;
        } else {
            // A speed dome new to this plan starts from what the fisheye device knows of it.
            const MeridLogic::FishLinkCFGBall_t* record = DeviceRecordOf(channel);
            if (record != nullptr && !record->points.empty()) {
                FishBallInfo_t seeded;
                seeded.id = channel;
                seeded.points = PointsOf(*record);
                seeded.ptzenable = record->rateEnabled;
                seeded.ptzy = record->y;
                seeded.ptzz = record->z;
                // The entry has to be in the list before addItem runs: adding to an empty combo
                // selects its first item at once, and loading a dome looks up its points in
                // m_entries.
                m_entries.append(seeded);
                complete = seeded.points.size() >= kMinPoints;
            }
        }
        m_ui.comboBox->addItem(DomeIcon(n), text, channel.toUtf8());
        m_ui.comboBox->setItemData(m_ui.comboBox->count() - 1, complete, kCompleteRole);
    }
    m_ui.stackedWidget->setCurrentIndex(1);
    SetButtonVisible(Other, false);
    SetButtonVisible(Ok, true);
    UpdateTipText();
}

void QFishLinkCFGDialog::OnCancelPlan()
{
    // No control of the dialog leads here: the plan page has no cancel of its own.
}

// --- calibration page ------------------------------------------------------------------------------------

int QFishLinkCFGDialog::EntryIndex(const QString& channelId) const
{
    // Returns a position, not a reference, because appending to m_entries can move its elements.
    // Callers take -1 as a dome without stored points.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == channelId)
            return i;
    }
    return -1;
}

void QFishLinkCFGDialog::SetCurrentItemComplete(bool complete)
{
    // The tick belongs to the dome whose rows the table holds. While the operator switches domes the combo
    // already shows the next one, and a pending point given up then must not mark that one.
    if (m_currentChannel.isEmpty()) {
        const int index = m_ui.comboBox->currentIndex();
        if (index >= 0)
            m_ui.comboBox->setItemData(index, complete, kCompleteRole);
        return;
    }
    // The item is found by its channel, not by the current index, which may already point to
    // another dome.
    const QByteArray channel = m_currentChannel.toUtf8();
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        if (m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray() == channel)
            m_ui.comboBox->setItemData(i, complete, kCompleteRole);
    }
}

// Chooses the reference position from the points when none was set. The smallest by that is not
// negative wins; if every by is negative, the one closest to zero does. For -50, 300, 120 it takes
// -50 as the first, then 300 because the held value is negative, then 120 because it is smaller.
// On equal values the earlier point stays, and without points the entry is left unchanged.
void QFishLinkCFGDialog::DeriveExpectedRate(FishBallInfo_t& entry)
{
    bool first = true;
    for (const FishLinkPoint_t& point : entry.points) {
        const bool take = first || (point.by >= 0 && (entry.ptzy < 0 || entry.ptzy > point.by)) ||
                          (point.by < 0 && entry.ptzy < point.by);
        if (take) {
            entry.ptzx = point.bx;
            entry.ptzy = point.by;
            entry.ptzz = point.bz;
            entry.ptzenable = true;
        }
        first = false;
    }
}

// Rebuilds the points from the raw numbers in the cells. A missing item or one without data reads
// as 0, and the dome and zoom cells of a pending row have none yet, so callers settle the pending
// point first.
QList<FishLinkPoint_t> QFishLinkCFGDialog::TablePoints() const
{
    QList<FishLinkPoint_t> points;
    const QTableWidget* table = m_ui.tableWidget;
    auto data = [table](int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item != nullptr ? item->data(Qt::UserRole) : QVariant();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        const QPoint spot = data(row, ColumnFisheye).toPoint();
        const QPoint pos = data(row, ColumnDome).toPoint();
        points.append(FishLinkPoint_t{spot.x(), spot.y(), pos.x(), pos.y(), data(row, ColumnZoom).toInt()});
    }
    return points;
}

// Copies the table and the reference position into the entry of the current dome, creating it if
// needed. m_currentChannel must not be empty, since it becomes the id. The returned reference
// points into m_entries and holds only until that list changes.
FishBallInfo_t& QFishLinkCFGDialog::StoreCurrentDome()
{
    int index = EntryIndex(m_currentChannel);
    if (index < 0) {
        FishBallInfo_t entry;
        entry.id = m_currentChannel;
        m_entries.append(entry);
        index = m_entries.size() - 1;
    }
    FishBallInfo_t& entry = m_entries[index];
    entry.ptzenable = m_rateSet;
    entry.ptzx = m_rateX;
    entry.ptzy = m_rateY;
    entry.ptzz = m_rateZ;
    entry.points = TablePoints();
    // A reference position that was set stays as it is; only an entry without one takes it from
    // its points.
    if (!entry.ptzenable)
        DeriveExpectedRate(entry);
    return entry;
}

void QFishLinkCFGDialog::SaveCurrentDome()
{
    // The commit comes first because it fills in the dome position of the pending row, or removes
    // the row if there is none to get. Only then do the rows match the points to store.
    FinishLinkPoint(true);
    const FishBallInfo_t& entry = StoreCurrentDome();
    for (const Marker& marker : m_markers)
        delete marker.cover;
    m_markers.clear();
    SetCurrentItemComplete(entry.points.size() >= kMinPoints);
}

// Swaps the table from one dome to the next. The index is already the new one while
// m_currentChannel still names the old one, so the old dome is stored first, then the rows,
// markers and buttons are emptied, and only then is the new channel set. An index of -1 ends after
// the emptying.
void QFishLinkCFGDialog::OnComboCurrentIndexChanged(int index)
{
    if (m_steering->Is3DMode() || m_steering->IsRockerMode()) {
        m_steering->ApplyMouseMode(false, m_steering->Is3DMode() ? 1 : 0);
        m_steering->ResetDigitalZoom();
    }
    m_ui.widget_ptzview->CloseAllVideo();

    if (!m_currentChannel.isEmpty())
        SaveCurrentDome();
    m_ui.tableWidget->setRowCount(0);
    for (const Marker& marker : m_markers)
        delete marker.cover;
    m_markers.clear();
    // The map is keyed by buttons that went away with the table rows, so its entries must not
    // outlive them.
    m_deleteButtons.clear();
    m_currentChannel.clear();

    const QString channel = index >= 0 ? QString::fromUtf8(m_ui.comboBox->itemData(index, Qt::UserRole).toByteArray())
                                       : QString();
    if (channel.isEmpty()) {
        m_ui.frame_colorframe->hide();
        UpdateTipText();
        return;
    }
    m_currentChannel = channel;
    m_ui.frame_colorframe->setStyleSheet(SwatchStyle(index));
    m_ui.frame_colorframe->show();
    m_ui.widget_ptzview->GetRealPlayFunction()->SetWndFrameColor(0, PaintColor(index));
    m_rateSet = false;

    const int entry = EntryIndex(channel);
    if (entry >= 0) {
        const FishBallInfo_t& stored = m_entries.at(entry);
        m_rateSet = stored.ptzenable;
        m_rateX = stored.ptzx;
        m_rateY = stored.ptzy;
        m_rateZ = stored.ptzz;
        ShowRateCaption(m_rateSet);
        // Works on its own copy of the list, so the loop that builds rows does not depend on the
        // entry in m_entries.
        const QList<FishLinkPoint_t> points = stored.points;
        for (const FishLinkPoint_t& point : points)
            AddPointRow(point, PaintColor(index));
        const int rows = m_ui.tableWidget->rowCount();
        if (rows > 0)
            m_ui.tableWidget->setCurrentCell(0, ColumnFisheye);
        // The button stays enabled while one more row fits, that is up to kMaxPoints - 1 rows.
        m_ui.pushButton_5->setEnabled(rows <= kMaxPoints - 1);
        m_ui.pushButton->setEnabled(rows >= 1);
    } else {
        m_ui.pushButton->setEnabled(false);
        ShowRateCaption(false);
        m_ui.pushButton_5->setEnabled(true);
    }

    // Set before the video is opened, so that the flag already stands when anything about the dome
    // arrives.
    m_awaitingDomeState = true;
    m_ui.widget_ptzview->OpenVideo(1, channel.toUtf8().constData(), 1, 0, false, false, false, -1, -1);
    UpdateTipText();
}

// Hands the new button back through the pointer. The caller has to enter it in m_deleteButtons
// with its row's fisheye item; OnDeleteLinkPoint ignores a click from a button it does not find
// there.
QWidget* QFishLinkCFGDialog::DeleteButtonCell(PixmapButtonEx** button)
{
    auto* cell = new QWidget(m_ui.tableWidget);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    *button = DeleteButton(cell);
    connect(*button, &QPushButton::clicked, this, &QFishLinkCFGDialog::OnDeleteLinkPoint);
    layout->addWidget(*button);
    layout->addStretch();
    return cell;
}

// Maps a fisheye coordinate to a screen position by the ratio of the picture to the coordinate
// area shown in it. With an area starting at x = 1000 and 4000 wide on a picture 800 wide, x =
// 3000 lands at (3000 - 1000) * 800 / 4000 = 400. An empty area is left alone, as it would mean a
// division by zero.
void QFishLinkCFGDialog::PlaceMarker(QFishCoverWidget* cover, const QPoint& point)
{
    const QRect shown = MarkerCoordinateRect();
    const QRect picture = FisheyeScreenRect();
    // Held in 64 bits so that the products below cannot overflow before the division.
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (shown.width() <= 0 || shown.height() <= 0)
        return;
    const QPoint onPicture(int((point.x() - shown.left()) * w / shown.width()),
                           int((point.y() - shown.top()) * h / shown.height()));
    cover->move(picture.topLeft() + onPicture - QPoint(cover->width() / 2, cover->height() / 2));
    const QRect onScreen(cover->pos(), cover->size());
    // A marker near the border is cut to its bounds, and the rest is given relative to the marker
    // itself. For a 35 pixel marker centred on a left bound of 0 the position is -17, so its
    // display area starts at 17 and is 18 wide.
    const QRect visible = onScreen & cover->GetBoundRect();
    cover->SetDisplayRect(QRect(visible.topLeft() - cover->pos(), visible.size()));
}

// Adds a finished point as a row with its marker and delete button. The fisheye item identifies
// the row in m_markers and m_deleteButtons: unlike a row number, it stays the same when rows above
// are removed.
void QFishLinkCFGDialog::AddPointRow(const FishLinkPoint_t& point, const QColor& color)
{
    const int r = m_ui.tableWidget->rowCount();
    m_ui.tableWidget->insertRow(r);
    m_ui.tableWidget->setItem(r, ColumnNumber, new QTableWidgetItem(QString::number(r + 1)));
    auto* fisheye = new QTableWidgetItem(PointText(point.fx, point.fy));
    fisheye->setData(Qt::UserRole, QPoint(point.fx, point.fy));
    m_ui.tableWidget->setItem(r, ColumnFisheye, fisheye);
    auto* dome = new QTableWidgetItem(DomeText(point.bx, point.by));
    dome->setData(Qt::UserRole, QPoint(point.bx, point.by));
    m_ui.tableWidget->setItem(r, ColumnDome, dome);
    auto* zoom = new QTableWidgetItem(QString::number(point.bz));
    zoom->setData(Qt::UserRole, point.bz);
    m_ui.tableWidget->setItem(r, ColumnZoom, zoom);
    m_ui.tableWidget->setItem(r, ColumnOperation, new QTableWidgetItem());

    auto* cover = new QFishCoverWidget(m_ui.m_pWidget);
    cover->SetColor(color);
    cover->resize(kMarkerSize, kMarkerSize);
    cover->SetCoordinateRect(MarkerCoordinateRect());
    cover->SetBoundRect(FisheyeScreenRect());
    const QPoint spot(point.fx, point.fy);
    // A point outside the visible part gets its marker too, but it is not shown; RefreshMarkers
    // shows it once the view covers the point.
    if (MarkerCoordinateRect().contains(spot)) {
        PlaceMarker(cover, spot);
        cover->raise();
        cover->show();
    }
    m_markers.insert(fisheye, Marker{cover, spot});
    connect(cover, &QFishCoverWidget::moved, this, &QFishLinkCFGDialog::onCoverMoved);

    PixmapButtonEx* remove = nullptr;
    m_ui.tableWidget->setCellWidget(r, ColumnOperation, DeleteButtonCell(&remove));
    m_deleteButtons.insert(remove, fisheye);
}

// Starts a new point with a movable marker in the middle of the picture. The row counts as pending
// until its OK or cancel button, or another action that settles it, calls FinishLinkPoint.
void QFishLinkCFGDialog::onAddLinkPoint()
{
    FinishLinkPoint(true);
    // Read after the earlier point is settled, as a commit that fails removes a row.
    const int r = m_ui.tableWidget->rowCount();
    auto* fisheye = new QTableWidgetItem();
    m_pendingPoint = fisheye;

    auto* cover = new QFishCoverWidget(m_ui.m_pWidget);
    cover->SetColor(PaintColor(m_ui.comboBox->currentIndex()));
    cover->resize(kMarkerSize, kMarkerSize);
    cover->SetCoordinateRect(MarkerCoordinateRect());
    cover->SetEditable(true);
    cover->SetBoundRect(FisheyeScreenRect());
    cover->MoveCoverTo(FisheyeScreenRect().center() - QPoint(kMarkerHalf, kMarkerHalf));
    cover->raise();
    cover->show();
    connect(cover, &QFishCoverWidget::hasMouseChanged, this, &QFishLinkCFGDialog::onHasMouseChange);
    // The start position is read from the marker because the moved signal is connected only
    // further down, once m_markers holds the entry that onCoverMoved searches for.
    const QPoint spot = cover->GetCoordinatePos();
    m_markers.insert(fisheye, Marker{cover, spot});
    fisheye->setData(Qt::UserRole, spot);
    fisheye->setText(PointText(spot.x(), spot.y()));
    connect(cover, &QFishCoverWidget::moved, this, &QFishLinkCFGDialog::onCoverMoved);

    m_ui.tableWidget->insertRow(r);
    m_ui.tableWidget->setItem(r, ColumnNumber, new QTableWidgetItem(QString::number(r + 1)));
    m_ui.tableWidget->setItem(r, ColumnFisheye, fisheye);
    m_ui.tableWidget->setItem(r, ColumnDome, new QTableWidgetItem());
    m_ui.tableWidget->setItem(r, ColumnZoom, new QTableWidgetItem());
    m_ui.tableWidget->setItem(r, ColumnOperation, new QTableWidgetItem());

    auto* cell = new QWidget(m_ui.tableWidget);
    cell->setMinimumWidth(48);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* ok = new PixmapButtonEx(cell);
    ok->setObjectName(QStringLiteral("linkPointOK"));
    ok->setFixedSize(24, 24);
    const QPixmap strip(QStringLiteral("./Skin/theme1/vudeve/ptz.png"));
    if (!strip.isNull()) {
        const QPixmap area = strip.copy(0, 1096, 96, 24);
        // The strip area holds four frames of 24 pixels. The one at 24 serves for the first two
        // pictures, those at 48 and 72 for the next two, and the frame at 0 is not used. If the
        // file cannot be loaded the button simply stays without a picture.
        const QPixmap look = area.copy(24, 0, 24, 24);
        ok->SetPixmaps(look, look, area.copy(48, 0, 24, 24), area.copy(72, 0, 24, 24), QPixmap());
    }
    connect(ok, &QPushButton::clicked, this, &QFishLinkCFGDialog::OnLinkPointOK);
    layout->addWidget(ok);
    PixmapButtonEx* cancel = DeleteButton(cell);
    cancel->setObjectName(QStringLiteral("linkPointCancel"));
    connect(cancel, &QPushButton::clicked, this, &QFishLinkCFGDialog::OnLinkPointCancel);
    layout->addWidget(cancel);
    layout->addStretch();
    m_ui.tableWidget->setCellWidget(r, ColumnOperation, cell);

    m_ui.tableWidget->setCurrentItem(fisheye);
    // r is the row count before the insert, so r >= 2 means at least three rows with the pending
    // one counted in. If the point is dropped later, FinishLinkPoint works the tick out again.
    SetCurrentItemComplete(r >= 2);
    // The same limit as when a dome is loaded, written for the count before the insert: r + 1 rows
    // now exist, and r + 1 <= kMaxPoints - 1 gives r <= kMaxPoints - 2.
    m_ui.pushButton_5->setEnabled(r <= kMaxPoints - 2);
    m_ui.pushButton->setEnabled(true);
}

void QFishLinkCFGDialog::onCoverMoved(const QPoint& pos)
{
    for (auto it = m_markers.begin(); it != m_markers.end(); ++it) {
        if (it->cover != sender())
            continue;
        // The marker's point and the item's data are changed together: RefreshMarkers places from
        // the first, TablePoints stores from the second.
        it->point = pos;
        it.key()->setData(Qt::UserRole, pos);
        it.key()->setText(PointText(pos.x(), pos.y()));
        return;
    }
}

void QFishLinkCFGDialog::RenumberRows(int from)
{
    for (int row = from; row < m_ui.tableWidget->rowCount(); ++row) {
        if (QTableWidgetItem* number = m_ui.tableWidget->item(row, ColumnNumber))
            number->setText(QString::number(row + 1));
    }
}

// Both maps refer to the item, and removing the row destroys it, so they are cleaned first and the
// row number is read before the removal. A caller must not use the item afterwards, and a pending
// point must already be taken out of m_pendingPoint.
void QFishLinkCFGDialog::RemovePointRow(QTableWidgetItem* item)
{
    const auto marker = m_markers.find(item);
    if (marker != m_markers.end()) {
        delete marker->cover;
        m_markers.erase(marker);
    }
    for (auto it = m_deleteButtons.begin(); it != m_deleteButtons.end();) {
        if (it.value() == item)
            it = m_deleteButtons.erase(it);
        else
            ++it;
    }
    const int row = item->row();
    m_ui.tableWidget->removeRow(row);
    RenumberRows(row);
}

// Settles the pending point, if there is one. With commit it asks the dome for its present
// position and turns the row into a finished one, or removes it when no position can be had;
// without commit it removes it at once. The result is true only for a point dropped without
// commit, so a failed commit returns false as well.
bool QFishLinkCFGDialog::FinishLinkPoint(bool commit)
{
    if (m_pendingPoint == nullptr)
        return false;
    QTableWidgetItem* item = m_pendingPoint;
    QFishCoverWidget* cover = m_markers.value(item).cover;
    if (cover != nullptr)
        disconnect(cover, &QFishCoverWidget::hasMouseChanged, this, &QFishLinkCFGDialog::onHasMouseChange);

    bool dropped = false;
    if (commit) {
        qint64 deviceId = 0;
        int channel = 0;
        ParseChannel(m_currentChannel, &deviceId, &channel);
        const int kind = DeviceKind(deviceId);
        bool located = false;
        int x = -1;
        int y = -1;
        int z = -1;
        // A dome whose device is gone has no position to give: the point is given up rather than kept as
        // a position of 0, 0, 0 that would turn the dome somewhere arbitrary.
        if (kind >= 0) {
            // A device of kind 1 is asked with channel -1 in place of the channel taken from the
            // id.
            if (kind == 1)
                channel = -1;
            for (;;) {
                // Reset on each try, so that a failed query leaves no values behind for the next
                // one.
                x = y = z = -1;
                if (GetPtzLocation(deviceId, channel, &x, &y, &z)) {
                    located = true;
                    break;
                }
                const int answer = LXGUI::LXMessageBox::ShowInformation(
                    this, tr("Prompt"),
                    tr("Failed to get the coordinates of the speed dome, click \"OK\" to retry, click \"Cancel\" to "
                       "give up the point."),
                    LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
                if (answer != LXGUI::LXMessageBox::Ok)
                    break;
            }
        }
        // Cleared before the row is changed or removed, because the item may be destroyed below
        // and m_pendingPoint must not keep pointing to it.
        m_pendingPoint = nullptr;
        if (located) {
            if (cover != nullptr)
                cover->SetEditable(false);
            const int row = item->row();
            PixmapButtonEx* remove = nullptr;
            // Replaces the cell with the OK and cancel buttons, so a finished point can only be
            // deleted. The tick needs no update here, as onAddLinkPoint already counted this row.
            m_ui.tableWidget->setCellWidget(row, ColumnOperation, DeleteButtonCell(&remove));
            m_deleteButtons.insert(remove, item);
            QTableWidgetItem* dome = m_ui.tableWidget->item(row, ColumnDome);
            dome->setText(DomeText(x, y));
            dome->setData(Qt::UserRole, QPoint(x, y));
            QTableWidgetItem* zoom = m_ui.tableWidget->item(row, ColumnZoom);
            zoom->setText(QStringLiteral("%1").arg(z));
            zoom->setData(Qt::UserRole, z);
        } else {
            RemovePointRow(item);
            m_ui.pushButton_5->setEnabled(true);
            m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
            SetCurrentItemComplete(m_ui.tableWidget->rowCount() >= kMinPoints);
        }
        UpdateTipText();
    } else {
        m_pendingPoint = nullptr;
        RemovePointRow(item);
        m_ui.pushButton_5->setEnabled(true);
        m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
        SetCurrentItemComplete(m_ui.tableWidget->rowCount() >= kMinPoints);
        dropped = true;
    }
    return dropped;
}

void QFishLinkCFGDialog::OnLinkPointOK()
{
    FinishLinkPoint(true);
}

void QFishLinkCFGDialog::OnLinkPointCancel()
{
    FinishLinkPoint(false);
}

void QFishLinkCFGDialog::OnDeleteLinkPoint()
{
    auto* button = qobject_cast<PixmapButtonEx*>(sender());
    // The cancel button of a pending row is not in this map, as it leads to OnLinkPointCancel
    // instead.
    const auto it = m_deleteButtons.constFind(button);
    if (button == nullptr || it == m_deleteButtons.constEnd())
        return;
    RemovePointRow(it.value());
    m_ui.pushButton_5->setEnabled(true);
    SetCurrentItemComplete(m_ui.tableWidget->rowCount() >= kMinPoints);
    UpdateTipText();
    m_ui.pushButton->setEnabled(m_ui.tableWidget->rowCount() > 0);
}

void QFishLinkCFGDialog::onClearLinkPoint()
{
    // The pending point goes first through its own path, so that m_pendingPoint is null before the
    // rows and their items are destroyed.
    FinishLinkPoint(false);
    m_ui.tableWidget->setCurrentItem(nullptr);
    m_ui.tableWidget->setRowCount(0);
    m_deleteButtons.clear();
    for (const Marker& marker : m_markers)
        delete marker.cover;
    m_markers.clear();
    m_ui.pushButton_5->setEnabled(true);
    m_ui.pushButton->setEnabled(false);
    SetCurrentItemComplete(false);
    UpdateTipText();
}

void QFishLinkCFGDialog::onZoom(const QRect& rect)
{
    // Points are kept in fisheye coordinates, so a zoom changes only where their markers are
    // drawn, not the stored values.
    m_zoomRect = rect;
    RefreshMarkers();
}

// Gives the area of fisheye coordinates that the picture shows at present, worked out from the
// lens circle and the zoom. While window 0 has no play information, the plain zoom rectangle
// stands in.
QRect QFishLinkCFGDialog::MarkerCoordinateRect() const
{
    WndPlayInfo_t info;
    if (m_ui.m_pWidget->GetWndPlayInfo(0, &info) != 0)
        return m_zoomRect;
    return PictureRectInLensSquare(LensCircleOf(m_services.components.render, info.nPlayPort), m_zoomRect);
}

void QFishLinkCFGDialog::RefreshMarkers()
{
    const QRect shown = MarkerCoordinateRect();
    for (const Marker& marker : m_markers) {
        marker.cover->SetCoordinateRect(shown);
        if (shown.contains(marker.point)) {
            marker.cover->show();
            PlaceMarker(marker.cover, marker.point);
        } else {
            marker.cover->hide();
        }
    }
}

// Picks the hint for the present state and changes the label only when the hint differs from the
// last one. The mouse over the picture or the pending marker while a point is pending comes first
// (3); then no point yet or only a pending first one (1); otherwise the calibration page shows 2,
// and the plan page clears the label.
void QFishLinkCFGDialog::UpdateTipText()
{
    int hint = 0;
    if (m_ui.stackedWidget->currentIndex() == 1) {
        const QFishCoverWidget* pending = m_pendingPoint != nullptr ? m_markers.value(m_pendingPoint).cover : nullptr;
        const int rows = m_ui.tableWidget->rowCount();
        if (pending != nullptr && (m_ui.m_pWidget->HasMouse() || pending->HasMouse()))
            hint = 3;
        else if (rows == 0 || (rows == 1 && m_pendingPoint != nullptr))
            hint = 1;
        else
            hint = 2;
    }
    if (hint == m_hintState)
        return;
    m_hintState = hint;
    switch (hint) {
    case 1:
        m_ui.label->setText(tr("To ensure the linkage effect, choose distant fixed point of reference as the first "
                               "set of calibration points."));
        break;
    case 2:
        m_ui.label->setText(tr("To ensure the accuracy of the linkage, configure at least three calibration points."));
        break;
    case 3:
        m_ui.label->setText(tr("Please calibrate in the video area."));
        break;
    default:
        m_ui.label->clear();
        break;
    }
}

void QFishLinkCFGDialog::SaveLinkConfig()
{
    // Committing may remove the pending row, so the row count is checked only afterwards.
    FinishLinkPoint(true);
    QTableWidget* table = m_ui.tableWidget;
    if (table->rowCount() < kMinPoints) {
        const QString tip = tr("Calibration points can not be less than three");
        const QFontMetrics metrics(font());
        const int h = metrics.height() + 8;
        const int w = metrics.horizontalAdvance(tip);
        QToolTip::showText(table->mapToGlobal(QPoint((table->width() - w) / 2, (table->height() - h) / 2 - 10)), tip,
                           table);
        return;
    }
    // The selected dome was checked by its table rows, since its entry may be older than the
    // table. The others are checked by their entries, which were stored when the operator left
    // them.
    const int current = m_ui.comboBox->currentIndex();
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        const QString channel = QString::fromUtf8(m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray());
        if (i == current || channel.isEmpty())
            continue;
        const int entry = EntryIndex(channel);
        if (entry < 0 || m_entries.at(entry).points.size() < kMinPoints) {
            LXGUI::LXMessageBox::ShowInformation(
                this, tr("Prompt"),
                tr("Calibration points on devcie \"%1\"  can not be less than three").arg(m_ui.comboBox->itemText(i)),
                LXGUI::LXMessageBox::Ok);
            return;
        }
    }

    // The markers stay: the dialog may stay open.
    if (!m_currentChannel.isEmpty())
        StoreCurrentDome();

    FishLinkInfo_t plan;
    plan.id = QString::fromStdString(m_fisheyeChannelId);
    // Only domes in the combo go into the plan, in its order. Entries of domes taken out of the
    // plan stay in m_entries but are not saved.
    for (int i = 0; i < m_ui.comboBox->count(); ++i) {
        const int entry = EntryIndex(QString::fromUtf8(m_ui.comboBox->itemData(i, Qt::UserRole).toByteArray()));
        if (entry >= 0)
            plan.balls.append(m_entries.at(entry));
    }
    if (m_services.store == nullptr || !m_services.store->SetLinkPlan(plan)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to save fisheye link config."),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }

    // Without the records loaded from the device there is no list to merge into, so nothing is
    // sent and the dialog closes with the local save alone.
    if (!m_deviceLoadOk || m_services.config == nullptr) {
        accept();
        return;
    }
    qint64 fisheyeDevice = 0;
    int fisheyeChannel = 0;
    ParseChannel(plan.id, &fisheyeDevice, &fisheyeChannel);
    MeridLogic::FishLinkCFG_t config;
    config.key = DeviceKey(fisheyeDevice);
    // Starts from the records the device already had, so domes that are not in this plan keep
    // theirs.
    config.balls = m_deviceRecords;
    int overwrite = 0;
    for (const FishBallInfo_t& ball : plan.balls) {
        qint64 deviceId = 0;
        int unused = 0;
        ParseChannel(ball.id, &deviceId, &unused);
        // A dome whose device is gone stays in the local plan but adds nothing to the device's
        // list.
        if (DeviceKind(deviceId) < 0)
            continue;
        MeridLogic::FishLinkCFGBall_t record;
        record.key = DeviceKey(deviceId);
        for (const FishLinkPoint_t& p : ball.points)
            record.points.push_back(MeridLogic::FishLinkCFGPoint_t{p.fx, p.fy, p.bx, p.by, p.bz});
        record.z = ball.ptzz;
        record.y = ball.ptzy;
        record.rateEnabled = ball.ptzenable;
        bool found = false;
        for (MeridLogic::FishLinkCFGBall_t& kept : config.balls) {
            if (kept.key != record.key)
                continue;
            // The values are copied into the record already there, which keeps its place in the
            // list, so a dome known to the device does not use up another of the kMaxDeviceRecords
            // places.
            kept.points = record.points;
            kept.z = record.z;
            kept.y = record.y;
            kept.rateEnabled = record.rateEnabled;
            found = true;
            break;
        }
        if (found)
            continue;
        // With 256 records present, new domes replace old ones from the front: the first goes to
        // index 0, the second to index 1. The list sent therefore never grows past the limit
        // through this loop.
        if (config.balls.size() < size_t(kMaxDeviceRecords))
            config.balls.push_back(record);
        else
            config.balls[size_t(overwrite++ % kMaxDeviceRecords)] = record;
    }
    // The dialog is not accepted here; it stays open in the waiting state while the save to the
    // device runs.
    m_wait->StartWait();
    // A timer that is already running is kept, so two never run at once.
    if (m_saveTimer == 0)
        m_saveTimer = startTimer(kSaveWaitMs, Qt::CoarseTimer);
    m_services.config->SaveFisheyeLinkConfig(fisheyeDevice, fisheyeChannel, config);
}
