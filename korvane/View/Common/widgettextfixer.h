#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Fits a widget's text when a form is built: widens the widget up to a limit and shortens the text beyond
// it, with the full text as tool tip. A handled widget carries "bSkipTextFix" = true, so that the
// application style leaves its text alone. A short-lived local object.
class WidgetTextFixer
{
public:
    explicit WidgetTextFixer(QWidget* widget);

    int FixToWidth();
    int FixGrowFixedWidth();
    int FixGrowMinimumWidth();
    // Raises a width limit the form gave (a fixed or a maximum width) to what the widget needs for its
    // whole text by its size hint, style sheet padding included; a widget that fits is left as it is.
    int FixGrowToSizeHint();
    Qt::TextElideMode ElideMode() const;

private:
    // The shared start: marks the widget and gives the width the whole text needs.
    int Need();
    void Elide(int width);
    void Finish();

    QWidget* m_widget = nullptr;
    int m_margin = 20;
    QString m_text;
    QFont m_font;
    bool m_writeBack = true;
    int m_elideMode = 1;
    int m_maxWidth = 140;
    QString m_shortened;
};
