#pragma once

#include <QWidget>

class AcsRightDownFailure;
class PixmapButtonEx;
class QLabel;
class QPushButton;
class RightManagerAnalyse;

// The tool bar's badge of failed downloads to the controllers: a warning icon with a red disc holding the
// number of failures of its kind ("99+" from 100 on), hidden while there are none. A click on the icon or
// on the disc opens the failure list of that kind; the count follows the authority database's reports.
class AcsExceptionalPromptWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AcsExceptionalPromptWidget(QWidget* parent = nullptr);
    AcsExceptionalPromptWidget(QWidget* parent, RightManagerAnalyse* rights);
    ~AcsExceptionalPromptWidget() override;

    // The authority database the count and the failure list read, for a badge built by a form; the list
    // is made here, once.
    void SetRightManager(RightManagerAnalyse* rights);
    // The kind the badge and its list count (an object type, 10 for every kind); recounts.
    void SetObjectType(int objectType);
    int ObjectType() const { return m_objectType; }
    void RefreshFailureCount();
    // Negative counts hide the badge like 0.
    void ShowFailureCount(int count);
    void SetBackgroundColor(const QColor& color);

    QSize sizeHint() const override;

    int GetExceptionCount() const { return m_count; }
    QPushButton* Button() const;
    QLabel* CountLabel() const { return m_lblFailureInfoCount; }
    AcsRightDownFailure* FailureList() const { return m_failureList; }

signals:
    // At the start of every click on the badge.
    void SignalExceptionBtnClick();

public slots:
    void OnExceptionBtnClick();
    // Failure rows of that kind changed in the authority database.
    void OnRefreshException(const int objectType);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void PlaceForHeight(int height, int iconX, int discX);

    PixmapButtonEx* m_btnFailureInfo = nullptr;
    QLabel* m_lblFailureInfoCount = nullptr;
    int m_count = 0;
    // The person page's kind, which no failure row has.
    int m_objectType = 11;
    AcsRightDownFailure* m_failureList = nullptr;
};
