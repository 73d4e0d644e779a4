#include "Dialogs/qtimesettingwidget.h"

#include <algorithm>
#include <type_traits>

#include <QButtonGroup>
#include <QComboBox>
#include <QListView>
#include <QRadioButton>
#include <QScrollArea>

#include "Dialogs/qtimesectionsbar.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qcheckcombobox.h"
#include "Vudeve/qivsuiloader.h"

namespace {
const char* const kPeriodError = QT_TRANSLATE_NOOP("QTimeSettingWidget", "Period %1 error! Begin time is over end time!");
const char* const kCopyError =
    QT_TRANSLATE_NOOP("QTimeSettingWidget", "Period %1 error! Begin time is over end time! Copy Failed!");

constexpr int kPasteWholeWeek = 7;

void CopyDay(const TimeSection* from, TimeSection* to)
{
    std::copy(from, from + kTimeSectionsPerDay, to);
}

void CopyWeek(const TimeSection* from, TimeSection* to)
{
    std::copy(from, from + kTimeSectionsPerWeek, to);
}
} // namespace

QTimeSettingWidget::QTimeSettingWidget(QWidget* parent)
    : QWidget(parent)
{
    m_sectionContainer = new QWidget(this);
    m_sectionContainer->setProperty("TimeScrollAreaBG", true);
    m_sectionContainer->hide();
    m_dayGroup = new QButtonGroup(this);
    m_dayGroup->setExclusive(true);
    connect(m_dayGroup, &QButtonGroup::idClicked, this,
            &QTimeSettingWidget::WeekDayRadioBtnClicked);
    InitTimeSections(&m_weekClipboard[0][0], kTimeSectionDays, kTimeSectionsPerDay);
    CopyDay(m_weekClipboard[0], m_dayClipboard);
}

QTimeSettingWidget::~QTimeSettingWidget()
{
    qDeleteAll(m_editors);
    m_editors.clear();
}

void QTimeSettingWidget::SetViewStyle(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    setStyleSheet(styleSheet);
    m_saTimeSection->setWidget(m_sectionContainer);
    m_sectionContainer->show();
    SetupButtonGroup();
    m_bars = {m_tsbSunday, m_tsbMonday, m_tsbTuesday, m_tsbWednesday, m_tsbThursday, m_tsbFriday, m_tsbSaturday};
    FillPasteChoosers();
}

bool QTimeSettingWidget::LoadUI(const QString& uiDir)
{
    // The container and its editors outlive a form: take them back before the old form goes.
    if (m_saTimeSection && m_saTimeSection->widget() == m_sectionContainer) {
        m_saTimeSection->takeWidget();
        m_sectionContainer->setParent(this);
        m_sectionContainer->hide();
    }
    const QList<QAbstractButton*> days = m_dayGroup->buttons();
    for (QAbstractButton* day : days)
        m_dayGroup->removeButton(day);
    m_bars.clear();
    delete m_form;
    m_form = nullptr;
    m_rdSunday = m_rdMonday = m_rdTuesday = m_rdWednesday = m_rdThursday = m_rdFriday = m_rdSaturday = nullptr;
    m_tsbSunday = m_tsbMonday = m_tsbTuesday = m_tsbWednesday = m_tsbThursday = m_tsbFriday = m_tsbSaturday = nullptr;
    m_saTimeSection = nullptr;
    m_cmbPasteSrc = nullptr;
    m_cmbPasteRule = m_cmbPasteDec = nullptr;
    m_wPasteRule = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QTimeSettingWidget.ui"), this);
    if (!m_form)
        return false;
    auto find = [this](auto** out, const char* name) {
        using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(*out)>>;
        *out = m_form->findChild<Widget*>(QLatin1String(name));
    };
    find(&m_rdSunday, "m_rdSunday");
    find(&m_rdMonday, "m_rdMonday");
    find(&m_rdTuesday, "m_rdTuesday");
    find(&m_rdWednesday, "m_rdWednesday");
    find(&m_rdThursday, "m_rdThursday");
    find(&m_rdFriday, "m_rdFriday");
    find(&m_rdSaturday, "m_rdSaturday");
    find(&m_tsbSunday, "m_tsbSunday");
    find(&m_tsbMonday, "m_tsbMonday");
    find(&m_tsbTuesday, "m_tsbTuesday");
    find(&m_tsbWednesday, "m_tsbWednesday");
    find(&m_tsbThursday, "m_tsbThursday");
    find(&m_tsbFriday, "m_tsbFriday");
    find(&m_tsbSaturday, "m_tsbSaturday");
    find(&m_saTimeSection, "m_saTimeSection");
    find(&m_cmbPasteSrc, "m_cmbPasteSrc");
    find(&m_cmbPasteRule, "m_cmbPasteRule");
    find(&m_cmbPasteDec, "m_cmbPasteDec");
    find(&m_wPasteRule, "m_wPasteRule");
    if (!IsFormLoaded())
        return false;
    EmbedIvsForm(this, m_form);
    return true;
}

