#include "lxgui/lxsectiontyping.h"

#include <QDateTimeEdit>
#include <QEvent>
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
// A click came and no key since: the next digit starts at the first section.
const char kFromStart[] = "lxSectionFromStart";

bool IsDigit(const QKeyEvent* event)
{
    return !event->text().isEmpty() && event->text().at(0).isDigit();
}

void SelectFirstSection(QDateTimeEdit* edit)
{
    edit->setCurrentSectionIndex(0);
    edit->setSelectedSection(edit->currentSection());
}

// After a click: the first section of the part clicked into, the hour of the time part of a date and time
// field (the field's first section when the click landed on its date).
void SelectFirstSectionOfClickedPart(QDateTimeEdit* edit)
{
    if (edit->currentSection() & QDateTimeEdit::TimeSections_Mask) {
        for (int index = 0; index < edit->sectionCount(); ++index) {
            if (edit->sectionAt(index) & QDateTimeEdit::TimeSections_Mask) {
                edit->setCurrentSectionIndex(index);
                edit->setSelectedSection(edit->currentSection());
                return;
            }
        }
    }
    SelectFirstSection(edit);
}

void Clicked(QDateTimeEdit* edit)
{
    edit->setProperty(kMovedOn, false);
    edit->setProperty(kFromStart, true);
}

// A click into the text box goes to the line edit, which puts the cursor where it landed: in the
// minutes, say, where "0730" would land as minutes and seconds.
class ClickWatch : public QObject
{
public:
    explicit ClickWatch(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !m_edit->isReadOnly())
                Clicked(m_edit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* m_edit;
};
} // namespace

void Watch(QDateTimeEdit* edit, QLineEdit* text)
{
    if (edit != nullptr && text != nullptr)
        text->installEventFilter(new ClickWatch(edit));
}

void AfterPress(QDateTimeEdit* edit, QLineEdit* text, const QMouseEvent* event)
{
    // A press the field took itself is one on its step buttons.
    if (edit == nullptr || text == nullptr || event->button() != Qt::LeftButton || edit->isReadOnly()
        || event->isAccepted())
        return;
    Clicked(edit);
    if (edit->sectionCount() > 0)
        SelectFirstSection(edit);
}

bool BeforeKey(QDateTimeEdit* edit, QLineEdit* text, const QKeyEvent* event)
{
    if (edit == nullptr || text == nullptr || edit->isReadOnly() || edit->sectionCount() == 0)
        return false;
    const bool movedOn = edit->property(kMovedOn).toBool();
    const bool fromStart = edit->property(kFromStart).toBool();
    edit->setProperty(kMovedOn, false);
    edit->setProperty(kFromStart, false);
    if (!IsDigit(event)) {
        const QString typed = event->text();
        // The separator the operator types after a full section: the field is already past it.
        return movedOn && !typed.isEmpty() && typed.at(0).isPunct();
    }
    if (fromStart)
        SelectFirstSectionOfClickedPart(edit);
    else if (text->selectedText().size() > edit->sectionText(edit->currentSection()).size())
        SelectFirstSection(edit);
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
