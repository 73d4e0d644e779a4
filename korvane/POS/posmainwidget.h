#pragma once

#include <QWidget>

class POSQueryCondition;
class POSQueryResultWgt;
class POSRecordPlayWgt;

// The POS search page: the condition column, the result column and the playback area side by side.
class POSMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit POSMainWidget(QWidget* parent = nullptr);

    POSQueryCondition* QueryCondition() const { return queryCondition; }
    POSQueryResultWgt* QueryResult() const { return queryResult; }
    POSRecordPlayWgt* PlayWidget() const { return playWidget; }

private:
    void SetupUi();

    POSQueryCondition* queryCondition = nullptr;
    POSQueryResultWgt* queryResult = nullptr;
    POSRecordPlayWgt* playWidget = nullptr;
};
