/*
 * Edits the six time sections of one day and can write the result to several days of the week at
 * once. The caller sets the day first and the week second, because SetWeekSections fills the rows
 * from the day chosen by SetCurrentDay. While the dialog is open, edits live only in the widgets;
 * the check box handlers keep MD&Alarm apart from Motion and Alarm on overlapping rows. OnOK
 * collects the ticked rows into one list per kind, merges them, writes them into the held week for
 * each ticked day and emits sgnOnOK, after which GetWeekSections returns the new week.
 */
#include "LocalNvr/RecordPlan/qtimesectionconfig.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "LocalNvr/RecordPlan/recplanrules.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtimeedit.h"

namespace {

constexpr int kDialogFlags = 1;
// The lowest version at which SetVersion leaves the Smart column enabled.
constexpr int kSmartVersion = 0x30000;
constexpr int kPlainBox = 0x4000;
// Zero-based positions in a row of kind boxes. They double as kind indexes for
// RecPlanRules::KindBit, so the column order in SetupUi must not change on its own.
constexpr int kColumnMotion = 1;
constexpr int kColumnAlarm = 2;
constexpr int kColumnMdAlarm = 3;
constexpr int kColumnSmart = 4;

// Ranges that only touch do not overlap; identical ranges do, even of no length.
bool Overlaps(int b1, int e1, int b2, int e2)
{
    // Needed because the strict tests below find no end point of a range inside an identical one.
    // OnCheckType relies on it when it compares a row with itself.
    if (b1 == b2 && e1 == e2)
        return true;
    auto inside = [](int t, int b, int e) { return b < t && t < e; };
    // Both ranges are tested against each other, as one may contain the other: for 1..10 and 3..5
    // only the last two tests hit. For 08:00-10:00 and 10:00-12:00 none does, since a shared end
    // is not strictly inside.
    return inside(b1, b2, e2) || inside(e1, b2, e2) || inside(b2, b1, e1) || inside(e2, b1, e1);
}

QTime TimeOfSecond(int second)
{
    // QTime wraps at midnight, so adding 86400 seconds would show an end of day as 00:00:00. The
    // clamp keeps the value within one day.
    return QTime(0, 0).addSecs(std::max(0, std::min(second, RecPlanRules::kLastSecond)));
}

} // namespace

// Pointers for later access only: the widgets belong to their Qt parents, so deleting this struct
// deletes none of them.
struct QTimeSectionConfig::Form
{
    QWidget* form = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_39 = nullptr;
    LXGUI::LXCheckBox* grpWeek = nullptr;
    LXGUI::LXPushButton* btnOK = nullptr;
    LXGUI::LXPushButton* btnCancel = nullptr;
};

void CenterOnDesktop(QWidget* widget)
{
    if (!widget)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The virtual size spans all screens of the desktop, not just the primary one. On a single
    // 1920 x 1080 screen, a 664 x 353 widget goes to (628, 363).
    const QSize desktop = screen->virtualSize();
    const int w = widget->width();
    const int h = widget->height();
    widget->setGeometry((desktop.width() - w) / 2, (desktop.height() - h) / 2, w, h);
}

QTimeSectionConfig::QTimeSectionConfig(QWidget* parent)
    : LXGUI::LXDialog(parent, kDialogFlags)
    , m_ui(new Form)
{
    m_nCurrentDay = 0;
    // Has to run before Connect, which walks the box lists and the buttons created here.
    SetupUi(GetCentralWidget());
    m_nVersion = kSmartVersion;
    SetTitle(tr("Time Section"));
    Connect(true);
}

QTimeSectionConfig::~QTimeSectionConfig()
{
    // Disconnecting reads m_ui, so it must come before the delete.
    Connect(false);
    delete m_ui;
}

