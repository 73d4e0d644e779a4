/*
 * Builds the controls of a time-zone editor and moves a zone between the record, the rows and the
 * page. LoadZone copies a zone into m_zone and spreads its days over m_rows, which the drags and
 * the row buttons then change. RebuildDays turns the rows back into the record's days, and
 * HandOver passes the record to the page with the current mode. Changes are painted into the back
 * buffer, so an update() has to follow before they show.
 */
#include "ACS/ACSAuthorityManager/timezonegridwidget.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/timezonepanelhost.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxpushbutton.h"
#include "wkl/dtime.h"

namespace {

const QColor kPeriodColor(58, 170, 36);
const char kSprite[] = "./Skin/theme1/vudeve/ptz.png";
const char kDrawCursor[] = "./Skin/theme1/Cursor/draw.png";
const char kEraseCursor[] = "./Skin/theme1/Cursor/erase.ico";
constexpr int kNameBytes = 20;

QPixmap SpriteCell(const QPixmap& sprite, int x)
{
    return sprite.isNull() ? QPixmap() : sprite.copy(x, 216, 24, 24);
}

} // namespace

// The page is taken as the grandparent at construction and not looked up again, so the parent must
// already sit in the page.
TimeZoneGridWidget::TimeZoneGridWidget(int rowCount, int nameEditWidth, QWidget* parent)
    : QWidget(parent)
    , m_rows(rowCount)
    , m_periodImage(27, 14, QImage::Format_ARGB32_Premultiplied)
    , m_listPage(parent ? parent->parentWidget() : nullptr)
    , m_drawCursor(QPixmap(QString::fromLatin1(kDrawCursor)))
    , m_eraseCursor(QPixmap(QString::fromLatin1(kEraseCursor)))
    , m_nameEditWidth(nameEditWidth)
{
    m_periodImage.fill(kPeriodColor);

    const QPixmap sprite{QString::fromLatin1(kSprite)};
    for (int row = 0; row < rowCount; ++row) {
        auto* button = new PixmapButtonEx(this);
        // The object name carries the row number; OnBtnClicked parses it back to find the row.
        button->setObjectName(QString::number(row));
        button->SetPixmaps(SpriteCell(sprite, 0), SpriteCell(sprite, 24), SpriteCell(sprite, 48),
                           SpriteCell(sprite, 72), QPixmap());
        button->setFixedSize(24, 24);
        connect(button, &QPushButton::clicked, this, &TimeZoneGridWidget::OnBtnClicked);
        m_rowButtons.append(button);
    }

    m_nameLabel = MakeFieldLabel(tr("Name"));
    m_nameEdit = new Facetta::LXLineEditEx(this);
    // Names end up in file and device texts: the characters a file name cannot hold are kept out.
    m_nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]*")), m_nameEdit));
    m_nameEdit->setEnabled(false);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &TimeZoneGridWidget::OnEditChanged);
    m_saveButton = new LXGUI::LXPushButton(tr("Save"), this);
    m_cancelButton = new LXGUI::LXPushButton(tr("Cancel"), this);
    connect(m_saveButton, &QPushButton::clicked, this, &TimeZoneGridWidget::OnBtnOkClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &TimeZoneGridWidget::OnBtnCancelClicked);
    // Moves must arrive with no button held too, as mouseMoveEvent picks the draw or erase cursor
    // from them.
    setMouseTracking(true);
}

