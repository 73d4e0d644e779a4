/*
 * Builds a bare titled widget with a 400 by 300 starting size.
 */
#include "POS/exchangeinfowgt.h"

ExchangeInfoWgt::ExchangeInfoWgt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExchangeInfoWgt"));
    setWindowTitle(QStringLiteral("ExchangeInfoWgt"));
    resize(400, 300);
}