void QTimeSectionConfig::SetupUi(QWidget* holder)
{
    QWidget* widget = new QWidget(holder);
    m_ui->form = widget;
    widget->setObjectName(QStringLiteral("QTimeSectionConfig"));
    widget->setWindowTitle(QStringLiteral("QTimeSectionConfig"));
    widget->setMinimumSize(664, 353);
    widget->setMaximumSize(664, 353);

    m_ui->verticalLayout = new QVBoxLayout(widget);
    m_ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui->verticalLayout->setSpacing(10);
    m_ui->verticalLayout->setContentsMargins(18, 18, 18, 18);

    auto* grid = new QGridLayout();
    m_ui->gridLayout = grid;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 1);
    const QString kindCaptions[kRecPlanKinds] = {tr("Regular"), tr("Motion"), tr("Alarm"), tr("MD&Alarm"),
                                                 tr("Smart")};
    for (int column = 0; column < kRecPlanKinds; ++column) {
        auto* tip = new QLabel(kindCaptions[column], widget);
        tip->setObjectName(QStringLiteral("lblTip_%1").arg(column + 1));
        tip->setAlignment(Qt::AlignCenter);
        tip->setMinimumHeight(20);
        tip->setMaximumHeight(24);
        // The first four grid columns hold the caption, begin time, dash and end time, so kind
        // column 0 stands in grid column 4. The boxes below count from 1 and therefore add 3.
        grid->addWidget(tip, 0, column + 4);
    }
    for (int row = 1; row <= kRecPlanSectionsPerDay; ++row) {
        auto* caption = new QLabel(tr("Section%1").arg(row), widget);
        caption->setObjectName(QStringLiteral("lblSection_%1").arg(row));
        caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);

        auto* begin = new LXGUI::LXTimeEdit(widget);
        begin->setObjectName(QStringLiteral("tmBegin_%1").arg(row));
        begin->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        begin->setMinimumHeight(24);
        grid->addWidget(begin, row, 1);

        auto* line = new QFrame(widget);
        line->setObjectName(QStringLiteral("line_%1").arg(row));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedSize(15, 1);
        grid->addWidget(line, row, 2);

        auto* end = new LXGUI::LXTimeEdit(widget);
        end->setObjectName(QStringLiteral("tmEnd_%1").arg(row));
        end->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        end->setFixedHeight(24);
        grid->addWidget(end, row, 3);
        // Begin and end alternate, so row r (from 0) has its begin at index 2r and its end at 2r +
        // 1. SetWeekSections, RowBegin and RowEnd depend on this order.
        m_lstTimeEdits << begin << end;

        for (int column = 1; column <= kRecPlanKinds; ++column) {
            auto* box = new LXGUI::LXCheckBox(widget);
            box->setObjectName(QStringLiteral("chkSection%1_%2").arg(row).arg(column));
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            box->setFocusPolicy(Qt::NoFocus);
            auto* holderLayout = new QHBoxLayout();
            holderLayout->setSpacing(6);
            holderLayout->addWidget(box);
            grid->addLayout(holderLayout, row, column + 3);
            // Filled row by row, five boxes each; OnCheckType recovers row and column from the
            // index by division.
            m_lstKindBoxes << box;
        }
    }
    m_ui->verticalLayout->addLayout(grid);

    auto* days = new QGridLayout();
    m_ui->gridLayout_3 = days;
    days->setObjectName(QStringLiteral("gridLayout_3"));
    days->setHorizontalSpacing(0);
    days->setVerticalSpacing(10);
    m_ui->grpWeek = new LXGUI::LXCheckBox(tr("All Week"), widget);
    m_ui->grpWeek->setObjectName(QStringLiteral("grpWeek"));
    m_ui->grpWeek->setFocusPolicy(Qt::NoFocus);
    days->addWidget(m_ui->grpWeek, 0, 0);
    auto* line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    line->setMinimumWidth(600);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    days->addWidget(line, 1, 0, 1, 7);
    // Index 0 is Sunday. The position in m_lstDayBoxes is also the day index into the week's
    // sections, so names, captions and plan days must keep the same order.
    const char* const dayNames[kRecPlanDays] = {"chkSun", "chkMon", "chkTue", "chkWed", "chkThu", "chkFri", "chkSat"};
    const QString dayCaptions[kRecPlanDays] = {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"),
                                               tr("THU"), tr("FRI"), tr("SAT")};
    for (int day = 0; day < kRecPlanDays; ++day) {
        auto* box = new LXGUI::LXCheckBox(dayCaptions[day], widget);
        box->setObjectName(QLatin1String(dayNames[day]));
        box->setFocusPolicy(Qt::NoFocus);
        days->addWidget(box, 2, day);
        m_lstDayBoxes << box;
    }
    m_ui->verticalLayout->addLayout(days);

    m_ui->horizontalLayout_39 = new QHBoxLayout();
    m_ui->horizontalLayout_39->setObjectName(QStringLiteral("horizontalLayout_39"));
    m_ui->horizontalLayout_39->setSpacing(10);
    m_ui->horizontalLayout_39->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui->btnOK = new LXGUI::LXPushButton(tr("Save"), widget);
    m_ui->btnOK->setObjectName(QStringLiteral("btnOK"));
    m_ui->btnCancel = new LXGUI::LXPushButton(tr("Cancel"), widget);
    m_ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The casts give both list elements one common type, which the braced list needs.
    for (QPushButton* button : {static_cast<QPushButton*>(m_ui->btnOK), static_cast<QPushButton*>(m_ui->btnCancel)}) {
        button->setMinimumSize(75, 24);
        m_ui->horizontalLayout_39->addWidget(button);
    }
    m_ui->verticalLayout->addLayout(m_ui->horizontalLayout_39);

    AddCentralWidget(widget);
}

