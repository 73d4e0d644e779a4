#include "lxgui/lxsectiontyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

namespace LXGUI {
namespace SectionTyping {
namespace {
// The section a digit was typed in, and whether the digits moved the field on to the next section.
const char kSectionBefore[] = "lxSectionBeforeKey";
const char kMovedOn[] = "lxSectionMovedOn";

bool IsDigit(const QKeyEvent* event)
{
    return !event->text().isEmpty() && event->text().at(0).isDigit();
}
} // namespace

void AfterPress(QDateTimeEdit* edit, QLineEdit* text, const QMouseEvent* event)
{
    if (edit == nullptr || text == nullptr || event->button() != Qt::LeftButton || edit->isReadOnly())
        return;
    edit->setProperty(kMovedOn, false);
    if (edit->currentSection() != QDateTimeEdit::NoSection)
        edit->setSelectedSection(edit->currentSection());
}

bool BeforeKey(QDateTimeEdit* edit, QLineEdit* text, const QKeyEvent* event)
{
    if (edit == nullptr || text == nullptr || edit->isReadOnly() || edit->sectionCount() == 0)
        return false;
    const bool movedOn = edit->property(kMovedOn).toBool();
    edit->setProperty(kMovedOn, false);
    if (!IsDigit(event)) {
        const QString typed = event->text();
        // The separator the operator types after a full section: the field is already past it.
        return movedOn && !typed.isEmpty() && typed.at(0).isPunct();
    }
    if (text->selectedText().size() > edit->sectionText(edit->currentSection()).size()) {
        edit->setCurrentSectionIndex(0);
        edit->setSelectedSection(edit->currentSection());
    }
    edit->setProperty(kSectionBefore, edit->currentSectionIndex());
    return false;
}

void AfterKey(QDateTimeEdit* edit, const QKeyEvent* event)
{
    if (edit == nullptr || !IsDigit(event))
        return;
    const QVariant before = edit->property(kSectionBefore);
    edit->setProperty(kMovedOn, before.isValid() && edit->currentSectionIndex() > before.toInt());
}

} // namespace SectionTyping
} // namespace LXGUI
