#pragma once

#include <QButtonGroup>
#include <QWidget>

class QAbstractButton;
class QAlarmListItem;
class QScrollArea;
class QVBoxLayout;

// A scrolling list of alarm items of which one is the current one, like a column of radio buttons, with an
// optional sub group below the main items: a header row that expands or collapses a second, indented list
// belonging to the same choice. Clicking an item tells the owner its text and id.
class QAlarmListItemView : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmListItemView(QWidget* parent = nullptr);
    ~QAlarmListItemView() override;

    // An item of the same text (main or sub) is shown again and keeps its id; otherwise a new main item.
    void AddMainItem(const QString& text, int id);
    void AddSubItem(const QString& text, int id);
    // Hides the first item of that id; a checked one first hands the check to the group's first item.
    void HideItem(int id);
    void SetItemMark(int id, bool on);
    void SetItemMarkByText(const QString& text, bool on);
    // The checked item's id, -1 when none is checked.
    int CurrentItemId() const;
    void ShowSubGroup(bool show);
    void SetSubGroupTitle(const QString& title);

    // Every item in the order added (main and sub interleaved), for the owner's look-ups.
    QList<QAlarmListItem*> Items() const;
    QAlarmListItem* SubGroupHeader() const;

signals:
    void SignalCurrentItemChanged(QString text, int id);

public slots:
    void OnSubControllClicked();
    void OnGroupBtnClicked(QAbstractButton* button);

private:
    struct Form;

    QAlarmListItem* FindItem(int id) const;
    QAlarmListItem* NewItem(const QString& text, int id, QVBoxLayout* box);

    Form* m_ui;
    QButtonGroup m_group;
};
