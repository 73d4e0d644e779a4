#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The tool bar's notice of failed downloads to the controllers: a button with the number of failures
// beside it, hidden while there are none.
class AcsExceptionalPromptWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AcsExceptionalPromptWidget(QWidget* parent = nullptr);

    int GetExceptionCount() const { return m_count; }
    QPushButton* Button() const { return m_button; }
    QLabel* CountLabel() const { return m_countLabel; }

public slots:
    // The authority database's count of failed downloads.
    void OnRefreshException(const int iCount);

private slots:
    void OnClickButton();

private:
    QPushButton* m_button = nullptr;
    QLabel* m_countLabel = nullptr;
    int m_count = 0;
};
