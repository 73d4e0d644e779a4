#include "FormView/FlowStatistics/passengerstatisticsform.h"

// The period, query, chart, contrast and table handlers the page is wired to; what they do comes with the
// query, the lines and the table.

void PassengerStatisticsForm::OnImageTypeChanged(int) {}
void PassengerStatisticsForm::OnAddLine(FlowStatisticsQuery*, LineType_e) {}
void PassengerStatisticsForm::OnContrast() {}
void PassengerStatisticsForm::OnContrastTypeChanged(int) {}
void PassengerStatisticsForm::ContrastTypeChanged(int) {}
void PassengerStatisticsForm::OnContrastDevTree(std::list<std::string>) {}
void PassengerStatisticsForm::OnContrastByTimeOK() {}
void PassengerStatisticsForm::OnRemoveLine() {}
