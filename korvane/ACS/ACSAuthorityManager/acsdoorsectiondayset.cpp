#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"

#include <QCoreApplication>
#include <QTime>

#include "ACS/ACSAuthorityManager/acschoiceonlycombo.h"
#include "ACS/ACSAuthorityManager/acsdoorsectiondaysetform.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtimeedit.h"

namespace {
// Methods a device stores that the list offers another way, or not at all.
constexpr int32_t kMethodOldAny = 3;
constexpr int32_t kMethodAny = 8;
constexpr int32_t kMethodMultiCard = 12;

struct OpenMethod
{
    int32_t code;
    const char* context;
    const char* text;
};

const OpenMethod kMethods[] = {
    {1, "AcsDoorSectionDaySet", QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Password")},
    {2, "QObject", QT_TRANSLATE_NOOP("QObject", "Swipe Card")},
    {4, "AcsDoorSectionDaySet", QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Card and Password")},
    {7, "AcsDoorSectionDaySet", QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "FingerPrint")},
    {kMethodAny, "AcsDoorSectionDaySet",
     QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Password or Card or FingerPrint")},
    {11, "AcsDoorSectionDaySet", QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Card and FingerPrint")},
    {18, "AcsDoorSectionDaySet", QT_TRANSLATE_NOOP("AcsDoorSectionDaySet", "Face")},
    {36, "QObject", QT_TRANSLATE_NOOP("QObject", "Card / FingerPrint / Face / Password")},
};

QTime TimeOf(int32_t hour, int32_t minute, int32_t second)
{
    return QTime::fromString(QStringLiteral("%1:%2:%3").arg(hour).arg(minute).arg(second),
                             QStringLiteral("h:m:s"));
}
} // namespace

AcsDoorSectionDaySet::AcsDoorSectionDaySet(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new AcsDoorSectionDaySetForm)
{
    m_pUi->SetupUi(this);
    FillMethods();
    for (int k = 0; k < AcsDoorSectionDaySetForm::kSections; ++k)
        connect(m_pUi->chkEnable[k], &QCheckBox::stateChanged, this, &AcsDoorSectionDaySet::OnStateChanged);
    ConnectCopyBoxes(true);
    for (LXGUI::LXCheckBox* day : m_pUi->chkDay)
        day->hide();
    m_pUi->line->hide();
}

AcsDoorSectionDaySet::~AcsDoorSectionDaySet()
{
    delete m_pUi;
}

void AcsDoorSectionDaySet::FillMethods()
{
    LXGUI::LXComboBox* first = m_pUi->cmbDoorOpenStyle[0];
    for (const OpenMethod& method : kMethods)
        first->addItem(QCoreApplication::translate(method.context, method.text), method.code);
    for (int k = 1; k < AcsDoorSectionDaySetForm::kSections; ++k) {
        LXGUI::LXComboBox* box = m_pUi->cmbDoorOpenStyle[k];
        box->clear();
        for (int i = 0; i < first->count(); ++i)
            box->addItem(first->itemText(i), first->itemData(i));
    }
    // The boxes are editable only to name a stored method they lack.
    for (LXGUI::LXComboBox* box : m_pUi->cmbDoorOpenStyle)
        MakeComboChoiceOnly(box);
}

void AcsDoorSectionDaySet::ConnectCopyBoxes(bool connected)
{
    auto apply = [this, connected](LXGUI::LXCheckBox* box) {
        if (connected)
            connect(box, &QCheckBox::stateChanged, this, &AcsDoorSectionDaySet::OnStateChanged);
        else
            disconnect(box, &QCheckBox::stateChanged, this, &AcsDoorSectionDaySet::OnStateChanged);
    };
    apply(m_pUi->chkAll);
    for (LXGUI::LXCheckBox* day : m_pUi->chkDay)
        apply(day);
}

void AcsDoorSectionDaySet::EnableSection(int index, bool enable)
{
    m_pUi->tmBegin[index]->setEnabled(enable);
    m_pUi->tmEnd[index]->setEnabled(enable);
    m_pUi->cmbDoorOpenStyle[index]->setEnabled(enable);
}

void AcsDoorSectionDaySet::SetSectionInfo(const AcsDoorOpenSection& stored, int index)
{
    if (index < 0 || index >= AcsDoorSectionDaySetForm::kSections)
        return;
    AcsDoorOpenSection section = stored;
    if (section.nOpenMethod == kMethodOldAny)
        section.nOpenMethod = kMethodAny;
    m_shownMethod[index] = section.nOpenMethod;
    m_methodShown[index] = true;

    LXGUI::LXComboBox* method = m_pUi->cmbDoorOpenStyle[index];
    if (section.nOpenMethod == kMethodMultiCard) {
        method->setCurrentIndex(-1);
        method->setEditText(tr("Multi Card"));
        method->setEnabled(false);
    } else {
        method->setEnabled(true);
        method->setCurrentIndex(-1);
        method->setEditText(tr("Unknown"));
        const int found = method->findData(section.nOpenMethod);
        if (found >= 0)
            method->setCurrentIndex(found);
    }

    // A stored time that is no time of day (24:00:00) leaves the editor as it was.
    const QTime begin = TimeOf(section.nBeginHour, section.nBeginMinute, section.nBeginSecond);
    if (begin.isValid())
        m_pUi->tmBegin[index]->setTime(begin);
    const QTime end = TimeOf(section.nEndHour, section.nEndMinute, section.nEndSecond);
    if (end.isValid())
        m_pUi->tmEnd[index]->setTime(end);

    const bool inUse = section.IsInUse();
    m_pUi->chkEnable[index]->setChecked(inUse);
    EnableSection(index, inUse);
}

void AcsDoorSectionDaySet::GetSectionInfo(AcsDoorOpenSection& section, int index) const
{
    if (index < 0 || index >= AcsDoorSectionDaySetForm::kSections)
        return;
    const LXGUI::LXComboBox* method = m_pUi->cmbDoorOpenStyle[index];
    if (method->currentIndex() >= 0)
        section.nOpenMethod = method->currentData().toInt();
    else if (m_methodShown[index])
        section.nOpenMethod = m_shownMethod[index];

    if (!m_pUi->chkEnable[index]->isChecked()) {
        section.nBeginHour = section.nBeginMinute = section.nBeginSecond = 0;
        section.nEndHour = section.nEndMinute = section.nEndSecond = 0;
        return;
    }
    const QTime begin = m_pUi->tmBegin[index]->time();
    const QTime end = m_pUi->tmEnd[index]->time();
    section.nBeginHour = begin.hour();
    section.nBeginMinute = begin.minute();
    section.nBeginSecond = begin.second();
    section.nEndHour = end.hour();
    section.nEndMinute = end.minute();
    // A section ends at the last second of its end minute.
    section.nEndSecond = 59;
}

bool AcsDoorSectionDaySet::CheckSectionTime(QString& error)
{
    for (int i = 0; i < AcsDoorSectionDaySetForm::kSections; ++i) {
        if (!m_pUi->chkEnable[i]->isChecked())
            continue;
        const QTime begin = m_pUi->tmBegin[i]->time();
        const QTime end = m_pUi->tmEnd[i]->time();
        QString failure;
        if (begin > end) {
            failure = tr("The start can't later than the end time");
        } else {
            for (int j = 0; j < i; ++j) {
                if (!m_pUi->chkEnable[j]->isChecked())
                    continue;
                // Sections that only touch are accepted.
                if (begin < m_pUi->tmEnd[j]->time() && end > m_pUi->tmBegin[j]->time()) {
                    failure = tr("The period range overlap");
                    break;
                }
            }
        }
        if (!failure.isEmpty()) {
            error = failure;
            m_pUi->tmBegin[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool AcsDoorSectionDaySet::CheckSectionValid()
{
    QString error;
    if (CheckSectionTime(error))
        return true;
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), error, LXGUI::LXMessageBox::Yes);
    return false;
}

bool AcsDoorSectionDaySet::IsCopyDayChecked(int day) const
{
    if (day == kAllDays)
        return m_pUi->chkAll->isChecked();
    if (day < 0 || day >= AcsDoorSectionDaySetForm::kDays)
        return false;
    return m_pUi->chkDay[day]->isChecked();
}

void AcsDoorSectionDaySet::ClearCopyDays()
{
    m_pUi->chkAll->setChecked(false);
}

void AcsDoorSectionDaySet::OnStateChanged(int state)
{
    QObject* box = sender();
    for (int k = 0; k < AcsDoorSectionDaySetForm::kSections; ++k) {
        if (box == m_pUi->chkEnable[k]) {
            EnableSection(k, state != Qt::Unchecked);
            return;
        }
    }
    if (box != m_pUi->chkAll)
        return;
    ConnectCopyBoxes(false);
    for (LXGUI::LXCheckBox* day : m_pUi->chkDay)
        day->setChecked(state == Qt::Checked);
    ConnectCopyBoxes(true);
}