void QTimeSectionConfig::Connect(bool bConnect)
{
    if (bConnect) {
        // Bound to clicked, which Qt emits for operator input but not for setChecked. The handlers
        // can therefore set other boxes without calling each other, and loading a week triggers
        // none of them.
        for (QCheckBox* box : m_lstKindBoxes)
            connect(box, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckType);
        for (QCheckBox* box : m_lstDayBoxes)
            connect(box, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckDay);
        connect(m_ui->grpWeek, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckWeek);
        connect(m_ui->btnOK, &QPushButton::clicked, this, &QTimeSectionConfig::OnOK);
        connect(m_ui->btnCancel, &QPushButton::clicked, this, &QTimeSectionConfig::OnCancel);
    } else {
        for (QCheckBox* box : m_lstKindBoxes)
            disconnect(box, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckType);
        for (QCheckBox* box : m_lstDayBoxes)
            disconnect(box, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckDay);
        disconnect(m_ui->grpWeek, &QCheckBox::clicked, this, &QTimeSectionConfig::OnCheckWeek);
        disconnect(m_ui->btnOK, &QPushButton::clicked, this, &QTimeSectionConfig::OnOK);
        disconnect(m_ui->btnCancel, &QPushButton::clicked, this, &QTimeSectionConfig::OnCancel);
    }
}

// Ticks the edited day and locks its box, so that a save includes this day whatever else is
// chosen. A day outside 0..6 leaves all seven boxes clear and enabled. Ticks left from an earlier
// use are removed first.
void QTimeSectionConfig::SetCurrentDay(int nDay)
{
    m_ui->grpWeek->setChecked(false);
    for (QCheckBox* box : m_lstDayBoxes) {
        box->setChecked(false);
        box->setEnabled(true);
    }
    m_nCurrentDay = nDay;
    if (nDay >= 0 && nDay < kRecPlanDays) {
        m_lstDayBoxes[nDay]->setChecked(true);
        m_lstDayBoxes[nDay]->setEnabled(false);
    }
}

