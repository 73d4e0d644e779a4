#pragma once

#include <QWidget>

// An empty panel kept for a transaction's details beside the receipt rows.
class ExchangeInfoWgt : public QWidget
{
    Q_OBJECT
public:
    explicit ExchangeInfoWgt(QWidget* parent = nullptr);
};
