/*
 * Shows one day as a bar of periods and lets the mouse draw new ones or erase existing ones. An
 * event filter on the bar does the painting and records a drag as two seconds plus a draw or erase
 * mode; the release only emits a signal and changes no period. Whoever handles the signals runs
 * CheckEdit and ApplyEdit, which share Edit. A row can also follow the drag of another row set by
 * SetEditSource, so that one drag previews and applies on several rows, each with its own periods.
 * OnDetail offers the same periods for typing in a dialog.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"

#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolTip>

#include "AlarmCtrl/AlarmSchemeData/defencetimefunc.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdaydetaileditor.h"
#include "lxgui/lxmodalhook.h"

using namespace DefenceTimeFunc;

namespace {
const char* const kDrawCursorPath = "./Skin/theme1/AlarmCtrl/DrawTime.png";
const char* const kEraseCursorPath = "./Skin/theme1/AlarmCtrl/CleanTime.png";
constexpr int kCursorSize = 18;
// Boundaries of the most periods a day may hold.
constexpr int kMaxBoundaries = QAlarmDayEditor::MaxPeriods * 2;
} // namespace

struct QAlarmDayEditor::Form
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wndDisplay = nullptr;
    QPushButton* btnDetail = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
};

QAlarmDayEditor::QAlarmDayEditor(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Form)
{
    SetupUi();
    m_pDisplay = m_ui->wndDisplay;
    // The bar is a plain QWidget, so its paint and mouse events are intercepted here instead of in
    // a subclass.
    m_pDisplay->installEventFilter(this);
    // Registration lets these types travel as arguments of queued signals.
    qRegisterMetaType<AlarmDefenceTime_t>("AlarmDefenceTime_t");
    qRegisterMetaType<QAlarmDayEditor*>("QAlarmDayEditor*");
    connect(m_ui->btnDetail, &QPushButton::clicked, this, &QAlarmDayEditor::OnDetail);
    // Queued, so the tip appears from the event loop, after the handler that led to Edit has
    // returned.
    connect(this, &QAlarmDayEditor::SignalInternalShowTip, this, &QAlarmDayEditor::OnShowTip,
            Qt::QueuedConnection);
}

QAlarmDayEditor::~QAlarmDayEditor()
{
    delete m_ui;
}

void QAlarmDayEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QAlarmDayEditor"));
    resize(556, 20);
    setWindowTitle(tr("Form"));

    m_ui->horizontalLayout = new QHBoxLayout(this);
    m_ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui->horizontalLayout->setSpacing(10);
    m_ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);

    m_ui->wndDisplay = new QWidget(this);
    m_ui->wndDisplay->setObjectName(QStringLiteral("wndDisplay"));
    m_ui->wndDisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui->wndDisplay->setMinimumSize(200, 0);
    m_ui->wndDisplay->setMaximumSize(504, QWIDGETSIZE_MAX);
    // Without tracking, moves would arrive only while a button is held, and UpdateHoverMode could
    // not choose between drawing and erasing before the press.
    m_ui->wndDisplay->setMouseTracking(true);
    m_ui->horizontalLayout->addWidget(m_ui->wndDisplay);

    m_ui->btnDetail = new QPushButton(this);
    m_ui->btnDetail->setObjectName(QStringLiteral("btnDetail"));
    m_ui->btnDetail->setMinimumSize(18, 18);
    m_ui->btnDetail->setMaximumSize(18, 18);
    m_ui->btnDetail->setFocusPolicy(Qt::NoFocus);
    m_ui->horizontalLayout->addWidget(m_ui->btnDetail);

    m_ui->horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_ui->horizontalLayout->addItem(m_ui->horizontalSpacer);

    // The bar takes nearly all the width until it reaches its maximum of 504; the spacer absorbs
    // the rest.
    m_ui->horizontalLayout->setStretch(0, 1000);
    m_ui->horizontalLayout->setStretch(1, 1);
    m_ui->horizontalLayout->setStretch(2, 1);
}

void QAlarmDayEditor::SetTimeList(const AlarmDefenceTime_t& lstTime)
{
    m_lstTime = lstTime;
    m_pDisplay->update();
}

int QAlarmDayEditor::GetTimeList(AlarmDefenceTime_t& lstTime)
{
    lstTime = m_lstTime;
    return 0;
}

// A dry run: the periods stay as they are, but the tip about too many regions can already appear.
bool QAlarmDayEditor::CheckEdit()
{
    return Edit(false);
}

// When Edit refuses the range it leaves the periods untouched, so the repaint then just shows the
// old ones.
void QAlarmDayEditor::ApplyEdit()
{
    Edit(true);
    m_pDisplay->update();
}

void QAlarmDayEditor::SetEditSource(QAlarmDayEditor* source)
{
    // A row that follows itself is stored as null, which makes RangeOwner fall back to this row.
    if (source == this) {
        m_pEditSource = nullptr;
        return;
    }
    m_pEditSource = source;
    m_pDisplay->update();
}

void QAlarmDayEditor::OnShowTip(QPoint globalPos, QString text)
{
    QToolTip::showText(globalPos, text);
}

// PaintBar and Edit read the pressed seconds and the erase mode through this, never directly from
// the row, or a following row would miss the drag.
const QAlarmDayEditor* QAlarmDayEditor::RangeOwner() const
{
    return m_pEditSource ? m_pEditSource.data() : this;
}

int QAlarmDayEditor::PixelToSecond(int x) const
{
    const int w = m_pDisplay->width();
    // A drag can leave the bar on either side; positions outside are held to the ends of the day.
    if (w <= 0 || x < 0)
        return 0;
    if (x > w)
        return LastSecond;
    // The product is taken in 64 bits before dividing. On a bar 504 wide, x = 252 gives half of
    // LastSecond, rounded down.
    return static_cast<int>(static_cast<qint64>(x) * LastSecond / w);
}

int QAlarmDayEditor::SecondToPixel(int second) const
{
    const int w = m_pDisplay->width();
    if (w <= 0 || second < 0)
        return 0;
    if (second > LastSecond)
        return w;
    // Both conversions round down, so a pixel turned into a second and back may land one pixel
    // lower.
    return static_cast<int>(static_cast<qint64>(second) * w / LastSecond);
}

bool QAlarmDayEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pDisplay)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        PaintBar();
        // True keeps the event from the bar itself, so nothing paints over the result.
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The filter sees mouse events before the widget gets to refuse them for being disabled,
        // hence the test here.
        if (m_pDisplay->isEnabled())
            HandleMouse(event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool QAlarmDayEditor::HandleMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = mouse->pos().x();
    switch (event->type()) {
    case QEvent::MouseMove:
        // The mode is chosen only while no button is down, so a drag that began as erasing stays
        // one even when it leaves the period.
        if (!m_bPressed) {
            UpdateHoverMode(x);
        } else if (mouse->buttons() & Qt::LeftButton) {
            m_nCurrentSecond = PixelToSecond(x);
            m_pDisplay->update();
            emit SignalEditing(this);
        }
        return true;
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_bPressed = true;
        m_nPressSecond = PixelToSecond(x);
        m_nCurrentSecond = m_nPressSecond;
        m_pDisplay->update();
        emit SignalEditStart(this);
        return true;
    case QEvent::MouseButtonRelease:
        // The release after a double click comes without a press of its own: it ends no drag and must
        // not commit the last one a second time.
        if (mouse->button() != Qt::LeftButton || !m_bPressed)
            return false;
        // Cleared before the repaint, so the bar shows the stored periods and no longer the
        // preview.
        m_bPressed = false;
        m_nCurrentSecond = PixelToSecond(x);
        emit SignalEditReady(this);
        m_pDisplay->update();
        // This has to come after SignalEditReady: a handler called directly from it runs Edit,
        // which still reads the mode. Reset earlier, an erasing drag would be applied as drawing.
        m_bEraseMode = false;
        return true;
    default:
        return false;
    }
}

void QAlarmDayEditor::UpdateHoverMode(int x)
{
    m_bEraseMode = false;
    const int second = PixelToSecond(x);
    for (const DefenceTime_t& period : qAsConst(m_lstTime)) {
        // Compares against the snapped bounds because PaintBar draws those; the cursor thus
        // matches what is seen, both edges included.
        if (SnapBegin(period.Begin) <= second && second <= SnapEnd(period.End)) {
            m_bEraseMode = true;
            break;
        }
    }
    // The cursors are cropped from the skin's pictures once; a picture that cannot be read leaves the
    // cursor as it is.
    QCursor& cursor = m_bEraseMode ? m_eraseCursor : m_drawCursor;
    bool& loaded = m_bEraseMode ? m_bEraseCursorLoaded : m_bDrawCursorLoaded;
    if (!loaded) {
        QPixmap image(QLatin1String(m_bEraseMode ? kEraseCursorPath : kDrawCursorPath));
        // The loaded flag stays false, so the next hover tries the picture again.
        if (image.isNull())
            return;
        cursor = QCursor(image.copy(0, 0, kCursorSize, kCursorSize), 0, kCursorSize);
        loaded = true;
    }
    m_pDisplay->setCursor(cursor);
}

void QAlarmDayEditor::PaintBar()
{
    const int w = m_pDisplay->width();
    const int h = m_pDisplay->height();
    if (w <= 0 || h <= 0)
        return;
    // The bar is composed in a transparent image first. Erasing clears pixels, and done on the
    // widget itself that would wipe its background along with the period.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    {
        QPainter painter(&image);
        for (const DefenceTime_t& period : qAsConst(m_lstTime)) {
            // Only the drawing is snapped; the list keeps the exact seconds, such as those typed
            // in the dialog.
            const int x0 = SecondToPixel(SnapBegin(period.Begin));
            painter.fillRect(x0, 0, SecondToPixel(SnapEnd(period.End)) - x0, h, m_clrTime);
        }

        const QAlarmDayEditor* owner = RangeOwner();
        if (owner->m_bPressed) {
            const int lo = std::min(owner->m_nPressSecond, owner->m_nCurrentSecond);
            const int hi = std::max(owner->m_nPressSecond, owner->m_nCurrentSecond);
            int x0 = SecondToPixel(SnapBegin(lo));
            int x1 = SecondToPixel(SnapEnd(hi));
            if (x1 < x0)
                std::swap(x0, x1);
            if (owner->m_bEraseMode) {
                // In Clear mode the fill removes what was painted before, so the preview shows a
                // gap where the period will be cut.
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillRect(x0, 0, x1 - x0, h, Qt::transparent);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            } else {
                painter.fillRect(x0, 0, x1 - x0, h, m_clrTime);
            }
        }

        // The hour lines come last and stay visible over the periods.
        painter.setPen(QPen(m_clrGrid, 1));
        for (int i = 0; i <= 24; ++i) {
            int x = w * i / 24;
            // The line for hour 24 would fall just outside the image. At width 504 the lines are
            // 21 apart and the last moves from 504 to 503.
            if (x == w)
                x = w - 1;
            painter.drawLine(x, 0, x, h - 1);
        }
    }
    QPainter painter(m_pDisplay);
    painter.drawImage(0, 0, image);
}

// Computes the periods the drag would leave as a flat list of bounds, begin and end in turn, and
// stores them only when apply is set. False means the result was refused and nothing changed.
bool QAlarmDayEditor::Edit(bool apply)
{
    const QAlarmDayEditor* owner = RangeOwner();
    const int lo = SnapBegin(std::min(owner->m_nPressSecond, owner->m_nCurrentSecond));
    const int hi = SnapEnd(std::max(owner->m_nPressSecond, owner->m_nCurrentSecond));
    // An empty range changes nothing and counts as success.
    if (lo == hi)
        return true;

    QList<int> bounds;
    if (owner->m_bEraseMode) {
        for (const DefenceTime_t& period : qAsConst(m_lstTime)) {
            const int b = period.Begin;
            const int e = period.End;
            // Strict comparisons: a period that merely touches the range is kept whole.
            if (!(b < hi && e > lo)) {
                bounds << b << e;
            } else if (lo <= b && e <= hi) {
                // wholly inside: dropped
            } else if (lo <= b) {
                bounds << hi << e;
            } else if (e <= hi) {
                bounds << b << lo;
            } else {
                // The range lies inside the period and splits it: erasing 43200 to 46800 from
                // 28800 to 64800 leaves 28800 to 43200 and 46800 to 64800. Erasing can therefore
                // raise the number of periods too.
                bounds << b << lo << hi << e;
            }
        }
    } else {
        QMap<int, int> counts;
        for (const DefenceTime_t& period : qAsConst(m_lstTime))
            AddToCount(counts, period.Begin, period.End);
        // The new range is counted like a stored period, so the union fuses it with those it
        // overlaps: 28800 to 36000 plus 32400 to 43200 becomes 28800 to 43200.
        AddToCount(counts, lo, hi);
        bounds = UnionBoundaries(counts);
    }

    // Tested on the result, not on the periods before: a full row of six still accepts a range
    // that joins two of them, while cutting one in the middle would give seven and is refused.
    if (bounds.size() > kMaxBoundaries) {
        const QPoint at = m_pDisplay->mapToGlobal(QPoint(SecondToPixel(owner->m_nCurrentSecond), 0));
        emit SignalInternalShowTip(at, tr("6 regions at most."));
        return false;
    }
    if (bounds.size() % 2 != 0)
        return false;
    if (apply) {
        AlarmDefenceTime_t periods;
        for (int i = 0; i < bounds.size(); i += 2) {
            DefenceTime_t period;
            period.Begin = bounds.at(i);
            period.End = bounds.at(i + 1);
            periods.append(period);
        }
        m_lstTime = periods;
    }
    return true;
}

void QAlarmDayEditor::OnDetail()
{
    // The dialog is a child of this row and may be destroyed while its modal loop runs. The
    // guarded pointer then turns null, and the return below avoids touching a row that may have
    // gone with it.
    QPointer<QAlarmDayDetailEditor> dialog = new QAlarmDayDetailEditor(this);
    dialog->SetTimeList(m_lstTime);

    // The row's own weekday is the last digit of its name (editor0 Sunday ... editor6 Saturday).
    int ownBit = 0;
    const QString name = objectName();
    if (!name.isEmpty()) {
        const QChar last = name.at(name.size() - 1);
        // "editor3" gives 1 << 3 = 8, Wednesday. Any other ending leaves 0: no day is ticked
        // beforehand, and the result goes only to the days the operator ticks.
        if (last >= QLatin1Char('0') && last <= QLatin1Char('6'))
            ownBit = 1 << (last.unicode() - '0');
    }
    dialog->SetTitle(tr("Time Editor"));
    dialog->SetCheckedDays(ownBit);

    const int result = LXGUI::LXModalHook::ExecDialog(dialog);
    if (!dialog)
        return;
    if (result == QDialog::Accepted) {
        const int mask = dialog->GetCheckedDays();
        if (ownBit != 0 && (mask & ownBit)) {
            AlarmDefenceTime_t periods;
            dialog->GetTimeList(periods);
            m_lstTime = periods;
            m_pDisplay->update();
            // The row has taken the periods itself, so its bit is removed. For Wednesday (8) with
            // mask 42 the signal carries 34, Monday and Friday.
            const int others = mask & ~ownBit;
            if (others != 0)
                emit SignalCopySettingToOthers(others, m_lstTime);
        } else if (mask != 0) {
            // The operator has unticked this row's own day, or the row has none: its periods stay,
            // and only the ticked days receive the new ones.
            AlarmDefenceTime_t periods;
            dialog->GetTimeList(periods);
            emit SignalCopySettingToOthers(mask, periods);
        }
    }
    // Being a child, the dialog would otherwise live as long as the row, and each opening would
    // add another.
    delete dialog;
}
