/*
 * Turns an editable combo box into a pure chooser: its line edit becomes read-only, and an event
 * filter makes a left press on the text open the list.
 */
#include "ACS/ACSAuthorityManager/acschoiceonlycombo.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class ChoiceOnlyText : public QObject
{
public:
    explicit ChoiceOnlyText(QComboBox* box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched == m_box->lineEdit()
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_box->isEnabled()) {
            m_box->showPopup();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_box;
};

} // namespace

void MakeComboChoiceOnly(QComboBox* box)
{
    // A combo box that is not editable has no line edit and is left unchanged.
    if (!box || !box->lineEdit())
        return;
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setReadOnly(true);
    // The combo box is the filter's parent, so m_box stays valid while the filter lives.
    box->lineEdit()->installEventFilter(new ChoiceOnlyText(box));
}
