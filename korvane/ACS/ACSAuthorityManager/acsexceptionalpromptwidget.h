#pragma once

#include <QWidget>

class AcsRightDownFailure;
class QLabel;
class QPushButton;
class RightManagerAnalyse;

// The tool bar's notice of failed downloads to the controllers: a button with the number of failures of
// its kind beside it, hidden while there are none. A click opens the failure list of that kind.
class AcsExceptionalPromptWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AcsExceptionalPromptWidget(QWidget* parent = nullptr);

    // The authority database the count and the failure list read; the list is made here, once.
    void SetRightManager(RightManagerAnalyse* rights);
    // The kind the badge counts (an object type, 10 for every kind); recounts.
    void SetObjectType(int objectType);
    int ObjectType() const { return m_objectType; }
    void RefreshFailureCount();
    // Negative counts hide the badge like 0.
    void ShowFailureCount(int count);

    int GetExceptionCount() const { return m_count; }
    QPushButton* Button() const { return m_button; }
    QLabel* CountLabel() const { return m_countLabel; }
    AcsRightDownFailure* FailureList() const { return m_failureList; }

public slots:
    // Failure rows of that kind changed in the authority database.
    void OnRefreshException(const int objectType);
    void OnClickButton();

private:
    QPushButton* m_button = nullptr;
    QLabel* m_countLabel = nullptr;
    int m_count = 0;
    // The person page's kind, which no failure row has.
    int m_objectType = 11;
    AcsRightDownFailure* m_failureList = nullptr;
};
