#include "FormView/FlowStatistics/passengerstatisticsform.h"

// The period, query, chart, contrast and table handlers the page is wired to; what they do comes with the
// query, the lines and the table.

void PassengerStatisticsForm::OnShowFlowInfo(int, PassengerStatisticsInfo&) {}
void PassengerStatisticsForm::OnInsertFlowTable(int) {}