bool QTimeSettingWidget::IsFormLoaded() const
{
    return m_form && m_rdSunday && m_rdMonday && m_rdTuesday && m_rdWednesday && m_rdThursday && m_rdFriday
           && m_rdSaturday && m_tsbSunday && m_tsbMonday && m_tsbTuesday && m_tsbWednesday && m_tsbThursday
           && m_tsbFriday && m_tsbSaturday && m_saTimeSection && m_cmbPasteSrc && m_cmbPasteRule && m_cmbPasteDec
           && m_wPasteRule;
}

void QTimeSettingWidget::SetupButtonGroup()
{
    const QList<QRadioButton*> days = {m_rdSunday,   m_rdMonday, m_rdTuesday, m_rdWednesday,
                                       m_rdThursday, m_rdFriday, m_rdSaturday};
    for (int id = 0; id < days.size(); ++id)
        m_dayGroup->addButton(days[id], id);
}

void QTimeSettingWidget::FillPasteChoosers()
{
    m_cmbPasteSrc->setView(new QListView(m_cmbPasteSrc));
    m_cmbPasteSrc->clear();
    m_cmbPasteSrc->addItem(tr("Current Day"), 0);
    m_cmbPasteSrc->addItem(tr("Whole Week"), 1);
    m_cmbPasteRule->SetSelectAllMode(true);
    m_cmbPasteDec->SetSelectAllMode(true);
    m_cmbPasteDec->Clear();
    m_cmbPasteDec->AddItem(tr("Whole Week"), true, kPasteWholeWeek);
    const char* const dayNames[] = {QT_TR_NOOP("Sunday"),   QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"),
                                    QT_TR_NOOP("Wednesday"), QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"),
                                    QT_TR_NOOP("Saturday")};
    for (int day = 0; day < kTimeSectionDays; ++day)
        m_cmbPasteDec->AddItem(tr(dayNames[day]), true, day);
}

void QTimeSettingWidget::SetRuleList(const QList<NormalRuleItem*>& rules)
{
    m_rules = rules;
    if (!m_cmbPasteRule)
        return;
    m_cmbPasteRule->Clear();
    if (m_rules.isEmpty()) {
        m_wPasteRule->hide();
        m_ownRule.strName.clear();
        m_ownRule.pTimeSections = m_table;
        m_rules.append(&m_ownRule);
    } else {
        m_wPasteRule->show();
    }
    m_cmbPasteRule->AddItem(tr("Select All"), true, m_rules.size());
    for (int i = 0; i < m_rules.size(); ++i)
        m_cmbPasteRule->AddItem(m_rules[i]->strName, true, i);
}

