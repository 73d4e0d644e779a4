#pragma once

#include <cstdint>
#include <memory>

#include <QCursor>
#include <QImage>
#include <QVector>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSAuthorityManager/timesectionchoice.h"
#include "ACS/ACSAuthorityManager/timezoneperiods.h"

class PixmapButtonEx;
class QLabel;
class QPainter;
class TimeZonePanelHost;
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXPushButton;
}

// The grid of a time-zone editor: rows of quarter-hour cells on which the operator paints periods (a drag
// that starts on free time) and erases them (a drag that starts on a period), at most four per row, a
// button at the end of each row for typing the row's periods, the zone's name, Save and Cancel. The week
// editor has seven rows, the special-day editor one. Everything is painted into a back buffer; a drag only
// repaints its own row.
class TimeZoneGridWidget : public QWidget
{
    Q_OBJECT
public:
    enum DragMode : uint8_t { DragIdle = 0, DragDraw = 1, DragErase = 255 };

    ~TimeZoneGridWidget() override;

    // The page that holds the editor runs the time-section dialog through this; without one the row
    // buttons open nothing.
    void SetTimeSectionRunner(TimeSectionRunner runner) { m_sectionRunner = std::move(runner); }

    int RowCount() const { return m_rows.size(); }
    const TimePeriodList& Periods(int row) const { return m_rows[row]; }
    const Nexa::AcsTimeZone_t& WorkingZone() const { return m_zone; }
    Nexa::OperatorRight_e EditMode() const { return m_editMode; }
    uint8_t CurrentDragMode() const { return m_dragMode; }
    int CellWidth() const;
    // Null for a row that does not exist or when the panel is too narrow for cells.
    QRect DayRect(int row) const;
    PixmapButtonEx* RowButton(int row) const { return m_rowButtons.value(row); }
    Facetta::LXLineEditEx* NameEdit() const { return m_nameEdit; }
    LXGUI::LXPushButton* SaveButton() const { return m_saveButton; }
    LXGUI::LXPushButton* CancelButton() const { return m_cancelButton; }
    const QImage& BackBuffer() const { return m_backBuffer; }

protected:
    TimeZoneGridWidget(int rowCount, int nameEditWidth, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    virtual QString RowLabel(int row) const = 0;
    // Places what a subclass adds beside the name, at every resize.
    virtual void PlaceExtraControls() {}
    // Enables the inputs and shows Save and Cancel in the add and modify modes.
    virtual void ApplyEditMode();
    // What an accepted time-section dialog does to the rows.
    virtual void ApplySections(const TimeSectionChoice& choice);
    virtual void Save() = 0;

    // Shows the zone's rows in the mode: the name, type, identifier and days are taken, each day's sections
    // added to the row of its week index; without a zone the record is emptied and the panel hidden.
    void LoadZone(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode);
    // The record's days from the rows: one per row with periods, stamped with the current seconds plus the
    // row number when stamp is set, else 0.
    void RebuildDays(bool stamp);
    // The record goes to the page unless its name is empty, which only brings up a hint at the name.
    void HandOver();
    void SetRowPeriods(int row, const TimePeriodList& sections);
    // A right-aligned label for a field beside the grid, 60 to 75 pixels wide and 24 high.
    QLabel* MakeFieldLabel(const QString& text);
    void RedrawDay(int row);
    TimeZonePanelHost* Host() const;
    QWidget* ListPage() const { return m_listPage; }

    Nexa::AcsTimeZone_t m_zone;
    QVector<TimePeriodList> m_rows;
    Nexa::OperatorRight_e m_editMode = Nexa::OperatorNone;

private slots:
    void OnBtnClicked();
    void OnBtnOkClicked();
    void OnBtnCancelClicked();
    void OnEditChanged(const QString& text);

private:
    void UpdateHoverState(const QPoint& pos);
    void SetDragMode(uint8_t mode);
    void DrawLabels();
    void DrawGridLines(int row);
    QRect BlockRect(int row, uint32_t start, uint32_t end) const;
    void DrawDragPreview();
    void ShowDragTip();
    int MinuteAt(int x) const;

    uint8_t m_dragMode = DragIdle;
    int m_dragStart = 0;
    int m_dragEnd = 0;
    int m_dragRow = -1;
    QVector<PixmapButtonEx*> m_rowButtons;
    QImage m_backBuffer;
    std::unique_ptr<QPainter> m_painter;
    TimePeriodList m_savedRow;
    QImage m_periodImage;
    QWidget* m_listPage = nullptr;
    QCursor m_drawCursor;
    QCursor m_eraseCursor;
    QLabel* m_nameLabel = nullptr;
    Facetta::LXLineEditEx* m_nameEdit = nullptr;
    LXGUI::LXPushButton* m_saveButton = nullptr;
    LXGUI::LXPushButton* m_cancelButton = nullptr;
    int m_nameEditWidth = 220;
    TimeSectionRunner m_sectionRunner;
};