QLabel* TimeZoneGridWidget::MakeFieldLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(60, 24);
    label->setMaximumSize(75, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

TimeZoneGridWidget::~TimeZoneGridWidget()
{
    // The painter works on m_backBuffer and has to end before that image is destroyed.
    m_painter.reset();
}

TimeZonePanelHost* TimeZoneGridWidget::Host() const
{
    return dynamic_cast<TimeZonePanelHost*>(m_listPage);
}

void TimeZoneGridWidget::ApplyEditMode()
{
    const bool editing = m_editMode != Nexa::OperatorNone;
    m_nameEdit->setEnabled(editing);
    m_saveButton->setVisible(editing);
    m_cancelButton->setVisible(editing);
}

// Replaces the row's periods: the sections go one by one through AddPeriod, the same way a painted
// span does. Only the buffer is redrawn; the caller has to update().
void TimeZoneGridWidget::SetRowPeriods(int row, const TimePeriodList& sections)
{
    m_rows[row].clear();
    for (const TimePeriod& section : sections)
        TimeZonePeriods::AddPeriod(m_rows[row], section.first, section.second);
    RedrawDay(row);
}

void TimeZoneGridWidget::ApplySections(const TimeSectionChoice& choice)
{
    // choice.days has seven entries, hence the second bound. A one-row grid looks at days[0]
    // alone.
    for (int row = 0; row < m_rows.size() && row < 7; ++row) {
        if (choice.allDays || choice.days[row])
            SetRowPeriods(row, choice.sections);
    }
}

void TimeZoneGridWidget::LoadZone(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode)
{
    m_editMode = mode;
    for (int row = 0; row < m_rows.size(); ++row) {
        m_rows[row].clear();
        RedrawDay(row);
    }
    update();

    // The zone may be the working record itself: its days are copied before they are emptied.
    std::vector<TimeZoneDay_t> days = zone ? zone->vecDays : std::vector<TimeZoneDay_t>();
    m_zone.vecDays.clear();
    if (zone) {
        m_zone.TimeZoneType = zone->TimeZoneType;
        m_zone.TimeZoneID = zone->TimeZoneID;
        m_zone.TimeZoneName = zone->TimeZoneName;
        m_zone.vecDays = std::move(days);
        setVisible(true);
    } else {
        m_zone.TimeZoneType = 0;
        m_zone.TimeZoneID = 0;
        m_zone.TimeZoneName.clear();
        // Hiding a visible panel runs hideEvent, which rebuilds vecDays from the rows; they were
        // emptied above, so the record stays empty.
        setVisible(false);
    }

    for (const TimeZoneDay_t& day : m_zone.vecDays) {
        // A day that has no row here is passed over: with one row, only week index 0 is loaded.
        if (day.WeekIndex < 0 || day.WeekIndex >= m_rows.size())
            continue;
        TimeZonePeriods::LoadDay(m_rows[day.WeekIndex], day);
        RedrawDay(day.WeekIndex);
    }

    m_nameEdit->setText(m_zone.TimeZoneName);
    ApplyEditMode();
    update();
}

void TimeZoneGridWidget::RebuildDays(bool stamp)
{
    int64_t seconds = 0;
    if (stamp) {
        wkl::DTime now;
        now.SetNow();
        seconds = now.MakeTime() / 1000;
    }
    m_zone.vecDays.clear();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].isEmpty())
            continue;
        // Rows 0 and 2 filled at second 1000 give stamps 1000 and 1002, so the days of one call
        // differ.
        m_zone.vecDays.push_back(TimeZonePeriods::MakeDay(m_rows[row], row, stamp ? int32_t(seconds + row) : 0));
    }
}

// Tests the record's name, not the text in the edit. Host() must not be null here: OnBtnOkClicked
// checks it before it calls Save.
void TimeZoneGridWidget::HandOver()
{
    if (m_zone.TimeZoneName.isEmpty()) {
        QToolTip::showText(m_nameEdit->mapToGlobal(QPoint(0, 0)), tr("Time zone name can't be null"));
        return;
    }
    Host()->SaveTimeZone(m_zone, m_editMode);
}

void TimeZoneGridWidget::OnBtnClicked()
{
    bool ok = false;
    const int row = sender() ? sender()->objectName().toInt(&ok) : -1;
    if (!ok || row < 0 || row >= m_rows.size() || !m_sectionRunner)
        return;
    TimeSectionChoice choice;
    if (m_sectionRunner(row, m_rows[row], this, m_editMode, choice))
        ApplySections(choice);
    update();
}

void TimeZoneGridWidget::OnBtnOkClicked()
{
    if (Host())
        Save();
}

void TimeZoneGridWidget::OnBtnCancelClicked()
{
    if (TimeZonePanelHost* host = Host())
        host->ShowCurrentTimeZone();
}

void TimeZoneGridWidget::OnEditChanged(const QString& text)
{
    if (sender() != m_nameEdit)
        return;
    const int cursor = m_nameEdit->cursorPosition();
    const QString cut = TruncateByLocal8BitBytes(text.left(kNameBytes), kNameBytes);
    // setText raises textChanged again; the nested call finds the text already short enough and
    // stops. It also moves the cursor to the end, so the saved position is put back, capped at the
    // new length.
    if (cut != text)
        m_nameEdit->setText(cut);
    m_nameEdit->setCursorPosition(qMin(cursor, cut.size()));
}

void TimeZoneGridWidget::hideEvent(QHideEvent* event)
{
    // Unsaved rows are kept in the record, with stamp 0, when the panel goes out of sight.
    RebuildDays(false);
    QWidget::hideEvent(event);
}
