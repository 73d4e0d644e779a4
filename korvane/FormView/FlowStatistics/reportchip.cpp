/*
 * Fills a legend chip, repeats its text as tool tip, shows it.
 */
#include "FormView/FlowStatistics/reportchip.h"

void ShowReportChip(MyFlowStatisticsInfo* chip, const QColor& color, const QString& text, bool closable)
{
    chip->SetInfo(color, text, closable);
    chip->setToolTip(text);
    chip->show();
}
