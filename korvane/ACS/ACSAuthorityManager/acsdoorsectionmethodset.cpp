#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"

#include <cstring>

#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodsetform.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionowner.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
using DoorCfg = OrbSdk::DevConfigEx_DoorCfg;
constexpr int kDays = DoorCfg::kSectionDays;
constexpr int kSections = DoorCfg::kSectionsPerDay;
static_assert(DoorCfg::kSectionSize == sizeof(AcsDoorOpenSection), "a section fills its place in the record");

AcsDoorOpenSection StoredSection(const DoorCfg& record, int day, int index)
{
    AcsDoorOpenSection section;
    std::memcpy(&section, record.Section(day, index), sizeof section);
    return section;
}

// Tabs run Monday to Sunday; the record's days run Sunday to Saturday.
int DayOfTab(int tab)
{
    return (tab + 1) % kDays;
}
} // namespace

AcsDoorSectionMethodSet::AcsDoorSectionMethodSet(QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent,
                            LXGUI::LXDialog::CloseButton)
    , m_pUi(new AcsDoorSectionMethodSetForm)
{
    m_pUi->SetupUi(GetCentralWidget());
    setFixedSize(762, 420);
    setWindowFlags(windowFlags() | Qt::Dialog);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this,
            &AcsDoorSectionMethodSet::OnBtnCancelClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &AcsDoorSectionMethodSet::OnBtnOkClicked);
    connect(m_pUi->tabWeek, &QTabWidget::currentChanged, this, &AcsDoorSectionMethodSet::OnTabWeekChange);
    SetCloseAnimaEnable(false);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("AcsDoorSectionMethodSet.css"),
                                        QStringLiteral("theme1/ACS"));
}

AcsDoorSectionMethodSet::~AcsDoorSectionMethodSet()
{
    delete m_pUi;
}

AcsDoorSectionDaySet* AcsDoorSectionMethodSet::GetDaySet(int day) const
{
    switch (day) {
    case 0: return m_pUi->m_pSundaySet;
    case 1: return m_pUi->m_pMondaySet;
    case 2: return m_pUi->m_pTusesdaySet;
    case 3: return m_pUi->m_pWednesdaySet;
    case 4: return m_pUi->m_ThursdaySet;
    case 5: return m_pUi->m_pFridaySet;
    case 6: return m_pUi->m_pSaturdaySet;
    default: return nullptr;
    }
}

AcsDoorSectionDaySet* AcsDoorSectionMethodSet::DaySetOfTab(int tab) const
{
    return GetDaySet(DayOfTab(tab));
}

void AcsDoorSectionMethodSet::SetWeekSections(const OrbSdk::DevConfigEx_DoorCfg* record, AcsDoorSectionOwner* owner)
{
    if (!record)
        return;
    m_pOwner = owner;
    SetTitle(tr("Door Section Open Set"));
    for (int d = 0; d < kDays; ++d) {
        AcsDoorSectionDaySet* editor = GetDaySet(d);
        for (int s = 0; s < kSections; ++s)
            editor->SetSectionInfo(StoredSection(*record, d, s), s);
    }
    // Already Monday, so the tab change this causes has nothing to apply.
    m_nCurrentTab = 0;
    m_pUi->tabWeek->setCurrentIndex(0);
}

void AcsDoorSectionMethodSet::GetWeekSections(OrbSdk::DevConfigEx_DoorCfg* record) const
{
    if (!record)
        return;
    for (int d = 0; d < kDays; ++d) {
        const AcsDoorSectionDaySet* editor = GetDaySet(d);
        for (int s = 0; s < kSections; ++s) {
            // Read back over the stored section, so that a field the editor does not write keeps its value.
            AcsDoorOpenSection section = StoredSection(*record, d, s);
            editor->GetSectionInfo(section, s);
            std::memcpy(record->Section(d, s), &section, sizeof section);
        }
    }
}

bool AcsDoorSectionMethodSet::ApplyCurrentDay(int nextTab)
{
    AcsDoorSectionDaySet* current = DaySetOfTab(m_nCurrentTab);
    if (!current->CheckSectionValid())
        return false;
    AcsDoorOpenSection day[kSections];
    for (int s = 0; s < kSections; ++s)
        current->GetSectionInfo(day[s], s);
    const int currentDay = DayOfTab(m_nCurrentTab);
    for (int d = 0; d < kDays; ++d) {
        if (d == currentDay || !current->IsCopyDayChecked(d))
            continue;
        AcsDoorSectionDaySet* target = GetDaySet(d);
        for (int s = 0; s < kSections; ++s)
            target->SetSectionInfo(day[s], s);
    }
    current->ClearCopyDays();
    m_nCurrentTab = nextTab;
    return true;
}

void AcsDoorSectionMethodSet::OnTabWeekChange(int tab)
{
    if (tab == m_nCurrentTab)
        return;
    QString error;
    if (!DaySetOfTab(m_nCurrentTab)->CheckSectionTime(error)) {
        // Switching back re-enters here with the current tab, which does nothing.
        m_pUi->tabWeek->setCurrentIndex(m_nCurrentTab);
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), error, LXGUI::LXMessageBox::Yes);
        return;
    }
    if (!ApplyCurrentDay(tab))
        m_pUi->tabWeek->setCurrentIndex(m_nCurrentTab);
}

void AcsDoorSectionMethodSet::OnBtnOkClicked()
{
    if (!ApplyCurrentDay(m_nCurrentTab))
        return;
    for (int d = 0; d < kDays; ++d) {
        if (!GetDaySet(d)->CheckSectionValid())
            return;
    }
    if (m_pOwner)
        m_pOwner->ApplyWeekSections();
    // Hidden, not destroyed: the owner keeps the dialog for the next opening.
    accept();
}

void AcsDoorSectionMethodSet::OnBtnCancelClicked()
{
    reject();
}
