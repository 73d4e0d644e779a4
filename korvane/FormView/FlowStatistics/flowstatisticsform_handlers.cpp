#include "FormView/FlowStatistics/flowstatisticsform.h"

// The period, query, chart, contrast and table handlers the page is wired to; what they do comes with the
// query, the lines and the table.

void FlowStatisticsForm::OnImageTypeChanged(int) {}
void FlowStatisticsForm::OnContrastTypeChanged(int) {}
void FlowStatisticsForm::ContrastTypeChanged(int) {}
void FlowStatisticsForm::OnContrastByTimeOK() {}
void FlowStatisticsForm::OnContrast() {}
void FlowStatisticsForm::OnContrastDevTree(std::list<std::string>) {}
void FlowStatisticsForm::OnAddLine(FlowStatisticsQuery*, bool) {}
void FlowStatisticsForm::OnRemoveLine() {}
