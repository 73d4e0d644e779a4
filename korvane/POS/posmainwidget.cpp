/*
 * Lays out the condition, result and playback widgets from left to right without gaps, then styles
 * the whole page from a file. The children belong to the page through their parent, and nothing
 * here connects one to another.
 */
#include "POS/posmainwidget.h"

#include <QFile>
#include <QHBoxLayout>

#include "POS/posquerycondition.h"
#include "POS/posqueryresultwgt.h"
#include "POS/posrecordplaywgt.h"

POSMainWidget::POSMainWidget(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    // The path is relative to the working directory. When the file cannot be opened, the page
    // simply keeps the style it inherits.
    QFile css(QStringLiteral("./Skin/theme1/POS/POSQueryCondition.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
}

void POSMainWidget::SetupUi()
{
    setObjectName(QStringLiteral("POSMainWidget"));
    setWindowTitle(QStringLiteral("POSMainWidget"));
    resize(841, 836);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    queryCondition = new POSQueryCondition(this);
    queryCondition->setObjectName(QStringLiteral("queryCondition"));
    queryCondition->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    queryCondition->setMinimumSize(200, 0);
    // 16777215 is Qt's value for no limit, so the width is fixed at 200 and the height stays free.
    queryCondition->setMaximumSize(200, 16777215);
    horizontalLayout->addWidget(queryCondition);

    queryResult = new POSQueryResultWgt(this);
    queryResult->setObjectName(QStringLiteral("queryResult"));
    queryResult->setMinimumSize(300, 0);
    queryResult->setMaximumSize(200, 16777215);
    horizontalLayout->addWidget(queryResult);

    playWidget = new POSRecordPlayWgt(this);
    playWidget->setObjectName(QStringLiteral("playWidget"));
    horizontalLayout->addWidget(playWidget);
}
