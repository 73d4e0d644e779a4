/*
 * Turns stored plan schedules into editable timelines and back. SetSchemeManager fills the
 * timelines from the plans' flat time lists. OnAdd and OnDelTimeInterval then change the one that
 * ShownTimeline picks from the radio buttons and the current tab, and UpdateIntervalTable refills
 * the table from it. Table row n stands for the n-th interval of that timeline, which is how a
 * delete button finds its interval. OnSave regroups the timelines by plan and passes them to the
 * manager in one call.
 */
#include "RealPlayCtrl/qdayplaneditor.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxtimeedit.h"
#include "qtalclientapp.h"

namespace {

const int kMinIntervalSecs = 10;
// Pixels by which neighbouring tabs overlap. With tabs 120 wide the step is 106, so the seven
// start at 0, 106, 212 and so on to 636, and the last ends at 756.
const int kTabOverlap = 14;
// Must stay the index of the "Operation" column set up in BuildForm. That column holds cell
// widgets and no items, unlike the three text columns before it.
const int kOperationColumn = 3;
// Without an AM/PM mark in the format, Qt's hh counts 0 to 23, so five past one in the afternoon
// shows as 13:05:00.
const char* const kTimeFormat = "hh:mm:ss";

void Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}

// A plan's flat begin/end list into the timeline; an odd last time has no end and is left out.
void LoadPairs(const QString& planName, const QList<QTime>& times, QDayPlanEditor::Timeline& timeline)
{
    // Starting at 1 keeps i - 1 valid, so an empty list or a single time adds nothing.
    for (int i = 1; i < times.size(); i += 2)
        timeline.insert(times.at(i - 1), PlanInterval_t{planName, times.at(i - 1), times.at(i)});
}

// Every plan's flat begin/end list of the timeline, in start order.
QMap<QString, QList<QTime>> CollectPairs(const QDayPlanEditor::Timeline& timeline)
{
    // A plan without intervals gets no entry here; OnSave reads such a plan as an empty list.
    QMap<QString, QList<QTime>> lists;
    for (const PlanInterval_t& interval : timeline) {
        // operator[] creates the empty list when a plan is first met. Since the timeline is walked
        // by start time, appending keeps each plan's list sorted even when plans alternate: A
        // 08-09, B 10-11, A 12-13 gives A the list 08, 09, 12, 13.
        QList<QTime>& list = lists[interval.strPlanName];
        list << interval.tmBegin << interval.tmEnd;
    }
    return lists;
}

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not typed into; intervals
// change through OnAdd and the delete buttons. The table takes ownership of the item in setItem
// and deletes the one it replaces.
QTableWidgetItem* CentredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// Pointers to the dialog's widgets, filled by BuildForm. The widgets belong to their Qt parents,
// so freeing this struct deletes none of them.
struct QDayPlanEditorForm
{
    QFrame* wndBg = nullptr;
    QLabel* label = nullptr;
    LXGUI::LXRadioButton* btnDayPlan = nullptr;
    LXGUI::LXRadioButton* btnWeekPlan = nullptr;
    QWidget* wndSetting = nullptr;
    LXGUI::LXComboBox* cmbTaskPlan = nullptr;
    LXGUI::LXTimeEdit* edtStart = nullptr;
    LXGUI::LXTimeEdit* edtEnd = nullptr;
    LXGUI::LXPushButton* btnAdd = nullptr;
    QWidget* wndTabs = nullptr;
    // Indexed like the week timelines, 0 for Sunday to 6 for Saturday.
    std::array<QPushButton*, 7> tabs{};
    QButtonGroup* buttonGroup = nullptr;
    QTableWidget* tableWidget = nullptr;
    Facetta::LXImpPushButton* btnSave = nullptr;
    LXGUI::LXPushButton* btnCancel = nullptr;
};

// BuildForm has to run before InitWidgets, which uses the widget pointers to set values and
// connect signals.
QDayPlanEditor::QDayPlanEditor(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton), m_ui(new QDayPlanEditorForm)
{
    auto* content = new QWidget(GetCentralWidget());
    BuildForm(content);
    AddCentralWidget(content);
    SetTitle(tr("Timed TaskPlan Setting"));
    InitWidgets();
    resize(800, 600);
}

// Defined here and not in the header because unique_ptr needs the complete QDayPlanEditorForm to
// delete it.
QDayPlanEditor::~QDayPlanEditor() = default;

