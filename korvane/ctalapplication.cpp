#include "ctalapplication.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

#include "View/Common/vudevefunc.h"

CTalApplication* g_pTalApplication = nullptr;

CTalApplication::CTalApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool CTalApplication::notify(QObject* receiver, QEvent* event)
{
    if (!receiver || !event)
        return false;
    if (event->type() == QEvent::ApplicationFontChange)
        return true;
    if (event->type() == QEvent::ToolTip && receiver->isWidgetType() && receiver->property("toolTip").isNull()) {
        QWidget* widget = static_cast<QWidget*>(receiver);
        QVariant text;
        if (receiver->inherits("QLineEdit")) {
            // Every echo mode that hides the text keeps it secret, also from the tool tip.
            if (static_cast<QLineEdit*>(widget)->echoMode() != QLineEdit::Normal)
                return false;
            text = receiver->property("text");
        } else if (!receiver->property("text").isNull()) {
            text = receiver->property("text");
        } else if (!receiver->property("currentText").isNull()) {
            text = receiver->property("currentText");
        }
        if (text.isValid() && !text.isNull()) {
            const QString full = text.toString();
            QString elided;
            ElideTextMiddle(widget->fontMetrics(), widget->width(), full, elided);
            if (elided != full)
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), full, nullptr);
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}
