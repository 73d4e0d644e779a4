#pragma once

#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsdooropensection.h"

struct AcsDoorSectionDaySetForm;

// One weekday's four open-method sections of a door: shows stored sections, reads them back, checks the
// day's times and carries the set of days this day is to be copied to.
class AcsDoorSectionDaySet : public QWidget
{
    Q_OBJECT
public:
    // The box that stands for every day in IsCopyDayChecked.
    static constexpr int kAllDays = 7;
    static constexpr int kSections = 4;

    explicit AcsDoorSectionDaySet(QWidget* parent = nullptr);
    ~AcsDoorSectionDaySet() override;

    void SetSectionInfo(const AcsDoorOpenSection& section, int index);
    void GetSectionInfo(AcsDoorOpenSection& section, int index) const;
    bool CheckSectionTime(QString& error);
    bool CheckSectionValid();
    // Day 0 Sunday to 6 Saturday, or kAllDays.
    bool IsCopyDayChecked(int day) const;
    void ClearCopyDays();

private slots:
    void OnStateChanged(int state);

private:
    void FillMethods();
    void EnableSection(int index, bool enable);
    void ConnectCopyBoxes(bool connected);

    AcsDoorSectionDaySetForm* m_pUi;
    // The code each section was last shown with: a method box without a current item ("Multi Card",
    // "Unknown") reads it back, so that a copied day carries its source's code rather than a blank one.
    // A section never shown keeps the caller's code.
    int32_t m_shownMethod[kSections] = {};
    bool m_methodShown[kSections] = {};
};
