#pragma once

#include <QScopedPointer>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"

class HolidayListWidget;
struct HolidayWidgetForm;

// The detail panel of the holiday page: one holiday shown read-only, or entered or changed (name, first and
// last day, description). It checks what concerns the one record and hands it to the page, which checks it
// against the other holidays, stores and downloads it.
class HolidayWidget : public QWidget
{
    Q_OBJECT
public:
    // The page is the parent of the parent (the panel sits in the page's frame).
    explicit HolidayWidget(QWidget* parent = nullptr);
    ~HolidayWidget() override;

    // Null shows no holiday. Any mode but view makes the fields editable and shows Save and Cancel.
    void SetHoliday(const Nexa::AcsHoliday_t* holiday, Nexa::OperatorRight_e mode);

    // What a test reads and drives.
    const HolidayWidgetForm* Form() const { return m_pUi.data(); }
    const Nexa::AcsHoliday_t& WorkingHoliday() const { return m_stuHoliday; }
    Nexa::OperatorRight_e Mode() const { return m_emOperatorType; }

public slots:
    void OnBtnOkClicked();
    void OnDescTextChanged();
    void OnHolidayNameTextChanged(const QString& text);
    void OnBtnCancelClicked();

private:
    void InitWidget();
    void SetFieldsVisible(bool visible);

    QScopedPointer<HolidayWidgetForm> m_pUi;
    Nexa::OperatorRight_e m_emOperatorType = Nexa::OperatorNone;
    Nexa::AcsHoliday_t m_stuHoliday;
    HolidayListWidget* m_pOwner = nullptr;
};
