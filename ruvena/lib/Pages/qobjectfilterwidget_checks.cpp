// Leaving a rule's own filter (the title as back control, the "global" choice) and the checks of a filter
// before it is taken.
#include "Pages/qobjectfilterwidget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

#include "Vudeve/ivsmessage.h"

// True means a drawing is under way and the operator has been told so; callers then drop their own
// action without a second message.
bool QObjectFilterWidget::WarnWhileDrawing()
{
    if (!m_shapeOperator.IsDrawing())
        return false;
    ShowIvsMessage(2, tr("Please complete drawing!"), this);
    return true;
}

void QObjectFilterWidget::on_m_rdGlobal_clicked()
{
    if (!CheckUI() || WarnWhileDrawing())
        return;
    // The signal goes out before the tab changes, so directly connected slots run with the old tab
    // still current. False stands for the global choice; the title click emits true.
    emit BackControlClicked(false);
    m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
}

bool QObjectFilterWidget::IsOverTitle(QMouseEvent* event) const
{
    // The event position is in this widget's coordinates and rect() in the label's own, hence the
    // mapping. mapFrom needs this widget to be an ancestor of the label.
    return m_labObjTitle && m_labObjTitle->isVisible()
           && m_labObjTitle->rect().contains(m_labObjTitle->mapFrom(this, event->pos()));
}

// The title label leaves its presses to its parents, so they arrive here.
void QObjectFilterWidget::mousePressEvent(QMouseEvent* event)
{
    // A press only arms the title of a custom filter; the action waits for the release, so that
    // the operator can still back out.
    if (m_bCustom && event->button() == Qt::LeftButton && IsOverTitle(event)) {
        m_bTitlePressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QObjectFilterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bTitlePressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Letting go beside the title cancels the click, as with a push button.
    if (!m_bCustom || !IsOverTitle(event)) {
        m_bTitlePressed = false;
        return;
    }
    if (WarnWhileDrawing())
        return;
    if (!CheckFilterShapes())
        return;
    m_bTitlePressed = false;
    emit BackControlClicked(true);
    m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
}

// Stops at the first failing condition, so at most one of the messages below appears per call.
// Limits and counts are tested only for parts whose enable box is checked.
bool QObjectFilterWidget::CheckFilterShapes()
{
    if (!CheckUI())
        return false;
    if (m_shapeOperator.IsDrawing() || m_shapeOperator.HasIncompleteShape()) {
        ShowIvsMessage(2,
                       m_bCustom ? tr("Please complete custom object filter drawing!")
                                 : tr("Please complete object filter drawing!"),
                       this);
        return false;
    }
    const int mode = CurrentMeasureMode();
    if (mode == 1) {
        if (m_ckSizeEnable->isChecked()) {
            // Equal limits are refused too: 2.0 and 2.0 fails, 2.0 and 2.5 passes.
            if (m_dspMinHeight->value() >= m_dspMaxHeight->value()) {
                ShowIvsMessage(2, tr("Max height must more than min height!"), this);
                return false;
            }
            if (m_dspMinWidth->value() >= m_dspMaxWidth->value()) {
                ShowIvsMessage(2, tr("Max width must more than min width!"), this);
                return false;
            }
        }
        if (m_ckAreaEnable->isChecked() && m_dspMinArea->value() >= m_dspMaxArea->value()) {
            ShowIvsMessage(2, tr("Max area must more than min area!"), this);
            return false;
        }
    } else if (mode == 2) {
        // Only the lower bound is tested here; DrawRects adds no further rectangle once
        // kMaxCalibratedRects is reached.
        if (m_ckSizeEnable->isChecked() && m_sizeRects.size() < 2) {
            ShowIvsMessage(2, tr("Please draw 2~3 filter shape in size!"), this);
            return false;
        }
        if (m_ckAreaEnable->isChecked() && m_areaRects.size() < 2) {
            ShowIvsMessage(2, tr("Please draw 2~3 filter shape in area!"), this);
            return false;
        }
    }
    return true;
}
