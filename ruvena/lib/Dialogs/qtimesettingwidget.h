#pragma once

#include <QList>
#include <QWidget>

#include "Dialogs/timesection.h"
#include "Pages/normalruleitem.h"

class QButtonGroup;
class QCheckComboBox;
class QComboBox;
class QRadioButton;
class QScrollArea;
class QTimeSectionWidget;
class QTimeSectionsBar;

// The time page: a weekly schedule of the edited rule, one radio button and bar per day and the section
// editors of the selected day, with copy and paste of a day or the whole week into other days and rules.
// It edits a working copy; the caller's table changes on SaveTimeSections, other rules' tables at paste.
class QTimeSettingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSettingWidget(QWidget* parent = nullptr);
    ~QTimeSettingWidget() override;

    void SetViewStyle(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // All 20 widgets of the form were found.
    bool IsFormLoaded() const;

    // The rules paste may reach; empty: the edited rule alone.
    void SetRuleList(const QList<NormalRuleItem*>& rules);
    // The edited rule's table; null makes the working table the caller's (loads and saves copy nothing).
    void SetTimeSections(TimeSection* table, int days, int perDay);
    // Sections shown per day; clears the working table and rebuilds the bars and editors.
    void SetSectionCount(int count);
    void ShowTimeSections();
    // Tests the shown day's sections; the first bad one is warned about when showMessage.
    bool CheckTimeSections(bool showMessage);
    void SaveTimeSections();

public slots:
    void WeekDayRadioBtnClicked(int id);
    void TimeSectionInfoEdited(int index);
    void on_m_cmbPasteSrc_currentIndexChanged(int index);
    void on_m_btnCopyCurDay_clicked();
    void on_m_btnCopyWeek_clicked();
    void on_m_btnPaste_clicked();

private:
    void SetupButtonGroup();
    void FillPasteChoosers();
    void RebuildEditors();
    void BindDay(int day);
    void SetDaysSelectable(bool valid);
    void RedrawWorkingTable();
    int CheckedDay() const;

    QWidget* m_form = nullptr;
    QRadioButton* m_rdSunday = nullptr;
    QRadioButton* m_rdMonday = nullptr;
    QRadioButton* m_rdTuesday = nullptr;
    QRadioButton* m_rdWednesday = nullptr;
    QRadioButton* m_rdThursday = nullptr;
    QRadioButton* m_rdFriday = nullptr;
    QRadioButton* m_rdSaturday = nullptr;
    QTimeSectionsBar* m_tsbSunday = nullptr;
    QTimeSectionsBar* m_tsbMonday = nullptr;
    QTimeSectionsBar* m_tsbTuesday = nullptr;
    QTimeSectionsBar* m_tsbWednesday = nullptr;
    QTimeSectionsBar* m_tsbThursday = nullptr;
    QTimeSectionsBar* m_tsbFriday = nullptr;
    QTimeSectionsBar* m_tsbSaturday = nullptr;
    QScrollArea* m_saTimeSection = nullptr;
    QComboBox* m_cmbPasteSrc = nullptr;
    QCheckComboBox* m_cmbPasteRule = nullptr;
    QCheckComboBox* m_cmbPasteDec = nullptr;
    QWidget* m_wPasteRule = nullptr;

    QWidget* m_sectionContainer = nullptr;
    QButtonGroup* m_dayGroup = nullptr;
    QList<QTimeSectionsBar*> m_bars;
    QList<QTimeSectionWidget*> m_editors;
    int m_sectionsShown = 6;
    TimeSection* m_table = nullptr;
    int m_days = 0;
    int m_perDay = 0;
    TimeSection m_working[kTimeSectionDays][kTimeSectionsPerDay] = {};
    int m_firstBad = -1;
    bool m_valid = true;
    NormalRuleItem m_ownRule;
    QList<NormalRuleItem*> m_rules;
    TimeSection m_dayClipboard[kTimeSectionsPerDay] = {};
    TimeSection m_weekClipboard[kTimeSectionDays][kTimeSectionsPerDay] = {};
};