void QTimeSectionConfig::SetWeekSections(const RecPlanWeek& week)
{
    // The whole week is kept, not just the shown day, so that days left unticked come back
    // unchanged from GetWeekSections. With a day out of range the week is still stored, but the
    // rows keep their former contents.
    m_week = week;
    if (m_nCurrentDay < 0 || m_nCurrentDay >= kRecPlanDays)
        return;
    for (int row = 0; row < kRecPlanSectionsPerDay; ++row) {
        const RecPlanSection& section = m_week.stSections[m_nCurrentDay][row];
        m_lstTimeEdits[row * 2]->setTime(TimeOfSecond(RecPlanRules::SectionBegin(section)));
        m_lstTimeEdits[row * 2 + 1]->setTime(TimeOfSecond(RecPlanRules::SectionEnd(section)));
        // The columns stand in the order of the kind indexes.
        for (int column = 0; column < kRecPlanKinds; ++column)
            KindBox(row, column)->setChecked(section.nKindMask & RecPlanRules::KindBit(column));
        // OnCheckType does not run for boxes set by code, so the lock on Motion and Alarm beside a
        // ticked MD&Alarm is applied here as well.
        const bool single = !KindBox(row, kColumnMdAlarm)->isChecked();
        KindBox(row, kColumnMotion)->setEnabled(single);
        KindBox(row, kColumnAlarm)->setEnabled(single);
    }
}

// Edits still in the rows are not included: OnOK is what moves them into m_week.
void QTimeSectionConfig::GetWeekSections(RecPlanWeek& week) const
{
    week = m_week;
}

void QTimeSectionConfig::SetVersion(int nVersion)
{
    m_nVersion = nVersion;
    // With 0x30000 or above the Smart boxes can be clicked, with 0x2FFFF they cannot.
    for (int row = 0; row < kRecPlanSectionsPerDay; ++row)
        KindBox(row, kColumnSmart)->setEnabled(nVersion >= kSmartVersion);
}

int QTimeSectionConfig::RowBegin(int row) const
{
    // Seconds since midnight, so 01:30:00 gives 5400. The largest result is 86399, as a QTime
    // stops at 23:59:59.
    return QTime(0, 0).secsTo(m_lstTimeEdits[row * 2]->time());
}

int QTimeSectionConfig::RowEnd(int row) const
{
    return QTime(0, 0).secsTo(m_lstTimeEdits[row * 2 + 1]->time());
}

void QTimeSectionConfig::OnCheckType(bool bChecked)
{
    // The list index identifies the clicked box: index 13 gives row 13 / 5 = 2 and column 13 % 5 =
    // 3, the MD&Alarm box of the third row. A call without a kind box as sender gives -1 and is
    // ignored.
    const int index = m_lstKindBoxes.indexOf(qobject_cast<QCheckBox*>(sender()));
    if (index < 0)
        return;
    const int row = index / kRecPlanKinds;
    const int column = index % kRecPlanKinds;
    const int begin = RowBegin(row);
    const int end = RowEnd(row);

    if (column == kColumnMotion || column == kColumnAlarm) {
        if (!bChecked)
            return;
        // A new Motion or Alarm tick gives way to MD&Alarm: if a row with MD&Alarm overlaps this
        // one, both boxes of this row are cleared. With MD&Alarm on 08:00-12:00, ticking Motion on
        // 11:00-13:00 is undone at once, while on 12:00-13:00 it stays.
        for (int other = 0; other < kRecPlanSectionsPerDay; ++other) {
            if (KindBox(other, kColumnMdAlarm)->isChecked() && Overlaps(RowBegin(other), RowEnd(other), begin, end)) {
                KindBox(row, kColumnMotion)->setChecked(false);
                KindBox(row, kColumnAlarm)->setChecked(false);
                return;
            }
        }
    } else if (column == kColumnMdAlarm) {
        // Here the clicked MD&Alarm takes precedence and the overlapping rows lose Motion and
        // Alarm. The loop includes the clicked row itself, whose identical range counts as
        // overlapping, so its own pair is cleared before being locked below.
        for (int other = 0; other < kRecPlanSectionsPerDay; ++other) {
            const bool single = KindBox(other, kColumnMotion)->isChecked() || KindBox(other, kColumnAlarm)->isChecked();
            if (single && Overlaps(RowBegin(other), RowEnd(other), begin, end)) {
                KindBox(other, kColumnMotion)->setChecked(false);
                KindBox(other, kColumnAlarm)->setChecked(false);
            }
        }
        const bool mdAlarm = KindBox(row, kColumnMdAlarm)->isChecked();
        KindBox(row, kColumnMotion)->setEnabled(!mdAlarm);
        KindBox(row, kColumnAlarm)->setEnabled(!mdAlarm);
    }
}

