/*
 * Lays out seven day rows, each with a lock button, and turns the drag signals of one row into an
 * edit of every locked row. A drag runs through OnEditStart, which links the other locked rows to
 * the dragged one, OnEditing, which repaints them, and OnEditReady, which asks all of them before
 * changing any and then unlinks them. m_mapLockButtons ties a row to its lock. The hour scale is
 * outside the layout, so PlaceDayItem moves it again whenever the editor or the Sunday row changes
 * size.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayitem.h"

namespace {
constexpr int kDays = AlarmScheme_t::DayCount;
constexpr int kRowHeight = 24;
constexpr int kLockSize = 18;
} // namespace

struct QAlarmDefenceTimeEditor::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* btnAll = nullptr;
    QLabel* label = nullptr;
    QPushButton* btns[kDays] = {};
    QLabel* labels[kDays] = {};
    QAlarmDayEditor* editors[kDays] = {};
};

QAlarmDefenceTimeEditor::QAlarmDefenceTimeEditor(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Form)
{
    SetupUi();
    m_pDayItem = new QAlarmDayItem(this);
    m_pDayItem->setObjectName(QStringLiteral("dayItem"));
    // The layout can resize the Sunday row while this widget keeps its size, so resizeEvent alone
    // is not enough. PlaceDayItem uses m_pDayItem, which therefore has to exist before the filter
    // is installed.
    m_ui->editors[0]->installEventFilter(this);
    PlaceDayItem();
    // The map is ordered by pointer value, not by weekday. That does for connecting signals, but
    // code that needs weekday order has to walk m_ui->editors instead.
    for (int day = 0; day < kDays; ++day)
        m_mapLockButtons.insert(m_ui->editors[day], m_ui->btns[day]);
    for (auto it = m_mapLockButtons.cbegin(); it != m_mapLockButtons.cend(); ++it) {
        QAlarmDayEditor* row = it.key();
        connect(row, &QAlarmDayEditor::SignalCopySettingToOthers, this,
                &QAlarmDefenceTimeEditor::OnCopySettingToOthers);
        connect(row, &QAlarmDayEditor::SignalEditStart, this, &QAlarmDefenceTimeEditor::OnEditStart);
        connect(row, &QAlarmDayEditor::SignalEditing, this, &QAlarmDefenceTimeEditor::OnEditing);
        connect(row, &QAlarmDayEditor::SignalEditReady, this, &QAlarmDefenceTimeEditor::OnEditReady);
        connect(it.value(), &QPushButton::clicked, this, &QAlarmDefenceTimeEditor::OnBtnClicked);
    }
    connect(m_ui->btnAll, &QPushButton::clicked, this, &QAlarmDefenceTimeEditor::OnBtnClicked);
}

QAlarmDefenceTimeEditor::~QAlarmDefenceTimeEditor()
{
    delete m_ui;
}

void QAlarmDefenceTimeEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QAlarmDefenceTimeEditor"));
    resize(866, 437);
    setWindowTitle(QStringLiteral("Form"));

    m_ui->verticalLayout = new QVBoxLayout(this);
    m_ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui->verticalLayout->setSpacing(10);
    m_ui->verticalLayout->setContentsMargins(35, 33, 18, 18);

    m_ui->gridLayout = new QGridLayout();
    m_ui->gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui->gridLayout->setSpacing(10);

    auto makeLock = [this](const QString& name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setFixedSize(kLockSize, kLockSize);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        button->setChecked(false);
        // The skin's style sheet picks the lock pictures by this property.
        button->setProperty("ImgLock", true);
        return button;
    };
    auto makeLabel = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        return label;
    };

    m_ui->btnAll = makeLock(QStringLiteral("btnAll"));
    m_ui->label = makeLabel(QStringLiteral("label"), tr("Week Plan"));
    m_ui->gridLayout->addWidget(m_ui->btnAll, 0, 0);
    m_ui->gridLayout->addWidget(m_ui->label, 0, 1);

    const char* const labelNames[kDays] = {"label_2", "label_3", "label_4", "label_5",
                                           "label_16", "label_6", "label_7"};
    const QString dayNames[kDays] = {tr("Sunday"),   tr("Monday"), tr("Tuesday"), tr("Wednesday"),
                                     tr("Thursday"), tr("Friday"), tr("Saturday")};
    for (int day = 0; day < kDays; ++day) {
        m_ui->btns[day] = makeLock(QStringLiteral("btn%1").arg(day));
        m_ui->labels[day] = makeLabel(QLatin1String(labelNames[day]), dayNames[day]);
        auto* editor = new QAlarmDayEditor(this);
        editor->setObjectName(QStringLiteral("editor%1").arg(day));
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        editor->setMinimumSize(0, kRowHeight);
        editor->setMaximumSize(QWIDGETSIZE_MAX, kRowHeight);
        m_ui->editors[day] = editor;
        // Grid row 0 holds the common lock and the caption, so day 0 goes to row 1. Column 2 of
        // row 0 stays empty, which leaves room for the hour scale.
        m_ui->gridLayout->addWidget(m_ui->btns[day], day + 1, 0);
        m_ui->gridLayout->addWidget(m_ui->labels[day], day + 1, 1);
        m_ui->gridLayout->addWidget(editor, day + 1, 2);
    }
    m_ui->verticalLayout->addLayout(m_ui->gridLayout);
    m_ui->verticalLayout->addItem(new QSpacerItem(20, 158, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QAlarmDayEditor* QAlarmDefenceTimeEditor::DayRow(int day) const
{
    // Relies on the object names given in SetupUi; a renamed row is not found and its callers skip
    // it.
    return findChild<QAlarmDayEditor*>(QStringLiteral("editor%1").arg(day));
}

void QAlarmDefenceTimeEditor::SetDefenceTime(const AlarmDefenceTime_t* lstDefenceTime)
{
    if (!lstDefenceTime)
        return;
    for (int day = 0; day < kDays; ++day) {
        if (QAlarmDayEditor* row = DayRow(day))
            row->SetTimeList(lstDefenceTime[day]);
    }
}

int QAlarmDefenceTimeEditor::GetDefenceTime(AlarmDefenceTime_t* lstDefenceTime)
{
    if (!lstDefenceTime)
        return -1;
    for (int day = 0; day < kDays; ++day) {
        // Cleared first, so a day without a row comes back empty instead of keeping the caller's
        // old periods.
        lstDefenceTime[day].clear();
        if (QAlarmDayEditor* row = DayRow(day))
            row->GetTimeList(lstDefenceTime[day]);
    }
    return 0;
}

bool QAlarmDefenceTimeEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->editors[0] && event->type() == QEvent::Resize)
        PlaceDayItem();
    return QWidget::eventFilter(watched, event);
}

void QAlarmDefenceTimeEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceDayItem();
}

void QAlarmDefenceTimeEditor::PlaceDayItem()
{
    QWidget* bar = m_ui->editors[0]->findChild<QWidget*>(QStringLiteral("wndDisplay"));
    if (!bar)
        return;
    // Goes through global coordinates because the bar is nested inside the row. With the bar at x
    // 150, 700 wide, and margin 20, the scale starts at 140 and is 720 wide, so its hour 0 tick,
    // drawn 10 pixels in, falls on 150 and its drawing span equals the bar's 700.
    const QPoint left = mapFromGlobal(bar->mapToGlobal(QPoint(0, 0)));
    const QPoint right = mapFromGlobal(bar->mapToGlobal(QPoint(bar->width(), 0)));
    const int margin = m_pDayItem->GetMargin();
    m_pDayItem->resize(right.x() - left.x() + margin, m_pDayItem->height());
    m_pDayItem->setGeometry(left.x() - margin / 2, left.y() - 1 - m_pDayItem->height(), m_pDayItem->width(),
                            m_pDayItem->height());
    m_pDayItem->update();
}

void QAlarmDefenceTimeEditor::OnCopySettingToOthers(int dayMask, AlarmDefenceTime_t lstTime)
{
    if (dayMask <= 0)
        return;
    // Bit n stands for day n: mask 34 (bits 1 and 5) sets Monday and Friday, and the loop stops at
    // day 6 because no bits are left. Bits above Saturday are never reached.
    for (int day = 0; day < kDays && (dayMask >> day) != 0; ++day) {
        if (!(dayMask & (1 << day)))
            continue;
        if (QAlarmDayEditor* row = DayRow(day))
            row->SetTimeList(lstTime);
    }
}

bool QAlarmDefenceTimeEditor::IsLocked(QAlarmDayEditor* editor) const
{
    QPushButton* button = m_mapLockButtons.value(editor);
    return button && button->isChecked();
}

QList<QAlarmDayEditor*> QAlarmDefenceTimeEditor::LockedRows() const
{
    // Weekday order, so that the row that refuses (and shows its tip) is always the same one.
    QList<QAlarmDayEditor*> rows;
    for (QAlarmDayEditor* row : m_ui->editors) {
        if (IsLocked(row))
            rows.append(row);
    }
    return rows;
}

void QAlarmDefenceTimeEditor::OnEditStart(QAlarmDayEditor* editor)
{
    if (!IsLocked(editor))
        return;
    // The dragged row is left out since it would otherwise become its own edit source.
    for (QAlarmDayEditor* row : LockedRows()) {
        if (row != editor)
            row->SetEditSource(editor);
    }
}

void QAlarmDefenceTimeEditor::OnEditing(QAlarmDayEditor* editor)
{
    if (!IsLocked(editor))
        return;
    for (QAlarmDayEditor* row : LockedRows()) {
        if (row != editor)
            row->update();
    }
}

void QAlarmDefenceTimeEditor::OnEditReady(QAlarmDayEditor* editor)
{
    if (!IsLocked(editor)) {
        editor->ApplyEdit();
        return;
    }
    const QList<QAlarmDayEditor*> rows = LockedRows();
    bool accepted = true;
    // Ask every row before any is changed: if Sunday and Tuesday are locked and Tuesday refuses,
    // Sunday must stay as it was too. Stopping at the first refusal also keeps a second row from
    // showing its tip.
    for (QAlarmDayEditor* row : rows) {
        if (!row->CheckEdit()) {
            accepted = false;
            break;
        }
    }
    for (QAlarmDayEditor* row : rows) {
        if (accepted)
            row->ApplyEdit();
        // Done after a refusal as well, or the rows would stay linked to this drag; the repaint
        // then removes its preview.
        row->SetEditSource(nullptr);
        row->update();
    }
}

void QAlarmDefenceTimeEditor::OnBtnClicked()
{
    QObject* source = sender();
    if (!source)
        return;
    // clicked comes after the button has changed state, so isChecked() is already the new value.
    // setChecked() does not emit clicked, so changing the other locks here does not call this slot
    // again.
    if (source == m_ui->btnAll) {
        for (QPushButton* button : m_ui->btns)
            button->setChecked(m_ui->btnAll->isChecked());
        return;
    }
    bool all = true;
    bool known = false;
    for (QPushButton* button : m_ui->btns) {
        known = known || button == source;
        all = all && button->isChecked();
    }
    // The common lock is on only while all seven are: unlocking Wednesday alone turns it off,
    // locking it again turns it on.
    if (known)
        m_ui->btnAll->setChecked(all);
}
