/*
 * Lets the operator type the sections of a day and tick the days that take them. SetupUi builds
 * the widgets in code and names each time edit by role and row number; SetTimeList and GetTimeList
 * later find the edits through those names. The day boxes and the Check All box are kept in step
 * by two slots that answer clicks only. The caller fills in sections and days before running the
 * dialog and reads both back after it was accepted, while the dialog still exists.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmdaydetaileditor.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/defencetimefunc.h"
#include "System/qsystem.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxtimeedit.h"

namespace {

constexpr int kDialogFlags = 1;
// The row number 1 to SectionCount is appended to these prefixes. SetTimeList reads back just the
// last character, so the scheme holds for single-digit rows only.
const char* const kBeginName = "timeEditBegin";
const char* const kEndName = "timeEditEnd";

// Without a QSystem instance the answer is false, and the captions get their space.
bool IsChineseLanguage()
{
    QSystem* system = QSystem::GetInstance();
    return system && system->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

// A stored second shown on a time edit; values outside the day (an old file's 86400) are held to its ends
// so that OK does not turn them into an empty section.
QTime TimeOfSecond(int second)
{
    // addSecs wraps at midnight: 86400 without the clamp would show as 0:00:00, and GetTimeList
    // would then skip the section because its end no longer lies after its begin.
    return QTime(0, 0).addSecs(std::max(0, std::min(second, DefenceTimeFunc::LastSecond)));
}

} // namespace

// Plain pointers to the widgets and layouts; Qt's parent chain owns those. The arrays of sections
// are indexed by row number minus one.
struct QAlarmDayDetailEditor::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* captions[SectionCount] = {};
    LXGUI::LXTimeEdit* begins[SectionCount] = {};
    LXGUI::LXTimeEdit* ends[SectionCount] = {};
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXCheckBox* chkAll = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    LXGUI::LXCheckBox* days[7] = {};
};

QAlarmDayDetailEditor::QAlarmDayDetailEditor(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, kDialogFlags)
    , m_ui(new Form)
{
    auto* content = new QWidget(GetCentralWidget());
    SetupUi(content);
    AddCentralWidget(content);

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QAlarmDayDetailEditor::OnBtnOkClicked);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QAlarmDayDetailEditor::OnBtnCancelClicked);
    // The connections use clicked, which Qt emits for user clicks but not for setChecked or
    // setCheckState. That lets each slot change the other's boxes without the two calling each
    // other in a loop.
    connect(m_ui->chkAll, &QCheckBox::clicked, this, &QAlarmDayDetailEditor::OnChkAll);
    for (LXGUI::LXCheckBox* box : m_ui->days) {
        m_lstDayBoxes.append(box);
        connect(box, &QCheckBox::clicked, this, &QAlarmDayDetailEditor::OnUpdateChkAll);
    }

    const QString space = IsChineseLanguage() ? QString() : QStringLiteral(" ");
    // Replaces the captions SetupUi has set. Untranslated, the first row reads "Section 1"; in
    // Chinese the number follows the word directly.
    for (int n = 1; n <= SectionCount; ++n)
        m_ui->captions[n - 1]->setText(QStringLiteral("%1%2").arg(tr("Section") + space).arg(n));
    resize(1, 1);
}

QAlarmDayDetailEditor::~QAlarmDayDetailEditor()
{
    // Frees only the struct; the widgets go with their parent.
    delete m_ui;
}

void QAlarmDayDetailEditor::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("QAlarmDayDetailEditor"));
    widget->resize(344, 318);
    widget->setWindowTitle(tr("QWidget"));

    m_ui->verticalLayout = new QVBoxLayout(widget);
    m_ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui->verticalLayout->setSpacing(10);
    m_ui->verticalLayout->setContentsMargins(18, 18, 18, 18);

    m_ui->gridLayout = new QGridLayout();
    m_ui->gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui->gridLayout->setSpacing(10);
    for (int n = 1; n <= SectionCount; ++n) {
        auto* caption = new QLabel(tr("Region%1").arg(n), widget);
        caption->setObjectName(QStringLiteral("label_%1").arg(n));
        auto* begin = new LXGUI::LXTimeEdit(widget);
        begin->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kBeginName)).arg(n));
        auto* dash = new QLabel(QStringLiteral("-"), widget);
        // The dashes continue the numbering of the captions: label_1 to label_6 are captions,
        // label_7 to label_12 dashes.
        dash->setObjectName(QStringLiteral("label_%1").arg(n + SectionCount));
        auto* end = new LXGUI::LXTimeEdit(widget);
        end->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kEndName)).arg(n));
        for (LXGUI::LXTimeEdit* edit : {begin, end}) {
            edit->setDisplayFormat(QStringLiteral("H:mm:ss"));
            edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Equal begin and end mark a row as unused, since GetTimeList skips it.
            edit->setTime(QTime(0, 0));
        }
        m_ui->gridLayout->addWidget(caption, n - 1, 0);
        m_ui->gridLayout->addWidget(begin, n - 1, 1);
        m_ui->gridLayout->addWidget(dash, n - 1, 2);
        m_ui->gridLayout->addWidget(end, n - 1, 3);
        m_ui->captions[n - 1] = caption;
        m_ui->begins[n - 1] = begin;
        m_ui->ends[n - 1] = end;
    }
    m_ui->verticalLayout->addLayout(m_ui->gridLayout);

    m_ui->verticalLayout_2 = new QVBoxLayout();
    m_ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui->verticalLayout_2->setSpacing(4);

    m_ui->horizontalLayout_2 = new QHBoxLayout();
    m_ui->horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui->horizontalLayout_2->setContentsMargins(5, -1, 5, -1);
    m_ui->chkAll = new LXGUI::LXCheckBox(tr("Check All"), widget);
    m_ui->chkAll->setObjectName(QStringLiteral("chkAll"));
    m_ui->chkAll->setFocusPolicy(Qt::NoFocus);
    m_ui->horizontalLayout_2->addWidget(m_ui->chkAll);
    m_ui->horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui->verticalLayout_2->addLayout(m_ui->horizontalLayout_2);

    m_ui->widget = new QWidget(widget);
    m_ui->widget->setObjectName(QStringLiteral("widget"));
    // Minimum and maximum height are both 2, just enough for the two one-pixel borders that form
    // the separating line.
    m_ui->widget->setMinimumSize(0, 2);
    m_ui->widget->setMaximumSize(QWIDGETSIZE_MAX, 2);
    m_ui->widget->setStyleSheet(QStringLiteral("border-top: 1px solid #1A1D20;\nborder-bottom: 1px solid #475157;"));
    m_ui->verticalLayout_2->addWidget(m_ui->widget);

    m_ui->gridLayout_2 = new QGridLayout();
    m_ui->gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_ui->gridLayout_2->setContentsMargins(5, -1, 5, -1);
    struct DayBox
    {
        const char* name;
        QString text;
    };
    // The order matters: index i becomes bit i of the day mask through m_lstDayBoxes, so Sunday
    // has to stay first.
    const DayBox boxes[7] = {
        {"chkSunday", tr("SUN")},   {"chkMonday", tr("MON")}, {"chkTuesday", tr("TUE")},
        {"chkWednesday", tr("WED")}, {"chkThursday", tr("THU")}, {"chkFriday", tr("FRI")},
        {"chkSaturday", tr("SAT")},
    };
    for (int i = 0; i < 7; ++i) {
        auto* box = new LXGUI::LXCheckBox(boxes[i].text, widget);
        box->setObjectName(QLatin1String(boxes[i].name));
        box->setFocusPolicy(Qt::NoFocus);
        // Four boxes to a row: Wednesday (3) ends row 0 and Thursday (4) starts row 1 at column 0.
        m_ui->gridLayout_2->addWidget(box, i / 4, i % 4);
        m_ui->days[i] = box;
    }
    m_ui->verticalLayout_2->addLayout(m_ui->gridLayout_2);
    m_ui->verticalLayout->addLayout(m_ui->verticalLayout_2);

    m_ui->verticalLayout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

void QAlarmDayDetailEditor::SetTimeList(const AlarmDefenceTime_t& lstTime)
{
    // A list that is too long is refused whole, and the edits keep the times they had.
    if (lstTime.size() > SectionCount)
        return;
    const QList<LXGUI::LXTimeEdit*> edits = findChildren<LXGUI::LXTimeEdit*>();
    for (LXGUI::LXTimeEdit* edit : edits) {
        const QString name = edit->objectName();
        if (name.isEmpty())
            continue;
        // The row comes from the name, so the order in which findChildren returns the edits does
        // not matter: "timeEditEnd3" is the end of lstTime.at(2). A last character that is no
        // digit gives -1 and is skipped, and rows beyond the list keep their times.
        const int n = name.at(name.size() - 1).digitValue();
        if (n < 1 || n > SectionCount || n > lstTime.size())
            continue;
        const DefenceTime_t& period = lstTime.at(n - 1);
        const bool isBegin = name.left(name.size() - 1) == QLatin1String(kBeginName);
        edit->setTime(TimeOfSecond(isBegin ? period.Begin : period.End));
    }
}

int QAlarmDayDetailEditor::GetTimeList(AlarmDefenceTime_t& lstTime)
{
    lstTime.clear();
    QMap<int, int> counts;
    for (int n = 1; n <= SectionCount; ++n) {
        auto* begin = findChild<LXGUI::LXTimeEdit*>(QStringLiteral("%1%2").arg(QLatin1String(kBeginName)).arg(n));
        auto* end = findChild<LXGUI::LXTimeEdit*>(QStringLiteral("%1%2").arg(QLatin1String(kEndName)).arg(n));
        // Empty and reversed sections are dropped silently, so the operator can leave rows unused.
        if (!begin || !end || !(begin->time() < end->time()))
            continue;
        DefenceTimeFunc::AddToCount(counts, begin->time().msecsSinceStartOfDay() / 1000,
                                    end->time().msecsSinceStartOfDay() / 1000);
    }
    // Sections 28800 to 36000 and 32400 to 43200 overlap and leave the bounds 28800 and 43200,
    // that is one period.
    const QList<int> bounds = DefenceTimeFunc::UnionBoundaries(counts);
    if (bounds.size() % 2 != 0)
        return -1;
    // Bounds come in pairs, begin then end; the parity test above keeps at(i + 1) within the list.
    for (int i = 0; i < bounds.size(); i += 2) {
        DefenceTime_t period;
        period.Begin = bounds.at(i);
        period.End = bounds.at(i + 1);
        lstTime.append(period);
    }
    return 0;
}

void QAlarmDayDetailEditor::SetCheckedDays(int dayMask)
{
    for (int i = 0; i < m_lstDayBoxes.size(); ++i)
        m_lstDayBoxes.at(i)->setChecked((dayMask & (1 << i)) != 0);
    // setChecked emits no clicked, so the Check All box has to be brought up to date by hand.
    OnUpdateChkAll();
}

int QAlarmDayDetailEditor::GetCheckedDays() const
{
    int mask = 0;
    for (int i = 0; i < m_lstDayBoxes.size(); ++i) {
        // Monday and Wednesday checked give 2 + 8 = 10.
        if (m_lstDayBoxes.at(i)->isChecked())
            mask |= 1 << i;
    }
    return mask;
}

void QAlarmDayDetailEditor::OnBtnOkClicked()
{
    accept();
}

void QAlarmDayDetailEditor::OnBtnCancelClicked()
{
    // Closing does not accept the dialog, so the day editor takes nothing over from it.
    close();
}

void QAlarmDayDetailEditor::OnChkAll()
{
    // Once OnUpdateChkAll has set the partial state, the box is tristate and a click on it
    // unchecked leads to partial first. Raising that to checked makes one click select all days.
    if (m_ui->chkAll->checkState() == Qt::PartiallyChecked)
        m_ui->chkAll->setCheckState(Qt::Checked);
    const bool all = m_ui->chkAll->checkState() == Qt::Checked;
    for (QCheckBox* box : qAsConst(m_lstDayBoxes))
        box->setChecked(all);
}

void QAlarmDayDetailEditor::OnUpdateChkAll()
{
    int checked = 0;
    for (QCheckBox* box : qAsConst(m_lstDayBoxes)) {
        if (box->isChecked())
            ++checked;
    }
    // No day gives unchecked, all seven checked, and anything between, such as three, partial.
    if (checked == 0)
        m_ui->chkAll->setCheckState(Qt::Unchecked);
    else if (checked == m_lstDayBoxes.size())
        m_ui->chkAll->setCheckState(Qt::Checked);
    else
        m_ui->chkAll->setCheckState(Qt::PartiallyChecked);
}
