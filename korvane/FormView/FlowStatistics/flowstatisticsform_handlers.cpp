#include "FormView/FlowStatistics/flowstatisticsform.h"

// The period, query, chart, contrast and table handlers the page is wired to; what they do comes with the
// query, the lines and the table.

void FlowStatisticsForm::OnInsertFlowTable(int) {}
void FlowStatisticsForm::OnShowFlowInfo(int, FlowStatisticsInfo&) {}
