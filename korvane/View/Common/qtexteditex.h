#pragma once

#include <QTextEdit>

// A multi-line text edit that returns to its start when the focus moves to another widget, so that a long
// text left behind shows its beginning; switching windows or opening a pop-up keeps the operator's place.
class QTextEditEx : public QTextEdit
{
    Q_OBJECT
public:
    explicit QTextEditEx(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