void QTimeSectionConfig::OnCheckWeek(bool bChecked)
{
    for (int day = 0; day < kRecPlanDays; ++day) {
        // The edited day stays ticked and locked, even when All Week is cleared.
        if (day == m_nCurrentDay)
            continue;
        m_lstDayBoxes[day]->setChecked(bChecked);
        m_lstDayBoxes[day]->setEnabled(true);
    }
}

void QTimeSectionConfig::OnCheckDay(bool)
{
    // The locked day counts too, so with a valid current day All Week turns on once the other six
    // are ticked, and off again as soon as one of them is cleared.
    const bool all = std::all_of(m_lstDayBoxes.begin(), m_lstDayBoxes.end(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    m_ui->grpWeek->setChecked(all);
    for (int day = 0; day < kRecPlanDays; ++day) {
        if (day != m_nCurrentDay)
            m_lstDayBoxes[day]->setEnabled(true);
    }
}

void QTimeSectionConfig::OnOK()
{
    // One list per kind, indexed like the columns. A row with two ticks goes into two lists with
    // the same range.
    RecPlanRules::PlanItemList lists[kRecPlanKinds];
    for (int row = 0; row < kRecPlanSectionsPerDay; ++row) {
        const int begin = RowBegin(row);
        const int end = RowEnd(row);
        for (int column = 0; column < kRecPlanKinds; ++column) {
            if (!KindBox(row, column)->isChecked())
                continue;
            // Checked only for ticked kinds, so an unused row may hold any times. Equal times are
            // refused as well: a section needs at least one second. Returning here leaves m_week
            // untouched and the dialog open.
            if (begin >= end) {
                LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Begin time can't exceed end time!"),
                                                     kPlainBox);
                return;
            }
            lists[column].append(RecPlanRules::PlanItem{true, RecPlanRules::KindBit(column), begin, end});
        }
    }
    // Each kind is merged within its own list first; CombineItems then works across all five, and
    // the count below is taken on its result.
    for (RecPlanRules::PlanItemList& list : lists)
        RecPlanRules::MergeItems(list);
    RecPlanRules::CombineItems(lists);
    // Rows of different kinds that overlap merge into different ranges and can need more than the six
    // sections a day holds; nothing is written then, and the operator keeps the rows to correct them.
    if (RecPlanRules::LiveItemCount(lists) > kRecPlanSectionsPerDay) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Section can't exceed 6!"), kPlainBox);
        return;
    }
    for (int day = 0; day < kRecPlanDays; ++day) {
        // The same lists go to each ticked day, replacing what the week held for it. The locked
        // box of the edited day is still checked, so that day is written too.
        if (m_lstDayBoxes[day]->isChecked())
            RecPlanRules::ItemToSection(lists, m_week.stSections[day]);
    }
    // Emitted after m_week is complete and before closing, so a directly connected slot can
    // already fetch the new week.
    emit sgnOnOK();
    close();
}

void QTimeSectionConfig::OnCancel()
{
    // Closes without a signal and without touching m_week. The abandoned edits stay in the widgets
    // until SetWeekSections fills the rows again.
    close();
}