void QTimeSettingWidget::SetTimeSections(TimeSection* table, int days, int perDay)
{
    if (table) {
        m_table = table;
        m_days = days;
        m_perDay = perDay;
    } else {
        for (auto& day : m_working) {
            for (TimeSection& section : day) {
                section = TimeSection();
                section.nEndHour = 23;
                section.nEndMinute = 59;
                section.nEndSecond = 59;
            }
        }
        m_table = &m_working[0][0];
        m_days = kTimeSectionDays;
        m_perDay = kTimeSectionsPerDay;
    }
    // The page's own entry always stands for the edited rule.
    m_ownRule.pTimeSections = m_table;
}

void QTimeSettingWidget::SetSectionCount(int count)
{
    m_sectionsShown = qBound(0, count, kTimeSectionsPerDay);
    for (auto& day : m_working) {
        for (TimeSection& section : day)
            section = TimeSection();
    }
    for (QTimeSectionsBar* bar : qAsConst(m_bars)) {
        bar->SetTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
        bar->SetTimeUnit(2);
        bar->SetSectionCount(m_sectionsShown);
    }
    RebuildEditors();
}

void QTimeSettingWidget::RebuildEditors()
{
    qDeleteAll(m_editors);
    m_editors.clear();
    if (!m_saTimeSection)
        return;
    const int w = (m_saTimeSection->width() - 20) / 2;
    const int h = (m_saTimeSection->height() - 1) / 3;
    const int n = m_sectionsShown;
    m_sectionContainer->setMinimumSize(2 * w, h * (n / 2));
    for (int i = 0; i < n; ++i) {
        auto* editor = new QTimeSectionWidget(m_sectionContainer);
        editor->SetIndex(i);
        editor->setGeometry((i % 2) * w, (i / 2) * h, w, h);
        editor->show();
        connect(editor, &QTimeSectionWidget::TimeSectionEdited, this, &QTimeSettingWidget::TimeSectionInfoEdited);
        m_editors.append(editor);
    }
}

void QTimeSettingWidget::BindDay(int day)
{
    if (day < 0 || day >= kTimeSectionDays)
        return;
    for (int i = 0; i < m_editors.size(); ++i) {
        m_editors[i]->SetTimeSection(&m_working[day][i]);
        m_editors[i]->ShowTimeSection();
    }
}

void QTimeSettingWidget::ShowTimeSections()
{
    SetDaysSelectable(true);
    if (m_table && m_table != &m_working[0][0]) {
        const int count = qBound(0, m_days * m_perDay, kTimeSectionsPerWeek);
        std::copy(m_table, m_table + count, &m_working[0][0]);
    }
    if (m_rdSunday)
        m_rdSunday->setChecked(true);
    for (int day = 0; day < m_bars.size(); ++day) {
        m_bars[day]->SetTimeSections(m_working[day], kTimeSectionsPerDay);
        m_bars[day]->UpdateSections();
    }
    BindDay(0);
}

bool QTimeSettingWidget::CheckTimeSections(bool showMessage)
{
    for (int i = 0; i < m_editors.size(); ++i) {
        if (m_editors[i]->IsValid())
            continue;
        m_firstBad = i;
        if (showMessage)
            ShowIvsMessage(2, tr(kPeriodError).arg(i + 1), this);
        return false;
    }
    return true;
}

void QTimeSettingWidget::SaveTimeSections()
{
    if (m_table && m_table != &m_working[0][0])
        CopyWeek(&m_working[0][0], m_table);
}

int QTimeSettingWidget::CheckedDay() const
{
    return m_dayGroup->checkedId();
}

void QTimeSettingWidget::SetDaysSelectable(bool valid)
{
    const int checked = CheckedDay();
    m_valid = valid;
    const QList<QAbstractButton*> days = m_dayGroup->buttons();
    for (QAbstractButton* day : days)
        day->setCheckable(valid);
    if (QAbstractButton* previous = m_dayGroup->button(checked)) {
        previous->setCheckable(true);
        previous->setChecked(true);
    }
}

void QTimeSettingWidget::WeekDayRadioBtnClicked(int)
{
    if (!m_valid) {
        ShowIvsMessage(2, tr(kPeriodError).arg(m_firstBad + 1), this);
        return;
    }
    BindDay(CheckedDay());
}

