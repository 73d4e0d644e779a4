#include "ACS/ACSAuthorityManager/holidaywidget.h"

#include <QRegExpValidator>
#include <QTextEdit>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/holidaylistwidget.h"
#include "ACS/ACSAuthorityManager/holidaywidgetform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"

namespace {
const char kDateFormat[] = "yyyy-MM-dd";
// Byte limits in the local 8-bit encoding: what the device records and the table have room for.
constexpr int kNameBytes = 20;
constexpr int kMemoBytes = 100;
constexpr int kInformationButtons = 0x4000;
} // namespace

HolidayWidget::HolidayWidget(QWidget* parent) : QWidget(parent), m_pUi(new HolidayWidgetForm)
{
    m_pUi->SetupUi(this);
    InitWidget();
    if (parent)
        m_pOwner = qobject_cast<HolidayListWidget*>(parent->parentWidget());
}

HolidayWidget::~HolidayWidget() = default;

void HolidayWidget::InitWidget()
{
    m_pUi->lineHolidayName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^\\\\/:*?\"\\<\\>|]*"), Qt::CaseSensitive), this));
    connect(m_pUi->btnOk, &QPushButton::clicked, this, &HolidayWidget::OnBtnOkClicked);
    connect(m_pUi->textEditDescription, &QTextEdit::textChanged, this, &HolidayWidget::OnDescTextChanged);
    connect(m_pUi->lineHolidayName, &QLineEdit::textChanged, this, &HolidayWidget::OnHolidayNameTextChanged);
    connect(m_pUi->btnCancel, &QPushButton::clicked, this, &HolidayWidget::OnBtnCancelClicked);
    m_pUi->btnOk->setText(tr("Save"));
    m_pUi->btnCancel->setText(tr("Cancel"));
    SetHoliday(&m_stuHoliday, Nexa::OperatorNone);
    SetFieldsVisible(false);
    const QDateTime now = QDateTime::currentDateTime();
    for (LXGUI::LXDateCalendar* field : {m_pUi->dtHolidayStart, m_pUi->dtHolidayEnd}) {
        field->InitDate(now);
        field->ChangeDisplayType(LXGUI::LXDateCalendar::DisplayDate);
    }
}

void HolidayWidget::SetHoliday(const Nexa::AcsHoliday_t* holiday, Nexa::OperatorRight_e mode)
{
    m_emOperatorType = mode;
    // The fields not shown here (special-day flag, device slot, operation) stay as they were.
    if (holiday) {
        const Nexa::AcsHoliday_t shown = *holiday;
        m_stuHoliday.HolidayID = shown.HolidayID;
        m_stuHoliday.HolidayName = shown.HolidayName;
        m_stuHoliday.HolidayMemo = shown.HolidayMemo;
        m_stuHoliday.HolidayStartDate = shown.HolidayStartDate;
        m_stuHoliday.HolidayEndDate = shown.HolidayEndDate;
        SetFieldsVisible(true);
    } else {
        m_stuHoliday.HolidayID = 0;
        m_stuHoliday.HolidayName.clear();
        m_stuHoliday.HolidayMemo.clear();
        m_stuHoliday.HolidayStartDate = QDate::currentDate();
        m_stuHoliday.HolidayEndDate = QDate::currentDate();
        SetFieldsVisible(false);
    }
    m_pUi->lineHolidayName->setText(m_stuHoliday.HolidayName);
    m_pUi->textEditDescription->setPlainText(m_stuHoliday.HolidayMemo);
    m_pUi->dtHolidayStart->InitDate(QDateTime(m_stuHoliday.HolidayStartDate, QTime(0, 0, 0)));
    m_pUi->dtHolidayEnd->InitDate(QDateTime(m_stuHoliday.HolidayEndDate, QTime(0, 0, 0)));

    const bool editing = mode != Nexa::OperatorNone;
    for (QWidget* field : std::initializer_list<QWidget*>{m_pUi->lineHolidayName, m_pUi->textEditDescription,
                                                          m_pUi->dtHolidayStart, m_pUi->dtHolidayEnd})
        field->setEnabled(editing);
    m_pUi->btnOk->setVisible(editing);
    m_pUi->btnCancel->setVisible(editing);
    update();
}

void HolidayWidget::SetFieldsVisible(bool visible)
{
    for (QWidget* part : std::initializer_list<QWidget*>{
             m_pUi->lbHolidayName, m_pUi->lbHolidayData, m_pUi->lbHolidayDescription, m_pUi->label,
             m_pUi->lineHolidayName, m_pUi->dtHolidayStart, m_pUi->dtHolidayEnd, m_pUi->textEditDescription,
             m_pUi->btnOk, m_pUi->btnCancel})
        part->setVisible(visible);
}

void HolidayWidget::OnBtnOkClicked()
{
    if (!m_pOwner)
        return;
    const QString format = QLatin1String(kDateFormat);
    m_stuHoliday.HolidayName = m_pUi->lineHolidayName->text().trimmed();
    m_stuHoliday.HolidayMemo = m_pUi->textEditDescription->toPlainText();
    m_stuHoliday.HolidayStartDate = QDate::fromString(m_pUi->dtHolidayStart->text(), format);
    m_stuHoliday.HolidayEndDate = QDate::fromString(m_pUi->dtHolidayEnd->text(), format);
    if (m_stuHoliday.HolidayName.isEmpty()) {
        QToolTip::showText(m_pUi->lineHolidayName->mapToGlobal(QPoint(0, 0)), tr("Holiday name can't be null"));
        return;
    }
    if (m_stuHoliday.HolidayStartDate > m_stuHoliday.HolidayEndDate) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The start can't later than the end date"),
                                             kInformationButtons);
        return;
    }
    m_stuHoliday.SpecialDayGroupEnable = true;
    m_pOwner->SaveHoliday(&m_stuHoliday, m_emOperatorType);
}

void HolidayWidget::OnDescTextChanged()
{
    QTextEdit* edit = m_pUi->textEditDescription;
    const QString text = edit->toPlainText();
    const QString kept = TruncateByLocal8BitBytes(text, kMemoBytes);
    if (kept == text)
        return;
    const int position = edit->textCursor().position();
    edit->setPlainText(kept);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(qMin(position, kept.size()));
    edit->setTextCursor(cursor);
}

void HolidayWidget::OnHolidayNameTextChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const int position = edit->cursorPosition();
    if (edit == m_pUi->lineHolidayName) {
        const QString kept = TruncateByLocal8BitBytes(text, kNameBytes);
        // Setting the same text again would only move the cursor to the end.
        if (kept != text)
            edit->setText(kept);
    }
    edit->setCursorPosition(position);
}

void HolidayWidget::OnBtnCancelClicked()
{
    if (m_pOwner)
        m_pOwner->ShowCurrentHoliday();
}