// Creates and lays out the widgets but connects nothing, so the initial checked states set here
// run no slot.
void QDayPlanEditor::BuildForm(QWidget* host)
{
    QDayPlanEditorForm& ui = *m_ui;
    host->setObjectName(QStringLiteral("QDayPlanEditor"));
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);

    ui.wndBg = new QFrame(host);
    ui.wndBg->setObjectName(QStringLiteral("wndBg"));
    auto* frame = new QVBoxLayout(ui.wndBg);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(0);
    outer->addWidget(ui.wndBg);

    auto* typeRow = new QWidget(ui.wndBg);
    typeRow->setObjectName(QStringLiteral("wndPlanType"));
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(10, 10, 10, 0);
    typeLayout->setSpacing(10);
    ui.label = new QLabel(tr("Device Type:"), typeRow);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.btnDayPlan = new LXGUI::LXRadioButton(typeRow);
    ui.btnDayPlan->setObjectName(QStringLiteral("btnDayPlan"));
    ui.btnDayPlan->setText(tr("Day Plan"));
    // Must agree with the initial m_bDayPlanShown (true) and with the tabs being hidden in
    // InitWidgets; OnChangePlanType acts only on a difference from that flag.
    ui.btnDayPlan->setChecked(true);
    ui.btnDayPlan->setFocusPolicy(Qt::NoFocus);
    ui.btnWeekPlan = new LXGUI::LXRadioButton(typeRow);
    ui.btnWeekPlan->setObjectName(QStringLiteral("btnWeekPlan"));
    ui.btnWeekPlan->setText(tr("Week Plan"));
    ui.btnWeekPlan->setFocusPolicy(Qt::NoFocus);
    typeLayout->addWidget(ui.label);
    typeLayout->addWidget(ui.btnDayPlan);
    typeLayout->addWidget(ui.btnWeekPlan);
    typeLayout->addStretch(1);
    frame->addWidget(typeRow);

    ui.wndSetting = new QWidget(ui.wndBg);
    ui.wndSetting->setObjectName(QStringLiteral("wndSetting"));
    auto* setting = new QHBoxLayout(ui.wndSetting);
    setting->setContentsMargins(10, 10, 10, 10);
    setting->setSpacing(10);
    auto* planLabel = new QLabel(tr("TaskPlan:"), ui.wndSetting);
    ui.cmbTaskPlan = new LXGUI::LXComboBox(ui.wndSetting);
    ui.cmbTaskPlan->setObjectName(QStringLiteral("cmbTaskPlan"));
    ui.cmbTaskPlan->setMinimumWidth(140);
    auto* startLabel = new QLabel(tr("Start Time:"), ui.wndSetting);
    ui.edtStart = new LXGUI::LXTimeEdit(ui.wndSetting);
    ui.edtStart->setObjectName(QStringLiteral("edtStart"));
    ui.edtStart->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* endLabel = new QLabel(tr("End Time:"), ui.wndSetting);
    ui.edtEnd = new LXGUI::LXTimeEdit(ui.wndSetting);
    ui.edtEnd->setObjectName(QStringLiteral("edtEnd"));
    ui.edtEnd->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ui.btnAdd = new LXGUI::LXPushButton(ui.wndSetting);
    ui.btnAdd->setObjectName(QStringLiteral("btnAdd"));
    ui.btnAdd->setText(tr("Add"));
    ui.btnAdd->setFixedHeight(24);
    ui.btnAdd->setMinimumWidth(70);
    setting->addWidget(planLabel);
    setting->addWidget(ui.cmbTaskPlan);
    setting->addWidget(startLabel);
    setting->addWidget(ui.edtStart);
    setting->addWidget(endLabel);
    setting->addWidget(ui.edtEnd);
    setting->addWidget(ui.btnAdd);
    setting->addStretch(1);
    frame->addWidget(ui.wndSetting);

    // This strip has no layout, because overlapping tabs are placed by hand in OnTabClicked. It
    // therefore needs its own minimum height, equal to the tab height, or the outer layout could
    // give it none.
    ui.wndTabs = new QWidget(ui.wndBg);
    ui.wndTabs->setObjectName(QStringLiteral("wndTabs"));
    ui.wndTabs->setMinimumHeight(24);
    ui.buttonGroup = new QButtonGroup(host);
    ui.buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    ui.buttonGroup->setExclusive(true);
    const QStringList days = {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"), tr("THU"), tr("FRI"), tr("SAT")};
    for (int day = 0; day < 7; ++day) {
        auto* tab = new QPushButton(days.at(day), ui.wndTabs);
        // The name is data as well: GetCurrentDayIndex reads the week day from its last digit, so
        // btn0 is Sunday and btn6 Saturday.
        tab->setObjectName(QStringLiteral("btn%1").arg(day));
        tab->setCheckable(true);
        tab->setMinimumWidth(120);
        tab->setFixedHeight(24);
        // No layout sizes the tabs, and OnTabClicked computes the positions from this width.
        tab->resize(120, 24);
        tab->setFocusPolicy(Qt::NoFocus);
        ui.buttonGroup->addButton(tab);
        ui.tabs[size_t(day)] = tab;
    }
    // Gives the group a checked button before the first OnTabClicked, so the current tab is Sunday
    // from the start.
    ui.tabs[0]->setChecked(true);
    frame->addWidget(ui.wndTabs);

    ui.tableWidget = new QTableWidget(ui.wndBg);
    ui.tableWidget->setObjectName(QStringLiteral("tableWidget"));
    ui.tableWidget->setColumnCount(4);
    ui.tableWidget->setHorizontalHeaderLabels({tr("TaskPlan"), tr("Start Time"), tr("End Time"), tr("Operation")});
    ui.tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.tableWidget->setFocusPolicy(Qt::NoFocus);
    ui.tableWidget->horizontalHeader()->setMinimumSectionSize(60);
    ui.tableWidget->horizontalHeader()->setDefaultSectionSize(200);
    // The stretched last column would keep the default width as its least and push the table into scrolling.
    ui.tableWidget->horizontalHeader()->resizeSection(kOperationColumn, 60);
    ui.tableWidget->horizontalHeader()->setStretchLastSection(true);
    ui.tableWidget->verticalHeader()->setVisible(false);
    frame->addWidget(ui.tableWidget, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    ui.btnSave = new Facetta::LXImpPushButton(host);
    ui.btnSave->setObjectName(QStringLiteral("btnSave"));
    ui.btnSave->setText(tr("Save"));
    ui.btnSave->setFixedHeight(24);
    ui.btnSave->setMinimumWidth(70);
    ui.btnCancel = new LXGUI::LXPushButton(host);
    ui.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui.btnCancel->setText(tr("Cancel"));
    ui.btnCancel->setFixedHeight(24);
    ui.btnCancel->setMinimumWidth(70);
    buttons->addWidget(ui.btnSave);
    buttons->addWidget(ui.btnCancel);
    outer->addLayout(buttons);
}

// Loads the style and connects the slots. The closing OnTabClicked call does the first placing of
// the tabs and fills the table, so it needs the form to be complete.
void QDayPlanEditor::InitWidgets()
{
    // A relative path, resolved against the working directory. If the file can't be opened the
    // dialog simply goes without this style sheet.
    QFile css(QStringLiteral("Skin/theme1/MonitorTask/QDayPlanEditor.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
    m_ui->wndTabs->hide();
    // The last second a QTime can show here. An interval can't run past midnight, so this is the
    // latest end OnAdd can get.
    m_ui->edtEnd->setTime(QTime(23, 59, 59));
    // The view does not take ownership of a delegate; the table as parent is what deletes it.
    m_ui->tableWidget->setItemDelegate(new QNoFocusItemDelegate(m_ui->tableWidget));

    // Both buttons share one slot, which reads the checked state itself. A click on the button
    // already checked also emits clicked, and the slot then returns early.
    connect(m_ui->btnDayPlan, &QAbstractButton::clicked, this, &QDayPlanEditor::OnChangePlanType);
    connect(m_ui->btnWeekPlan, &QAbstractButton::clicked, this, &QDayPlanEditor::OnChangePlanType);
    connect(m_ui->buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QDayPlanEditor::OnTabClicked);
    connect(m_ui->btnCancel, &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_ui->btnSave, &QAbstractButton::clicked, this, &QDayPlanEditor::OnSave);
    connect(m_ui->btnAdd, &QAbstractButton::clicked, this, &QDayPlanEditor::OnAdd);
    OnTabClicked();
}

void QDayPlanEditor::SetSchemeManager(TaskPlanSchemeManager* manager)
{
    if (manager == nullptr || manager == m_pSchemeManager)
        return;
    m_pSchemeManager = manager;
    QStringList names;
    if (manager->GetAllPlanNames(&names) != 0)
        return;
    m_ui->cmbTaskPlan->clear();
    m_ui->cmbTaskPlan->addItems(names);
    // The old intervals came from the previous manager, so they go before the new plans are merged
    // in; LoadPairs only inserts.
    m_dayIntervals.clear();
    for (Timeline& timeline : m_weekIntervals)
        timeline.clear();

    if (manager->GetAllPlanNames(&names) != 0) {
        qDebug() << "QDayPlanEditor Logic err12";
        return;
    }
    for (const QString& name : qAsConst(names)) {
        TaskPlanInfo_t plan;
        if (manager->GetTaskPlan(name, &plan) != 0) {
            qDebug() << "QDayPlanEditor Logic err13";
            return;
        }
        // A later plan with the same start on the same timeline replaces the earlier one.
        LoadPairs(name, plan.lstDayPlan, m_dayIntervals);
        for (int day = 0; day < 7; ++day)
            LoadPairs(name, plan.arrWeekPlan[size_t(day)], m_weekIntervals[size_t(day)]);
    }
    // click() emits clicked, which setChecked would not, so OnChangePlanType runs and shows the
    // week-day tabs.
    if (!manager->IsDayPlan())
        m_ui->btnWeekPlan->click();
    // Needed for the day plan, where no mode change has refilled the table.
    UpdateIntervalTable();
}

void QDayPlanEditor::OnChangePlanType()
{
    const bool day = m_ui->btnDayPlan->isChecked();
    if (day == m_bDayPlanShown)
        return;
    m_bDayPlanShown = day;
    m_ui->wndTabs->setVisible(!day);
    UpdateIntervalTable();
}

// Also called directly by InitWidgets, so it takes the tab from the group and not from a sender.
void QDayPlanEditor::OnTabClicked()
{
    m_pCurrentTab = m_ui->buttonGroup->checkedButton();
    const QList<QAbstractButton*> tabs = m_ui->buttonGroup->buttons();
    int x = 0;
    for (QAbstractButton* tab : tabs) {
        tab->move(x, 0);
        x += tab->width() - kTabOverlap;
    }
    // Each tab lies over its right neighbour, the checked one over all.
    for (int i = tabs.size() - 1; i >= 0; --i)
        tabs.at(i)->raise();
    if (m_pCurrentTab != nullptr)
        m_pCurrentTab->raise();
    UpdateIntervalTable();
}

// Takes the last character of the tab's object name, so "btn3" gives 3, Wednesday. A missing tab
// or an unusable name falls back to 0, which keeps the result a valid index into m_weekIntervals.
int QDayPlanEditor::GetCurrentDayIndex() const
{
    if (m_pCurrentTab == nullptr)
        return 0;
    const QString name = m_pCurrentTab->objectName();
    if (name.isEmpty())
        return 0;
    bool ok = false;
    const int day = name.right(1).toInt(&ok, 10);
    return ok && day >= 0 && day <= 6 ? day : 0;
}

// Returns a reference to the member itself, so OnAdd and OnDelTimeInterval edit the stored
// schedule directly. The mode comes from the radio button, so it is right as soon as the click has
// been handled by the button.
QDayPlanEditor::Timeline& QDayPlanEditor::ShownTimeline()
{
    if (m_ui->btnDayPlan->isChecked())
        return m_dayIntervals;
    return m_weekIntervals[size_t(GetCurrentDayIndex())];
}

void QDayPlanEditor::UpdateIntervalTable()
{
    const Timeline& timeline = ShownTimeline();
    QTableWidget* table = m_ui->tableWidget;
    // Shrinking drops rows at the end, and the rows that stay keep their cell widgets.
    table->setRowCount(timeline.size());
    int row = 0;
    for (const PlanInterval_t& interval : timeline) {
        table->setItem(row, 0, CentredItem(interval.strPlanName));
        table->setItem(row, 1, CentredItem(interval.tmBegin.toString(QLatin1String(kTimeFormat))));
        table->setItem(row, 2, CentredItem(interval.tmEnd.toString(QLatin1String(kTimeFormat))));
        // A delete button is made once per row and reused on later refills; making it anew would
        // be wasted work, and its row is looked up at click time, so it is tied to no particular
        // interval.
        if (table->cellWidget(row, kOperationColumn) == nullptr) {
            auto* cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* del = new QPushButton(cell);
            del->setObjectName(QStringLiteral("btnDel"));
            del->setFixedSize(18, 18);
            del->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(del, 0, Qt::AlignCenter);
            connect(del, &QAbstractButton::clicked, this, &QDayPlanEditor::OnDelTimeInterval);
            table->setCellWidget(row, kOperationColumn, cell);
        }
        ++row;
    }
}

void QDayPlanEditor::OnAdd()
{
    const QString planName = m_ui->cmbTaskPlan->currentText();
    const QTime start = m_ui->edtStart->time();
    const QTime end = m_ui->edtEnd->time();
    if (planName.isEmpty())
        return;
    // secsTo is negative when the end lies before the start, so this also refuses reversed times.
    // From 08:00:00, an end of 08:00:09 gives 9 and is refused, while 08:00:10 gives 10 and
    // passes.
    if (start.secsTo(end) < kMinIntervalSecs) {
        Notify(tr("End time should be %1 seconds greater than start time.").arg(kMinIntervalSecs));
        return;
    }
    // Checked against the shown timeline alone, across all its plans. With 08:00:00 to 09:00:00
    // present, a new start at 09:00:00 conflicts and one at 09:00:01 is clear.
    Timeline& timeline = ShownTimeline();
    for (const PlanInterval_t& interval : qAsConst(timeline)) {
        // Touching counts as overlapping: at a shared second two plans would be due.
        const bool clear = interval.tmBegin > end || interval.tmEnd < start;
        if (!clear) {
            Notify(tr("Time intervals conflict."));
            return;
        }
    }
    // The map is keyed by start, so an equal key would replace an interval; the loop above has
    // already refused that case.
    timeline.insert(start, PlanInterval_t{planName, start, end});
    UpdateIntervalTable();
}

void QDayPlanEditor::OnDelTimeInterval()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (button == nullptr)
        return;
    QTableWidget* table = m_ui->tableWidget;
    const QPoint at = button->mapTo(table->viewport(), QPoint(0, 0));
    // Looks near the left edge at the button's height, because the operation column has no item
    // for itemAt to return.
    QTableWidgetItem* item = table->itemAt(1, at.y());
    if (item == nullptr) {
        qDebug() << "QDayPlanEditor::OnDelTimeInterval() err1";
        return;
    }
    const int row = item->row();
    QWidget* cell = table->cellWidget(row, kOperationColumn);
    if (cell == nullptr) {
        qDebug() << "QDayPlanEditor::OnDelTimeInterval() err2";
        return;
    }
    // Confirms that the row found by position really holds the clicked button before anything is
    // erased.
    if (!cell->isAncestorOf(button)) {
        qDebug() << "QDayPlanEditor::OnDelTimeInterval() err3";
        return;
    }
    // Rows were filled in map order, so the row number is also the distance from begin().
    Timeline& timeline = ShownTimeline();
    if (row < timeline.size())
        timeline.erase(std::next(timeline.begin(), row));
    UpdateIntervalTable();
}

void QDayPlanEditor::OnSave()
{
    if (m_pSchemeManager == nullptr) {
        qDebug() << "QDayPlanEditor Logic err1";
        return;
    }
    QStringList names;
    if (m_pSchemeManager->GetAllPlanNames(&names) != 0) {
        qDebug() << "QDayPlanEditor Logic err2";
        return;
    }
    const QMap<QString, QList<QTime>> dayLists = CollectPairs(m_dayIntervals);
    std::array<QMap<QString, QList<QTime>>, 7> weekLists;
    for (int day = 0; day < 7; ++day)
        weekLists[size_t(day)] = CollectPairs(m_weekIntervals[size_t(day)]);
    QList<TaskPlanInfo_t> plans;
    for (const QString& name : qAsConst(names)) {
        // Starts from the manager's present copy of the plan, so that its other fields go back
        // unchanged and only the schedules are replaced. A failed read returns before anything is
        // written.
        TaskPlanInfo_t plan;
        if (m_pSchemeManager->GetTaskPlan(name, &plan) != 0) {
            qDebug() << "QDayPlanEditor Logic err3";
            return;
        }
        // value() gives an empty list for a plan with no intervals left, which is how deleting its
        // last row clears the stored schedule.
        plan.lstDayPlan = dayLists.value(name);
        for (int day = 0; day < 7; ++day)
            plan.arrWeekPlan[size_t(day)] = weekLists[size_t(day)].value(name);
        plans.append(plan);
    }
    // Every plan's schedules and the day/week choice in one write: a file that does not take it holds none of
    // it, and the schedules stay in the editor, to be saved again.
    if (m_pSchemeManager->ModifyTaskPlans(plans, m_ui->btnDayPlan->isChecked()) == -19) {
        m_pSchemeManager->ShowNotSaved(this);
        return;
    }
    m_pSchemeManager->SaveScheme(nullptr);
    close();
}
