/*
 * Builds the widget tree of the weekly sections dialog inside a host widget and labels its tabs.
 * SetupUi adds the day pages without text, and RetranslateUi then fills in the labels by tab
 * position, so the order of the DayPage calls and the order of the label table must agree.
 */
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodsetform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"
#include "lxgui/lxtabwidget.h"

namespace {
// Hands back two pointers: the page as the result and its day editor through the reference, which
// sets the caller's field directly.
QWidget* DayPage(LXGUI::LXTabWidget* tabs, const char* pageName, const char* editorName, AcsDoorSectionDaySet*& editor)
{
    auto* page = new QWidget();
    page->setObjectName(QString::fromLatin1(pageName));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    editor = new AcsDoorSectionDaySet(page);
    editor->setObjectName(QString::fromLatin1(editorName));
    grid->addWidget(editor, 0, 0);
    // The page was created without a parent; adding it makes the tab widget its owner, and the
    // editor goes with the page.
    tabs->addTab(page, QString());
    return page;
}
} // namespace

void AcsDoorSectionMethodSetForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("AcsDoorSectionMethodSet"));
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(18, 10, 18, 18);

    tabWeek = new LXGUI::LXTabWidget(widget);
    tabWeek->setObjectName(QStringLiteral("tabWeek"));
    tabWeek->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tabWeek->setMinimumSize(598, 200);
    tabWeek->setElideMode(Qt::ElideNone);
    tabWeek->setUsesScrollButtons(true);
    tabWeek->setDocumentMode(false);
    // Call order fixes the tab index: Monday gets 0 and Sunday 6, whereas the dialog's GetDaySet
    // counts Sunday as 0.
    tabMonday = DayPage(tabWeek, "tabMonday", "m_pMondaySet", m_pMondaySet);
    tabTuesday = DayPage(tabWeek, "tabTuesday", "m_pTusesdaySet", m_pTusesdaySet);
    tabWednesday = DayPage(tabWeek, "tabWednesday", "m_pWednesdaySet", m_pWednesdaySet);
    tabThursday = DayPage(tabWeek, "tabThursday", "m_ThursdaySet", m_ThursdaySet);
    tabFriday = DayPage(tabWeek, "tabFriday", "m_pFridaySet", m_pFridaySet);
    tabSaturday = DayPage(tabWeek, "tabSaturday", "m_pSaturdaySet", m_pSaturdaySet);
    tabSunday = DayPage(tabWeek, "tabSunday", "m_pSundaySet", m_pSundaySet);
    verticalLayout->addWidget(tabWeek);
    tabWeek->setCurrentIndex(0);
    RetranslateUi();
}

void AcsDoorSectionMethodSetForm::RetranslateUi()
{
    // QT_TRANSLATE_NOOP only marks the words for extraction; the look-up happens below, under the
    // same context, so a repeated call picks up the current language.
    const char* const texts[kTabs] = {
        QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Monday"),   QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Tuesday"),
        QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Wednesday"), QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Thursday"),
        QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Friday"),   QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Saturday"),
        QT_TRANSLATE_NOOP("AcsDoorSectionMethodSet", "Sunday")};
    for (int t = 0; t < kTabs; ++t)
        tabWeek->setTabText(t, QCoreApplication::translate("AcsDoorSectionMethodSet", texts[t]));
}