void QTimeSettingWidget::TimeSectionInfoEdited(int index)
{
    const int day = CheckedDay();
    if (day >= 0 && day < m_bars.size())
        m_bars[day]->UpdateSection(index);
    SetDaysSelectable(CheckTimeSections(false));
}

void QTimeSettingWidget::on_m_cmbPasteSrc_currentIndexChanged(int index)
{
    if (index < 0 || !m_cmbPasteDec)
        return;
    if (index == 0) {
        m_cmbPasteDec->setEnabled(true);
    } else if (index == 1) {
        m_cmbPasteDec->setEnabled(false);
        m_cmbPasteDec->SetItemChecked(0, true);
    }
}

void QTimeSettingWidget::on_m_btnCopyCurDay_clicked()
{
    if (!m_valid) {
        ShowIvsMessage(2, tr(kCopyError).arg(m_firstBad + 1), this);
        return;
    }
    const int day = CheckedDay();
    if (day >= 0 && day < kTimeSectionDays)
        CopyDay(m_working[day], m_dayClipboard);
}

void QTimeSettingWidget::on_m_btnCopyWeek_clicked()
{
    if (!m_valid) {
        ShowIvsMessage(2, tr(kCopyError).arg(m_firstBad + 1), this);
        return;
    }
    CopyWeek(&m_working[0][0], &m_weekClipboard[0][0]);
}

void QTimeSettingWidget::on_m_btnPaste_clicked()
{
    if (!m_cmbPasteRule || !m_cmbPasteDec || !m_cmbPasteSrc)
        return;
    QList<NormalRuleItem*> targets;
    const QList<QVariant> ruleData = m_cmbPasteRule->GetCheckedData();
    if (!ruleData.isEmpty()) {
        if (ruleData.first().toInt() == m_rules.size()) {
            targets = m_rules;
        } else {
            for (const QVariant& data : ruleData) {
                const int index = data.toInt();
                if (index >= 0 && index < m_rules.size())
                    targets.append(m_rules[index]);
            }
        }
    }
    QList<int> days;
    const QList<QVariant> dayData = m_cmbPasteDec->GetCheckedData();
    if (!dayData.isEmpty()) {
        if (dayData.first().toInt() == kPasteWholeWeek) {
            for (int day = 0; day < kTimeSectionDays; ++day)
                days.append(day);
        } else {
            for (const QVariant& data : dayData) {
                const int day = data.toInt();
                if (day >= 0 && day < kTimeSectionDays)
                    days.append(day);
            }
        }
    }
    int source = 0;
    GetComboCurrentData(m_cmbPasteSrc, &source);

    bool editedChanged = false;
    for (NormalRuleItem* rule : qAsConst(targets)) {
        TimeSection* table = rule->pTimeSections;
        if (!table)
            continue;
        // The edited rule changes only through its working copy, saved on OK.
        const bool edited = table == m_table;
        if (edited)
            table = &m_working[0][0];
        bool changed = false;
        if (source == 0) {
            for (int day : qAsConst(days)) {
                CopyDay(m_dayClipboard, table + day * kTimeSectionsPerDay);
                changed = true;
            }
        } else if (source == 1) {
            CopyWeek(&m_weekClipboard[0][0], table);
            changed = true;
        }
        editedChanged = editedChanged || (edited && changed);
    }
    if (editedChanged)
        RedrawWorkingTable();
}

void QTimeSettingWidget::RedrawWorkingTable()
{
    for (int day = 0; day < m_bars.size(); ++day) {
        m_bars[day]->SetTimeSections(m_working[day], kTimeSectionsPerDay);
        m_bars[day]->UpdateSections();
    }
    const int day = CheckedDay();
    BindDay(day);
    if (QAbstractButton* button = m_dayGroup->button(day))
        button->setChecked(true);
    // A paste may mend (or spoil) the shown day: the state follows what the editors now show, as after an
    // edit, so that a day mended by a paste can be left again.
    SetDaysSelectable(CheckTimeSections(false));
}
